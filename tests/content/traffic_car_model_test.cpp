// The traffic cars' looks: every kind in every paint, drawn from as few meshes as there are kinds.
#include "content/cars/traffic_car_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_geometry.hpp"
#include "content/cars/car_shape.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "play_fixture.hpp"

using namespace platform;
using content::TrafficCarLooks;
using content::TrafficCarParts;

namespace {

struct Car {
  int kind, paint;
  GameObject* root;
  TrafficCarParts parts;
};

// Every kind in two paints, side by side in a row along x, seen from behind.
std::vector<Car> build_row(Engine& engine, TrafficCarLooks& looks) {
  std::vector<Car> cars;
  for (int kind = 0; kind < TrafficCarLooks::kKinds; ++kind) {
    for (int paint : {kind, kind + 3}) {
      GameObject& root = engine.create_object("TrafficCar" + std::to_string(cars.size()));
      root.transform().set_position({static_cast<float>(cars.size()) * 2.6f - 20, 0, 0});
      cars.push_back({kind, paint, &root, looks.build(root, kind, paint)});
    }
  }
  return cars;
}

// Every kind in two paints in four rows under a low sun, seen from behind and to the side with
// every other car's brake lamps lit and each car's wheels turned its own way.
template <class Looks>
Bitmap parked_cars_picture(Renderer& renderer) {
  RenderSettings::reset();
  Engine engine;
  Looks looks;
  int n = 0;
  for (int kind = 0; kind < TrafficCarLooks::kKinds; ++kind) {
    for (int paint : {kind, kind + 3}) {
      GameObject& root = engine.create_object("Car");
      root.transform().set_position({static_cast<float>(n % 4) * 3.2f - 5, 0, static_cast<float>(n / 4) * 7.0f});
      root.transform().set_euler_angles({0, 20, 0});
      auto parts = looks.build(root, kind, paint);
      if (n % 2 == 0) parts.brake_lights->set_active(true);
      for (std::size_t w = 0; w < 4; ++w) {
        parts.wheels[w]->transform().set_local_rotation(
            Quat::euler(static_cast<float>(n * 17) + static_cast<float>(w) * 30, 0, 0));
      }
      ++n;
    }
  }
  GameObject& sun = engine.create_object("Sun");
  sun.transform().set_euler_angles({45, 120, 0});
  sun.add_component<Light>();
  GameObject& eye = engine.create_object("Camera");
  eye.transform().set_position({9, 5, -9});
  eye.transform().look_at({0, 0, 8});
  eye.add_component<Camera>().set_clear_flags(Camera::ClearFlags::Sky);
  return play_test::draw_frame(renderer);
}

TEST(TrafficCarLooks, EachCarHasItsKindsBodyInItsPaintSizedWheelsAndDarkBrakeLampsUntilShown) {
  Engine engine;
  TrafficCarLooks looks;
  const std::vector<Car> cars = build_row(engine, looks);
  std::set<const Mesh*> bodies, wheels, lamps;
  for (const Car& c : cars) {
    SCOPED_TRACE(c.root->name());
    const content::CarShape& shape = content::car_shape(c.kind);
    for (const Ref<MeshRenderer>& ref : c.parts.renderers) {
      MeshRenderer* drawn_by = ref.get();
      ASSERT_NE(drawn_by, nullptr);
      MeshRenderer& r = *drawn_by;
      const std::string& name = r.game_object().name();
      if (name == "Body") {
        bodies.insert(r.mesh().get());
        EXPECT_EQ(r.shared_material()->color(), TrafficCarLooks::paint_colour(c.paint));
      } else if (name.rfind("Wheel_", 0) == 0) {
        wheels.insert(r.mesh().get());
        // As big as the kind's own wheel; the hub caps and spokes are a few millimetres off.
        const Bounds own = content::car_wheel_mesh(shape)->bounds();
        const Bounds drawn = r.world_bounds();
        EXPECT_NEAR(drawn.extents.x, own.extents.x, 0.01f) << name;
        EXPECT_NEAR(drawn.extents.y, own.extents.y, 1e-3f) << name;
        EXPECT_NEAR(drawn.extents.z, own.extents.z, 1e-3f) << name;
        EXPECT_NEAR(drawn.center.y, shape.wheel_radius, 1e-3f) << name << " stands on the ground";
      } else if (name.rfind("BrakeLamp_", 0) == 0) {
        lamps.insert(r.mesh().get());
        EXPECT_FALSE(r.game_object().active_in_hierarchy()) << name << " lit before the car waits";
        c.parts.brake_lights->set_active(true);
        EXPECT_TRUE(r.game_object().active_in_hierarchy()) << name;
        c.parts.brake_lights->set_active(false);
      } else {
        ADD_FAILURE() << "unexpected part " << name;
      }
    }
  }
  EXPECT_EQ(bodies.size(), static_cast<std::size_t>(TrafficCarLooks::kKinds)) << "one body per kind, in any paint";
  EXPECT_EQ(wheels.size(), 1u);
  EXPECT_EQ(lamps.size(), 1u);
}

// However many kinds and paints are in view, the cars cost a call per kind, one for all the
// wheels and one for the lit brake lamps.
TEST(TrafficCarLooks, EveryKindInTwoPaintsWithItsLampsLitDrawsInTenCalls) {
  std::string why;
  Renderer* renderer = play_test::renderer(960, 540, &why);
  if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
  Engine engine;
  TrafficCarLooks looks;
  std::vector<Car> cars = build_row(engine, looks);
  for (Car& c : cars) c.parts.brake_lights->set_active(true);
  GameObject& eye = engine.create_object("Camera");
  eye.transform().set_position({0, 6, -30});
  eye.transform().look_at({0, 0, 0});
  Camera& camera = eye.add_component<Camera>();
  camera.set_clear_flags(Camera::ClearFlags::SolidColor);
  play_test::draw_frame(*renderer);
  EXPECT_EQ(renderer->stats().objects_culled, 0) << "every car in view";
  EXPECT_EQ(renderer->stats().draw_calls, TrafficCarLooks::kKinds + 2);
}

// The golden was drawn when each car's glass, trim, wheels and lamps had meshes and materials of
// their own: cars drawn from shared meshes look the same.
TEST(TrafficCarLooks, TheCarsLookAsTheyDidInTheirOwnMaterials) {
  std::string why;
  Renderer* renderer = play_test::renderer(960, 540, &why);
  if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
  auto result =
      play_test::compare_with_golden(parked_cars_picture<TrafficCarLooks>(*renderer), "traffic_cars", 8, 0.001);
  EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
