// What stands still keeps what it had: a kinematic body parked by code (a car at a light) keeps
// its bounds and its triggers' pairs between the steps it is not moved, and a city of still
// colliders arriving at once, whose broadphase tree is then built whole, is met by rays and
// triggers as before.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "physics_fixture.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace physics_test {
namespace {

using platform::Vec3;

// A car with a stop area in front, parked inside a zone, then changed in one way while parked.
struct ParkedChange {
  const char* name;
  std::function<void(platform::GameObject& car, platform::GameObject& area)> change;
  int exits_at_once;  // exits heard before the next step
  int exits_after;    // exits heard after it
};

void PrintTo(const ParkedChange& p, std::ostream* os) { *os << p.name; }

class ParkedCarTest : public PhysicsTest, public ::testing::WithParamInterface<ParkedChange> {};

TEST_P(ParkedCarTest, APairOfAParkedCarGoesOnUntilTheCarChanges) {
  world->ignore_layer_collision(3, 0);  // layer 3 meets nothing on the zone's layer
  auto& zone = box("Zone", {0, 0, 0}, {6, 4, 6}, true);
  listen(zone);
  auto& car = box("Car", {-20, 0, 0}, {1, 1, 2});
  body(car, true, false);
  auto& area = box("Area", {0, 0, 0}, {1, 1, 1}, true);
  area.transform().set_parent(&car.transform(), false);
  area.transform().set_local_position({0, 0, 1.5f});
  // Driven in, then parked for long enough that the broadphase counts it as still.
  for (int i = 0; i < 20; ++i) {
    car.transform().set_position({-20 + static_cast<float>(i + 1), 0, 0});
    step();
  }
  step(20);
  ASSERT_EQ(count("Zone:enter:Car"), 1);
  ASSERT_EQ(count("Zone:enter:Area"), 1);
  const int stays = count("Zone:stay:Car");
  EXPECT_GE(stays, 20);
  EXPECT_EQ(count("Zone:stay:Area"), stays);

  GetParam().change(car, area);
  EXPECT_EQ(count("Zone:exit:Car") + count("Zone:exit:Area"), GetParam().exits_at_once);
  step(2);
  EXPECT_EQ(count("Zone:exit:Car") + count("Zone:exit:Area"), GetParam().exits_after);
  EXPECT_EQ(count("Zone:enter:Car") + count("Zone:enter:Area"), 2) << "no second enter";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ParkedCarTest,
    ::testing::Values(
        ParkedChange{"Moved",
                     [](platform::GameObject& car, platform::GameObject&) {
                       car.transform().set_position({30, 0, 0});
                     },
                     0, 2},
        ParkedChange{"AreaMovedOut",
                     [](platform::GameObject&, platform::GameObject& area) {
                       area.transform().set_local_position({0, 0, 9});
                     },
                     0, 1},
        ParkedChange{"Disabled",
                     [](platform::GameObject& car, platform::GameObject&) {
                       car.get_component<platform::BoxCollider>()->set_enabled(false);
                     },
                     1, 1},
        ParkedChange{"Destroyed", [](platform::GameObject&, platform::GameObject& area) { platform::destroy(&area); },
                     0, 1},
        ParkedChange{"LayerChanged", [](platform::GameObject& car, platform::GameObject&) { car.set_layer(3); }, 0, 1},
        ParkedChange{"Deactivated", [](platform::GameObject& car, platform::GameObject&) { car.set_active(false); }, 2,
                     2}),
    [](const ::testing::TestParamInfo<ParkedChange>& p) { return std::string(p.param.name); });

// A parked kinematic body stands still for the solver too: a body dropped onto it lands at rest.
TEST_F(PhysicsTest, AParkedKinematicBodyHasNoVelocityLeft) {
  auto& deck = box("Deck", {0, 0, 0}, {4, 0.5f, 4});
  body(deck, true, false);
  for (int i = 0; i < 10; ++i) {
    deck.transform().set_position({0.2f * static_cast<float>(i + 1), 0, 0});
    step();
  }
  step(5);
  auto& crate = box("Crate", {2, 2, 0}, {1, 1, 1});
  body(crate);
  step(150);
  EXPECT_NEAR(crate.transform().position().x, 2, 0.01f);
  EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.05f);
}

// Hundreds of still colliders at once, some under the others, and more of them later: rays find
// each where it is, and a trigger swept along a row meets each of its boxes once.
TEST_F(PhysicsTest, StillCollidersArrivingInBulkAreFoundByRaysAndTriggers) {
  auto add_city = [&](float y, const std::string& prefix) {
    for (int x = 0; x < 20; ++x) {
      for (int z = 0; z < 15; ++z) {
        box(prefix + std::to_string(x) + "_" + std::to_string(z),
            {static_cast<float>(x) * 10, y, static_cast<float>(z) * 10}, {4, 2, 4});
      }
    }
  };
  add_city(0, "B");
  step(5);
  add_city(-400, "U");
  step(5);
  add_city(30, "T");
  step(5);
  for (int x = 0; x < 20; x += 3) {
    for (int z = 0; z < 15; z += 4) {
      for (auto [y, prefix] : {std::pair{0.0f, "B"}, std::pair{-400.0f, "U"}, std::pair{30.0f, "T"}}) {
        platform::RaycastHit hit;
        const Vec3 above{static_cast<float>(x) * 10, y + 5, static_cast<float>(z) * 10};
        ASSERT_TRUE(world->raycast(above, {0, -1, 0}, 10, platform::kAllLayers, hit));
        EXPECT_EQ(hit.collider->game_object().name(), prefix + std::to_string(x) + "_" + std::to_string(z));
      }
    }
  }
  auto& sweep = box("Sweep", {-10, -400, 40}, {1, 1, 1}, true);
  body(sweep, true, false);
  listen(sweep);
  for (int i = 0; i < 230; ++i) {
    sweep.transform().set_position({-10 + static_cast<float>(i + 1), -400, 40});
    step();
  }
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(count("Sweep:enter:U" + std::to_string(x) + "_4"), 1) << x;
    EXPECT_EQ(count("Sweep:exit:U" + std::to_string(x) + "_4"), 1) << x;
  }
  int enters = 0;
  for (const auto& e : events) enters += e.rfind("Sweep:enter:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(enters, 20);
}

}  // namespace
}  // namespace physics_test
