/*
 * Makes a traffic car wait for what its stop area meets. Trigger events keep two memories, the car
 * or taxi last seen in `_c` and the light area last waited at in `light_`, and waits are started
 * through AI_Car::StopCar. When a wait runs out, the car asks HoldsCar whether to wait again, so
 * the stay and exit events must keep `_c` current. Whatever is not tagged "Player" must also pass
 * the lane test.
 */
#include "traffic/ai_stop.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/traffic_light.hpp"

namespace traffic {

using platform::Vec2;
using platform::Vec3;

namespace {

bool is_car(const platform::Collider& c) { return c.compare_tag("Player") || c.compare_tag("AI"); }

using Corners = std::array<Vec2, 4>;

// Whether the box x in [-half_width, half_width], z in [z0, z1] meets the rectangle `r`, by
// the separating axes of both.
bool meets(float half_width, float z0, float z1, const Corners& r) {
  auto dot = [](Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; };
  const Corners lane = {Vec2{-half_width, z0}, Vec2{half_width, z0}, Vec2{half_width, z1}, Vec2{-half_width, z1}};
  // Opposite sides are parallel, so two edge directions per shape are enough. The axes need no
  // unit length, since both projections scale alike.
  const std::array<Vec2, 4> axes = {Vec2{1, 0}, Vec2{0, 1}, r[1] - r[0], r[3] - r[0]};
  for (Vec2 axis : axes) {
    float a_min = dot(lane[0], axis), a_max = a_min, b_min = dot(r[0], axis), b_max = b_min;
    for (std::size_t i = 1; i < 4; ++i) {
      a_min = std::min(a_min, dot(lane[i], axis));
      a_max = std::max(a_max, dot(lane[i], axis));
      b_min = std::min(b_min, dot(r[i], axis));
      b_max = std::max(b_max, dot(r[i], axis));
    }
    // Touching counts as meeting: only a real gap on some axis separates the two.
    if (a_max < b_min || b_max < a_min) return false;
  }
  return true;
}

}  // namespace

void Ai_Stop::on_create() {
  _car = game_object().get_component_in_parent<AI_Car>();
  if (const auto* area = get_component<platform::Collider>()) {
    std::vector<platform::ColliderShape> shapes;
    area->describe(shapes);
    // The centre less half the depth: a box centred at z 3 and 4 deep begins at z 1.
    if (!shapes.empty()) back_ = shapes[0].center.z - shapes[0].size.z * 0.5f;
  }
}

void Ai_Stop::on_disable() {
  _c = nullptr;
  light_ = nullptr;
}

bool Ai_Stop::HoldsCar() const {
  const platform::Collider* c = _c.get();
  return c && c->is_active_and_enabled();
}

bool Ai_Stop::Counts(const platform::Collider& other) const { return other.compare_tag("Player") || InLane(other); }

bool Ai_Stop::InLane(const platform::Collider& other) const {
  if (LaneWidth <= 0 || LaneReach <= 0) return true;
  const platform::Transform& mine = transform();
  const platform::Transform& its = other.transform();
  LaneAnswer& last = last_lane_;
  // Only one answer is kept, so a different collider or a move of either transform brings a new
  // test.
  if (last.other.get() != &other || last.mine != mine.version() || last.its != its.version()) {
    last = {platform::Ref<platform::Collider>(const_cast<platform::Collider*>(&other)), mine.version(), its.version(),
            LaneTest(other)};
  }
  return last.in_lane;
}

bool Ai_Stop::LaneTest(const platform::Collider& other) const {
  std::vector<platform::ColliderShape>& shapes = shapes_;
  shapes.clear();
  other.describe(shapes);
  const platform::Transform& mine = transform();
  const platform::Transform& its = other.transform();
  for (const platform::ColliderShape& s : shapes) {
    const bool box = s.kind == platform::ColliderShape::Kind::Box;
    // A shape that is not a box is taken as the square around its radius.
    const float hx = box ? s.size.x * 0.5f : s.radius, hz = box ? s.size.z * 0.5f : s.radius;
    Corners r;
    // The corners run around the rectangle, because `meets` takes r[1] - r[0] and r[3] - r[0] as
    // its edges.
    const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
      const Vec3 local = s.center + s.rotation * Vec3{signs[i].x * hx, 0, signs[i].y * hz};
      // Through world space into the area's own frame; dropping y then makes this a test seen from
      // above.
      const Vec3 p = mine.inverse_transform_point(its.transform_point(local));
      r[i] = {p.x, p.z};
    }
    if (meets(LaneWidth * 0.5f, back_, back_ + LaneReach, r)) return true;
  }
  return false;
}

void Ai_Stop::WaitForLight(platform::Collider& area) {
  AI_Car* car = _car.get();
  const TrafficLight* light = area.game_object().get_component_in_parent<TrafficLight>();
  if (!light || !car) return;
  // Remembered in every phase, so that on_trigger_stay does not restart the wait at each step.
  light_ = &area;
  // Exactly until the light turns green.
  switch (light->_lightType) {
    case TrafficLight::LightType::Yellow:
      car->StopCar(light->yellow_time - light->_time, false);
      break;
    case TrafficLight::LightType::Red:
      // The rest of red plus the whole yellow: 20 s of red with 5 gone and 3 s of yellow give 18.
      car->StopCar(light->red_and_green_time - light->_time + light->yellow_time, false);
      break;
    case TrafficLight::LightType::Green:
      break;
  }
}

void Ai_Stop::on_trigger_enter(platform::Collider& other) {
  if (is_car(other)) {
    if (!Counts(other)) return;
    _c = &other;
    if (AI_Car* car = _car.get()) car->StopCar(kCarWait, true);
    return;
  }
  if (other.compare_tag("TrafficLight") && InLane(other)) WaitForLight(other);
}

// The lane part moves with the car: what the area held beside it may come into it.
void Ai_Stop::on_trigger_stay(platform::Collider& other) {
  if (!is_car(other)) {
    if (other.compare_tag("TrafficLight") && light_.get() != &other && InLane(other)) WaitForLight(other);
    return;
  }
  if (!Counts(other)) {
    // Still in the area but out of the lane: forgotten, so that it does not prolong the wait.
    if (_c.get() == &other) _c = nullptr;
    return;
  }
  // Read before `_c` is overwritten, or a newcomer would never look fresh. A car already waiting
  // is left alone, as its running wait checks HoldsCar at the end.
  const bool fresh = !HoldsCar();
  _c = &other;
  AI_Car* car = _car.get();
  if (fresh && car && !car->isStop) car->StopCar(kCarWait, true);
}

void Ai_Stop::on_trigger_exit(platform::Collider& other) {
  // This clears `_c` even when another car left; one still inside that counts is set again by its
  // next stay event.
  if (is_car(other)) _c = nullptr;
  if (light_.get() == &other) light_ = nullptr;
}

}  // namespace traffic
