#include "app/traffic_yield.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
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
// A car standing with its nose this far past the stop line is still short of the junction.
constexpr float kPastTheLine = 1.5f;
constexpr float kSameLane = 1.8f;  // metres between two cars' lines within one lane
constexpr float kSameWay = 0.9f;   // cosine between two cars' headings along one lane

// Whether `p` lies within the boxes of `c`, seen from above.
// How deep a light's stop area reaches along the way its traffic goes.
float depth_of(const platform::Collider& c) {
  std::vector<platform::ColliderShape> shapes;
  c.describe(shapes);
  return shapes.empty() || shapes[0].kind != platform::ColliderShape::Kind::Box ? 0 : shapes[0].size.z;
}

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

constexpr float kPullAway = 2.0f;     // m/s², gathering speed from a stop
constexpr float kCrossSpeed = 10.0f;  // m/s, the most it gathers through a junction
constexpr float kCornerSpeed = 6.0f;  // m/s, turning at a junction
constexpr float kCarHalfLength = 2.3f;
constexpr float kTaxiReach = 3.0f;     // a traffic car stops for the taxi this far ahead of its nose
constexpr float kCoastLookAhead = 70;  // metres: a red light seen this far off may be rolled up to
constexpr float kCoastSpeed = 4;       // m/s, the least worth rolling at
constexpr float kCoastMinLine = 6;     // metres: closer to the line than this, stop
constexpr float kGreenMargin = 0.7f;   // seconds after the green, at the line
constexpr float kLaneHalf = 1.6f;      // half a car's width and a margin
constexpr float kTurnSweep = 7;        // metres either side of a car's line a turning taxi reaches

// Seconds to cover `d` metres from `v`, gathering speed up to kCrossSpeed (or keeping a higher one).
float time_to_cover(float d, float v) {
  v = std::max(v, 0.0f);
  d = std::max(d, 0.0f);
  const float top = std::max(v, kCrossSpeed);
  const float t_gather = (top - v) / kPullAway;
  const float d_gather = v * t_gather + 0.5f * kPullAway * t_gather * t_gather;
  if (d <= d_gather) return (std::sqrt(v * v + 2 * kPullAway * d) - v) / kPullAway;
  return t_gather + (d - d_gather) / top;
}

float flat_dot(Vec3 a, Vec3 b) { return a.x * b.x + a.z * b.z; }

// Whether a traffic car stands because `car` (any of its colliders) is in its stop area, or
// because the car in its stop area does, and so on down a queue.
bool waits_for(const traffic::AI_Car& ai, const platform::GameObject& car, int depth = 0) {
  const traffic::Ai_Stop* area = ai._ai_stopArea.get();
  const platform::Collider* seen = area ? area->_c.get() : nullptr;
  if (!ai.isStop || !seen || depth > 8) return false;
  for (const platform::Transform* t = &seen->transform(); t; t = t->parent()) {
    if (&t->game_object() == &car) return true;
  }
  const auto* front = seen->game_object().get_component_in_parent<traffic::AI_Car>();
  return front && front != &ai && waits_for(*front, car, depth + 1);
}

// A car ahead in the lane or crossing it. Not one coming the other way, which keeps to its own
// lane (seen only while turning across it), nor one standing because this car is in its way:
// giving way to that one would keep both.
bool gives_way_to(const platform::Collider& other, const platform::GameObject& car, Vec3 forward) {
  const Vec3 its = other.transform().forward();
  // Unless this car is in that one's lane, at the far kerb of the street.
  const Vec3 from_it = car.transform().position() - other.transform().position();
  const bool in_its_lane = std::fabs(from_it.x * its.z - from_it.z * its.x) < kSameLane;
  if (its.x * forward.x + its.z * forward.z < -0.5f && !in_its_lane) return false;
  const auto* ai = other.game_object().get_component_in_parent<traffic::AI_Car>();
  return !(ai && waits_for(*ai, car));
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

void TrafficYield::look_around(const platform::GameObject& car) {
  if (looked_for_.get() == &car) return;
  looked_for_ = const_cast<platform::GameObject*>(&car);
  cars_.clear();
  lights_.clear();
  for (platform::GameObject* o : platform::Engine::current().all_objects()) {
    if (auto* ai = o->get_component<traffic::AI_Car>()) cars_.push_back(ai);
    if (auto* light = o->get_component<traffic::TrafficLight>()) lights_.emplace_back().light = light;
  }
}

// No amber comes before red: a careful driver watching a green that has long been on is ready
// to stop for it, and does when the car would still be in the junction as it changes.
bool TrafficYield::green_ends_first(const platform::GameObject& car, float speed) const {
  const platform::Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  const Vec3 nose = t.position() + forward * kNose;
  const float look = stopping_distance(speed, kPlannedDeceleration) + 10;
  for (LightArea& l : lights_) {
    const traffic::TrafficLight* light = l.light.get();
    const platform::BoxCollider* area = light ? light->Collider_StopArea.get() : nullptr;
    if (!area || !light->isWork || light->_lightType != traffic::TrafficLight::LightType::Green) continue;
    const platform::Transform& at = area->transform();
    if (l.area != area || l.version != at.version() || !(l.center == area->center()) || !(l.size == area->size())) {
      l.area = area;
      l.version = at.version();
      l.center = area->center();
      l.size = area->size();
      Vec3 serves = at.forward();
      serves.y = 0;
      l.serves = serves.normalized();
      // The stop line is the area's far end.
      l.line = at.transform_point(area->center() + Vec3{0, 0, area->size().z * 0.5f});
    }
    if (flat_dot(l.serves, forward) < 0.9f) continue;
    const Vec3 to_line = l.line - nose;
    const float ahead = flat_dot(to_line, forward);
    const float aside = std::fabs(to_line.x * forward.z - to_line.z * forward.x);
    if (ahead < 0 || ahead > look || aside > 2.5f) continue;
    // Through once the tail is past the junction's near half, where the red volume lies.
    const float through = ahead + 2 * kNose + kJunctionReach;
    const float green_left = light->red_and_green_time - light->_time;
    if (time_to_cover(through, speed) + kCrossingMargin > green_left &&
        ahead >= stopping_distance(speed, kHardDeceleration)) {
      return true;
    }
  }
  return false;
}

// Whether a traffic car would be in the junction ahead at the same time as this car: each
// occupies the junction from its nose's arrival to its tail's leaving, driving on as it drives
// now, this car gathering speed from a stop if it stands. Cars going its own way are followed,
// not crossed; cars coming the other way cross its way only when it turns left; cars from its
// right keep to the far lane of a right turn. Lights keep the crossing street's cars out of the
// junction, not the ones coming the other way.
bool TrafficYield::crossing_traffic(const platform::GameObject& car, float speed,
                                    const std::vector<JunctionAhead>& junctions) const {
  const platform::Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  const Vec3 right{forward.z, 0, -forward.x};
  for (const JunctionAhead& j : junctions) {
    const float enter = j.distance - kJunctionReach - kCarHalfLength;
    // Past the point of stopping before it: through, whatever comes. Farther than a gentle stop
    // needs, it looks again when nearer, since what it sees there will have changed by then.
    if (enter < stopping_distance(speed, kHardDeceleration) - 0.5f ||
        enter > stopping_distance(speed, kPlannedDeceleration) + 3) {
      continue;
    }
    const float v = j.turn != 0 ? std::min(speed, kCornerSpeed) : speed;
    const double t_enter_junction = time_to_cover(enter, v);
    const double t_leave_junction = time_to_cover(j.distance + kJunctionReach + kCarHalfLength, v);
    for (const platform::Ref<traffic::AI_Car>& ref : cars_) {
      const traffic::AI_Car* ai = ref.get();
      if (!ai || !ai->isWorking || !ai->enabled() || ai->MoveSpeed <= 0) continue;
      const platform::Transform& ct = ai->transform();
      const Vec3 to_junction = j.centre - ct.position();
      if (std::fabs(to_junction.x) > 80 || std::fabs(to_junction.z) > 80) continue;
      Vec3 its = ct.forward();
      its.y = 0;
      its = its.normalized();
      const float along = flat_dot(to_junction, its);
      const float aside = std::fabs(to_junction.x * its.z - to_junction.z * its.x);
      if (aside > kJunctionReach || along < -(kJunctionReach + kCarHalfLength)) continue;
      const float same = flat_dot(its, forward);
      if (same > 0.7f) continue;
      // Turning left or round crosses the lane of the cars coming the other way, lights or not.
      if (same < -0.7f && (j.turn == 0 || j.turn == 1)) continue;
      if (same >= -0.7f && (j.lights || (j.turn == 1 && flat_dot(its, right) < 0))) continue;
      // Standing, it may move off at any moment, unless it stands because this car is in its way.
      if (waits_for(*ai, car)) continue;
      double t_in = (along - kJunctionReach - kCarHalfLength) / ai->MoveSpeed;
      double t_out = (along + kJunctionReach + kCarHalfLength) / ai->MoveSpeed;
      double t_enter = t_enter_junction, t_leave = t_leave_junction;
      // Straight across a crossing car's lane, each needs only the other's lane clear: the
      // strip where the two ways cross, not the whole junction.
      const float across = forward.x * its.z - forward.z * its.x;
      if (j.turn == 0 && std::fabs(across) > 0.7f) {
        const Vec3 from_car = t.position() - ct.position();
        const float mine = (its.x * from_car.z - its.z * from_car.x) / across;  // to the crossing, for this car
        const float theirs = flat_dot(t.position() + forward * mine - ct.position(), its);
        const float strip = kLaneHalf + kCarHalfLength;
        t_enter = time_to_cover(mine - strip, speed);
        t_leave = time_to_cover(mine + strip, speed);
        t_in = (theirs - strip) / ai->MoveSpeed;
        t_out = (theirs + strip) / ai->MoveSpeed;
        if (theirs + strip < 0 || mine + strip < 0) continue;
      }
      if (t_in - kCrossingMargin < t_leave && t_out + kCrossingMargin > t_enter) return true;
    }
  }
  return false;
}

// The oncoming lane is crossed only into a gap. A traffic car coming along it, or standing in it
// and free to move off, must not come within its stop area's reach of where the taxi will be
// before the taxi stands at the far kerb, or before it has left that lane on its way back; with
// the taxi standing in front of it, a traffic car stops. On the way back, a car coming up
// behind in the lane joined must not be alongside as the taxi cuts in. Cars standing for the
// taxi stay standing.
bool TrafficYield::no_gap(const platform::GameObject& car, float speed, CrossOver cross_over, float stop_ahead) const {
  if (cross_over == CrossOver::None) return false;
  const platform::Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  const bool to_far_kerb = cross_over == CrossOver::ToFarKerb;
  // How far the taxi's middle goes on while in the oncoming lane, and how long until it stands
  // there or is out of it.
  const float spot = to_far_kerb ? std::max(stop_ahead, 0.0f) : kCrossOverDistance * 0.75f;
  const double taxi_time = time_to_cover(spot, speed) + (to_far_kerb ? 1.0 : 0.0);
  // Where its side enters the lane it joins on the way back.
  const float entry = kCrossOverDistance * 0.3f;
  const double entry_time = time_to_cover(entry, speed);
  for (const platform::Ref<traffic::AI_Car>& ref : cars_) {
    const traffic::AI_Car* ai = ref.get();
    if (!ai || !ai->isWorking || !ai->enabled()) continue;
    const Vec3 to_it = ai->transform().position() - t.position();
    if (std::fabs(to_it.x) > 100 || std::fabs(to_it.z) > 100) continue;
    Vec3 its = ai->transform().forward();
    its.y = 0;
    its = its.normalized();
    const float ahead = flat_dot(to_it, forward);
    const float left = to_it.z * forward.x - to_it.x * forward.z;
    const float same = flat_dot(its, forward);
    const double u = std::max(ai->MoveSpeed, 1.0f);
    if (same < -0.7f) {
      // Coming the other way, in the lane crossed: the far one from the car's own lane, or the
      // one it stands in at the far kerb.
      const bool in_lane = to_far_kerb ? left > 1.5f && left < 6.5f : std::fabs(left) < 2.5f;
      if (!in_lane || ahead < -2 * kCarHalfLength || waits_for(*ai, car)) continue;
      const float gap = ahead - 2 * kCarHalfLength - spot - kTaxiReach;
      if (gap / u < taxi_time + kCrossOverMargin) return true;
    } else if (same > 0.7f && !to_far_kerb) {
      // Going its way in the lane joined, behind or alongside: its nose must stay behind the
      // taxi's tail as the taxi comes in.
      if (left > -1.5f || left < -6.5f || ahead > 2 * kCarHalfLength || waits_for(*ai, car)) continue;
      const float gap = entry - 2 * kCarHalfLength - ahead;
      if (gap / u < entry_time + kCrossOverMargin) return true;
    }
  }
  return false;
}

// Turning round sweeps both lanes of the street for a few seconds: a traffic car coming along
// either, toward the taxi, must not get there before the turn is done. One standing for the taxi
// stays standing.
bool TrafficYield::no_room_to_turn(const platform::GameObject& car) const {
  const Vec3 at = car.transform().position();
  for (const platform::Ref<traffic::AI_Car>& ref : cars_) {
    const traffic::AI_Car* ai = ref.get();
    if (!ai || !ai->isWorking || !ai->enabled() || ai->isStop || ai->MoveSpeed <= 0) continue;
    const Vec3 to_taxi = at - ai->transform().position();
    if (std::fabs(to_taxi.x) > 80 || std::fabs(to_taxi.z) > 80) continue;
    Vec3 its = ai->transform().forward();
    its.y = 0;
    its = its.normalized();
    const float along = flat_dot(to_taxi, its);
    const float aside = std::fabs(to_taxi.x * its.z - to_taxi.z * its.x);
    if (aside > kTurnSweep || along < -2 * kCarHalfLength) continue;
    if ((along - 2 * kCarHalfLength - kTaxiReach) / ai->MoveSpeed < kTurnRoundSeconds) return true;
  }
  return false;
}

// The rays go along the taxi's heading, which out of a corner or weaving on its way back to the
// lane's middle points a few degrees off the lane: 30 m on they pass beside a car standing in
// it. A traffic car going this way (or standing), with the taxi on the line of its lane behind
// it, is in front of the taxi whatever way the taxi's nose points; it is measured as the rays
// would measure it.
bool TrafficYield::car_in_lane_ahead(const platform::GameObject& car, float speed, float range) const {
  const platform::Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  const Vec3 at = t.position();
  const float reach = range + 10;
  for (const platform::Ref<traffic::AI_Car>& ref : cars_) {
    const traffic::AI_Car* ai = ref.get();
    if (!ai) continue;
    const platform::Transform& ct = ai->transform();
    const Vec3 to_it = ct.position() - at;
    if (std::fabs(to_it.x) > reach || std::fabs(to_it.z) > reach) continue;
    // A car asleep outside the activity zone is hidden and not there to run into.
    if (!ai->game_object().active_in_hierarchy()) continue;
    Vec3 its = ct.forward();
    its.y = 0;
    its = its.normalized();
    if (flat_dot(its, forward) < kSameWay) continue;
    const float along = flat_dot(to_it, its);
    if (along <= 0 || std::fabs(to_it.x * its.z - to_it.z * its.x) > kSameLane) continue;
    if (waits_for(*ai, car)) continue;
    // From the rays' eye to its near end.
    const float ray = along - kCarHalfLength - (kNose - kBehindNose);
    if (ray > range) continue;
    const float moving = ai->isStop || !ai->enabled() || !ai->isWorking ? 0.0f : ai->MoveSpeed;
    const float closing = speed - moving * flat_dot(its, forward);
    if (ray - kBehindNose - kCarGap <= stopping_distance(speed, kHardDeceleration) ||
        ray - kBehindNose <= stopping_distance(closing, kPlannedDeceleration) + kCarGap) {
      return true;
    }
  }
  return false;
}

TrafficYield::Reason TrafficYield::reason(const platform::GameObject& car, float speed, bool pulling_out,
                                          const std::vector<JunctionAhead>& junctions, CrossOver cross_over,
                                          float stop_ahead, bool turning_round) const {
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
  // Rays along both sides of the car as well as its middle: a car off the middle of its lane (out
  // of a corner) still meets the area its side will pass through.
  const Vec3 light_eye = t.position() + forward * (kNose - kLightBehindNose) + Vec3{0, kEyeHeight, 0};
  const float light_range = std::max(look, kCoastLookAhead) + kLightBehindNose + 3;
  for (const float side : {0.0f, -kHalfWidth, kHalfWidth}) {
    if (!world->raycast(light_eye + right * side, forward, light_range,
                        platform::layer_bit(foundation::layers::Trigger), hit, platform::QueryTriggers::Collide,
                        body)) {
      continue;
    }
    const auto* light = hit.collider->game_object().get_component_in_parent<traffic::TrafficLight>();
    const float ahead = hit.distance - kLightBehindNose;
    // The volumes face the traffic they serve: a crossing street's, seen while turning, is not ours.
    const Vec3 serves = hit.collider->transform().forward();
    // Too close to stop before the stop line, at the area's far end: through. But a car standing
    // with its nose in the area stays there.
    const float line = ahead + depth_of(*hit.collider);
    const bool stoppable =
        line >= stopping_distance(speed, kHardDeceleration) ||
        (speed < kPullingOutSpeed && (contains(*hit.collider, t.position() + forward * kNose) || line > -kPastTheLine));
    if (light && light->_lightType != traffic::TrafficLight::LightType::Green &&
        serves.x * forward.x + serves.z * forward.z > 0.7f && stoppable) {
      // A red about to end: roll up to the line slowly enough to reach it after the green
      // comes, rather than stop and start again.
      const float red_left = light->_lightType == traffic::TrafficLight::LightType::Yellow
                                 ? light->yellow_time - light->_time
                                 : light->red_and_green_time - light->_time + light->yellow_time;
      const float coast = line / (std::max(red_left, 0.0f) + kGreenMargin);
      if (line > kCoastMinLine && coast >= kCoastSpeed) {
        speed_cap_ = std::min(speed_cap_, coast);
      } else if (ahead <= look + 3) {
        why_ = "red light";
        return Reason::Light;
      }
    }
  }
  if (green_ends_first(car, speed)) {
    why_ = "green ends";
    return Reason::Light;
  }
  // Behind a car that drives on, only the speed beyond its own needs braking room.
  const float car_range = look + kBehindNose + kCarGap;
  std::array<platform::PhysicsWorld::Ray, 3> rays;
  const float sides[] = {-kHalfWidth, 0.0f, kHalfWidth};
  auto cast_ahead = [&](float range) {
    for (std::size_t i = 0; i < rays.size(); ++i) rays[i] = {eye + right * sides[i], forward, range};
    world->raycast_all(rays, platform::layer_bit(foundation::layers::Traffic), platform::QueryTriggers::Ignore, body);
  };
  cast_ahead(car_range);
  for (const platform::PhysicsWorld::Ray& ray : rays) {
    if (!ray.hit || !gives_way_to(*ray.result.collider, car, forward)) continue;
    const platform::RaycastHit& ahead = ray.result;
    // A traffic car stops on the spot: behind one under way, room for a hard stop as well.
    const float closing = speed - speed_of(*ahead.collider, forward);
    const float gap = ahead.distance - kBehindNose - kCarGap;
    why_ = "car ahead";
    if (gap <= stopping_distance(speed, kHardDeceleration)) return Reason::Car;
    if (ahead.distance - kBehindNose <= stopping_distance(closing, kPlannedDeceleration) + kCarGap) return Reason::Car;
  }
  if (car_in_lane_ahead(car, speed, car_range)) {
    why_ = "car ahead";
    return Reason::Car;
  }
  // Pulling out from a kerb, perhaps on the far side of the street: not in front of a car
  // coming at this one.
  if (pulling_out && speed < kPullingOutSpeed) {
    cast_ahead(kBehindNose + kOncomingRange);
    for (const platform::PhysicsWorld::Ray& ray : rays) {
      if (ray.hit && coming_at(*ray.result.collider, forward)) {
        why_ = "oncoming";
        return Reason::Car;
      }
    }
  }
  if (turning_round && no_room_to_turn(car)) {
    why_ = "no room to turn";
    return Reason::Crossing;
  }
  if (no_gap(car, speed, cross_over, stop_ahead)) {
    why_ = "no gap";
    return Reason::Crossing;
  }
  if (crossing_traffic(car, speed, junctions)) {
    why_ = "crossing";
    return Reason::Crossing;
  }
  why_ = "";
  return Reason::None;
}

bool TrafficYield::should_wait(const platform::GameObject& car, float speed, double now, bool pulling_out,
                               const std::vector<JunctionAhead>& junctions, CrossOver cross_over, float stop_ahead,
                               bool turning_round) {
  look_around(car);
  speed_cap_ = std::numeric_limits<float>::infinity();
  Reason r = reason(car, speed, pulling_out, junctions, cross_over, stop_ahead, turning_round);
  if (now < ignore_until_ && r != Reason::Light) r = Reason::None;
  if (r != waiting_) {
    if (r == Reason::Light) ++light_waits_;
    if (r == Reason::Car) ++car_waits_;
    if (r == Reason::Crossing) ++crossing_waits_;
    waiting_ = r;
    since_ = now;
  }
  if (r != Reason::None && r != Reason::Light && now - since_ > kGiveUpSeconds) {
    ignore_until_ = now + 10;
    waiting_ = Reason::None;
    return false;
  }
  return r != Reason::None;
}

}  // namespace app
