/*
 * Turns a route of points into steering, gas and handbrake commands, working on the ground plane.
 * set_route must come first: it drops near-duplicate points, shifts the inner ones into the lane
 * and tabulates the distance along the line. The queries project a position onto that line and
 * read the corners or the remaining distance from there. update combines the aim angle with the
 * wanted speed on each call, and brakes when there is no route.
 */
#include "app/route_follower.hpp"

#include <algorithm>
#include <cmath>

namespace app {

using platform::Vec3;

namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float heading_degrees(Vec3 d) { return std::atan2(d.x, d.z) * platform::kRadToDeg; }
float segment_distance(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 q = flat(p), fa = flat(a), ab = flat(b) - fa;
  float len2 = ab.length_squared();
  float t = len2 > 0 ? std::clamp(dot(q - fa, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return distance(q, fa + ab * t);
}
// Headings run from +z toward +x, so driving along +z (0, 0, 1) gives right as +x (1, 0, 0).
Vec3 right_of(Vec3 d) {
  Vec3 f = flat(d).normalized();
  return {f.z, 0, -f.x};
}
}  // namespace

Vec3 kerbside_stop(const std::vector<Street>& streets, Vec3 target, float lane_offset) {
  const Street* best = nullptr;
  float best_d = 1e30f;
  for (const Street& st : streets) {
    float d = segment_distance(target, st.a, st.b);
    if (d < best_d) {
      best_d = d;
      best = &st;
    }
  }
  if (!best) return target;
  Vec3 a = flat(best->a), ab = flat(best->b) - a;
  float len2 = ab.length_squared();
  // A street with no length has no direction, so no side to stop on.
  if (len2 < 1e-6f) return target;
  // Clamped so that a target beyond a street's end is matched to that end.
  float t = std::clamp(dot(flat(target) - a, ab) / len2, 0.0f, 1.0f);
  Vec3 p = a + ab * t;
  // The lane on the side where the target stands, whichever way the car comes.
  Vec3 side = right_of(ab);
  if (dot(flat(target) - p, side) < 0) side = -side;
  p = p + side * lane_offset;
  p.y = target.y;
  return p;
}

void RouteFollower::set_route(std::vector<Vec3> route) {
  route_.clear();
  for (const Vec3& p : route) {
    // Repeated points give segments without direction.
    if (route_.empty() || distance(flat(route_.back()), flat(p)) > 0.05f) route_.push_back(p);
  }
  if (settings_.lane_offset != 0 && route_.size() >= 3) {
    // The offsets go into a copy, because each direction must come from the unmoved neighbours.
    std::vector<Vec3> moved = route_;
    for (std::size_t i = 1; i + 1 < route_.size(); ++i) {
      Vec3 n1 = right_of(route_[i] - route_[i - 1]);
      Vec3 n2 = right_of(route_[i + 1] - route_[i]);
      Vec3 sum = n1 + n2;
      // At a corner the lane's two offsets meet at the mitre; a route that turns right back
      // keeps the incoming side.
      float c = dot(sum.normalized(), n1);
      // Dividing by c keeps the full offset from both segments. For a right-angle turn c is 0.707,
      // so an offset of 2 moves the corner 2.83 along the diagonal. Below 0.3 the mitre would
      // stretch past 3.3 times the offset.
      Vec3 offset = sum.length_squared() < 1e-4f || c < 0.3f ? n1 * settings_.lane_offset
                                                             : sum.normalized() * (settings_.lane_offset / c);
      moved[i] = route_[i] + offset;
    }
    route_ = std::move(moved);
  }
  // Measured after the shift, so these distances match the line actually driven.
  cumulative_.assign(route_.size(), 0);
  for (std::size_t i = 1; i < route_.size(); ++i) {
    cumulative_[i] = cumulative_[i - 1] + distance(flat(route_[i - 1]), flat(route_[i]));
  }
}

RouteFollower::Projection RouteFollower::project(Vec3 p) const {
  Projection best;
  best.distance = 1e30f;
  Vec3 q = flat(p);
  for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
    Vec3 a = flat(route_[i]), b = flat(route_[i + 1]);
    Vec3 ab = b - a;
    float len2 = ab.length_squared();
    float t = len2 > 0 ? std::clamp(dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = distance(q, a + ab * t);
    // Later segments win ties, so that a route that doubles back is followed forward.
    if (d <= best.distance + 1e-3f) {
      best = {i, t, cumulative_[i] + t * std::sqrt(len2), d};
    }
  }
  return best;
}

Vec3 RouteFollower::point_at(float along) const {
  if (route_.empty()) return {};
  along = std::clamp(along, 0.0f, cumulative_.back());
  for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
    // The last segment takes whatever is left, and a distance past the end has been clamped to the
    // stop.
    if (along <= cumulative_[i + 1] || i + 2 == route_.size()) {
      float len = cumulative_[i + 1] - cumulative_[i];
      float t = len > 0 ? (along - cumulative_[i]) / len : 0;
      return lerp(route_[i], route_[i + 1], std::clamp(t, 0.0f, 1.0f));
    }
  }
  return route_.back();
}

float RouteFollower::turn_ahead(float along, float span) const {
  float worst = 0;
  for (std::size_t i = 1; i + 1 < route_.size(); ++i) {
    if (cumulative_[i] < along || cumulative_[i] > along + span) continue;
    float a = heading_degrees(flat(route_[i] - route_[i - 1]));
    float b = heading_degrees(flat(route_[i + 1] - route_[i]));
    // Wrapping matters across the back: from 170 to -170 degrees is a turn of 20, not 340.
    worst = std::max(worst, std::fabs(platform::wrap_angle(b - a)));
  }
  return worst;
}

float RouteFollower::next_turn(Vec3 p, float span, float min_degrees) const {
  if (!has_route()) return 0;
  const float along = project(p).along;
  for (std::size_t i = 1; i + 1 < route_.size(); ++i) {
    if (cumulative_[i] < along || cumulative_[i] > along + span) continue;
    float a = heading_degrees(flat(route_[i] - route_[i - 1]));
    float b = heading_degrees(flat(route_[i + 1] - route_[i]));
    float turn = platform::wrap_angle(b - a);
    // Returns the first corner that qualifies, with its sign, where turn_ahead keeps the largest
    // without one.
    if (std::fabs(turn) >= min_degrees) return turn;
  }
  return 0;
}

float RouteFollower::off_route_distance(Vec3 p) const { return has_route() ? project(p).distance : 1e30f; }

float RouteFollower::remaining_distance(Vec3 p) const {
  if (!has_route()) return 0;
  return cumulative_.back() - project(p).along;
}

// Needs a route, since it reads the last cumulative distance; update checks that before calling.
float RouteFollower::target_speed(Vec3 p) const {
  Projection pr = project(p);
  float remaining = cumulative_.back() - pr.along;
  float turn = turn_ahead(pr.along, 28.0f);
  // Falls linearly from cruise speed at 20 degrees to corner speed at 90 and beyond. With the
  // default settings a 45 degree corner gives 5.5 + 6.5 * 45 / 70, about 9.7 m/s.
  float corner = turn < 20 ? settings_.cruise_speed
                           : settings_.corner_speed + (settings_.cruise_speed - settings_.corner_speed) *
                                                          std::clamp((90.0f - turn) / 70.0f, 0.0f, 1.0f);
  // The speed from which steady braking ends half a stop radius before the stop: with the defaults
  // and 10 m left, sqrt(2 * 2.5 * 7.75), about 6.2 m/s.
  float stop = std::sqrt(2.0f * settings_.deceleration * std::max(remaining - settings_.stop_radius * 0.5f, 0.0f));
  // The floor of 1.5 m/s keeps the car creeping until update holds it inside the stop radius.
  return std::min({settings_.cruise_speed, corner, std::max(stop, 1.5f)});
}

float RouteFollower::aim_angle(const CarState& car) const {
  if (!has_route()) return 0;
  Projection pr = project(car.position);
  // Looks further ahead at speed for smoother steering: 5 m at a standstill, 11 m at 10 m/s.
  float lookahead = std::clamp(4.0f + 0.7f * std::fabs(car.speed), 5.0f, 16.0f);
  Vec3 aim = point_at(pr.along + lookahead);
  Vec3 to = flat(aim - car.position);
  Vec3 f = flat(car.forward);
  return std::atan2(f.z * to.x - f.x * to.z, f.x * to.x + f.z * to.z) * platform::kRadToDeg;
}

DriveCommand RouteFollower::update(const CarState& car) {
  DriveCommand cmd;
  if (!has_route()) {
    cmd.brake = true;
    return cmd;
  }
  // Measured straight to the stop, not along the route, so the car is held as soon as it is near.
  float to_stop = distance(flat(car.position), flat(route_.back()));
  if (to_stop <= settings_.stop_radius) {
    cmd.brake = true;
    return cmd;
  }
  float angle = aim_angle(car);
  cmd.steer = std::clamp(angle / settings_.max_steer_degrees, -1.0f, 1.0f);

  float want = target_speed(car.position);
  // Facing away from the route: crawl while turning round rather than racing off.
  if (std::fabs(angle) > 75.0f) want = std::min(want, 3.0f);
  // Between the two thresholds neither pedal is held, so they don't alternate: wanting 12 m/s, gas
  // below 11.7 and brake above 13.5.
  cmd.gas = car.speed < want - 0.3f;
  cmd.brake = car.speed > want + 1.5f;
  // Far off the route's way at speed (a route planned anew from where the car happens to be),
  // full lock on the handbrake would spin the car: it brakes with the wheels part way round first.
  if (std::fabs(angle) > kFarOffDegrees && car.speed > settings_.corner_speed + 1) {
    // Comes after the pedal choice because it overrides it.
    cmd.steer = std::clamp(cmd.steer, -kBrakingSteer, kBrakingSteer);
    cmd.gas = false;
    cmd.brake = true;
  }
  return cmd;
}

}  // namespace app
