#pragma once
// When the autopilot gives way, from what it sees the way a driver would: a light's stop area
// that is not on green, or a green that ends before the car is through; a traffic car close in
// front; and, at a junction without lights, a traffic car on the crossing street (or coming the
// other way, when turning left across its lane) that would be in the junction with it; and,
// crossing the oncoming lane to a stop at the far kerb or back from one, a car in that lane that
// leaves no gap. The lights' areas and the cars in front are found by ray casts from the car's
// nose; a wait it cannot end (a car that never moves off) is given up after a while, so that the
// car's own recovery can take over. A red light is never given up.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {
class BoxCollider;
}  // namespace platform

namespace traffic {
class AI_Car;
class TrafficLight;
}  // namespace traffic

namespace app {

// Crossing the oncoming lane of a street with traffic: to a stop at the far kerb, or back from
// one into the car's own lane.
enum class CrossOver { None, ToFarKerb, FromFarKerb };

// A junction on the route ahead.
struct JunctionAhead {
  platform::Vec3 centre;
  float distance = 0;  // along the route, from the car's middle to the centre
  int turn = 0;        // -1 left, 0 straight on, 1 right, 2 round
  bool lights = false;
};

class TrafficYield {
 public:
  static constexpr float kPlannedDeceleration = 1.6f;  // m/s², how gently it means to stop
  static constexpr float kHardDeceleration = 4.5f;     // m/s², closer than this stop: drive on
  static constexpr float kCarGap = 4.0f;               // metres kept to the car in front
  static constexpr float kJunctionReach = 6.5f;        // from a junction's centre: inside it
  static constexpr double kCrossingMargin = 0.5;       // seconds kept between it and a crossing car
  static constexpr double kGiveUpSeconds = 30;         // longer than a red phase
  static constexpr float kPullingOutSpeed = 2.0f;      // m/s
  static constexpr float kOncomingRange = 20.0f;       // metres
  static constexpr float kCrossOverDistance = 12.0f;   // metres along the street, across its lanes
  static constexpr double kCrossOverMargin = 1.0;      // seconds kept from a car in the lane crossed
  static constexpr double kTurnRoundSeconds = 6;       // across both lanes and round

  // True while the car should stand or slow to a stop. `pulling_out`: the car is leaving a
  // stop, and waits for a car coming at it, too. `junctions`: those on its route ahead.
  // `cross_over`: the car is about to cross the oncoming lane, to a stop at the far kerb
  // `stop_ahead` metres on or back from one, and waits for a gap that lets it.
  bool should_wait(const platform::GameObject& car, float speed, double now, bool pulling_out = false,
                   const std::vector<JunctionAhead>& junctions = {}, CrossOver cross_over = CrossOver::None,
                   float stop_ahead = 0, bool turning_round = false);

  int light_waits() const { return light_waits_; }
  int car_waits() const { return car_waits_; }
  int crossing_waits() const { return crossing_waits_; }
  // The most the car should drive at now, to roll up to a red light that turns green as it
  // comes; infinite when there is none.
  float speed_cap() const { return speed_cap_; }
  // What the car gives way to while should_wait is true, in a word or two, for the trace.
  const char* why() const { return why_; }

 private:
  enum class Reason { None, Light, Car, Crossing };
  Reason reason(const platform::GameObject& car, float speed, bool pulling_out,
                const std::vector<JunctionAhead>& junctions, CrossOver cross_over, float stop_ahead,
                bool turning_round) const;
  // A traffic car that would meet this one in the lane it crosses.
  bool no_gap(const platform::GameObject& car, float speed, CrossOver cross_over, float stop_ahead) const;
  // A traffic car ahead in the lane the taxi drives in, within `range` of the rays' eye, that
  // leaves too little room to stop.
  bool car_in_lane_ahead(const platform::GameObject& car, float speed, float range) const;
  // A traffic car in either lane that would reach the taxi while it turns round across both.
  bool no_room_to_turn(const platform::GameObject& car) const;
  // A green ahead in the lane that turns red before the car is through, while it can still stop.
  bool green_ends_first(const platform::GameObject& car, float speed) const;
  bool crossing_traffic(const platform::GameObject& car, float speed,
                        const std::vector<JunctionAhead>& junctions) const;
  // The traffic cars and lights of the scene `car` drives in, found once for each taxi.
  void look_around(const platform::GameObject& car);

  mutable float speed_cap_ = 0;
  mutable const char* why_ = "";
  platform::Ref<platform::GameObject> looked_for_;
  std::vector<platform::Ref<traffic::AI_Car>> cars_;
  // A light's stop area as a car sees it, worked out again only when the area moves.
  struct LightArea {
    platform::Ref<traffic::TrafficLight> light;
    const platform::BoxCollider* area = nullptr;  // the one worked out, with its transform's version
    std::uint64_t version = 0;
    platform::Vec3 center, size;
    platform::Vec3 serves;  // the way its traffic goes, level and of unit length
    platform::Vec3 line;    // the middle of the stop line, at the area's far end
  };
  mutable std::vector<LightArea> lights_;

  Reason waiting_ = Reason::None;
  double since_ = 0;
  double ignore_until_ = -1;
  int light_waits_ = 0;
  int car_waits_ = 0;
  int crossing_waits_ = 0;
};

}  // namespace app
