#pragma once
// The route finding of the minimap on plain data: way point positions, undirected edges in a
// fixed order, and the city's detour rules. The walk is a greedy descent toward the finish.
#include <vector>

#include "navigation/detour_rule.hpp"
#include "navigation/edge.hpp"
#include "platform/core/math.hpp"

namespace navigation {

class RoadGraph {
 public:
  static constexpr int kMaxSteps = 100;

  RoadGraph() = default;
  RoadGraph(std::vector<platform::Vec3> points, std::vector<Edge> edges, std::vector<DetourRule> detours = {});

  const std::vector<platform::Vec3>& points() const { return points_; }
  const std::vector<Edge>& edges() const { return edges_; }
  const std::vector<DetourRule>& detours() const { return detours_; }

  // Nearest way point on the ground plane (the query takes point 0's height); lowest number on a tie.
  // -1 only for a graph without points.
  int nearest_point(platform::Vec3 pos) const;
  // In edge order; a duplicate edge gives a duplicate neighbour. A number outside the list has none.
  const std::vector<int>& neighbours(int index) const;
  // Empty when the finish is not reached within kMaxSteps steps. Always takes at least one step.
  std::vector<int> walk(int start, int finish) const;
  std::vector<int> apply_detours(std::vector<int> ids) const;
  // Start position, the way points of the detoured walk, finish position.
  std::vector<platform::Vec3> path(int start, int finish, platform::Vec3 start_pos, platform::Vec3 finish_pos) const;
  std::vector<platform::Vec3> route(platform::Vec3 start_pos, platform::Vec3 finish_pos) const;

 private:
  // A number outside the list reads as a point infinitely far away, so it is never preferred.
  platform::Vec3 position(int index) const;

  std::vector<platform::Vec3> points_;
  std::vector<Edge> edges_;
  std::vector<DetourRule> detours_;
  std::vector<std::vector<int>> adjacency_;
};

}  // namespace navigation
