// The city's traffic over a long play: cars keep their distance and keep moving.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/city/traffic_builder.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "play_fixture.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/point.hpp"
#include "traffic/traffic_census.hpp"
#include "traffic/traffic_light.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace play_test {
namespace {

using platform::Vec3;

// A car's footprint on the ground: centre, the unit vectors along and across it, half sizes.
struct Footprint {
  float cx, cz, fx, fz, half_length, half_width;
};

Footprint footprint_of(const traffic::AI_Car& car) {
  const platform::Transform& t = car.transform();
  const auto* box = car.get_component<platform::BoxCollider>();
  const Vec3 f = t.forward();
  const float n = std::sqrt(f.x * f.x + f.z * f.z);
  return {t.position().x, t.position().z, f.x / n, f.z / n, box->size().z * 0.5f, box->size().x * 0.5f};
}

// Separating axes of two rectangles: they overlap when no edge normal parts them.
bool overlap(const Footprint& a, const Footprint& b) {
  const float dx = b.cx - a.cx, dz = b.cz - a.cz;
  if (dx * dx + dz * dz > 64) return false;
  const float axes[4][2] = {{a.fx, a.fz}, {-a.fz, a.fx}, {b.fx, b.fz}, {-b.fz, b.fx}};
  auto reach = [](const Footprint& r, float ax, float az) {
    return std::fabs(r.fx * ax + r.fz * az) * r.half_length + std::fabs(-r.fz * ax + r.fx * az) * r.half_width;
  };
  for (const auto& axis : axes) {
    const float gap = std::fabs(dx * axis[0] + dz * axis[1]);
    if (gap > reach(a, axis[0], axis[1]) + reach(b, axis[0], axis[1])) return false;
  }
  return true;
}

// Waiting behind a car that sleeps outside the activity zone, or in a queue that does, lasts
// until the zone wakes it.
bool behind_sleeper(const traffic::AI_Car& car, int depth = 0) {
  const traffic::Ai_Stop* area = car._ai_stopArea.get();
  const platform::Collider* c = area ? area->_c.get() : nullptr;
  const traffic::AI_Car* ahead = c ? c->game_object().get_component<traffic::AI_Car>() : nullptr;
  if (!ahead || depth > 20) return false;
  return !ahead->enabled() || behind_sleeper(*ahead, depth + 1);
}

class TrafficPlayTest : public PlaySceneTest {};

TEST_F(TrafficPlayTest, SixHundredSecondsOfTrafficWithoutOverlapsOrCarsStuckPastALightCycle) {
  load("PlayScenesFree");  // no countdown ends the play
  foundation::GameManager* gm = foundation::GameManager::instance;
  ASSERT_NE(gm, nullptr);
  platform::GameObject* ready = gm->TrafficSystemReady.get();
  ASSERT_NE(ready, nullptr);
  ASSERT_TRUE(ready->active_in_hierarchy());  // the medium graphics level
  std::vector<traffic::AI_Car*> cars = ready->get_components_in_children<traffic::AI_Car>(true);
  ASSERT_GE(cars.size(), 200u);

  // The zone tours the city, so that cars fall asleep and wake on the way.
  platform::GameObject& zone = object("ActivityZone");
  zone.get_component<traffic::Point>()->isReady = false;
  const Vec3 tour[] = {{0, 0, 0}, {-300, 0, -300}, {300, 0, -200}, {250, 0, 300}, {-250, 0, 250}, {0, 0, 0}};

  constexpr float kFrame = 1.0f / 30.0f;
  constexpr double kCycle = 49;
  std::vector<Vec3> last_place(cars.size());
  std::vector<double> moved_at(cars.size(), 0);
  int most_active = 0, overlaps = 0, stuck = 0, stops = 0;
  double longest_still = 0;
  for (int check = 0; check < 1200; ++check) {
    if (check % 200 == 0) zone.transform().set_position(tour[check / 200]);
    testing_support::run_seconds(*engine, 0.5, kFrame);
    const double now = engine->time();
    std::vector<Footprint> prints;
    std::vector<const traffic::AI_Car*> working;
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const traffic::AI_Car& car = *cars[i];
      const Vec3 p = car.transform().position();
      if (!car.enabled() || platform::distance(p, last_place[i]) > 0.05f) {
        moved_at[i] = now;  // a sleeping car is frozen by design
        last_place[i] = p;
      }
      if (car.isStop) ++stops;
      if (car.enabled()) longest_still = std::max(longest_still, now - moved_at[i]);
      if (car.enabled() && now - moved_at[i] > kCycle && !behind_sleeper(car)) ++stuck;
      if (car.isWorking) {
        prints.push_back(footprint_of(car));
        working.push_back(&car);
      }
    }
    for (std::size_t a = 0; a < prints.size(); ++a) {
      for (std::size_t b = a + 1; b < prints.size(); ++b) {
        if (overlap(prints[a], prints[b])) ++overlaps;
      }
    }
    most_active = std::max(most_active, traffic::count_traffic().active);
  }
  EXPECT_NEAR(engine->time(), 600, 1);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(stuck, 0) << "longest still: " << longest_still << " s";
  EXPECT_GT(stops, 0) << "nobody ever waited";
  EXPECT_GE(most_active, 60);
}

// Each graphics level shows one traffic set-up with real traffic; Low drives fewer cars, and the
// lights run whichever set-up started them.
TEST_F(TrafficPlayTest, TheGraphicsLevelPicksTheTrafficSetUp) {
  std::size_t cars_at[2] = {0, 0};
  for (int low = 0; low < 2; ++low) {
    platform::SecurePrefs::SetString(foundation::keys::Graphic, low ? "low" : "high");
    load("PlayScenesFree");
    foundation::GameManager* gm = foundation::GameManager::instance;
    ASSERT_NE(gm, nullptr);
    platform::GameObject* shown = low ? gm->TrafficSystemPelo.get() : gm->TrafficSystemReady.get();
    platform::GameObject* hidden = low ? gm->TrafficSystemReady.get() : gm->TrafficSystemPelo.get();
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->active_in_hierarchy());
    EXPECT_FALSE(hidden->active_in_hierarchy());
    testing_support::run_seconds(*engine, 3);
    ASSERT_NE(traffic::TrafficSystemV2::instance, nullptr);
    EXPECT_EQ(&traffic::TrafficSystemV2::instance->game_object(), shown);
    cars_at[low] = shown->get_components_in_children<traffic::AI_Car>(true).size();
    EXPECT_GT(traffic::count_traffic().active, 0);
    auto* light = engine->find_object_of_type<traffic::TrafficLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->isWork);
  }
  EXPECT_LT(cars_at[1], cars_at[0]);
  EXPECT_GT(cars_at[1], 0u);
}

// The taxi's red-light volumes are there exactly while the traffic's stop area is, and the green
// one exactly while the lamp shows green, through a whole cycle.
TEST_F(TrafficPlayTest, TheCitysLightVolumesAgreeWithTheLamps) {
  load("PlayScenesFree");
  std::vector<traffic::TrafficLight*> lights;
  for (platform::GameObject* o : engine->all_objects()) {
    if (auto* l = o->get_component<traffic::TrafficLight>()) lights.push_back(l);
  }
  ASSERT_EQ(lights.size(), 64u);
  int greens = 0, reds = 0;
  for (int step = 0; step < 25; ++step) {
    testing_support::run_seconds(*engine, 2, 1.0f / 30);
    for (traffic::TrafficLight* l : lights) {
      const bool green = l->_lightType == traffic::TrafficLight::LightType::Green;
      (green ? greens : reds)++;
      platform::GameObject& post = l->game_object();
      EXPECT_EQ(l->StopAreaEnabled(), !green);
      EXPECT_EQ(must(post.find_child("RedScreen"), "RedScreen").active_in_hierarchy(), !green);
      EXPECT_EQ(must(post.find_child("RedLightArea"), "RedLightArea").active_in_hierarchy(), !green);
      EXPECT_EQ(must(post.find_child("GreenLightArea"), "GreenLightArea").active_in_hierarchy(), green);
      EXPECT_EQ(l->Green_Light->shared_material()->emissive(), green);
    }
  }
  EXPECT_GT(greens, 0);
  EXPECT_GT(reds, 0);
}

}  // namespace
}  // namespace play_test
