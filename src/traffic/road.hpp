#pragma once
// The plain records of the traffic network's roads: a road is a closed loop of corner points
// relative to its offset, with optional curves that replace corners by sampled points.
#include <vector>

#include "platform/core/math.hpp"

namespace traffic {

struct Curve {
  int A_Point = -1;  // numbers (1-based) of the two road points the curve joins
  int B_Point = -1;
  int Smooth = 15;                           // segments
  platform::Vec3 SmoothPos;                  // the control point
  std::vector<platform::Vec3> curvedPoints;  // the sampled curve, from A to B
  float CurveValue = 0;
  int CurveType = 0;  // style 0…4, for authoring
  bool isUseable = false;
  // The last applied copies, for authoring change detection; the network matches curves by
  // m_A_Point and m_B_Point.
  int m_A_Point = -1;
  int m_B_Point = -1;
  int m_Smooth = 15;
  int m_CurveType = 15;
  platform::Vec3 m_SmoothPos;
  float m_CurveValue = 0;
  platform::Vec3 P0, P1, m_P0, m_P1;
  bool resetForSmoothPosFirstTime = false;
  bool isFirstRefresh = true;

  // Steps the style 0 → 1 → … → 4 → 0.
  void ChangeCurveType();
  // False when nothing changed since the last call; otherwise takes the copies and is true.
  bool OnValueChanged();
};

struct Road {
  platform::Vec3 LastPointPos;
  std::vector<platform::Vec3> _points;  // corner points in driving order, relative to RoadPos
  std::vector<Curve> Curves;
  std::vector<platform::Vec3> RealPoints;  // the world polyline cars follow, built at creation
  platform::Vec3 RoadPos;
  platform::Vec3 m_RoadPos;

  // False when RoadPos is unchanged since the last call; otherwise takes the copy and is true.
  bool OnChangedRoadPos();
};

}  // namespace traffic
