#include "app/autopilot.hpp"

#include <cmath>
#include <optional>

#include "driving/dr_object.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "taxi/pedestrian_system.hpp"

namespace app {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {
constexpr double kTapSpacing = 0.25;      // seconds between two dialog taps
constexpr float kReplanDistance = 14.0f;  // off the route by this much: plan again
constexpr double kStuckSeconds = 2.5;
constexpr double kReverseSeconds = 1.6;

bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
}  // namespace

Autopilot::Autopilot(platform::Engine& engine) : engine_(engine) {}

void Autopilot::tap(const GameObject& o) {
  if (platform::ui_feed_tap(engine_.input(), o, static_cast<int>(Finger::Tap))) {
    cooldown_until_ = engine_.unscaled_time() + kTapSpacing;
  }
}

void Autopilot::hold(Finger f, const Ref<GameObject>& control, bool on) {
  int id = static_cast<int>(f);
  bool was = held_[id];
  std::optional<platform::Vec2> at;
  if (shown(control)) at = platform::ui_find_center(*control);
  if (on && !at) on = false;
  if (on && !was) {
    engine_.input().feed_touch_down(id, *at);
    held_at_[id] = *at;
  } else if (!on && was) {
    engine_.input().feed_touch_up(id, held_at_[id]);
  }
  held_[id] = on;
}

void Autopilot::release_all() {
  for (auto& [id, on] : held_) {
    if (on) engine_.input().feed_touch_up(id, held_at_[id]);
    on = false;
  }
}

// The first play asks for a steering method and shows a hint; a later play may have another
// method stored. The autopilot answers like a player, one tap at a time. True while a dialog
// needs the player.
bool Autopilot::answer_dialogs() {
  auto* gm = foundation::GameManager::instance;
  if (!gm) return false;
  GameObject* next = nullptr;
  if (shown(gm->FirstSelectSteerPanel)) {
    next = engine_.find("SteerChoice_button");
  } else if (shown(gm->FirstDiaglog)) {
    next = engine_.find("FirstDiaglog_okay");
  } else if (gm->_SteerMode != foundation::SteerMode::Button) {
    next = engine_.find(shown(gm->PausePanel) ? "Pause_Control2" : "PauseButton");
  } else if (shown(gm->PausePanel)) {
    next = engine_.find("Pause_Resume");
  } else {
    return false;
  }
  if (next && engine_.unscaled_time() >= cooldown_until_) tap(*next);
  return true;
}

void Autopilot::plan(Vec3 from, Vec3 to) {
  auto* nav = navigation::MiniMapNavigation::instance.get();
  if (!nav) return;
  follower_.set_route(trim_route(nav->graph().route(from, to)));
  ++reroutes_;
}

void Autopilot::before_frame() {
  auto* hud = foundation::MobileButtons::instance;
  auto* ps = taxi::PedestrianSystem::instance;
  if (!hud || !ps || ps->isFreeMod) return;
  if (ps->isGameOvered || shown(hud->GameOver)) {
    release_all();
    return;
  }
  if (answer_dialogs()) {
    release_all();
    return;
  }
  drive();
}

void Autopilot::drive() {
  auto* hud = foundation::MobileButtons::instance;
  auto* ps = taxi::PedestrianSystem::instance;
  GameObject* car = ps->PlayerCar.get();
  auto* drivetrain = car ? car->get_component<platform::VehicleDrivetrain>() : nullptr;
  if (!drivetrain) return;

  Ref<GameObject> target = ps->Pedestrian_Model ? ps->Pedestrian_Model : ps->Pedestrian_Place;
  if (!target) {
    release_all();
    return;
  }
  Vec3 pos = car->transform().position();
  Vec3 fwd = car->transform().forward();
  fwd.y = 0;
  fwd = fwd.normalized();
  Vec3 goal = target->transform().position();
  if (target.get() != target_.get() || distance(goal, target_position_) > 1.0f ||
      follower_.off_route_distance(pos) > kReplanDistance) {
    target_ = target;
    target_position_ = goal;
    plan(pos, goal);
  }

  float speed = drivetrain->speed();
  double now = engine_.time();
  bool reversing = now < reverse_until_;
  bool rear = driving::DR_Object::instance && driving::DR_Object::instance->isRear;
  if (rear != reversing && driving::DR_Object::instance && engine_.unscaled_time() >= cooldown_until_) {
    // The lever is a HUD button: tap it to change between drive and reverse.
    if (GameObject* lever = engine_.find("DriveReverseLever")) tap(*lever);
  }

  DriveCommand cmd = follower_.update({pos, fwd, speed});
  if (ps->startLoading) cmd = {0, false, true};  // hold still until the bar completes

  // A car pushing against a wall makes no headway: back up a little, steering the other way.
  bool pushing = cmd.gas && std::fabs(speed) < 0.4f && !reversing;
  if (!pushing) {
    stuck_since_ = -1;
  } else if (stuck_since_ < 0) {
    stuck_since_ = now;
  } else if (now - stuck_since_ > kStuckSeconds) {
    reverse_until_ = now + kReverseSeconds;
    stuck_since_ = -1;
    ++recoveries_;
  }
  if (reversing) cmd = {-cmd.steer, rear, false};

  auto input_of = [](const Ref<GameObject>& b) {
    foundation::UIController* c = foundation::MobileButtons::ControllerOf(b);
    return c ? c->input : 0.0f;
  };
  float right = input_of(hud->rightButton);
  float left = input_of(hud->leftButton);
  float err = cmd.steer - (right - left);
  hold(Finger::Right, hud->rightButton, err > 0.06f);
  hold(Finger::Left, hud->leftButton, err < -0.06f);
  hold(Finger::Gas, hud->gasButton, cmd.gas);
  hold(Finger::Handbrake, hud->handbrakeButton, cmd.brake);
}

}  // namespace app
