/*
 * Answers route queries by building a fresh RoadGraph from the way point objects on each call, so
 * moved or destroyed points count at once. Nav joins the steps: positions to nearest point
 * numbers, numbers to a path, path to the line's points.
 */
#include "navigation/mini_map_navigation.hpp"

#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/render/line_renderer.hpp"

namespace navigation {

using platform::Vec3;

void MiniMapNavigation::on_create() {
  instance = this;
  _line = get_component<platform::LineRenderer>();
}

void MiniMapNavigation::on_destroy() {
  if (instance.get() == this) instance.reset();
}

RoadGraph MiniMapNavigation::graph() const {
  constexpr float inf = std::numeric_limits<float>::infinity();
  std::vector<Vec3> points;
  points.reserve(_points.size());
  // A lost object still fills its slot, because edges and detours name points by index and would
  // shift otherwise.
  for (const auto& p : _points) points.push_back(p ? p->transform().position() : Vec3{inf, inf, inf});
  return RoadGraph(std::move(points), _edges, _detours);
}

void MiniMapNavigation::Nav(Vec3 _StartPos, Vec3 _FinishPos) {
  const RoadGraph g = graph();
  const std::vector<Vec3> path = g.path(g.nearest_point(_StartPos), g.nearest_point(_FinishPos), _StartPos, _FinishPos);
  if (platform::LineRenderer* line = _line.get()) {
    // The count goes first so that each index below exists; an empty path leaves the line without
    // points.
    line->set_position_count(static_cast<int>(path.size()));
    for (int i = 0; i < static_cast<int>(path.size()); ++i) line->set_position(i, path[static_cast<std::size_t>(i)]);
  }
}

int MiniMapNavigation::GetNearestPos(Vec3 _pos0) const { return graph().nearest_point(_pos0); }

std::vector<Vec3> MiniMapNavigation::GetPath(int StartPoint, int FinishPoint, Vec3 StartPos, Vec3 FinishPos) const {
  return graph().path(StartPoint, FinishPoint, StartPos, FinishPos);
}

std::vector<int> MiniMapNavigation::FindPathInTwoNode(int StartPoint, int FinishPoint) const {
  return graph().walk(StartPoint, FinishPoint);
}

std::vector<int> MiniMapNavigation::GetNeighborPoints(int _index) const { return graph().neighbours(_index); }

}  // namespace navigation
