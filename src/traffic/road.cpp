/*
 * Steps a curve's style and detects edits by comparing live fields with their `m_` copies, which
 * are renewed only on a difference.
 */
#include "traffic/road.hpp"

namespace traffic {

void Curve::ChangeCurveType() { CurveType = CurveType >= 4 ? 0 : CurveType + 1; }

bool Curve::OnValueChanged() {
  // m_CurveType starts at 15 and CurveType at 0, so an untouched new curve reports a change once.
  if (A_Point == m_A_Point && B_Point == m_B_Point && Smooth == m_Smooth && CurveType == m_CurveType &&
      CurveValue == m_CurveValue && P0 == m_P0 && P1 == m_P1 && SmoothPos == m_SmoothPos)
    return false;
  m_A_Point = A_Point;
  m_B_Point = B_Point;
  m_Smooth = Smooth;
  m_CurveType = CurveType;
  m_CurveValue = CurveValue;
  m_P0 = P0;
  m_P1 = P1;
  m_SmoothPos = SmoothPos;
  return true;
}

bool Road::OnChangedRoadPos() {
  if (RoadPos == m_RoadPos) return false;
  m_RoadPos = RoadPos;
  return true;
}

}  // namespace traffic
