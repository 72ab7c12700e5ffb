#pragma once
// The minimap route: the city's road graph of way point objects and edges, and the line that
// shows the route from a start to a finish position. One per play scene.
#include <vector>

#include "navigation/detour_rule.hpp"
#include "navigation/edge.hpp"
#include "navigation/road_graph.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {
class GameObject;
class LineRenderer;
}  // namespace platform

namespace navigation {

class MiniMapNavigation : public platform::Component {
 public:
  using Edge = navigation::Edge;

  static inline platform::Ref<MiniMapNavigation> instance;

  // A point's number is its index; its position is its object's world position.
  std::vector<platform::Ref<platform::GameObject>> _points;
  // The order fixes the order of a point's neighbours, and so the walk's tie-breaks.
  std::vector<Edge> _edges;
  platform::Ref<platform::LineRenderer> _line;
  // Applied in order; they name point numbers of this city's graph.
  std::vector<DetourRule> _detours;

  void on_create() override;
  void on_destroy() override;

  // Replaces the line's points with the route between the two positions.
  void Nav(platform::Vec3 _StartPos, platform::Vec3 _FinishPos);
  int GetNearestPos(platform::Vec3 _pos0) const;
  std::vector<platform::Vec3> GetPath(int StartPoint, int FinishPoint, platform::Vec3 StartPos,
                                      platform::Vec3 FinishPos) const;
  std::vector<int> FindPathInTwoNode(int StartPoint, int FinishPoint) const;
  std::vector<int> GetNeighborPoints(int _index) const;

  // The graph with the points where their objects stand now; a point whose object is gone
  // lies infinitely far away, so no walk or nearest-point search picks it.
  RoadGraph graph() const;
};

}  // namespace navigation
