#include "app/car_recovery.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

using app::CarRecovery;
using app::DriveCommand;
using app::Recovery;
using app::Situation;
using platform::Vec3;

namespace {

class Room : public app::Surroundings {
 public:
  float room_ahead(float range) const override { return std::min(ahead, range); }
  float room_behind(float range) const override { return std::min(behind, range); }
  float room_beside(bool to_right, float range) const override { return std::min(to_right ? right : left, range); }
  float ahead = 100, behind = 100, right = 100, left = 100;
};

constexpr float kFrame = 0.02f;
const DriveCommand kGasLeft{-1, true, false};

// A car on a street heading north, driven frame by frame; each test moves it as it likes.
class CarRecoveryTest : public ::testing::Test {
 protected:
  Situation situation() const {
    Situation s;
    s.car = {position, {std::sin(yaw), 0, std::cos(yaw)}, speed};
    s.up = up;
    s.aim_angle = aim_angle;
    s.route_left = route_left;
    s.off_route = off_route;
    s.driving = driving;
    s.now = now;
    s.car_at_nose = car_at_nose;
    s.pull_out_side = pull_out_side;
    return s;
  }
  // One frame, answered as the autopilot answers: a new plan when asked for.
  Recovery frame(DriveCommand cmd) {
    Recovery r = recovery.update(cmd, situation(), room);
    if (r.replan) recovery.new_route();
    now += kFrame;
    return r;
  }
  // Runs `seconds` of frames, calling `move` before each; returns the last result.
  Recovery run(
      float seconds, DriveCommand cmd, const std::function<void()>& move = [] {}) {
    Recovery r;
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      move();
      r = frame(cmd);
    }
    return r;
  }

  CarRecovery recovery;
  Room room;
  Vec3 position;
  float yaw = 0;  // radians from north, clockwise
  float speed = 0;
  float up = 1;
  float aim_angle = 0;
  float route_left = 300;
  float off_route = 0;
  bool driving = true;
  double now = 0;
  bool car_at_nose = false;
  int pull_out_side = 0;
};

struct PushRow {
  const char* what;
  float start_speed;
  float gain_per_second;  // the car's speed rises this much each second
  bool backs_up;
};

void PrintTo(const PushRow& row, std::ostream* os) { *os << row.what; }

class PushingTest : public CarRecoveryTest, public ::testing::WithParamInterface<PushRow> {};

TEST_P(PushingTest, GasWithoutGainingSpeedBacksUpAfterAWhile) {
  const PushRow& row = GetParam();
  speed = row.start_speed;
  Recovery r = run(CarRecovery::kStuckSeconds + 0.5f, kGasLeft, [&] { speed += row.gain_per_second * kFrame; });
  EXPECT_EQ(r.reverse, row.backs_up) << row.what;
  if (row.backs_up) {
    EXPECT_TRUE(r.command.gas);
    EXPECT_FLOAT_EQ(r.command.steer, 1) << "backing with the other lock turns the nose the same way";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PushingTest,
                         ::testing::Values(PushRow{"nose against a wall", 0, 0, true},
                                           PushRow{"scraping along a wall", 0.3f, 0, true},
                                           PushRow{"a slow car pulling away", 0, 0.3f, false},
                                           PushRow{"under way", 5, 0, false}));

TEST_F(CarRecoveryTest, BackingLastsADistanceNotATime) {
  room.ahead = 0.2f;  // something at the nose: back up at once
  ASSERT_TRUE(frame(kGasLeft).reverse);
  room.ahead = 100;
  // A car slow to reverse: ten seconds at 0.3 m/s, still backing until 4 m are covered.
  speed = -0.3f;
  auto reverse_while_backing = [&] {
    if (recovery.backing()) position.z += speed * kFrame;
  };
  Recovery r = run(10, kGasLeft, reverse_while_backing);
  EXPECT_TRUE(r.reverse) << "after " << -position.z << " m";
  r = run(4, kGasLeft, reverse_while_backing);
  EXPECT_FALSE(r.reverse);
  EXPECT_NEAR(-position.z, CarRecovery::kBackingDistance, 0.05f);
  EXPECT_EQ(recovery.backings(), 1);
}

// With the nose already pointing the right way a short backing will do, but not off a car
// standing nose to nose with this one: only the full distance leaves room to steer round it.
TEST_F(CarRecoveryTest, BackingOffACarAtTheNoseTakesTheFullDistance) {
  for (bool car : {false, true}) {
    recovery = CarRecovery();
    position = {};
    car_at_nose = car;
    room.ahead = 0.2f;
    const DriveCommand straight{0, true, false};
    ASSERT_TRUE(frame(straight).reverse);
    room.ahead = 100;
    speed = -1;
    run(6, straight, [&] {
      if (recovery.backing()) position.z += speed * kFrame;
    });
    EXPECT_NEAR(-position.z, car ? CarRecovery::kBackingDistance : 1.5f, 0.05f) << (car ? "a car" : "a wall");
  }
}

// Backing a few metres, the car keeps to a walking pace: gas up to kBackingSpeed, the handbrake
// well beyond it.
TEST_F(CarRecoveryTest, BackingKeepsItsSpeedDown) {
  room.ahead = 0.2f;
  ASSERT_TRUE(frame(kGasLeft).reverse);
  room.ahead = 100;
  struct Row {
    float speed;
    bool gas, brake;
  };
  const Row rows[] = {{-1, true, false}, {-(CarRecovery::kBackingSpeed + 0.5f), false, false}, {-6, false, true}};
  for (const Row& r : rows) {
    speed = r.speed;
    const Recovery got = frame(kGasLeft);
    ASSERT_TRUE(got.reverse) << r.speed;
    EXPECT_EQ(got.command.gas, r.gas) << r.speed;
    EXPECT_EQ(got.command.brake, r.brake) << r.speed;
  }
}

TEST_F(CarRecoveryTest, BackingStopsShortOfWhatIsBehindAndWhenItGetsNowhere) {
  room.ahead = 0.2f;
  ASSERT_TRUE(frame(kGasLeft).reverse);
  room.ahead = 100;
  speed = -1;
  room.behind = 0.3f;
  EXPECT_FALSE(frame(kGasLeft).reverse) << "a wall behind";

  room.ahead = 0.2f;
  room.behind = 100;
  ASSERT_TRUE(frame(kGasLeft).reverse);
  room.ahead = 100;
  speed = -0.01f;  // wheels turning, car going nowhere
  EXPECT_TRUE(run(1.9f, kGasLeft).reverse);
  EXPECT_FALSE(run(0.2f, kGasLeft).reverse);
}

TEST_F(CarRecoveryTest, AfterBackingOffSomethingInTheWayTheCarPullsOutPastItRoomierSideFirst) {
  room.right = 9;
  room.left = 3;
  const DriveCommand straight{0, true, false};
  for (float side : {1.0f, -1.0f}) {  // back at the same place, the other side
    position = {};
    room.ahead = 0.2f;
    ASSERT_TRUE(frame(straight).reverse);
    room.ahead = 100;
    speed = -1;
    run(2, straight, [&] {
      if (recovery.backing()) position.z += speed * kFrame;
    });
    ASSERT_FALSE(recovery.backing());
    speed = 1;
    EXPECT_FLOAT_EQ(frame(straight).command.steer, side);
    run(5, straight, [&] { position.z += speed * kFrame; });
    EXPECT_FLOAT_EQ(frame(straight).command.steer, 0) << "past it: the route steers again";
  }
}

TEST_F(CarRecoveryTest, ARouteBehindTurnsTheCarRoundTowardTheRoomierSide) {
  for (float right_room : {9.0f, 4.0f}) {
    recovery = CarRecovery{};
    room.right = right_room;
    room.left = 13 - right_room;
    aim_angle = 170;
    Recovery r = frame({0.2f, true, false});
    EXPECT_FLOAT_EQ(r.command.steer, right_room > 6 ? 1.0f : -1.0f) << right_room;
    EXPECT_TRUE(r.command.gas);
    speed = 3;
    EXPECT_FALSE(frame({0.2f, true, false}).command.gas) << "a crawl";
    aim_angle = 40;
    EXPECT_FLOAT_EQ(frame({0.2f, true, false}).command.steer, 0.2f) << "turned round: the route steers again";
    speed = 0;
  }
}

TEST_F(CarRecoveryTest, TurningRoundKeepsToTheStreetWithAThreePointTurn) {
  aim_angle = 170;
  speed = 1;
  const DriveCommand follow{-1, true, false};
  ASSERT_FLOAT_EQ(frame(follow).command.steer, 1);
  off_route = 5;  // still on the street
  EXPECT_FALSE(frame(follow).reverse);
  off_route = 6.5f;  // past the far kerb
  Recovery r = frame(follow);
  EXPECT_TRUE(r.reverse);
  EXPECT_FLOAT_EQ(r.command.steer, -1) << "back with the other lock, turning on the same way";
}

TEST_F(CarRecoveryTest, CirclingAtFullLockIsBrokenByBackingUp) {
  speed = 3;
  float turned = 0;
  run(9, kGasLeft, [&] {
    if (recovery.backing()) return;
    yaw -= 0.6f * kFrame;  // about 34 degrees a second, to the left
    turned += 0.6f * kFrame;
  });
  EXPECT_TRUE(recovery.backing());
  EXPECT_NEAR(turned * platform::kRadToDeg, CarRecovery::kCirclingDegrees, 2);
}

TEST_F(CarRecoveryTest, NoHeadwayPlansAgainAndTwiceInOnePlaceResets) {
  speed = 4;
  const DriveCommand ahead{0, true, false};
  // Moving, but the stop comes no nearer.
  run(static_cast<float>(CarRecovery::kHeadwaySeconds) - 0.1f, ahead);
  EXPECT_EQ(recovery.backings(), 0);
  EXPECT_TRUE(run(0.2f, ahead).reverse) << "backing up, and planning again";
  EXPECT_EQ(recovery.backings(), 1);
  // Backing gets nowhere either: the second failure in one place is followed by RESET.
  run(static_cast<float>(CarRecovery::kHeadwaySeconds) + 5, ahead);
  EXPECT_EQ(recovery.backings(), 2);
  EXPECT_EQ(recovery.resets(), 1);

  // Getting nearer keeps it all quiet.
  recovery = CarRecovery{};
  run(60, ahead, [&] { route_left -= speed * kFrame; });
  EXPECT_EQ(recovery.backings(), 0);
  EXPECT_EQ(recovery.resets(), 0);
}

TEST_F(CarRecoveryTest, ACarOnItsRoofIsReset) {
  up = -1;
  run(0.9f, kGasLeft);
  EXPECT_EQ(recovery.resets(), 0);
  run(0.2f, kGasLeft);
  EXPECT_EQ(recovery.resets(), 1);
  up = 0.9f;  // tilted on a kerb, not over
  run(5, {0, false, false});
  EXPECT_EQ(recovery.resets(), 1);
}

TEST_F(CarRecoveryTest, HoldingAtAStopNeverBacksUpOrTurns) {
  driving = false;
  aim_angle = 170;
  room.ahead = 0;
  Recovery r = run(30, {0, false, true});
  EXPECT_FALSE(r.reverse);
  EXPECT_TRUE(r.command.brake);
  EXPECT_EQ(recovery.backings(), 0);
}

// Leaving the far kerb of a busy street after a stop, the taxi faces the oncoming lane, and a
// traffic car coming along it stops nose to nose with the taxi; backing off it, the other car
// follows. Backing with the wheels turned away from the taxi's own lane swings the nose toward
// it, and the pull-out goes that way whatever the room beside says: each back-and-forth is a step
// out of the kerb, not the same straight push into the car in front again and again.
TEST_F(CarRecoveryTest, BoxedInAtTheFarKerbTheCarBacksWithTheOtherLockAndPullsOutTowardItsLane) {
  pull_out_side = 1;  // its lane lies to the right
  car_at_nose = true;
  room.right = 3;  // a car passing in the lane beside
  room.left = 9;
  const DriveCommand almost_straight{0.06f, true, false};
  room.ahead = 0.2f;
  Recovery r = frame(almost_straight);
  ASSERT_TRUE(r.reverse);
  EXPECT_FLOAT_EQ(r.command.steer, -1) << "the nose swings right as it backs";
  room.ahead = 100;
  speed = -1;
  run(6, almost_straight, [&] {
    if (recovery.backing()) position.z += speed * kFrame;
  });
  ASSERT_FALSE(recovery.backing());
  EXPECT_NEAR(-position.z, CarRecovery::kBackingDistance, 0.05f);
  speed = 1;
  EXPECT_FLOAT_EQ(frame(almost_straight).command.steer, 1) << "out toward its lane, not toward the roomier kerb";
}

}  // namespace
