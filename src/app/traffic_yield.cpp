#include "app/traffic_yield.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/layers.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "platform/physics/rigidbody.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/traffic_light.hpp"

namespace app {

using platform::Vec3;

namespace {

// Rays start this far behind the nose, so that a volume the nose has just entered is seen too.
constexpr float kBehindNose = 3.0f;
constexpr float kLightBehindNose = 8.0f;  // longer than a light's stop area
constexpr float kNose = 2.3f;             // a car's nose from its middle
constexpr float kEyeHeight = 0.8f;
constexpr float kHalfWidth = 0.7f;

// Whether `p` lies within the boxes of `c`, seen from above.
bool contains(const platform::Collider& c, Vec3 p) {
  std::vector<platform::ColliderShape> shapes;
  c.describe(shapes);
  const Vec3 local = c.transform().inverse_transform_point(p);
  for (const platform::ColliderShape& s : shapes) {
    if (s.kind != platform::ColliderShape::Kind::Box) continue;
    const Vec3 d = s.rotation.inverse() * (local - s.center);
    if (std::fabs(d.x) <= s.size.x * 0.5f && std::fabs(d.z) <= s.size.z * 0.5f) return true;
  }
  return false;
}

float stopping_distance(float speed, float deceleration) {
  const float v = std::max(speed, 0.0f);
  return v * v / (2 * deceleration);
}

// A car ahead in the lane or crossing it. Not one coming the other way, which keeps to its own
// lane (seen only while turning across it), nor one standing because this car is in its way:
// giving way to that one would keep both.
bool gives_way_to(const platform::Collider& other, const platform::GameObject& car, Vec3 forward) {
  const Vec3 its = other.transform().forward();
  if (its.x * forward.x + its.z * forward.z < -0.5f) return false;
  const auto* ai = other.game_object().get_component_in_parent<traffic::AI_Car>();
  const traffic::Ai_Stop* area = ai ? ai->_ai_stopArea.get() : nullptr;
  const platform::Collider* seen = area ? area->_c.get() : nullptr;
  return !(ai && ai->isStop && seen && &seen->game_object() == &car);
}

// How fast a traffic car moves along `forward`: its steady speed while it drives.
float speed_of(const platform::Collider& other, Vec3 forward) {
  const auto* ai = other.game_object().get_component_in_parent<traffic::AI_Car>();
  if (!ai || ai->isStop || !ai->enabled() || !ai->isWorking) return 0;
  const Vec3 its = other.transform().forward();
  return ai->MoveSpeed * std::max(0.0f, its.x * forward.x + its.z * forward.z);
}

// A traffic car driving toward this one: it cannot steer round a car in its lane.
bool coming_at(const platform::Collider& other, Vec3 forward) {
  const auto* ai = other.game_object().get_component_in_parent<traffic::AI_Car>();
  const Vec3 its = other.transform().forward();
  return ai && !ai->isStop && ai->enabled() && ai->isWorking && its.x * forward.x + its.z * forward.z < -0.5f;
}

}  // namespace

TrafficYield::Reason TrafficYield::reason(const platform::GameObject& car, float speed, bool pulling_out) const {
  platform::PhysicsWorld* world = platform::PhysicsWorld::current();
  if (!world) return Reason::None;
  const platform::Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  const Vec3 right{forward.z, 0, -forward.x};
  const Vec3 eye = t.position() + forward * (kNose - kBehindNose) + Vec3{0, kEyeHeight, 0};
  const auto* body = car.get_component<platform::Rigidbody>();
  const float look = stopping_distance(speed, kPlannedDeceleration);
  platform::RaycastHit hit;

  // A light's stop area, and the volumes under it, are there only while it is not green. The ray
  // starts farther back than the area is long, so that it still meets the area the nose is in.
  const Vec3 light_eye = t.position() + forward * (kNose - kLightBehindNose) + Vec3{0, kEyeHeight, 0};
  const float light_range = look + kLightBehindNose + 3;
  if (world->raycast(light_eye, forward, light_range, platform::layer_bit(foundation::layers::Trigger), hit,
                     platform::QueryTriggers::Collide, body)) {
    const auto* light = hit.collider->game_object().get_component_in_parent<traffic::TrafficLight>();
    const float ahead = hit.distance - kLightBehindNose;
    // The volumes face the traffic they serve: a crossing street's, seen while turning, is not ours.
    const Vec3 serves = hit.collider->transform().forward();
    // Too close to stop: through. But a car standing with its nose in the area stays there.
    const bool stoppable = ahead >= stopping_distance(speed, kHardDeceleration) ||
                           (speed < kPullingOutSpeed && contains(*hit.collider, t.position() + forward * kNose));
    if (light && light->_lightType != traffic::TrafficLight::LightType::Green &&
        serves.x * forward.x + serves.z * forward.z > 0.7f && stoppable) {
      return Reason::Light;
    }
  }
  // Behind a car that drives on, only the speed beyond its own needs braking room.
  const float car_range = look + kBehindNose + kCarGap;
  for (float side : {-kHalfWidth, 0.0f, kHalfWidth}) {
    if (!world->raycast(eye + right * side, forward, car_range, platform::layer_bit(foundation::layers::Traffic), hit,
                        platform::QueryTriggers::Ignore, body) ||
        !gives_way_to(*hit.collider, car, forward)) {
      continue;
    }
    const float closing = speed - speed_of(*hit.collider, forward);
    if (hit.distance - kBehindNose <= stopping_distance(closing, kPlannedDeceleration) + kCarGap) return Reason::Car;
  }
  // Pulling out from a kerb, perhaps on the far side of the street: not in front of a car
  // coming at this one.
  if (pulling_out && speed < kPullingOutSpeed) {
    for (float side : {-kHalfWidth, 0.0f, kHalfWidth}) {
      if (world->raycast(eye + right * side, forward, kBehindNose + kOncomingRange,
                         platform::layer_bit(foundation::layers::Traffic), hit, platform::QueryTriggers::Ignore,
                         body) &&
          coming_at(*hit.collider, forward)) {
        return Reason::Car;
      }
    }
  }
  return Reason::None;
}

bool TrafficYield::should_wait(const platform::GameObject& car, float speed, double now, bool pulling_out) {
  if (now < ignore_until_) return false;
  const Reason r = reason(car, speed, pulling_out);
  if (r != waiting_) {
    if (r == Reason::Light) ++light_waits_;
    if (r == Reason::Car) ++car_waits_;
    waiting_ = r;
    since_ = now;
  }
  if (r != Reason::None && now - since_ > kGiveUpSeconds) {
    ignore_until_ = now + 10;
    waiting_ = Reason::None;
    return false;
  }
  return r != Reason::None;
}

}  // namespace app
