#pragma once
// A driver that plays the taxi game by itself through the same HUD controls a finger uses: it
// answers the first-play questions, picks the buttons steering method, then drives to each
// waiting customer and to their address along the road graph, stops beside them until the
// loading bar completes, and drives on. It works headless and in a window alike.
#include <map>
#include <string>

#include "app/route_follower.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace app {

class Autopilot {
 public:
  explicit Autopilot(platform::Engine& engine);
  // Feeds this frame's fingers; call before each frame.
  void before_frame();

  int reroutes() const { return reroutes_; }
  int recoveries() const { return recoveries_; }

 private:
  enum class Finger { Gas = 11, Left = 12, Right = 13, Handbrake = 14, Tap = 15 };

  bool answer_dialogs();
  void drive();
  // Plans a new route when the target changed or the car strayed from the route.
  void follow(const platform::Ref<platform::GameObject>& target, platform::Vec3 goal, const CarState& car,
              bool customer);
  DriveCommand manoeuvre(DriveCommand cmd, const CarState& car, bool may_back_up);
  // Holds the HUD controls that give `cmd`.
  void press(const DriveCommand& cmd);
  void plan(platform::Vec3 from, platform::Vec3 heading, platform::Vec3 to);
  // Holds or lifts a finger on a HUD control; a hidden control is let go.
  void hold(Finger f, const platform::Ref<platform::GameObject>& control, bool on);
  void tap(const platform::GameObject& o);
  void release_all();

  platform::Engine& engine_;
  RouteFollower follower_;
  std::map<int, bool> held_;
  std::map<int, platform::Vec2> held_at_;
  platform::Ref<platform::GameObject> target_;
  platform::Vec3 target_position_;
  double cooldown_until_ = 0;  // real time before the next tap on a dialog
  double stuck_since_ = -1;
  double reverse_until_ = -1;
  int reroutes_ = 0;
  int recoveries_ = 0;
};

}  // namespace app
