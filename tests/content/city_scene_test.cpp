// The built city in a running engine with physics: objects where the taxi service, the traffic
// lights and the route expect them, solid ground and walls, and few draw batches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "content/city/city_builder.hpp"
#include "content/city/city_generator.hpp"
#include "foundation/layers.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace {

namespace layers = foundation::layers;
using content::CityLayout;
using content::CityObjects;
using platform::Vec3;

// Generates one city from the default seed, builds it in an engine with physics and lets all the
// tests here examine that same copy, because building it for each test would repeat the work. The
// layout is the plan and the built objects are the result, so most checks compare the two index by
// index. Others cast rays into the physics world to find out what a wheel or a car body would
// meet. Since the city is shared, a test that changes it has to put it back.
class CitySceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout_ = std::make_unique<CityLayout>(content::generate_city(content::kDefaultCitySeed));
    engine_ = std::make_unique<platform::Engine>();
    // The engine takes ownership of the physics world; world_ is a plain pointer into it. It is
    // added before the build, so the world exists when the city's colliders are created.
    world_ = &engine_->add_subsystem(std::make_unique<platform::PhysicsWorld>());
    engine_->begin_build();
    objects_ = content::build_city(*layout_);
    engine_->end_build();
    // One frame passes before the first test, so the tests see the city in a running engine and
    // not just after its construction.
    engine_->run_frame(0.02f);
  }
  static void TearDownTestSuite() {
    // Destroys the physics world and the city objects with the engine, so world_ and the pointers
    // in objects_ must not be used after this.
    engine_.reset();
    layout_.reset();
  }

  // Nearest hit of a ray against the city's solid layers.
  static bool cast(Vec3 from, Vec3 dir, platform::RaycastHit& hit, float range = 200) {
    // The mask leaves out every layer but ground and buildings, and triggers are ignored, so the
    // stop areas and petrol areas cannot hide the surface behind them. Read hit only when the call
    // returns true.
    return world_->raycast(from, dir, range,
                           foundation::layer_bit(layers::Ground) | foundation::layer_bit(layers::Building), hit,
                           platform::QueryTriggers::Ignore);
  }

  static inline std::unique_ptr<CityLayout> layout_;
  static inline std::unique_ptr<platform::Engine> engine_;
  static inline platform::PhysicsWorld* world_ = nullptr;
  static inline CityObjects objects_;
};

TEST_F(CitySceneTest, SpotsAndWayPointsAreNamedObjectsUnderTheirParents) {
  platform::GameObject* customers = engine_->find("City/PedestrianPoss");
  platform::GameObject* targets = engine_->find("City/PedestrianTargetPoss");
  ASSERT_NE(customers, nullptr);
  ASSERT_NE(targets, nullptr);
  // The sizes are asserted, not just expected, before the fixed indices below are used.
  ASSERT_EQ(customers->transform().child_count(), layout_->customer_spots.size());
  ASSERT_EQ(targets->transform().child_count(), layout_->destination_spots.size());
  // The number in an object's name is its index in the layout, so CustomerSpot12 is entry 12 in
  // both lists. Sorting or skipping spots in the builder would break this match.
  EXPECT_EQ(engine_->find("City/PedestrianPoss/CustomerSpot12"), objects_.customer_spots[12]);
  EXPECT_EQ(engine_->find("City/PedestrianTargetPoss/DestinationSpot7"), objects_.destination_spots[7]);
  EXPECT_EQ(objects_.destination_spots[7]->transform().position(), layout_->destination_spots[7].position);

  navigation::MiniMapNavigation* nav = navigation::MiniMapNavigation::instance.get();
  ASSERT_EQ(nav, objects_.navigation);
  ASSERT_NE(nav, nullptr);
  ASSERT_EQ(nav->_points.size(), layout_->way_points.size());
  // Edges are taken over unchanged, and way point 5 must still be point 5, so that the road graph
  // and the placed points describe the same streets.
  EXPECT_EQ(nav->_edges, layout_->edges);
  EXPECT_EQ(nav->game_object().layer(), layers::MiniMap);
  EXPECT_EQ(nav->_points[5]->transform().position(), layout_->way_points[5]);
}

TEST_F(CitySceneTest, RouteFromACustomerToADestinationIsDrawnOnTheMinimapLine) {
  navigation::MiniMapNavigation* nav = objects_.navigation;
  ASSERT_NE(nav, nullptr);
  const Vec3 from = objects_.customer_spots[0]->transform().position();
  const Vec3 to = objects_.destination_spots[0]->transform().position();
  nav->Nav(from, to);
  platform::LineRenderer* line = nav->_line.get();
  ASSERT_NE(line, nullptr);
  // Asks the graph for the same route separately, so the line has to show exactly what the route
  // search returns, point for point.
  const std::vector<Vec3> expected = nav->graph().route(from, to);
  EXPECT_EQ(line->positions(), expected);
  EXPECT_GE(line->position_count(), 3);
  // The line belongs to the shared city, so the route is cleared for the tests that follow.
  line->set_position_count(0);
}

TEST_F(CitySceneTest, TheWholeCityDrawsInAFewDozenMeshes) {
  int city_meshes = 0, lamps = 0;
  long long triangles = 0;
  for (platform::GameObject* o : engine_->all_objects()) {
    for (auto* r : o->get_components<platform::MeshRenderer>()) {
      // Lamps are told apart by depth and name length: they have a grandparent, and "Yellow" is
      // the longest name at 6 characters. Another mesh at that depth with so short a name would be
      // counted as a lamp and upset the total below.
      if (o->parent() && o->parent()->parent() && o->name().size() <= 6) {
        ++lamps;  // "Red", "Yellow", "Green" under a light post
      } else {
        ++city_meshes;
      }
      // Added up per renderer, so a mesh used by several objects counts once for each of them,
      // lamps included.
      triangles += static_cast<long long>(r->mesh()->triangle_count());
    }
  }
  std::printf("city: %d static meshes, %d lamps, %lld triangles\n", city_meshes, lamps, triangles);
  // Four posts of three lamps make 12 for each light group; lamps stay separate from the limit on
  // static meshes.
  EXPECT_EQ(lamps, static_cast<int>(layout_->light_groups.size()) * 4 * 3);
  EXPECT_LE(city_meshes, 64);
  EXPECT_LT(triangles, 250000);
}

TEST_F(CitySceneTest, RoadsPavementsBuildingsAndWallsAreSolid) {
  platform::RaycastHit hit;
  const Vec3 start = layout_->taxi_start.position;
  // Starts 5 units above the spot and looks straight down, so the first solid surface met is the
  // one a taxi would stand on.
  ASSERT_TRUE(cast(start + Vec3{0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_EQ(hit.collider->layer(), layers::Ground);

  const Vec3 spot = layout_->customer_spots[3].position;
  ASSERT_TRUE(cast(spot + Vec3{0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, layout_->kerb_height, 1e-3f) << "pavements stand a kerb above the road";

  // From a destination spot, facing away from the road, a building front is only a step away.
  int fronts = 0;
  for (const auto& d : layout_->destination_spots) {
    // Yaw 0 looks along +z and grows towards +x. The added 180 degrees turn the ray round: a spot
    // with yaw 0 gives a direction of (0, 0, -1).
    const float yaw = (d.yaw + 180) * platform::kDegToRad;
    const Vec3 away{std::sin(yaw), 0, std::cos(yaw)};
    // Starts one unit up, so the ray runs above the pavement instead of along it. The hit is
    // examined only after the cast has succeeded.
    if (cast(d.position + Vec3{0, 1, 0}, away, hit, 30) && hit.collider->layer() == layers::Building) ++fronts;
  }
  // Not every spot needs a front behind it, but more than three quarters do. The product is formed
  // before the whole-number division: 10 spots give 30 / 4 = 7, so at least 8 must pass.
  EXPECT_GT(fronts, static_cast<int>(layout_->destination_spots.size()) * 3 / 4);

  const float outer = layout_->street_coordinate(0);
  // From the outermost street, -x leads out of the city, so a building must be met within 100
  // units.
  ASSERT_TRUE(cast({outer, 1, 0}, {-1, 0, 0}, hit, 100));
  EXPECT_EQ(hit.collider->layer(), layers::Building) << "the city is walled in";
}

TEST_F(CitySceneTest, LightPostsCarryTheirOwnLampsAndTaggedVolumes) {
  ASSERT_EQ(objects_.light_groups.size(), layout_->light_groups.size());
  // Collects materials over all groups, so the check covers every pair of lamps in the city and
  // not just those on one post.
  std::set<const platform::Material*> materials;
  for (const auto& g : objects_.light_groups) {
    for (const auto& p : g.posts) {
      ASSERT_NE(p.post, nullptr);
      for (platform::MeshRenderer* lamp : {p.red, p.yellow, p.green}) {
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->game_object().parent(), p.post);
        // The insert reports false for a material already in the set. Two lamps sharing one would
        // change colour together.
        EXPECT_TRUE(materials.insert(lamp->shared_material().get()).second) << "a lamp shares its material";
      }
      ASSERT_NE(p.stop_area, nullptr);
      EXPECT_TRUE(p.stop_area->is_trigger());
      EXPECT_EQ(p.stop_area->tag(), "TrafficLight");
      EXPECT_EQ(p.stop_area->game_object().parent(), p.post);
      // The stop area has a layer of its own, while the other volumes below share the Trigger
      // layer, so a query can pick out stop areas by mask.
      EXPECT_EQ(p.stop_area->layer(), layers::LightStop);
      EXPECT_EQ(p.red_screen->tag(), "RedScreen");
      for (platform::GameObject* v : {p.red_screen, p.red_light_area, p.green_light_area}) {
        auto* box = v->get_component<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->is_trigger());
        EXPECT_EQ(v->layer(), layers::Trigger);
      }
    }
  }
  ASSERT_EQ(objects_.petrol_stations.size(), layout_->petrol_stations.size());
  for (const auto& s : objects_.petrol_stations) {
    auto* area = s.area->get_component<platform::BoxCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->is_trigger());
  }
}

}  // namespace

namespace {

// Wheels read the road with short rays; the road must be where it is drawn, all over the city,
// or the taxi hops.
TEST_F(CitySceneTest, RaysFindTheRoadAtItsHeightEverywhere) {
  platform::RaycastHit hit;
  for (const Vec3& j : layout_->junctions) {
    // Tests each junction and two points along the streets leaving it, 30 units in x and 41 back
    // in z, so the stretches between junctions are covered as well.
    for (Vec3 at : {j, j + Vec3{30, 0, 0}, j + Vec3{0, 0, -41}}) {
      // Uses the outermost street as a limit on both axes and both sides. If it lay at -200, a
      // junction at z = -200 would give a point at -241, which is skipped.
      if (std::fabs(at.x) > std::fabs(layout_->street_coordinate(0)) ||
          std::fabs(at.z) > std::fabs(layout_->street_coordinate(0))) {
        continue;  // past the outer streets: the raised outskirts
      }
      // A missed ray ends the test, because hit would hold no valid point. A wrong height is only
      // recorded with its position, so one run lists all uneven places.
      ASSERT_TRUE(cast(at + Vec3{0, 1, 0}, {0, -1, 0}, hit));
      EXPECT_NEAR(hit.point.y, 0, 2e-3f) << at.x << ", " << at.z;
    }
  }
}

}  // namespace
