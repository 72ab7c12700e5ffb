#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/collision.hpp"
#include "traffic_fixture.hpp"

namespace traffic_test {
namespace {

using LT = traffic::TrafficLight::LightType;

// A long road north along x = 0, then east and back.
traffic::Road north_road() { return straight_road({{0, 0, 0}, {0, 0, 300}, {20, 0, 300}, {20, 0, 0}}); }

TEST_F(TrafficTest, ACarCoversA25MetreSideIn2Point5SecondsAndLoopsPastTheLastPoint) {
  begin();
  network({straight_road({{0, 0, 0}, {0, 0, 25}, {10, 0, 25}})});
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  end();
  frames(120);
  EXPECT_NEAR(ai.transform().position().z, 24, 0.01f);
  EXPECT_EQ(ai.curPointIndex, 1);
  frames(5);
  EXPECT_EQ(ai.transform().position(), (Vec3{0, 0, 25}));
  EXPECT_EQ(ai.curPointIndex, 2);
  run(1.0);  // 10 m to the last point, then on to the first
  EXPECT_EQ(ai.curPointIndex, 0);
  EXPECT_LT(ai.transform().forward().z, -0.2f);  // turning back toward the first point
  // The wheels spin 600° a second about their own axles.
  const platform::Quat spun = ai.Wheel_FR->transform().local_rotation();
  frames(5);
  EXPECT_NEAR(platform::angle_between(spun, ai.Wheel_FR->transform().local_rotation()), 60, 0.5f);
}

// Turning into a street, a car keeps turning until it looks along it, not a fraction of a
// degree short of it.
TEST_F(TrafficTest, ACarEndsATurnLookingAlongTheNewStreet) {
  begin();
  network({north_road()});
  auto& ai = car("Car", 1, 2, {0, 0, 290});
  end();
  ASSERT_GT(run_until([&] { return ai.curPointIndex == 2; }, 2), 0);
  run(1.5);
  EXPECT_EQ(ai.curPointIndex, 2);
  EXPECT_LT(std::fabs(ai.transform().forward().z), 1e-4f);
  EXPECT_GT(ai.transform().forward().x, 0.99f);
}

struct LightCase {
  const char* name;
  double hold;  // seconds the car waits at its start before it drives to the light
  LT phase_on_arrival;
  double wait;  // until the light turns green; 0: passes without stopping
};

class RedLightWaitTest : public TrafficTest, public ::testing::WithParamInterface<LightCase> {};

// The light's stop area spans z 24…30; the car's own stop area reaches it 1.9 s after the car
// sets off from z = 0, so the hold picks the moment of the light's cycle it arrives in.
TEST_P(RedLightWaitTest, ACarWaitsExactlyUntilTheLightTurnsGreen) {
  const LightCase& c = GetParam();
  begin();
  auto& l = light("Light", {0, 0, 30});
  traffic::TrafficLightGroup g;
  g.A1 = g.A2 = &l;
  g.B1 = g.B2 = &light("Crossing", {50, 0, 0});
  g.isStartFromGreen = false;
  network({north_road()}, {g});
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  end();
  ai.StopCar(static_cast<float>(c.hold), false);
  ASSERT_GT(run_until([&] { return !ai.isStop; }, c.hold + 1), 0);
  const double stopped_after = run_until([&] { return ai.isStop; }, 4);
  if (c.wait == 0) {
    EXPECT_LT(stopped_after, 0) << "stopped on green";
    return;
  }
  ASSERT_GT(stopped_after, 0);
  EXPECT_EQ(l._lightType, c.phase_on_arrival);
  const double waited = run_until([&] { return !ai.isStop; }, 40);
  EXPECT_NEAR(waited, c.wait, 0.1);
  EXPECT_EQ(l._lightType, LT::Green);
  EXPECT_LT(l._time, 2 * kDt) << "left as the light turned green";
  const float z = ai.transform().position().z;
  run(1);
  EXPECT_GT(ai.transform().position().z, z + 9);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, RedLightWaitTest,
                         ::testing::Values(LightCase{"TenSecondsIntoRed", 8.1, LT::Red, 15},
                                           LightCase{"RedAndYellowBegunFourTenthsAgo", 22.5, LT::Yellow, 0.6},
                                           LightCase{"OnGreen", 28, LT::Green, 0}),
                         [](const ::testing::TestParamInfo<LightCase>& i) { return i.param.name; });

// The waits behind a car: 3 s, then 2.5 s, 2.083 s … each checking whether the area is clear.
double wait_boundary_after(double t) {
  double sum = 0, w = traffic::Ai_Stop::kCarWait;
  while (sum + 1e-6 < t) {
    sum += w;
    w /= 1.2;
  }
  return sum;
}

TEST_F(TrafficTest, ACarQueuesBehindAHeldCarWithoutTouchingItAndLeavesAfterItsCurrentWait) {
  begin();
  network({north_road()});
  auto& front = car("Front", 1, 2, {0, 0, 20});
  auto& back = car("Back", 1, 2, {0, 0, 0});
  end();
  front.StopCar(1000, false);
  ASSERT_GT(run_until([&] { return back.isStop; }, 3), 0);
  const double stopped_at = now();
  run(10);
  EXPECT_TRUE(back.isStop);
  const float gap = (front.transform().position().z - 2.25f) - (back.transform().position().z + 2.25f);
  EXPECT_GT(gap, 0.5f);
  EXPECT_LT(gap, 2.6f);
  front.StopCar(0, false);  // the held car drives off
  ASSERT_GT(run_until([&] { return !back.isStop; }, 5), 0);
  // Each check may come a frame late, as routines resume on frames.
  EXPECT_NEAR(now() - stopped_at, wait_boundary_after(10.05), 0.12);
}

struct BlockerCase {
  const char* name;
  std::function<void(GameObject&)> remove;
};

class BlockerGoneTest : public TrafficTest, public ::testing::WithParamInterface<BlockerCase> {};

// The taxi parked in front keeps the car waiting until the taxi is gone and the current wait ends.
TEST_P(BlockerGoneTest, TheWaitEndsAtTheNextCheckAfterTheBlockerGoes) {
  begin();
  network({north_road()});
  GameObject& taxi = engine.create_object("Taxi");
  taxi.set_tag("Player");
  taxi.set_layer(foundation::layers::Player);
  taxi.transform().set_position({0, 0.75f, 10});
  taxi.add_component<platform::BoxCollider>().set_size({1.8f, 1.5f, 4.5f});
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  end();
  ASSERT_GT(run_until([&] { return ai.isStop; }, 2), 0);
  const double stopped_at = now();
  run(5);
  GetParam().remove(taxi);
  ASSERT_GT(run_until([&] { return !ai.isStop; }, 5), 0);
  EXPECT_NEAR(now() - stopped_at, 5.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BlockerGoneTest,
    ::testing::Values(BlockerCase{"Driven",
                                  [](GameObject& blocker) {
                                    blocker.transform().set_position({30, 0.75f, 10});
                                  }},
                      BlockerCase{"Destroyed", [](GameObject& blocker) { platform::destroy(&blocker); }},
                      BlockerCase{"ColliderSwitchedOff",
                                  [](GameObject& blocker) {
                                    blocker.get_component<platform::BoxCollider>()->set_enabled(false);
                                  }},
                      BlockerCase{"Hidden", [](GameObject& blocker) { blocker.set_active(false); }}),
    [](const ::testing::TestParamInfo<BlockerCase>& i) { return i.param.name; });

TEST_F(TrafficTest, TheActivityZoneWakesCarsAndPutsThemToSleepWhereTheyAre) {
  begin();
  network({north_road()});
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  ai.set_enabled(false);  // asleep until the zone reaches it
  auto& far = car("Far", 1, 2, {20, 0, 100});
  far.set_enabled(false);
  GameObject& z = zone({0, 0, 0}, 30);
  end();
  auto shown = [](const traffic::AI_Car& c) {
    return c.get_component<traffic::OnTriggerAi>()->_renderers0[0]->enabled();
  };
  frames(2);
  EXPECT_TRUE(ai.enabled());
  EXPECT_TRUE(shown(ai));
  EXPECT_FALSE(far.enabled());
  EXPECT_FALSE(shown(far));
  run(5);  // 50 m on: out of the zone
  EXPECT_FALSE(ai.enabled());
  EXPECT_FALSE(shown(ai));
  const Vec3 parked = ai.transform().position();
  EXPECT_GT(parked.z, 25);
  run(3);
  EXPECT_EQ(ai.transform().position(), parked);
  z.transform().set_position(parked);
  frames(2);
  EXPECT_TRUE(ai.enabled());
  EXPECT_TRUE(shown(ai));
  run(1);
  EXPECT_NEAR(ai.transform().position().z, parked.z + 10, 1);
}

TEST_F(TrafficTest, ACarWaitsBehindASleepingCar) {
  begin();
  network({north_road()});
  auto& sleeper = car("Sleeper", 1, 2, {0, 0, 40});
  sleeper.set_enabled(false);
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  zone({0, 0, 0}, 34);  // reaches the waiting car but not the sleeper
  end();
  run(8);
  EXPECT_FALSE(sleeper.enabled());
  EXPECT_TRUE(ai.isStop);
  EXPECT_LT(ai.transform().position().z, 40 - 4.5f);
}

// What stands in front of a car with the play scene's stop area: the taxi makes it wait anywhere
// in the area, so that it never shoves the taxi; another car only within the lane part.
struct AheadCase {
  const char* name;
  bool taxi;
  float x, yaw;
  bool waits;
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class AheadTest : public TrafficTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(AheadTest, ACarWaitsForWhatIsInItsWay) {
  const AheadCase& c = GetParam();
  begin();
  network({north_road()});
  auto& ai = car("Car", 1, 2, {0, 0, 0}, 0, true);
  const Vec3 at{c.x, 0, 30};
  if (c.taxi) {
    GameObject& taxi = engine.create_object("Taxi");
    taxi.set_tag("Player");
    taxi.set_layer(foundation::layers::Player);
    taxi.transform().set_position_and_rotation(at + Vec3{0, 0.8f, 0}, platform::Quat::euler(0, c.yaw, 0));
    taxi.add_component<platform::BoxCollider>().set_size({1.8f, 1.4f, 4.5f});
  } else {
    car("Parked", 0, 0, at, c.yaw);
  }
  end();
  run(6);
  if (c.waits) {
    EXPECT_TRUE(ai.isStop);
    EXPECT_LT(ai.transform().position().z, 30 - 4.5f) << "the car drove into it";
  } else {
    EXPECT_GT(ai.transform().position().z, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ahead, AheadTest,
    ::testing::Values(AheadCase{"TaxiInTheLane", true, 0, 0, true},
                      // Its side a hand's width into the car's path: the lane part alone misses it.
                      AheadCase{"TaxiJustInThePath", true, 1.6f, 0, true},
                      AheadCase{"TaxiAtAnAngleAcrossThePath", true, 2.6f, 50, true},
                      AheadCase{"TaxiInTheNextLane", true, 3.5f, 0, false},
                      AheadCase{"CarInTheLane", false, 0, 0, true},
                      AheadCase{"CarBesideTheLane", false, 2.0f, 0, false}),
    [](const ::testing::TestParamInfo<AheadCase>& i) { return std::string(i.param.name); });

// A car driving away from the player at the zone's edge falls asleep and wakes by turns; each
// time it wakes it looks before it moves, and so never creeps into the sleeping car ahead.
TEST_F(TrafficTest, ACarChasedByTheZoneEdgeStopsBehindASleepingCar) {
  begin();
  network({north_road()});
  auto& ai = car("Car", 1, 2, {0, 0, 0});
  auto& sleeper = car("Sleeper", 0, 0, {0, 0, 80});
  sleeper.set_enabled(false);
  GameObject& z = zone({0, 0, -10}, 40);
  end();
  for (int i = 0; i < 25 * 50; ++i) {
    // The zone follows at half the car's speed, until it reaches the sleeper.
    if (z.transform().position().z < 35) z.transform().set_position(z.transform().position() + Vec3{0, 0, 5 * kDt});
    frames(1);
    ASSERT_LT(ai.transform().position().z, 80 - 4.5f) << "at " << now() << " s";
  }
  EXPECT_GT(ai.transform().position().z, 80 - 4.5f - 3);
}

struct BadCar {
  const char* name;
  int road, point;
  bool logged;
};

class BadDataTest : public TrafficTest, public ::testing::WithParamInterface<BadCar> {};

TEST_P(BadDataTest, ACarWithoutAValidRoadStaysParked) {
  traffic::Road curved = north_road();
  traffic::Curve c;
  c.A_Point = 1;
  c.B_Point = 2;
  c.curvedPoints = {{0, 0, 0}, {1, 0, 150}, {0, 0, 301}};
  c.isUseable = true;
  c.OnValueChanged();
  curved.Curves.push_back(c);
  begin();
  network({curved, straight_road({{0, 0, 0}, {0, 0, 10}})});
  auto& ai = car("Car", GetParam().road, GetParam().point, {5, 0, 5});
  end();
  platform::Log::begin_capture();
  run(1);
  const std::vector<std::string> lines = platform::Log::end_capture();
  EXPECT_FALSE(ai.isWorking);
  EXPECT_EQ(ai.transform().position(), (Vec3{5, 0, 5}));
  EXPECT_EQ(lines.size(), GetParam().logged ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cars, BadDataTest,
                         ::testing::Values(BadCar{"NoRoad", 0, 1, false}, BadCar{"NoStartPoint", 1, 0, false},
                                           BadCar{"RoadBeyondTheList", 3, 1, true},
                                           BadCar{"PointBeyondTheRoad", 1, 9, true},
                                           BadCar{"StartReplacedByACurve", 1, 2, true},
                                           BadCar{"RoadOfTwoPoints", 2, 1, false}),
                         [](const ::testing::TestParamInfo<BadCar>& i) { return i.param.name; });

}  // namespace
}  // namespace traffic_test

namespace traffic_test {
namespace {

// Its stop area rests while the car sleeps and hears no exit then: a car ahead that left in the
// meantime must not hold it once it wakes.
TEST_F(TrafficTest, ACarThatSleptInAQueueDrivesOnOnceItWakesAndTheCarAheadHasGone) {
  begin();
  network({north_road()});
  auto& front = car("Front", 1, 2, {0, 0, 20});
  auto& back = car("Back", 1, 2, {0, 0, 0});
  GameObject& z = zone({0, 0, 0}, 60);
  end();
  front.StopCar(1000, false);
  ASSERT_GT(run_until([&] { return back.isStop; }, 3), 0);
  z.transform().set_position({500, 0, 0});  // both fall asleep
  frames(2);
  ASSERT_FALSE(back.enabled());
  front.set_enabled(true);
  front.StopCar(0, false);
  front.transform().set_position({0, 0, 200});  // gone while the queue slept
  run(1);
  z.transform().set_position({0, 0, 0});
  EXPECT_GT(run_until([&] { return !back.isStop && back.transform().position().z > 20; }, 10), 0);
}

}  // namespace
}  // namespace traffic_test

namespace traffic_test {
namespace {

class CrashRecorder : public platform::Component {
 public:
  void on_collision_enter(const platform::Collision& c) override { hits.push_back(c.collider->game_object().name()); }
  std::vector<std::string> hits;
};

class SolidCarTest : public TrafficTest, public ::testing::WithParamInterface<bool> {};

// The taxi crashes into a traffic car, awake or asleep, and does not pass through it.
TEST_P(SolidCarTest, TheTaxiHitsATrafficCar) {
  const bool asleep = GetParam();
  begin();
  network({north_road()});
  auto& ai = car("Traffic", 1, 2, {0, 0, 20});
  if (asleep) ai.set_enabled(false);
  zone({0, 0, 20}, asleep ? 1 : 5);
  GameObject& taxi = engine.create_object("Taxi");
  taxi.set_tag("Player");
  taxi.set_layer(foundation::layers::Player);
  taxi.transform().set_position({0, 0.8f, 0});
  auto& body = taxi.add_component<platform::Rigidbody>();
  body.set_mass(1200);
  body.set_use_gravity(false);
  taxi.add_component<platform::BoxCollider>().set_size({1.8f, 1.4f, 4.5f});
  auto& crashes = taxi.add_component<CrashRecorder>();
  end();
  ai.StopCar(1000, false);
  frames(2);
  if (asleep) {
    platform::destroy(engine.find("ActivityZone"));  // gone: the car sleeps
    frames(2);
  }
  ASSERT_EQ(ai.enabled(), !asleep);
  body.set_velocity({0, 0, 10});
  run(3);
  ASSERT_FALSE(crashes.hits.empty());
  EXPECT_EQ(crashes.hits.front(), "Traffic");
  EXPECT_LT(taxi.transform().position().z, 20 - 4);
}

INSTANTIATE_TEST_SUITE_P(Cars, SolidCarTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Asleep" : "Awake"; });

}  // namespace
}  // namespace traffic_test
