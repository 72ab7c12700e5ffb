#include "traffic/ai_car.hpp"

#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace traffic {

using platform::Vec3;

namespace {
// Within this angle of where it goes (radians), a car already looks along its way: the turn
// would move it by less than the rounding of its pose. Finer than a car's rounding far from the
// origin (a millionth of a radian) would leave the turn at work along every straight.
constexpr float kAligned = 1e-5f;

// Every car turns its wheels by the same angle in a frame: worked out once per frame time.
platform::Quat wheel_spin(float dt) {
  static float last_dt = 0;
  static platform::Quat last_spin;
  if (dt != last_dt) {
    last_dt = dt;
    last_spin = platform::Quat::euler(dt * AI_Car::kWheelDegreesPerSecond, 0, 0);
  }
  return last_spin;
}
}  // namespace

void AI_Car::on_create() {
  world_ = platform::PhysicsWorld::current();
  // Found at creation, because the stop area can hear its first contacts before the first frame.
  _ai_stopArea = game_object().get_component_in_children<Ai_Stop>(true);
  wheels = {Wheel_FR, Wheel_FL, Wheel_RL, Wheel_RR};
}

void AI_Car::on_start() {
  _trafficSystem = TrafficSystemV2::instance;
  TrafficSystemV2* net = _trafficSystem.get();
  isWorking = false;
  if (SelectedRoadIndex <= 0 || SelectedPointIndex <= 0) return;
  const std::string who = "Traffic: car " + game_object().name();
  if (!net || SelectedRoadIndex > static_cast<int>(net->Roads.size())) {
    platform::log(who + " has no road " + std::to_string(SelectedRoadIndex) + "; it stays parked");
    return;
  }
  const Road& road = net->Roads[static_cast<std::size_t>(SelectedRoadIndex - 1)];
  if (road.RealPoints.size() <= 2) return;
  if (SelectedPointIndex > static_cast<int>(road._points.size())) {
    platform::log(who + " has no point " + std::to_string(SelectedPointIndex) + " on its road; it stays parked");
    return;
  }
  const Vec3 target = road._points[static_cast<std::size_t>(SelectedPointIndex - 1)] + road.RoadPos;
  int found = -1;
  for (std::size_t i = 0; i < road.RealPoints.size(); ++i) {
    if (road.RealPoints[i] == target) {
      found = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) {
    platform::log(who + ": its start point " + std::to_string(SelectedPointIndex) +
                  " is not on its road's polyline; it stays parked");
    return;
  }
  _points = road.RealPoints;
  curPointIndex = found;
  maxPointCount = static_cast<int>(_points.size());
  isWorking = true;
}

void AI_Car::on_enable() {
  if (world_) woken_at_step_ = world_->step_count();
}

void AI_Car::on_update() {
  if (!isWorking || isStop) return;
  if (world_ && world_->step_count() <= woken_at_step_) return;
  const float dt = platform::Engine::current().delta_time();
  platform::Transform& t = transform();
  const Vec3 target = _points[static_cast<std::size_t>(curPointIndex)];
  Vec3 position = t.position();
  const Vec3 to_target = target - position;
  const float step = MoveSpeed * dt;
  const float left = to_target.length();
  if (left <= step) {
    position = target;
    curPointIndex = curPointIndex + 1 >= maxPointCount ? 0 : curPointIndex + 1;
  } else {
    position = position + to_target * (step / left);
  }
  const platform::Quat heading = t.rotation();
  const Vec3 look = _points[static_cast<std::size_t>(curPointIndex)] - position;
  // Standing on the next point leaves no direction to look along: the heading is kept, as it is
  // once the car looks along its way.
  const Vec3 facing = heading * Vec3::forward();
  const float look_squared = look.length_squared();
  const bool aligned =
      platform::dot(facing, look) > 0 && cross(facing, look).length_squared() <= kAligned * kAligned * look_squared;
  if (look_squared > 1e-12f && !aligned) {
    t.set_position_and_rotation(position,
                                platform::Quat::slerp(heading, platform::Quat::look_rotation(look), dt * kTurnRate));
  } else {
    t.set_position(position);
  }
  // The four wheels turn alike: while they stand alike, their turn is worked out once.
  const platform::Quat spin = wheel_spin(dt);
  platform::Quat from, to;
  bool known = false;
  for (const platform::Ref<platform::GameObject>& w : wheels) {
    if (platform::GameObject* wheel = w.get()) {
      platform::Transform& wt = wheel->transform();
      const platform::Quat now = wt.local_rotation();
      if (!known || !(now == from)) {
        from = now;
        to = now * spin;
        known = true;
      }
      wt.set_local_rotation(to);
    }
  }
}

void AI_Car::StopCar(float _time, bool isCar) {
  if (_stopCarIE) stop_routine(_stopCarIE);
  _stopCarIE = {};
  _stopCarIE = start_routine(StopCar_IE(_time, isCar));
}

platform::Routine AI_Car::StopCar_IE(float _time, bool isCar) {
  SetStopped(true);
  co_await platform::wait_seconds(_time);
  SetStopped(false);
  _stopCarIE = {};
  const Ai_Stop* area = _ai_stopArea.get();
  if (area && area->HoldsCar()) StopCar(_time / 1.2f, isCar);
}

void AI_Car::SetStopped(bool stopped) {
  isStop = stopped;
  if (platform::GameObject* lamps = BrakeLights.get()) lamps->set_active(stopped);
}

}  // namespace traffic
