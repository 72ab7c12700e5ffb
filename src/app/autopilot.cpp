#include "app/autopilot.hpp"

#include <cmath>
#include <optional>

#include "app/script_runner.hpp"
#include "driving/dr_object.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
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
constexpr float kLaneOffset = 2.0f;      // the city's lanes run 2 m right of the centre line
constexpr float kHoldDistance = 4.5f;    // this close to the customer or address, stop
constexpr float kTurnRoundPenalty = 40;  // metres a U-turn is worth avoiding

FollowerSettings follower_settings() {
  FollowerSettings s;
  s.cruise_speed = 10.0f;
  s.corner_speed = 5.0f;
  // Released, the gas pedal takes a moment to fall back, and the handbrake is the only brake
  // in drive: plan gentle stops.
  s.deceleration = 1.6f;
  s.lane_offset = kLaneOffset;
  s.stop_radius = 1.5f;
  return s;
}

bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
}  // namespace

Autopilot::Autopilot(platform::Engine& engine) : engine_(engine), follower_(follower_settings()) {}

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

void Autopilot::plan(Vec3 from, Vec3 heading, Vec3 to) {
  auto* nav = navigation::MiniMapNavigation::instance.get();
  if (!nav) return;
  navigation::RoadGraph graph = nav->graph();
  std::vector<Street> streets;
  for (const navigation::Edge& e : graph.edges()) {
    if (e.A < 0 || e.B < 0 || e.A >= static_cast<int>(graph.points().size()) ||
        e.B >= static_cast<int>(graph.points().size())) {
      continue;
    }
    streets.push_back({graph.points()[static_cast<std::size_t>(e.A)], graph.points()[static_cast<std::size_t>(e.B)]});
  }
  // The minimap's walk starts at the junction nearest to the car, which may lie behind it; a
  // driver starts from either end of the street the car is on, whichever makes the trip
  // shorter, and turns round only when that pays.
  std::vector<int> near = {graph.nearest_point(from)};
  float street_distance = 1e30f;
  for (const navigation::Edge& e : graph.edges()) {
    if (e.A < 0 || e.B < 0 || e.A >= static_cast<int>(graph.points().size()) ||
        e.B >= static_cast<int>(graph.points().size())) {
      continue;
    }
    Vec3 a = graph.points()[static_cast<std::size_t>(e.A)], b = graph.points()[static_cast<std::size_t>(e.B)];
    float d = distance_to_segment(from, a, b);
    if (d < street_distance) {
      street_distance = d;
      near = {e.A, e.B};
    }
  }
  int finish = graph.nearest_point(to);
  std::vector<Vec3> route;
  float best = 1e30f;
  for (int start : near) {
    std::vector<Vec3> candidate = trim_route(graph.path(start, finish, from, to));
    float length = 0;
    for (std::size_t i = 1; i < candidate.size(); ++i) length += distance(candidate[i - 1], candidate[i]);
    if (candidate.size() >= 2 && dot(candidate[1] - from, heading) < 0) length += kTurnRoundPenalty;
    if (length < best) {
      best = length;
      route = std::move(candidate);
    }
  }
  if (route.empty()) route = {from, to};
  route.back() = kerbside_stop(streets, to, kLaneOffset);
  follower_.set_route(std::move(route));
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
  auto* ps = taxi::PedestrianSystem::instance;
  GameObject* car = ps->PlayerCar.get();
  auto* drivetrain = car ? car->get_component<platform::VehicleDrivetrain>() : nullptr;
  if (!drivetrain) return;
  Ref<GameObject> target = ps->Pedestrian_Model ? ps->Pedestrian_Model : ps->Pedestrian_Place;
  if (!target) {
    release_all();
    return;
  }
  Vec3 fwd = car->transform().forward();
  fwd.y = 0;
  CarState state{car->transform().position(), fwd.normalized(), drivetrain->speed()};
  Vec3 goal = target->transform().position();
  follow(target, goal, state, ps->Pedestrian_Model.get() != nullptr);

  DriveCommand cmd = follower_.update(state);
  float to_goal = distance(Vec3{state.position.x, 0, state.position.z}, Vec3{goal.x, 0, goal.z});
  // Close enough: hold still until the loading bar completes.
  if (ps->startLoading || to_goal <= kHoldDistance) cmd = {0, false, true};
  press(manoeuvre(cmd, state, to_goal > kHoldDistance && !ps->startLoading));
}

void Autopilot::follow(const Ref<GameObject>& target, Vec3 goal, const CarState& car, bool customer) {
  bool new_target = target.get() != target_.get();
  if (!new_target && distance(goal, target_position_) <= 1.0f &&
      follower_.off_route_distance(car.position) <= kReplanDistance) {
    return;
  }
  target_ = target;
  target_position_ = goal;
  plan(car.position, car.forward, goal);
  if (new_target) {
    platform::log(std::string("Autopilot: driving to the ") + (customer ? "customer" : "destination") + " at (" +
                  format_number(goal.x) + ", " + format_number(goal.z) + ") from (" + format_number(car.position.x) +
                  ", " + format_number(car.position.z) + "), " +
                  format_number(follower_.remaining_distance(car.position)) + " m by road");
  }
}

// Backing up: when the car pushes against something without headway, and when it has rolled
// past its stop (back up to it rather than going round the block). The lever is a HUD button.
DriveCommand Autopilot::manoeuvre(DriveCommand cmd, const CarState& car, bool may_back_up) {
  double now = engine_.time();
  bool reversing = now < reverse_until_;
  bool rear = driving::DR_Object::instance && driving::DR_Object::instance->isRear;
  if (rear != reversing && driving::DR_Object::instance && engine_.unscaled_time() >= cooldown_until_) {
    if (GameObject* lever = engine_.find("DriveReverseLever")) tap(*lever);
  }

  bool pushing = cmd.gas && std::fabs(car.speed) < 0.4f && !reversing;
  if (!pushing) {
    stuck_since_ = -1;
  } else if (stuck_since_ < 0) {
    stuck_since_ = now;
  } else if (now - stuck_since_ > kStuckSeconds) {
    reverse_until_ = now + kReverseSeconds;
    stuck_since_ = -1;
    ++recoveries_;
  }

  Vec3 stop = follower_.route().empty() ? target_position_ : follower_.route().back();
  Vec3 to_stop{stop.x - car.position.x, 0, stop.z - car.position.z};
  bool behind = may_back_up && dot(to_stop, car.forward) < -1.0f && to_stop.length() < 15.0f;
  if (behind && car.speed >= 1.0f) return {0, false, true};  // stop first
  if (behind || reversing) {
    if (behind) reverse_until_ = now + 0.5;
    // Gas only once the lever shows reverse; until then hold the car. Steering the other way
    // when backing off a wall turns the nose away from it.
    return {behind ? 0.0f : -cmd.steer, rear, !rear};
  }
  return cmd;
}

void Autopilot::press(const DriveCommand& cmd) {
  auto* hud = foundation::MobileButtons::instance;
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
