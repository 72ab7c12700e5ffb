#include "app/route_planner.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace app {

using platform::Vec3;

namespace {

constexpr float kSameJunction = 0.5f;  // street ends closer than this meet at one junction
constexpr float kNone = std::numeric_limits<float>::infinity();

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Streets as numbered junctions, so that routes can be walked from one street to the next.
struct Network {
  std::vector<Vec3> junctions;
  std::vector<std::pair<int, int>> ends;     // per street
  std::vector<std::vector<int>> streets_at;  // per junction
  std::vector<float> length;                 // per street
  std::vector<bool> busy;                    // per street
  std::vector<bool> lit;                     // per junction

  Network(const std::vector<Street>& streets, const std::vector<Vec3>& lights) {
    for (const Street& st : streets) {
      int a = junction_at(st.a), b = junction_at(st.b);
      if (a == b) continue;
      int index = static_cast<int>(ends.size());
      ends.emplace_back(a, b);
      length.push_back(
          distance(flat(junctions[static_cast<std::size_t>(a)]), flat(junctions[static_cast<std::size_t>(b)])));
      busy.push_back(st.busy);
      streets_at[static_cast<std::size_t>(a)].push_back(index);
      streets_at[static_cast<std::size_t>(b)].push_back(index);
    }
    for (const Vec3& j : junctions) {
      lit.push_back(std::any_of(lights.begin(), lights.end(),
                                [&](const Vec3& l) { return distance(flat(l), flat(j)) < kLightReach; }));
    }
  }

  // What driving `part` (0..1) of street `street` costs.
  float drive(int street, float part, const RouteCosts& costs) const {
    const auto s = static_cast<std::size_t>(street);
    return part * length[s] * (busy[s] ? 1 + costs.busy : 1);
  }
  float turn_round(int street, const RouteCosts& costs) const {
    return busy[static_cast<std::size_t>(street)] ? costs.turn_round : costs.quiet_turn_round;
  }

  // The first junction in range wins, and a new one is added only when none is in range, so
  // junctions stay at least kSameJunction apart. streets_at grows in step with junctions.
  int junction_at(Vec3 p) {
    for (std::size_t i = 0; i < junctions.size(); ++i) {
      if (distance(flat(junctions[i]), flat(p)) < kSameJunction) return static_cast<int>(i);
    }
    junctions.push_back(p);
    streets_at.emplace_back();
    return static_cast<int>(junctions.size() - 1);
  }

  Vec3 at(int junction) const { return junctions[static_cast<std::size_t>(junction)]; }
  // A street driven toward one of its ends: state 2 × street + 0 arrives at its second end,
  // + 1 at its first.
  int arrival(int state) const {
    // Street 3 has states 6 and 7: both halve to 3, and the even one runs from the first end to
    // the second.
    const auto& [a, b] = ends[static_cast<std::size_t>(state / 2)];
    return state % 2 == 0 ? b : a;
  }
  int departure(int state) const {
    const auto& [a, b] = ends[static_cast<std::size_t>(state / 2)];
    return state % 2 == 0 ? a : b;
  }
  Vec3 direction(int state) const { return flat(at(arrival(state)) - at(departure(state))).normalized(); }

  // The street nearest to `p` and how far along it (0 at its first end, 1 at its second) `p` lies.
  std::pair<int, float> nearest(Vec3 p) const {
    int best = -1;
    float best_d = kNone, best_t = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      Vec3 a = flat(at(ends[i].first)), ab = flat(at(ends[i].second)) - a;
      // Clamping keeps the foot of the perpendicular on the street. For a street from x = 0 to x =
      // 10 and a point at x = 4, z = 3, t is 40 / 100 = 0.4 and the distance 3.
      float t = std::clamp(dot(flat(p) - a, ab) / ab.length_squared(), 0.0f, 1.0f);
      float d = distance(flat(p), a + ab * t);
      if (d < best_d) {
        best_d = d;
        best = static_cast<int>(i);
        best_t = t;
      }
    }
    // Without streets the index is still -1, which plan_route tests for.
    return {best, best_t};
  }
};

// What arriving along `state` at `stop` costs beyond the distance: nothing with the stop on the
// right of the way in, or on the centre line.
float kerb_cost(const Network& net, int state, Vec3 stop, const RouteCosts& costs) {
  const Vec3 d = net.direction(state);
  const Vec3 right{d.z, 0, -d.x};
  const Vec3 from = flat(net.at(net.departure(state)));
  if (dot(flat(stop) - from, right) >= -0.5f) return 0;
  if (!net.busy[static_cast<std::size_t>(state / 2)]) return costs.quiet_far_kerb;
  const float to_end = distance(flat(stop), flat(net.at(net.arrival(state))));
  const float from_start = distance(flat(stop), from);
  return to_end < costs.far_kerb_room || from_start < costs.far_kerb_room ? costs.far_kerb_near_junction
                                                                          : costs.far_kerb;
}

// Whether going on from `state` into `next` at a junction without lights crosses traffic:
// straight on across a busy street, turning right into one (across the cars from the left), or
// turning left into or off one (across the cars from both sides, or the ones coming the other way).
bool crosses_traffic(const Network& net, int state, int next, float c) {
  const bool in_busy = net.busy[static_cast<std::size_t>(state / 2)];
  const bool out_busy = net.busy[static_cast<std::size_t>(next / 2)];
  if (c > 0.85f) {
    for (int other : net.streets_at[static_cast<std::size_t>(net.arrival(state))]) {
      if (other != state / 2 && other != next / 2 && net.busy[static_cast<std::size_t>(other)]) return true;
    }
    return false;
  }
  const Vec3 in = net.direction(state), out = net.direction(next);
  const bool left = in.x * out.z - in.z * out.x > 0;
  return out_busy || (left && in_busy);
}

// Going on from `state` into `next` at the junction between them.
float turn_cost(const Network& net, int state, int next, const RouteCosts& costs) {
  const float c = dot(net.direction(state), net.direction(next));
  const bool lit = net.lit[static_cast<std::size_t>(net.arrival(state))];
  const float lights = lit ? costs.lights : crosses_traffic(net, state, next, c) ? costs.crossing : 0;
  if (c > 0.85f) return lights;  // within about 30 degrees: straight on
  if (c > -0.85f) return lights + costs.turn;
  return lights + net.turn_round(next / 2, costs);
}

}  // namespace

std::vector<Vec3> plan_route(const std::vector<Street>& streets, Vec3 from, Vec3 heading, Vec3 stop,
                             const std::vector<Vec3>& lights, const RouteCosts& costs) {
  Network net(streets, lights);
  auto [car_street, car_t] = net.nearest(from);
  auto [stop_street, stop_t] = net.nearest(stop);
  if (car_street < 0 || stop_street < 0) return {from, stop};
  Vec3 facing = flat(heading).normalized();
  float behind_cost = net.turn_round(car_street, costs);

  // Driving the car's street straight to the stop.
  float best = kNone;
  int best_state = -1;
  if (car_street == stop_street) {
    int state = 2 * car_street + (stop_t >= car_t ? 0 : 1);
    best = net.drive(car_street, std::fabs(stop_t - car_t), costs) +
           (dot(net.direction(state), facing) < 0 ? behind_cost : 0) + kerb_cost(net, state, stop, costs);
  }

  std::vector<float> cost(net.ends.size() * 2, kNone);
  std::vector<int> parent(cost.size(), -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (int toward = 0; toward < 2; ++toward) {
    int state = 2 * car_street + toward;
    float part = toward == 0 ? 1 - car_t : car_t;
    float c = net.drive(car_street, part, costs) + (dot(net.direction(state), facing) < 0 ? behind_cost : 0);
    cost[static_cast<std::size_t>(state)] = c;
    open.emplace(c, state);
  }
  while (!open.empty()) {
    auto [c, state] = open.top();
    open.pop();
    if (c > cost[static_cast<std::size_t>(state)] || c >= best) continue;
    int junction = net.arrival(state);
    for (int next_street : net.streets_at[static_cast<std::size_t>(junction)]) {
      int next = 2 * next_street + (net.ends[static_cast<std::size_t>(next_street)].first == junction ? 0 : 1);
      float turn = turn_cost(net, state, next, costs);
      if (next_street == stop_street) {
        float part = next % 2 == 0 ? stop_t : 1 - stop_t;
        float total = c + turn + net.drive(next_street, part, costs) + kerb_cost(net, next, stop, costs);
        if (total < best) {
          best = total;
          best_state = state;
        }
      }
      float nc = c + turn + net.drive(next_street, 1, costs);
      if (nc < cost[static_cast<std::size_t>(next)]) {
        cost[static_cast<std::size_t>(next)] = nc;
        parent[static_cast<std::size_t>(next)] = state;
        open.emplace(nc, next);
      }
    }
  }

  std::vector<Vec3> junctions;
  for (int state = best_state; state >= 0; state = parent[static_cast<std::size_t>(state)]) {
    junctions.push_back(net.at(net.arrival(state)));
  }
  std::vector<Vec3> route{from};
  route.insert(route.end(), junctions.rbegin(), junctions.rend());
  route.push_back(stop);
  return route;
}

namespace {
// The street nearest to `p`, as a point on its centre line abreast of `p` and its direction
// pointed along `toward`; false without streets.
bool street_at(const std::vector<Street>& streets, Vec3 p, Vec3 toward, Vec3& centre, Vec3& along) {
  float best = kNone;
  for (const Street& st : streets) {
    const Vec3 a = flat(st.a), ab = flat(st.b) - a;
    const float len2 = ab.length_squared();
    if (len2 < 1e-6f) continue;
    const float t = std::clamp(dot(flat(p) - a, ab) / len2, 0.0f, 1.0f);
    const float d = distance(flat(p), a + ab * t);
    if (d < best) {
      best = d;
      centre = a + ab * t;
      along = ab.normalized();
    }
  }
  if (best == kNone) return false;
  if (dot(along, flat(toward)) < 0) along = -along;
  return true;
}
}  // namespace

// The points put in lie on the centre line: the route follower moves them into the lane.
void keep_lane_to_far_kerb(std::vector<Vec3>& route, const std::vector<Street>& streets, float lane_offset,
                           float cross_over) {
  if (route.size() < 2) return;
  const Vec3 stop = route.back(), before = route[route.size() - 2];
  Vec3 centre, along;
  if (!street_at(streets, stop, stop - before, centre, along)) return;
  const Vec3 right{along.z, 0, -along.x};
  // Only for a stop left of the centre line, with room for the lane before it.
  if (dot(flat(stop) - centre, right) > -lane_offset * 0.5f || dot(centre - flat(before), along) < cross_over + 5) {
    return;
  }
  Vec3 point = centre - along * cross_over;
  point.y = stop.y;
  route.insert(route.end() - 1, point);
}

void out_onto_the_street(std::vector<Vec3>& route, const std::vector<Street>& streets, float off_street) {
  if (route.size() < 2) return;
  const Vec3 from = route.front();
  Vec3 centre, along;
  if (!street_at(streets, from, route[1] - from, centre, along) || distance(flat(from), centre) <= off_street) return;
  centre.y = from.y;
  route.insert(route.begin() + 1, centre);
}

void back_to_own_lane(std::vector<Vec3>& route, const std::vector<Street>& streets, Vec3 heading, float lane_offset,
                      float cross_over) {
  if (route.size() < 2) return;
  const Vec3 from = route.front(), next = route[1];
  // Turning round, the car comes into the lane it stands in.
  if (dot(flat(next - from), flat(heading)) <= 0) return;
  Vec3 centre, along;
  if (!street_at(streets, from, heading, centre, along)) return;
  const Vec3 right{along.z, 0, -along.x};
  if (dot(flat(from) - centre, right) > -lane_offset * 0.5f || dot(flat(next) - centre, along) < cross_over + 5) return;
  Vec3 point = centre + along * cross_over;
  point.y = from.y;
  route.insert(route.begin() + 1, point);
}

}  // namespace app
