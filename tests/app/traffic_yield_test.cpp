// When the autopilot gives way: a red light ahead in its own lane and a traffic car in front.
#include "app/traffic_yield.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_engine.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/traffic_light.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;
namespace layers = foundation::layers;

class TrafficYieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    taxi.set_layer(layers::Player);
    taxi.add_component<platform::Rigidbody>().set_use_gravity(false);
    taxi.add_component<platform::BoxCollider>().set_size({1.8f, 1.4f, 4.5f});
  }

  // A light's stop area 6 m long starting `ahead` metres in front of the taxi's nose, serving
  // traffic heading `yaw`.
  traffic::TrafficLight& light(float ahead, float yaw, traffic::TrafficLight::LightType phase) {
    GameObject& post = engine.create_object("Light");
    auto& l = post.add_component<traffic::TrafficLight>();
    GameObject& area = engine.create_object("StopArea", &post.transform());
    area.set_tag("TrafficLight");
    area.set_layer(layers::Trigger);
    area.transform().set_position_and_rotation({0, 1.5f, 2.25f + ahead + 3}, platform::Quat::euler(0, yaw, 0));
    auto& box = area.add_component<platform::BoxCollider>();
    box.set_size({3.6f, 3, 6});
    box.set_trigger(true);
    l._lightType = phase;
    l.red_and_green_time = 24;
    l.yellow_time = 1;
    area.set_active(phase != traffic::TrafficLight::LightType::Green);
    return l;
  }

  traffic::AI_Car& traffic_car(float ahead, float yaw) {
    GameObject& c = engine.create_object("Traffic");
    c.set_tag("AI");
    c.set_layer(layers::Traffic);
    c.transform().set_position_and_rotation({0, 0, 4.5f + ahead}, platform::Quat::euler(0, yaw, 0));
    auto& body = c.add_component<platform::Rigidbody>();
    body.set_kinematic(true);
    auto& box = c.add_component<platform::BoxCollider>();
    box.set_size({1.8f, 1.5f, 4.5f});
    box.set_center({0, 0.75f, 0});
    auto& ai = c.add_component<traffic::AI_Car>();
    ai.set_enabled(false);
    return ai;
  }

  // Moves a driving car; it stands still while the physics catches up, since it has no road.
  void place(traffic::AI_Car& ai, Vec3 at, float yaw) {
    ai.isWorking = false;
    ai.set_enabled(true);
    ai.transform().set_position_and_rotation(at, platform::Quat::euler(0, yaw, 0));
    testing_support::run_frames(engine, 2);
    ai.isWorking = true;
  }

  bool waits(float speed) {
    testing_support::run_frames(engine, 2);
    return yield.should_wait(taxi, speed, engine.time());
  }

  platform::Engine engine;
  GameObject& taxi = engine.create_object("Taxi");
  app::TrafficYield yield;
};

TEST_F(TrafficYieldTest, WaitsAtARedLightAheadInItsLaneAndGoesOnGreen) {
  traffic::TrafficLight& l = light(10, 0, traffic::TrafficLight::LightType::Red);
  EXPECT_TRUE(waits(8));  // 20 m to stop gently: begins now
  taxi.transform().set_position({0, 0, 8});
  EXPECT_TRUE(waits(0)) << "stopped short of the line";
  taxi.transform().set_position({0, 0, 14});
  EXPECT_TRUE(waits(1)) << "its nose 4 m into the stop area, creeping: it stays";
  taxi.transform().set_position({0, 0, 17});
  EXPECT_TRUE(waits(0)) << "standing with its nose just past the line, short of the junction: it stays";
  l.game_object().find_child("StopArea")->set_active(false);  // green
  EXPECT_FALSE(waits(0));
  EXPECT_EQ(yield.light_waits(), 1);
}

// Out of a corner the car may run off its lane's middle: a red stop area its side will pass
// through is one to stop for; one clear of its side is another lane's.
TEST_F(TrafficYieldTest, SeesARedLightItsSideWillPassThrough) {
  light(10, 0, traffic::TrafficLight::LightType::Red);
  const struct {
    float aside;
    bool waits;
  } rows[] = {{2.2f, true}, {-2.2f, true}, {3.0f, false}};
  for (const auto& r : rows) {
    taxi.transform().set_position({r.aside, 0, 0});
    EXPECT_EQ(waits(8), r.waits) << r.aside << " m off the area's middle";
  }
}

TEST_F(TrafficYieldTest, DrivesOnWhenTheLightIsFarOrTooCloseToStopOrNotItsOwn) {
  light(40, 0, traffic::TrafficLight::LightType::Red);
  EXPECT_FALSE(waits(5)) << "far beyond its braking distance";
  EXPECT_TRUE(waits(11));
  EXPECT_FALSE(waits(30)) << "closer than a hard stop: through";
}

TEST_F(TrafficYieldTest, ACrossingStreetsLightIsNotItsOwn) {
  light(5, 90, traffic::TrafficLight::LightType::Red);
  EXPECT_FALSE(waits(5));
}

// A car coming the other way keeps to its own lane, but one nose to nose with the taxi (the taxi
// at the far kerb, in that car's lane) is stopped for as well.
TEST_F(TrafficYieldTest, KeepsItsDistanceBehindACarAndFromOneHeadOnInItsLane) {
  traffic::AI_Car& ahead = traffic_car(3, 0);
  EXPECT_TRUE(waits(0));
  ahead.transform().set_rotation(platform::Quat::euler(0, 180, 0));
  EXPECT_TRUE(waits(0));
  EXPECT_EQ(yield.car_waits(), 1);
}

// Weaving back to its lane's middle, the taxi's nose points a few degrees off the lane: a car
// standing 30 m on in the lane is still ahead of it, one in the next lane or asleep is not.
TEST_F(TrafficYieldTest, SeesACarAheadInItsLaneWhileHeadingOffTheLane) {
  traffic::AI_Car& standing = traffic_car(30, 0);
  taxi.transform().set_rotation(platform::Quat::euler(0, 8, 0));
  const struct {
    const char* where;
    float x;
    bool awake, waits;
  } rows[] = {{"in its lane", 0, true, true},
              {"in the next lane, on the other side", -3.5f, true, false},
              {"asleep", 0, false, false}};
  for (const auto& r : rows) {
    standing.transform().set_position({r.x, 0, 4.5f + 30});
    standing.game_object().set_active(r.awake);
    EXPECT_EQ(waits(12), r.waits) << r.where;
  }
}

// A red about to end is rolled up to at the speed that reaches the line after the green comes,
// rather than stopped at; one that ends later, or too close to the line, is stopped at.
TEST_F(TrafficYieldTest, RollsUpToARedLightAboutToTurnGreen) {
  traffic::TrafficLight& l = light(30, 0, traffic::TrafficLight::LightType::Red);
  l._time = 21;  // 4 s to the green
  EXPECT_FALSE(waits(14));
  EXPECT_NEAR(yield.speed_cap(), 36 / 4.7f, 0.3f) << "36 m to the line in 4 s and a margin";
  l._time = 10;
  EXPECT_TRUE(waits(14)) << "15 s to the green: stop";
  taxi.transform().set_position({0, 0, 28});
  l._time = 23.5f;
  EXPECT_TRUE(waits(2)) << "at the line: stop, whatever is left";
}

// A traffic car stops on the spot, so the taxi keeps a hard stop's room behind one under way.
TEST_F(TrafficYieldTest, FollowsADrivingCarCloserThanAStandingOne) {
  traffic::AI_Car& ahead = traffic_car(16, 0);
  EXPECT_TRUE(waits(10)) << "standing: 31 m to stop";
  ahead.set_enabled(true);
  testing_support::run_frames(engine, 2);
  ahead.isWorking = true;  // on a road of its own, driving
  EXPECT_FALSE(yield.should_wait(taxi, 10, engine.time())) << "driving at 10 m/s: nothing to close";
  place(ahead, {0, 0, 4.5f + 10}, 0);
  EXPECT_TRUE(yield.should_wait(taxi, 10, engine.time())) << "10 m behind it: no room to stop if it does";
}

// No amber comes before red: a green that has long been on and ends before the taxi is through
// is a red to stop for, while the taxi can still stop.
TEST_F(TrafficYieldTest, StopsForAGreenThatEndsBeforeItIsThrough) {
  traffic::TrafficLight& l = light(10, 0, traffic::TrafficLight::LightType::Green);
  l.Collider_StopArea = l.game_object().find_child("StopArea")->get_component<platform::BoxCollider>();
  l.isWork = true;
  l.red_and_green_time = 24;
  l._time = 10;
  EXPECT_FALSE(waits(8)) << "14 s of green left";
  l._time = 22;
  EXPECT_TRUE(waits(8)) << "2 s left, 16 m to the line and the junction beyond";
  EXPECT_FALSE(waits(16)) << "too close to stop: through";
}

// At a junction without lights the taxi lets a car on the crossing street go first when they
// would meet, and crosses ahead of one still far off or behind one gone by.
TEST_F(TrafficYieldTest, GivesWayToACarOnTheCrossingStreetAtAJunctionWithoutLights) {
  traffic::AI_Car& crossing = traffic_car(0, 270);
  const std::vector<app::JunctionAhead> junction{{{0, 0, 30}, 30, 0, false}};
  struct Row {
    float x;
    bool waits;
    const char* what;
  };
  for (const Row& row :
       {Row{30, true, "both there in 3 s"}, Row{70, false, "it is 7 s off"}, Row{-10, false, "gone by"}}) {
    place(crossing, {row.x, 0, 32}, 270);  // heading -x
    EXPECT_EQ(yield.should_wait(taxi, 10, engine.time(), false, junction), row.waits) << row.what;
  }
  place(crossing, {30, 0, 32}, 0);
  EXPECT_FALSE(yield.should_wait(taxi, 10, engine.time(), false, junction)) << "going the taxi's way";
  place(crossing, {30, 0, 32}, 270);
  const std::vector<app::JunctionAhead> lit{{{0, 0, 30}, 30, 0, true}};
  EXPECT_FALSE(yield.should_wait(taxi, 10, engine.time(), false, lit)) << "the lights hold it";
}

// Turning left, at lights or not, the taxi lets a car coming the other way go first; going
// straight on, the car keeps to its own lane.
TEST_F(TrafficYieldTest, TurningLeftGivesWayToACarComingTheOtherWay) {
  traffic::AI_Car& coming = traffic_car(0, 180);
  place(coming, {-2, 0, 60}, 180);  // heading -z in the far lane, 30 m beyond the junction
  for (bool lights : {false, true}) {
    EXPECT_TRUE(yield.should_wait(taxi, 10, engine.time(), false, {{{0, 0, 30}, 30, -1, lights}})) << lights;
    EXPECT_FALSE(yield.should_wait(taxi, 10, engine.time(), false, {{{0, 0, 30}, 30, 0, lights}})) << lights;
  }
}

// At the far kerb after a stop, the taxi stands in the lane of the cars coming the other way:
// it pulls out only once the one coming at it has stopped for it or gone by.
TEST_F(TrafficYieldTest, PullingOutWaitsForACarComingAtItUntilThatOneStops) {
  traffic::AI_Car& coming = traffic_car(12, 180);
  coming.set_enabled(true);
  testing_support::run_frames(engine, 2);
  coming.isWorking = true;
  EXPECT_FALSE(yield.should_wait(taxi, 0, engine.time())) << "under way, it keeps to its lane";
  EXPECT_TRUE(yield.should_wait(taxi, 0, engine.time(), true));
  coming.isStop = true;  // waiting for the taxi
  EXPECT_FALSE(yield.should_wait(taxi, 0, engine.time(), true));
}

// The oncoming lane is crossed only into a gap: to a stop at the far kerb 15 m on at 5 m/s (the
// taxi in its own lane, the oncoming lane 4 m to its left), or back from one, standing in the
// oncoming lane with its own 4 m to its right. A traffic car coming along the lane crossed must
// be far enough off to find the taxi standing or gone; one standing for the taxi stays so; one
// standing for anything else may move off; on the way back, a car coming up behind in the lane
// joined must not be alongside as the taxi cuts in.
TEST_F(TrafficYieldTest, CrossesTheOncomingLaneOnlyIntoAGap) {
  traffic::AI_Car& other = traffic_car(0, 180);
  GameObject& area = engine.create_object("StopArea", &other.transform());
  other._ai_stopArea = &area.add_component<traffic::Ai_Stop>();
  struct Row {
    const char* what;
    app::CrossOver cross;
    Vec3 at;
    float yaw;
    bool standing, for_the_taxi, waits;
  };
  using app::CrossOver;
  const CrossOver to = CrossOver::ToFarKerb, back = CrossOver::FromFarKerb;
  for (const Row& row : {
           Row{"coming, 30 m off: there with the taxi", to, {-4, 0, 30}, 180, false, false, true},
           Row{"coming, 60 m off: 3.7 s, the taxi needs 2.1 s and 2 s of margin",
               to,
               {-4, 0, 60},
               180,
               false,
               false,
               true},
           Row{"coming, 75 m off: the taxi stands first", to, {-4, 0, 75}, 180, false, false, false},
           Row{"gone by", to, {-4, 0, -10}, 180, false, false, false},
           Row{"going the taxi's way in the far lane", to, {-4, 0, 30}, 0, false, false, false},
           Row{"standing at a light 40 m off: may move off", to, {-4, 0, 40}, 180, true, false, true},
           Row{"back: coming, 40 m off", back, {0, 0, 40}, 180, false, false, true},
           Row{"back: coming, 80 m off", back, {0, 0, 80}, 180, false, false, false},
           Row{"back: standing 10 m off for the taxi", back, {0, 0, 10}, 180, true, true, false},
           Row{"back: coming up 20 m behind in the lane joined", back, {4, 0, -20}, 0, false, false, true},
           Row{"back: 50 m behind in the lane joined", back, {4, 0, -50}, 0, false, false, false},
           Row{"back: ahead in the lane joined", back, {4, 0, 20}, 0, false, false, false},
       }) {
    place(other, row.at, row.yaw);
    other.isStop = row.standing;
    other._ai_stopArea->_c =
        row.for_the_taxi ? taxi.get_component<platform::BoxCollider>() : static_cast<platform::BoxCollider*>(nullptr);
    const float speed = row.cross == to ? 5 : 0;
    EXPECT_EQ(yield.should_wait(taxi, speed, engine.time(), false, {}, row.cross, 15), row.waits) << row.what;
  }
}

// Turning round sweeps both lanes: it starts only when no car coming along either would reach the
// taxi before the turn is done. A standing car, or one going away, leaves room.
TEST_F(TrafficYieldTest, TurnsRoundOnlyIntoAGapInBothLanes) {
  traffic::AI_Car& other = traffic_car(0, 180);
  struct Row {
    const char* what;
    Vec3 at;
    float yaw;
    bool standing, waits;
  };
  for (const Row& row : {
           Row{"coming in the far lane, 30 m off", {-2, 0, 30}, 180, false, true},
           Row{"coming up behind in the taxi's lane, 30 m back", {0, 0, -30}, 0, false, true},
           Row{"coming, 75 m off: the turn is done first", {-2, 0, 75}, 180, false, false},
           Row{"standing 30 m off", {-2, 0, 30}, 180, true, false},
           Row{"gone by", {-2, 0, -20}, 180, false, false},
           Row{"on the crossing street", {-30, 0, 30}, 90, false, false},
       }) {
    place(other, row.at, row.yaw);
    other.isStop = row.standing;
    EXPECT_EQ(yield.should_wait(taxi, 0, engine.time(), false, {}, app::CrossOver::None, 0, true), row.waits)
        << row.what;
    EXPECT_FALSE(yield.should_wait(taxi, 0, engine.time())) << row.what << ": not turning";
  }
}

}  // namespace
