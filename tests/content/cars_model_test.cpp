#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "content/cars/car_geometry.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/car_shape.hpp"
#include "driving/axis_car_controller.hpp"
#include "foundation/car_catalogue.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/layers.hpp"
#include "navigation/arrow.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/compound_box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/vehicle/vehicle_aero_drag.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_brake_lights.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"
#include "platform/vehicle/vehicle_sound.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

using namespace platform;
namespace parts = content::car_parts;

namespace {

foundation::Car_Features record_for(int i) {
  foundation::Car_Features r;
  r.id = i;
  r.Power = 110 + 30 * i;
  r.Weight = 1000 + 90 * i;
  r.MaxSpeed = 150 + 12 * i;
  r.MaxDriveForce = 2600 + 500 * i;
  r.AntiRoll = 5000;
  r.TireFriction = 1;
  r.MaxBrakeForce = 1500 + 150 * i;
  return r;
}

struct BuiltCar {
  GameObject* root = nullptr;
  content::CarModel model;
};

BuiltCar build(Engine& engine, int index) {
  engine.begin_build();
  GameObject& root = engine.create_object("Car" + std::to_string(index));
  BuiltCar car{&root, content::build_car_model(root, record_for(index), index)};
  engine.end_build();
  return car;
}

// A part that must be there: a missing one fails the test with its name.
Transform& part(Transform& car, const char* name) {
  Transform* t = car.find(name);
  if (!t) throw std::runtime_error(std::string("no part ") + name);
  return *t;
}
template <class T>
T& held(const Ref<T>& r, const char* what) {
  T* p = r.get();
  if (!p) throw std::runtime_error(std::string("empty reference ") + what);
  return *p;
}

class CarModelParts : public ::testing::TestWithParam<int> {};

TEST_P(CarModelParts, CarriesEveryPartOthersLookUp) {
  Engine engine;
  BuiltCar car = build(engine, GetParam());
  Transform& t = car.root->transform();
  EXPECT_EQ(car.root->tag(), "Player");
  EXPECT_EQ(car.root->layer(), foundation::layers::Player);

  // Painted parts: direct children with a renderer each, and materials of their own.
  for (const char* name : {parts::Body, parts::TaxiLogo}) {
    auto* r = part(t, name).game_object().get_component<MeshRenderer>();
    ASSERT_NE(r, nullptr) << name;
    EXPECT_GT(r->mesh()->triangle_count(), 10u) << name;
  }
  auto* body = part(t, parts::Body).game_object().get_component<MeshRenderer>();
  auto* logo = part(t, parts::TaxiLogo).game_object().get_component<MeshRenderer>();
  ASSERT_TRUE(body && logo);
  EXPECT_NE(body->shared_material(), logo->shared_material());

  // Lamps that the showroom and the car features switch; only the head lamp glows start lit.
  const std::pair<const char*, bool> lamps[] = {{parts::FrontRightLight, true},   {parts::FrontLeftLight, true},
                                                {parts::FrontLights, false},      {parts::BackBrakeLights, false},
                                                {parts::FrontRightSignal, false}, {parts::FrontLeftSignal, false},
                                                {parts::BackRightSignal, false},  {parts::BackLeftSignal, false}};
  for (const auto& [name, lit] : lamps) {
    EXPECT_EQ(part(t, name).game_object().active_self(), lit) << name;
  }
  EXPECT_GT(part(t, parts::FrontRightLight).local_position().x, 0);
  EXPECT_LT(part(t, parts::FrontLeftLight).local_position().x, 0);

  // Sensor origins look out of the car's two ends; the anchors sit inside and beside it.
  Transform& front_sensor = held(car.model.front_sensor, "front sensor").transform();
  Transform& back_sensor = held(car.model.back_sensor, "back sensor").transform();
  EXPECT_EQ(&front_sensor, &part(t, parts::FrontSensor));
  EXPECT_EQ(&back_sensor, &part(t, parts::BackSensor));
  EXPECT_GT(dot(front_sensor.forward(), t.forward()), 0.99f);
  EXPECT_LT(dot(back_sensor.forward(), t.forward()), -0.99f);
  EXPECT_GT(front_sensor.local_position().z, 0);
  EXPECT_LT(back_sensor.local_position().z, 0);
  const content::CarShape& s = content::car_shape(GetParam());
  Vec3 seat = held(car.model.driver_seat_anchor, "seat anchor").transform().local_position();
  EXPECT_LT(seat.y, content::roof_height(s));
  EXPECT_GT(seat.y, content::belt_line(s));
  EXPECT_LT(std::abs(seat.x), s.width * 0.5f);
  EXPECT_GT(std::abs(held(car.model.wheel_view_anchor, "wheel anchor").transform().local_position().x), s.width * 0.5f);
  EXPECT_EQ(held(car.model.steer_wheel, "steering wheel").name(), parts::SteerWheel);

  // Plates: one component, two labels, the same text on both.
  auto* plate = car.root->get_component<foundation::CarPlate>();
  ASSERT_NE(plate, nullptr);
  TextMesh& front = held(plate->FrontPlate, "front plate");
  TextMesh& back = held(plate->BackPlate, "back plate");
  plate->SetPlateText("ARDA");
  EXPECT_EQ(front.text(), "ARDA");
  EXPECT_EQ(back.text(), "ARDA");
  EXPECT_GT(dot(back.transform().forward(), t.forward()), 0.99f);    // read from behind
  EXPECT_LT(dot(front.transform().forward(), t.forward()), -0.99f);  // read from in front

  // Four raycast wheels, two of them in front, each turning its own model.
  int fronts = 0;
  auto wheels = car.root->get_components_in_children<VehicleWheel>(true);
  ASSERT_EQ(wheels.size(), 4u);
  for (VehicleWheel* w : wheels) {
    fronts += w->front ? 1 : 0;
    EXPECT_FLOAT_EQ(w->radius, s.wheel_radius);
    GameObject& model = held(w->model, "wheel model");
    EXPECT_NE(model.get_component<MeshRenderer>(), nullptr);
    EXPECT_EQ(model.transform().parent(), &w->transform());
  }
  EXPECT_EQ(fronts, 2);

  // The driving components, set from the catalogue record.
  const foundation::Car_Features r = record_for(GetParam());
  auto& rigid_body = held(Ref<Rigidbody>(car.root->get_component<Rigidbody>()), "rigid body");
  EXPECT_FLOAT_EQ(rigid_body.mass(), static_cast<float>(r.Weight));
  EXPECT_NE(car.root->get_component<CompoundBoxCollider>(), nullptr);
  auto& drivetrain = held(Ref<VehicleDrivetrain>(car.root->get_component<VehicleDrivetrain>()), "drivetrain");
  EXPECT_FLOAT_EQ(drivetrain.max_power_hp, static_cast<float>(r.Power));
  EXPECT_FLOAT_EQ(drivetrain.max_drive_force, static_cast<float>(r.MaxDriveForce));
  EXPECT_EQ(drivetrain.interior_view_anchor.get(), car.model.driver_seat_anchor.get());
  EXPECT_EQ(drivetrain.wheel_view_anchor.get(), car.model.wheel_view_anchor.get());
  // The guide arrow hangs on the car and is reached through the drivetrain.
  auto* arrow = dynamic_cast<navigation::Arrow*>(drivetrain.ArrowScript.get());
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->game_object().get_component_in_parent<VehicleDrivetrain>(), &drivetrain);
  auto& axles = held(Ref<VehicleAxles>(car.root->get_component<VehicleAxles>()), "axles");
  for (const VehicleAxle* a : {&axles.frontAxle, &axles.rearAxle}) {
    EXPECT_FLOAT_EQ(a->anti_roll, r.AntiRoll);
    EXPECT_FLOAT_EQ(a->grip, r.TireFriction);
    EXPECT_FLOAT_EQ(a->brakeFrictionTorque, static_cast<float>(r.MaxBrakeForce) * s.wheel_radius);
  }
  for (VehicleWheel* w : wheels) EXPECT_FLOAT_EQ(w->params().anti_roll, r.AntiRoll);
  EXPECT_NE(car.root->get_component<driving::AxisCarController>(), nullptr);
  EXPECT_NE(car.root->get_component<VehicleAeroDrag>(), nullptr);
  EXPECT_NE(car.root->get_component<VehicleSound>(), nullptr);
  auto& dynamics = held(Ref<VehicleDynamics>(car.root->get_component<VehicleDynamics>()), "dynamics");
  EXPECT_EQ(dynamics.steering_wheel.get(), car.model.steer_wheel.get());
  auto* brakes = car.root->get_component<VehicleBrakeLights>();
  ASSERT_NE(brakes, nullptr);
  ASSERT_EQ(brakes->lamps.size(), 1u);
  EXPECT_EQ(brakes->lamps[0].get(), &part(t, parts::BackBrakeLights).game_object());
  auto* assist = car.root->get_component<VehicleArcadeAssist>();
  ASSERT_NE(assist, nullptr);
  EXPECT_FALSE(assist->enabled());
}

INSTANTIATE_TEST_SUITE_P(AllCars, CarModelParts, ::testing::Range(0, content::kCarShapeCount));

TEST(CarShapes, TenDifferentCarsThatHoldTogether) {
  std::set<std::string> kinds;
  std::set<std::tuple<int, int, int>> sizes;
  for (int i = 0; i < content::kCarShapeCount; ++i) {
    const content::CarShape& s = content::car_shape(i);
    kinds.insert(s.kind);
    auto mesh = content::car_shell_mesh(s);
    Bounds b = mesh->bounds();
    // Sizes to the centimetre: no two cars share length, width and height.
    sizes.insert({static_cast<int>(b.extents.x * 200), static_cast<int>(b.extents.y * 200),
                  static_cast<int>(b.extents.z * 200)});
    EXPECT_NEAR(b.extents.z * 2, s.length, 1e-3f) << s.kind;
    EXPECT_NEAR(b.max().y, content::roof_height(s), 1e-3f) << s.kind;

    // The cabin stands on the flat part of the body, between the bonnet's and boot's bevels.
    EXPECT_LE(s.screen_base, s.length * 0.5f - s.nose_run) << s.kind;
    EXPECT_GE(s.rear_base, -s.length * 0.5f + s.tail_run) << s.kind;
    EXPECT_LE(s.screen_top, s.screen_base) << s.kind;
    EXPECT_GE(s.rear_top, s.rear_base) << s.kind;
    // Wheels stay under the body and clear of each other; the body clears the ground.
    content::CarPoints p = content::car_points(s);
    EXPECT_LT(p.front_axle_z + s.wheel_radius, s.length * 0.5f) << s.kind;
    EXPECT_GT(p.rear_axle_z - s.wheel_radius, -s.length * 0.5f) << s.kind;
    EXPECT_LT(s.clearance, s.wheel_radius * 2) << s.kind;
    EXPECT_GT(p.front_face_high, p.front_face_low + 0.15f) << s.kind;
    EXPECT_GT(p.rear_face_high, p.rear_face_low + 0.15f) << s.kind;
    EXPECT_GT(content::car_glass_mesh(s)->triangle_count(), 6u) << s.kind;
  }
  EXPECT_EQ(kinds.size(), 10u);
  EXPECT_EQ(sizes.size(), 10u);
  EXPECT_STREQ(content::car_shape(10).kind, content::car_shape(0).kind);
  EXPECT_STREQ(content::car_shape(-1).kind, content::car_shape(9).kind);
}

TEST(CarShapes, FacesPointOutOfTheShell) {
  // Every triangle of the closed shell faces away from the car's centre line, so that a
  // renderer that culls back faces shows the whole body.
  for (int i = 0; i < content::kCarShapeCount; ++i) {
    const content::CarShape& s = content::car_shape(i);
    auto mesh = content::car_shell_mesh(s);
    const auto& pos = mesh->positions();
    const auto& idx = mesh->indices();
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
      Vec3 a = pos[idx[k]], b = pos[idx[k + 1]], c = pos[idx[k + 2]];
      Vec3 n = cross(b - a, c - a);
      Vec3 mid = (a + b + c) / 3.0f;
      EXPECT_GT(dot(n, mesh->normals()[idx[k]]), 0) << s.kind;
      // The shell is two convex solids, the lower body and the cabin standing on it; each face
      // looks away from a point inside its own solid. The two faces on the belt line tell by
      // which way they look.
      float belt = content::belt_line(s);
      bool cabin = mid.y > belt + 1e-3f || (std::abs(mid.y - belt) < 1e-3f && n.y < 0);
      Vec3 inside = cabin ? Vec3{0, (belt + content::roof_height(s)) * 0.5f,
                                 (s.screen_base + s.rear_base + s.screen_top + s.rear_top) * 0.25f}
                          : Vec3{0, s.clearance + s.body_height * 0.5f, 0};
      EXPECT_GT(dot(n, mid - inside), 0) << s.kind << " triangle " << k / 3;
    }
  }
}

}  // namespace
