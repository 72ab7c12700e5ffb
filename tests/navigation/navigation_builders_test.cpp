// The navigation pieces as the scenes build them.
#include "navigation/navigation_builders.hpp"

#include <gtest/gtest.h>

#include "foundation/layers.hpp"
#include "navigation/arrow.hpp"
#include "navigation/arrow_animation.hpp"
#include "navigation/mini_map_camera.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace {

namespace layers = foundation::layers;
using platform::Vec3;

// Follows the picture through two cameras: the city camera draws ground and buildings into a
// texture, an object on a layer the minimap camera sees stands for that picture, and the minimap
// camera draws it together with the route line.
TEST(NavigationBuildersTest, RouteLineIsSeenByTheMinimapCameraOnly) {
  platform::Engine engine;
  engine.begin_build();
  platform::GameObject& a = engine.create_object("WayPoint0");
  platform::GameObject& b = engine.create_object("WayPoint1");
  b.transform().set_position({0, 0, 100});
  auto& nav = navigation::build_mini_map_navigation(nullptr, {&a, &b}, {{0, 1}}, {});
  navigation::MiniMapView view = navigation::build_minimap_camera(500);
  engine.end_build();

  ASSERT_EQ(navigation::MiniMapNavigation::instance.get(), &nav);
  platform::LineRenderer* line = nav._line.get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->position_count(), 0) << "no route before the first pick-up";
  nav.Nav({1, 0, -3}, {2, 0, 104});
  // Four positions: the exact start, way point 0 nearest to it, way point 1 nearest to the finish,
  // and the exact finish.
  EXPECT_EQ(line->position_count(), 4);
  EXPECT_EQ(line->alignment(), platform::LineRenderer::Alignment::Horizontal);

  ASSERT_NE(view.camera, nullptr);
  EXPECT_EQ(view.camera->target_texture(), view.texture);
  EXPECT_TRUE(view.camera->sees_layer(line->layer()));
  // The line's layer is seen and these seven are not, so the route can't be sharing a layer with
  // the taxi, the traffic or the city.
  for (int hidden : {layers::Default, layers::Player, layers::Traffic, layers::Trigger, layers::Pedestrian,
                     layers::Ground, layers::Building}) {
    EXPECT_FALSE(view.camera->sees_layer(hidden)) << hidden;
  }
  // The ground and the buildings come from the city's picture, drawn once by its own camera
  // and laid under the minimap layer.
  ASSERT_NE(view.city_camera, nullptr);
  EXPECT_EQ(view.city_camera->target_texture(), view.city_picture);
  EXPECT_TRUE(view.city_camera->sees_layer(layers::Ground));
  EXPECT_TRUE(view.city_camera->sees_layer(layers::Building));
  // A route drawn into the city picture would stay in it after the line is emptied, as that
  // picture is drawn once.
  EXPECT_FALSE(view.city_camera->sees_layer(line->layer()));
  EXPECT_LT(view.city_camera->depth(), view.camera->depth()) << "the picture is drawn before the minimap shows it";
  platform::GameObject* picture = engine.find("MiniMapCityPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(view.camera->sees_layer(picture->layer()));
  EXPECT_EQ(navigation::MiniMapCamera::instanca.get(), view.follower);
  // Straight down, heading-up: the top of the picture is the camera's up, +Z before any turn.
  EXPECT_LT(platform::distance(view.camera->transform().forward(), {0, -1, 0}), 1e-4f);
  // Looking straight down still leaves the turn about the vertical open, so the up axis is checked
  // as well as the forward one.
  EXPECT_LT(platform::distance(view.camera->transform().up(), {0, 0, 1}), 1e-4f);
}

TEST(NavigationBuildersTest, GuideArrowSitsAboveTheCarAndFollowsIt) {
  platform::Engine engine;
  engine.begin_build();
  platform::GameObject& car = engine.create_object("Taxi");
  // The layer and the drivetrain are in place before build_guide_arrow runs, because the checks
  // below expect the arrow to be on the car's layer and to be known to the drivetrain.
  car.set_layer(layers::Player);
  auto& drivetrain = car.add_component<platform::VehicleDrivetrain>();
  navigation::Arrow& arrow = navigation::build_guide_arrow(car);
  platform::GameObject& customer = engine.create_object("Customer");
  customer.transform().set_position({0, 0, 30});
  engine.end_build();

  EXPECT_EQ(arrow.game_object().parent(), &car);
  EXPECT_EQ(drivetrain.ArrowScript.get(), &arrow) << "the customer system finds the arrow through the drivetrain";
  EXPECT_EQ(arrow.game_object().layer(), layers::Player);
  EXPECT_GT(arrow.transform().local_position().y, 1.5f);
  auto* model = arrow.game_object().get_component_in_children<navigation::ArrowAnimation>();
  ASSERT_NE(model, nullptr);
  auto* body = model->game_object().get_component_in_children<platform::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->game_object().layer(), layers::Player) << "drawn by the cameras that draw the car";

  arrow.Target = &customer;
  // The customer is now 20 units away along -X at the same Z.
  car.transform().set_position({20, 0, 30});
  // The arrow is a child of the car and inherits this quarter turn, so the aim has to be worked
  // out in world space to come out right.
  car.transform().set_euler_angles({0, 90, 0});
  engine.run_frame(0.02f);
  const Vec3 aim = arrow.transform().forward();
  // The bound is -0.9 and not -1 because the arrow sits above the car, and a difference in height
  // to the aim point takes a little from the X part.
  EXPECT_LT(aim.x, -0.9f) << "points back west to the customer whatever the car's heading";
}

}  // namespace
