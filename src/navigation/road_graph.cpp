/*
 * Turns two world positions into a list of points that follows the road edges. route() snaps both
 * ends to way point numbers, walk() steps from number to number, apply_detours() splices in extra
 * numbers, and path() converts the result to positions between the two exact ends. Numbers are
 * indices into points_; one that is out of range is tolerated, and a walk that fails leaves just
 * the two ends. The constructor fills the data and the queries leave it unchanged.
 */
#include "navigation/road_graph.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace navigation {

using platform::Vec3;

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

RoadGraph::RoadGraph(std::vector<Vec3> points, std::vector<Edge> edges, std::vector<DetourRule> detours)
    : points_(std::move(points)), edges_(std::move(edges)), detours_(std::move(detours)) {
  // Neighbour lists are built once in edge order, which is the order a scan of the edge list
  // would find them in, so the tie-breaks of the walk are those of the edge list.
  adjacency_.resize(points_.size());
  auto in_range = [n = static_cast<int>(points_.size())](int i) { return i >= 0 && i < n; };
  for (const Edge& e : edges_) {
    if (in_range(e.A)) adjacency_[static_cast<std::size_t>(e.A)].push_back(e.B);
    // An edge from a point to itself is listed once, not twice. The check covers the number used
    // as list index, so an end outside the point list can still turn up as a neighbour; position()
    // and neighbours() cope with that.
    if (in_range(e.B) && e.B != e.A) adjacency_[static_cast<std::size_t>(e.B)].push_back(e.A);
  }
}

Vec3 RoadGraph::position(int index) const {
  if (index < 0 || index >= static_cast<int>(points_.size())) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
  }
  return points_[static_cast<std::size_t>(index)];
}

int RoadGraph::nearest_point(Vec3 pos) const {
  if (points_.empty()) return -1;
  const Vec3 query{pos.x, points_.front().y, pos.z};
  int best = 0;
  float best_distance = platform::distance(points_.front(), query);
  for (int i = 1; i < static_cast<int>(points_.size()); ++i) {
    const float d = platform::distance(points_[static_cast<std::size_t>(i)], query);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

const std::vector<int>& RoadGraph::neighbours(int index) const {
  static const std::vector<int> none;
  if (index < 0 || index >= static_cast<int>(adjacency_.size())) return none;
  return adjacency_[static_cast<std::size_t>(index)];
}

std::vector<int> RoadGraph::walk(int start, int finish) const {
  std::vector<int> ids{start};
  const Vec3 goal = position(finish);
  int current = start;
  // A step looks only at the distance to the goal and keeps no record of visited points, so the
  // walk can swing between two points without end; the step limit stops it.
  for (int step = 0; step < kMaxSteps; ++step) {
    const std::vector<int>& next = neighbours(current);
    // A start of -1, from a graph without points, ends here.
    if (next.empty()) return {};
    int best = next.front();
    float best_distance = platform::distance(position(best), goal);
    for (std::size_t k = 1; k < next.size(); ++k) {
      const float d = platform::distance(position(next[k]), goal);
      if (d < best_distance) {
        best = next[k];
        best_distance = d;
      }
    }
    ids.push_back(best);
    current = best;
    // Tested after the step: with start and finish both 0 and a single edge 0-1, the result is 0,
    // 1, 0.
    if (current == finish) return ids;
  }
  return {};
}

std::vector<int> RoadGraph::apply_detours(std::vector<int> ids) const {
  for (const DetourRule& rule : detours_) {
    auto a = std::find(ids.begin(), ids.end(), rule.a);
    auto b = std::find(ids.begin(), ids.end(), rule.b);
    if (a == ids.end() || b == ids.end()) continue;
    auto after_a = std::next(a);
    // A walk that ends at a has nothing after it to detour toward.
    if (after_a == ids.end()) continue;
    // With a=3, b=4, c=8, d=9, the walk 2,3,4,5 becomes 2,3,8,9,4,5, and the opposite walk 5,4,3,2
    // becomes 5,4,9,8,3,2. The insertion invalidates a and b, so the next rule searches again and
    // sees the numbers added here.
    if (*after_a == rule.b) {
      ids.insert(after_a, {rule.c, rule.d});
    } else {
      ids.insert(std::next(b), {rule.d, rule.c});
    }
  }
  return ids;
}

std::vector<Vec3> RoadGraph::path(int start, int finish, Vec3 start_pos, Vec3 finish_pos) const {
  const std::vector<int> ids = apply_detours(walk(start, finish));
  std::vector<Vec3> out;
  out.reserve(ids.size() + 2);
  out.push_back(start_pos);
  for (int id : ids) {
    // A rule naming a number outside the list contributes no point rather than a point at infinity.
    if (Vec3 p = position(id); finite(p)) out.push_back(p);
  }
  out.push_back(finish_pos);
  return out;
}

std::vector<Vec3> RoadGraph::route(Vec3 start_pos, Vec3 finish_pos) const {
  return path(nearest_point(start_pos), nearest_point(finish_pos), start_pos, finish_pos);
}

}  // namespace navigation
