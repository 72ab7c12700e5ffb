/*
 * Checks that a taxi's place and heading carry over from one play to the next through the
 * preference store. Each test gets its own temporary directory and engine, builds a car with
 * make_car and runs a frame before it looks at the result. The first test reads the stored keys
 * directly, while the second replaces one car with another and compares the new car's transform.
 */
#include "taxi/save_position.hpp"

#include <gtest/gtest.h>

#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "support/test_engine.hpp"

namespace {

using platform::PlainPrefs;
using platform::Vec3;
namespace keys = foundation::keys;

class SavePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the store closes while its temporary
    // directory still exists.
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  platform::GameObject& make_car(Vec3 position, Vec3 euler) {
    platform::GameObject& car = engine.create_object("Taxi");
    car.transform().set_position_and_rotation(position, platform::Quat::euler(euler));
    car.add_component<taxi::SavePosition>();
    return car;
  }

  // Angles pass through a quaternion and back, so each axis is compared within 0.001 rather than
  // exactly.
  static void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }

  testing_support::TempDir dir;
  platform::Engine engine;
};

TEST_F(SavePositionTest, FirstPlayStoresThePlaceAndTheFlag) {
  make_car({12, 1, -30}, {0, 90, 0});
  engine.run_frame(1.0f / 60);
  ASSERT_NE(taxi::SavePosition::instance, nullptr);
  EXPECT_EQ(PlainPrefs::GetInt(keys::SaveT), 1);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::PlayerPositionX), 12);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::PlayerPositionY), 1);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::PlayerPositionZ), -30);
  EXPECT_NEAR(PlainPrefs::GetFloat(keys::PlayerRotationY), 90, 1e-3f);
}

TEST_F(SavePositionTest, SavedPlaceIsRestoredAtTheNextPlay) {
  platform::GameObject& first = make_car({0, 0, 0}, {0, 0, 0});
  engine.run_frame(1.0f / 60);
  // This pose differs from both starting poses, so a match on the second car shows a restore. The
  // yaw also pins the angle range: -160 is the same heading as 200 but would fail the check.
  first.transform().set_position_and_rotation({250, 0.5f, 80}, platform::Quat::euler({0, 200, 0}));
  taxi::SavePosition::instance->Save();
  engine.destroy(first);
  // Running a frame after destroy lets the removal finish, so instance is already null when the
  // second car is made.
  engine.run_frame(1.0f / 60);
  EXPECT_EQ(taxi::SavePosition::instance, nullptr);

  platform::GameObject& next = make_car({5, 0, 5}, {0, 10, 0});
  engine.run_frame(1.0f / 60);
  expect_near(next.transform().position(), {250, 0.5f, 80});
  expect_near(next.transform().euler_angles(), {0, 200, 0});
  EXPECT_EQ(taxi::SavePosition::instance, next.get_component<taxi::SavePosition>());
}

}  // namespace
