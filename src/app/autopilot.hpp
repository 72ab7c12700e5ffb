#pragma once
// A driver that plays the taxi game by itself through the same HUD controls a finger uses: it
// answers the first-play questions, picks the buttons steering method, then drives to each
// waiting customer and to their address along the road graph, stops beside them until the
// loading bar completes, and drives on. It works headless and in a window alike.
#include <map>
#include <optional>
#include <string>

#include "app/obstacle_probe.hpp"
#include "app/route_follower.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace taxi {
class PedestrianSystem;
}

namespace app {

class Autopilot {
 public:
  explicit Autopilot(platform::Engine& engine);
  // Feeds this frame's fingers; call before each frame.
  void before_frame();

  int reroutes() const { return reroutes_; }
  int recoveries() const { return recoveries_; }
  int resets() const { return resets_; }
  // Spans of kStallSeconds of driving without a pick-up or a delivery.
  int stalls() const { return stalls_; }
  static constexpr double kStallSeconds = 90;

 private:
  enum class Finger { Gas = 11, Left = 12, Right = 13, Handbrake = 14, Tap = 15 };

  void watch_progress(const taxi::PedestrianSystem& ps);
  bool answer_dialogs();
  void drive();
  // Plans a new route when the target changed or the car strayed from the route.
  void follow(const platform::Ref<platform::GameObject>& target, platform::Vec3 goal, const CarState& car,
              bool customer);
  DriveCommand manoeuvre(DriveCommand cmd, const CarState& car, bool may_back_up);
  bool needs_reset(const platform::GameObject& car);
  DriveCommand turn_round(DriveCommand cmd, const platform::GameObject& car, const CarState& state);
  void watch_for_obstacles(const DriveCommand& cmd, const platform::GameObject& car_object, const CarState& car,
                           double now, bool driving);
  void start_backing(const CarState& car, double now);
  // Holds the HUD controls that give `cmd`.
  void press(const DriveCommand& cmd);
  void plan(platform::Vec3 from, platform::Vec3 heading, platform::Vec3 to);
  // Holds or lifts a finger on a HUD control; a hidden control is let go.
  void hold(Finger f, const platform::Ref<platform::GameObject>& control, bool on);
  void tap(const platform::GameObject& o);
  void release_all();

  platform::Engine& engine_;
  RouteFollower follower_;
  ObstacleProbe probe_;
  int turn_side_ = 0;           // turning round: 1 to the right, -1 to the left
  float circling_degrees_ = 0;  // heading turned at full lock, forward, in one go
  float last_yaw_ = 0;
  std::map<int, bool> held_;
  std::map<int, platform::Vec2> held_at_;
  platform::Ref<platform::GameObject> target_;
  platform::Vec3 target_position_;
  double cooldown_until_ = 0;  // real time before the next tap on a dialog
  double pushing_since_ = -1;  // game time since the gas is held without the car gaining speed
  float pushing_top_speed_ = 0;
  float headway_left_ = 1e30f;  // the least route distance left since headway_at_
  double headway_at_ = 0;
  struct Backing {
    platform::Vec3 start;
    platform::Vec3 last_position;
    double last_progress = 0;
  };
  std::optional<Backing> backing_;
  int reroutes_ = 0;
  int recoveries_ = 0;
  int resets_ = 0;
  double tipped_since_ = -1;
  int headway_failures_ = 0;  // in a row, at one place
  platform::Vec3 headway_failed_at_;
  double progress_at_ = -1;  // game time of the last pick-up or delivery; -1 before driving
  bool was_aboard_ = false;
  int delivered_ = 0;
  int stalls_ = 0;
};

}  // namespace app
