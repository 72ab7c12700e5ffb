/*
 * Checks the polyline a traffic network derives from a road's points, offset and curves, and the
 * curve maths and change detection beneath it. Each road case goes through the fixture's scene
 * build, and the network's RealPoints are then compared with a hand-worked list, so order and
 * count matter as well as position. The Bezier and authoring tests call their types directly and
 * need no engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "traffic/bezier.hpp"
#include "traffic_fixture.hpp"

namespace traffic_test {
namespace {

// Point numbers count from 1, so curve(2, 3, …) on kSquare runs from {0, 0, 30} to {30, 0, 30}.
// Calling OnValueChanged here brings the stored copies level with the values, so a later call
// reports only later edits.
traffic::Curve curve(int a, int b, std::vector<Vec3> points) {
  traffic::Curve c;
  c.A_Point = a;
  c.B_Point = b;
  c.curvedPoints = std::move(points);
  c.isUseable = true;
  c.OnValueChanged();
  return c;
}

struct RoadCase {
  const char* name;
  traffic::Road road;
  std::vector<Vec3> expected;
};

class RoadPointsTest : public TrafficTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadPointsTest, PolylineFollowsPointsAndCurves) {
  begin();
  auto& net = network({GetParam().road});
  end();
  // No frame is run first: the polyline must be complete once end() returns.
  EXPECT_EQ(net.Roads[0].RealPoints, GetParam().expected);
}

const Vec3 kOff{100, 0, 50};
const std::vector<Vec3> kSquare{{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}};

// The offset goes into the road alone and the curves' points stay as given. An inner curve's {10,
// 0, 35} is therefore expected at {110, 0, 85}.
traffic::Road with_curves(std::vector<traffic::Curve> curves, Vec3 offset = kOff) {
  traffic::Road r = straight_road(kSquare, offset);
  r.Curves = std::move(curves);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RoadPointsTest,
    ::testing::Values(RoadCase{"PlainPointsGetTheOffset",
                               straight_road(kSquare, kOff),
                               {{100, 0, 50}, {100, 0, 80}, {130, 0, 80}, {130, 0, 50}}},
                      // Point 3 is replaced by the curve's points; point 2, where the curve starts, occurs once.
                      RoadCase{"InnerCurveReplacesItsEndPoint",
                               with_curves({curve(2, 3, {{0, 0, 30}, {10, 0, 35}, {30, 0, 30}})}),
                               {{100, 0, 50}, {100, 0, 80}, {110, 0, 85}, {130, 0, 80}, {130, 0, 50}}},
                      // The closing curve's points are world positions: no offset.
                      RoadCase{"ClosingCurveReplacesTheLastPointWithoutOffset",
                               with_curves({curve(4, 1, {{130, 0, 50}, {115, 0, 40}, {100, 0, 50}})}),
                               {{100, 0, 50}, {100, 0, 80}, {130, 0, 80}, {130, 0, 50}, {115, 0, 40}}},
                      RoadCase{"UnusableCurveIsLeftOut",
                               [] {
                                 traffic::Road r = with_curves({curve(2, 3, {{0, 0, 30}, {10, 0, 35}, {30, 0, 30}})});
                                 // The helper marks curves usable, so the flag is cleared
                                 // afterwards. The road otherwise equals the inner curve case, and
                                 // only {110, 0, 85} drops out of the result.
                                 r.Curves[0].isUseable = false;
                                 return r;
                               }(),
                               {{100, 0, 50}, {100, 0, 80}, {130, 0, 80}, {130, 0, 50}}},
                      RoadCase{"DuplicatesCollapseToTheFirst",
                               straight_road({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {5, 0, 10}, {0, 0, 0}}),
                               {{0, 0, 0}, {0, 0, 10}, {5, 0, 10}}}),
    [](const ::testing::TestParamInfo<RoadCase>& i) { return i.param.name; });

TEST(BezierTest, CurvesRunFromATowardBAroundTheControlPoint) {
  const Vec3 a{0, 0, 0}, b{10, 0, 10}, c{0, 0, 10};
  std::vector<Vec3> pts = traffic::Bezier::GetPoints(a, b, c, 4);
  // Four segments give five points, as both ends are included.
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts.front(), a);
  EXPECT_EQ(pts.back(), b);
  // Halfway: a/4 + c/2 + b/4.
  EXPECT_FLOAT_EQ(pts[2].x, 2.5f);
  // Here z = 0/4 + 10/2 + 10/4 = 7.5.
  EXPECT_FLOAT_EQ(pts[2].z, 7.5f);
  EXPECT_TRUE(traffic::Bezier::GetPoints(a, b, c, -1).empty());
  EXPECT_EQ(traffic::Bezier::GetPointList(a, c, b, 2).size(), 3u);
  // GetPoint takes the end point last, whereas GetPoints takes the control point last.
  EXPECT_EQ(traffic::Bezier::GetPoint(a, c, b, 7), b);  // t is clamped
}

TEST(CurveAuthoringTest, ChangesAreSeenOnceAndTheStyleWraps) {
  traffic::Curve c;
  EXPECT_TRUE(c.OnValueChanged());  // the stored copies start apart from the values
  EXPECT_FALSE(c.OnValueChanged());
  c.SmoothPos = {1, 0, 0};
  EXPECT_TRUE(c.OnValueChanged());
  for (int i = 0; i < 5; ++i) c.ChangeCurveType();
  EXPECT_EQ(c.CurveType, 0);
  traffic::Road r;
  // Unlike a new curve, a new road starts with its stored position equal to RoadPos, so the first
  // call reports nothing.
  EXPECT_FALSE(r.OnChangedRoadPos());
  r.RoadPos = {0, 1, 0};
  EXPECT_TRUE(r.OnChangedRoadPos());
}

}  // namespace
}  // namespace traffic_test
