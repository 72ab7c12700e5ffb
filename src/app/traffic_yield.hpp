#pragma once
// When the autopilot gives way, from what it sees ahead in its lane the way a driver would: a
// light's stop area that is not on green, and a traffic car close in front. Both are found by
// ray casts from the car's nose; a wait it cannot end (a car that never moves off) is given up
// after a while, so that the car's own recovery can take over.
#include "platform/core/game_object.hpp"

namespace app {

class TrafficYield {
 public:
  static constexpr float kPlannedDeceleration = 1.6f;  // m/s², how gently it means to stop
  static constexpr float kHardDeceleration = 5.0f;     // m/s², closer than this stop: drive on
  static constexpr float kCarGap = 4.0f;               // metres kept to the car in front
  static constexpr double kGiveUpSeconds = 30;         // longer than a red phase
  static constexpr float kPullingOutSpeed = 2.0f;      // m/s
  static constexpr float kOncomingRange = 20.0f;       // metres

  // True while the car should stand or slow to a stop. `pulling_out`: the car is leaving a
  // stop, and waits for a car coming at it, too.
  bool should_wait(const platform::GameObject& car, float speed, double now, bool pulling_out = false);

  int light_waits() const { return light_waits_; }
  int car_waits() const { return car_waits_; }

 private:
  enum class Reason { None, Light, Car };
  Reason reason(const platform::GameObject& car, float speed, bool pulling_out) const;

  Reason waiting_ = Reason::None;
  double since_ = 0;
  double ignore_until_ = -1;
  int light_waits_ = 0;
  int car_waits_ = 0;
};

}  // namespace app
