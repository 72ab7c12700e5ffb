/*
 * Assembles a complete car under a given root object and records its main parts in a CarModel.
 * build_car_model looks up the shape, derives the shared points once, and passes them to the
 * helpers, so that lamps, plates and sign fit the generated meshes. Most parts are made through
 * child, which places them in the parent's space and copies its layer, so the root's layer has to
 * be set first. Beams, brake lamps and turn signals start inactive. The vehicle part is added at
 * the end, from the filled model.
 */
#include "content/cars/car_model.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/car_geometry.hpp"
#include "content/cars/car_shape.hpp"
#include "content/cars/car_vehicle.hpp"
#include "content/cars/poly_mesh.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr Color kHeadLampGlow{1.0f, 0.96f, 0.82f, 1};
constexpr Color kBrakeGlow{1.0f, 0.06f, 0.04f, 1};
constexpr Color kSignalGlow{1.0f, 0.58f, 0.05f, 1};
constexpr Color kBeam{1.0f, 0.95f, 0.72f, 0.16f};
constexpr Color kPlate{0.95f, 0.95f, 0.92f, 1};
constexpr Color kPlateText{0.05f, 0.05f, 0.08f, 1};
constexpr Color kMapMarker{1.0f, 0.78f, 0.0f, 1};

// The layer is copied once, at creation: a layer set on the parent later is not picked up here.
GameObject& child(GameObject& parent, const char* name, Vec3 local_position = {}, Quat local_rotation = {}) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.transform().set_local_position(local_position);
  o.transform().set_local_rotation(local_rotation);
  o.set_layer(parent.layer());
  return o;
}

MeshRenderer& draw(GameObject& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  return o.add_component<MeshRenderer>(std::move(mesh), std::move(material));
}

// Unlit, with the emission equal to the colour, so the lamp looks the same by day and by night.
std::shared_ptr<Material> glow(Color c) {
  auto m = Material::create(c, Material::Shading::Unlit);
  m->set_emission(c);
  return m;
}

// The paint: the play scene manager tints "_Color" and the two reflection colours.
std::shared_ptr<Material> paint() {
  // Each call makes a new material, so the body and the roof sign can be tinted separately.
  auto m = Material::create(foundation::GameSettingsInstanceOrg::kDefaultCarColor);
  m->set_color("_SpecColor", foundation::GameSettingsInstanceOrg::kSpecularColor);
  m->set_color("_ReflectColor", foundation::GameSettingsInstanceOrg::kReflectionColor);
  m->set_float("_Shininess", 48);
  return m;
}

platform::TextMesh& label(GameObject& o, const std::string& text, float size, Color colour) {
  auto& t = o.add_component<platform::TextMesh>();
  t.set_text(text);
  t.set_character_size(size);
  t.set_color(colour);
  t.set_font_size(64);
  return t;
}

// A plate board at one end of the car with its label on the outside.
platform::TextMesh& plate(GameObject& car, const char* name, Vec3 at, bool front) {
  GameObject& board = child(car, front ? "FrontPlateBoard" : "BackPlateBoard", at);
  draw(board, Mesh::box({0.52f, 0.13f, 0.02f}), Material::create(kPlate));
  // A label reads along its +Z; the front one is read by someone looking back at the car.
  Quat facing = front ? Quat::euler(0, 180, 0) : Quat::identity();
  // The text sits 0.012 from the board's centre, just proud of its half-thickness of 0.01, so that
  // the two surfaces do not flicker into each other.
  GameObject& text = child(board, name, {0, 0, front ? 0.012f : -0.012f}, facing);
  return label(text, "", 0.1f, kPlateText);
}

void build_lamps(GameObject& car, const CarShape& s, const CarPoints& p) {
  auto lamp_mesh = Mesh::box({0.32f, 0.1f, 0.02f});
  for (float side : {1.0f, -1.0f}) {
    GameObject& lamp = child(car, side > 0 ? car_parts::FrontRightLight : car_parts::FrontLeftLight,
                             {side * p.head_lamp.x, p.head_lamp.y, p.front_z + 0.035f});
    // The lens stands 0.015 ahead of the housing in the trim mesh, which ends 0.03 beyond the
    // front face.
    draw(lamp, lamp_mesh, glow(kHeadLampGlow));
  }
  // Both beams hang under one object, so that switching it shows or hides the pair; the brake
  // lamps below are grouped the same way.
  GameObject& beams = child(car, car_parts::FrontLights);
  auto beam_mesh = Mesh::plane(1.6f, 7.0f);
  auto beam_material = Material::create(kBeam, Material::Shading::Unlit);
  beam_material->set_transparent(true);
  for (float side : {1.0f, -1.0f}) {
    // Lies 0.03 above the car's zero height to stay clear of the road. Half of the 7 length taken
    // from 3.8 starts the beam 0.3 ahead of the nose.
    GameObject& beam = child(beams, "Beam", {side * p.head_lamp.x, 0.03f, p.front_z + 3.8f});
    draw(beam, beam_mesh, beam_material).set_cast_shadows(false);
  }
  beams.set_active(false);

  GameObject& brakes = child(car, car_parts::BackBrakeLights);
  auto brake_material = glow(kBrakeGlow);
  for (float side : {1.0f, -1.0f}) {
    GameObject& b = child(brakes, "BrakeLamp", {side * p.tail_lamp.x, p.tail_lamp.y, p.rear_z - 0.035f});
    draw(b, Mesh::box({0.28f, 0.1f, 0.02f}), brake_material);
  }
  brakes.set_active(false);

  auto signal_mesh = Mesh::box({0.1f, 0.07f, 0.03f});
  auto signal_material = glow(kSignalGlow);
  // Puts the front signals outside the lenses: for a width of 1.8 the lens ends at 0.76 and the
  // signal starts at 0.78.
  float corner_x = s.width * 0.5f - 0.07f;
  const struct {
    const char* name;
    float x, y, z;
  } signals[] = {{car_parts::FrontRightSignal, corner_x, p.head_lamp.y, p.front_z + 0.03f},
                 {car_parts::FrontLeftSignal, -corner_x, p.head_lamp.y, p.front_z + 0.03f},
                 {car_parts::BackRightSignal, corner_x, p.tail_lamp.y, p.rear_z - 0.03f},
                 {car_parts::BackLeftSignal, -corner_x, p.tail_lamp.y, p.rear_z - 0.03f}};
  // Unlike the beams and brake lamps, the signals have no common parent, so each is switched by
  // itself.
  for (const auto& sig : signals) {
    GameObject& o = child(car, sig.name, {sig.x, sig.y, sig.z});
    draw(o, signal_mesh, signal_material);
    o.set_active(false);
  }
}

void build_taxi_sign(GameObject& car, const CarPoints& p, CarModel& model) {
  // Half the sign's height is 0.12, so a centre 0.13 above the roof leaves a gap of 0.01.
  GameObject& sign = child(car, car_parts::TaxiLogo, p.roof_centre + Vec3{0, 0.13f, 0});
  draw(sign, Mesh::box({0.72f, 0.24f, 0.3f}), paint());
  for (bool front : {true, false}) {
    Quat facing = front ? Quat::euler(0, 180, 0) : Quat::identity();
    GameObject& t = child(sign, "TaxiText", {0, 0, front ? 0.152f : -0.152f}, facing);
    label(t, "TAXI", 0.16f, kPlateText);
  }
  model.taxi_logo = &sign;
}

// The taxi's mark on the minimap: a flat arrow over the roof, seen only by the minimap camera,
// about a dozen metres long so that it reads at the map's scale.
void build_map_marker(GameObject& car, const CarPoints& p) {
  PolyMesh m;
  // The tip is at z 6, the two tails at -4.5 and the notch between them at -2, which makes the
  // arrow 10.5 long and 9 wide, pointing along the car's forward direction.
  m.add_face({{0, 0, 6}, {4.5f, 0, -4.5f}, {0, 0, -2}, {-4.5f, 0, -4.5f}}, Vec3::up(), kMapMarker);
  GameObject& marker = child(car, "MiniMapMarker", {0, p.roof + 2.0f, 0});
  // Replaces the Player layer that child copied from the root; without this the arrow would be
  // drawn along with the car itself.
  marker.set_layer(foundation::layers::MiniMap);
  draw(marker, m.build(), Material::create(Color::white(), Material::Shading::Unlit)).set_cast_shadows(false);
}

}  // namespace

// Expects a root that has not been built on: a second call would add another full set of parts and
// another plate component.
CarModel build_car_model(GameObject& root, const foundation::Car_Features& record, int car_index) {
  const CarShape& s = car_shape(car_index);
  CarPoints p = car_points(s);
  CarModel model;
  root.set_tag("Player");
  root.set_layer(foundation::layers::Player);

  // For meshes that carry their own colours; the trim, cabin fittings and steering wheel share
  // this one material.
  auto vertex_coloured = Material::create();
  auto glass = Material::create();
  glass->set_color("_SpecColor", Color{0.9f, 0.9f, 0.9f, 1});
  glass->set_float("_Shininess", 80);

  GameObject& body = child(root, car_parts::Body);
  draw(body, car_shell_mesh(s), paint());
  draw(child(body, "Glass"), car_glass_mesh(s), glass);
  draw(child(body, "Trim"), car_trim_mesh(s), vertex_coloured);
  model.body = &body;

  build_taxi_sign(root, p, model);
  build_lamps(root, s, p);
  build_map_marker(root, p);

  auto& plates = root.add_component<foundation::CarPlate>();
  // The component points at labels living under the same root, so they belong to the car and must
  // not outlive it in use.
  plates.FrontPlate = &plate(root, car_parts::FrontPlate, p.front_plate, true);
  plates.BackPlate = &plate(root, car_parts::BackPlate, p.back_plate, false);

  // Both sensors stand 0.12 beyond the car's ends; the back one is turned round so that its
  // forward direction points away from the car.
  model.front_sensor = &child(root, car_parts::FrontSensor, {0, p.front_face_low + 0.1f, p.front_z + 0.12f});
  model.back_sensor =
      &child(root, car_parts::BackSensor, {0, p.rear_face_low + 0.1f, p.rear_z - 0.12f}, Quat::euler(0, 180, 0));

  float driver_x = -p.cabin_half_width * 0.5f;
  // Keeps the eye at least 0.1 under the roof in low cars: a belt at 0.9 and a roof at 1.3 give
  // 1.2 instead of 1.38.
  float eye = std::min(p.belt + 0.48f, p.roof - 0.1f);
  model.driver_seat_anchor = &child(root, car_parts::DriverSeatAnchor, {driver_x, eye, p.seat_z + 0.05f});
  // On the left, 0.3 out from the flank and 0.35 behind the rear axle, a little above the wheel's
  // centre.
  model.wheel_view_anchor = &child(root, car_parts::WheelViewAnchor,
                                   {-(s.width * 0.5f + 0.3f), s.wheel_radius + 0.2f, p.rear_axle_z - 0.35f});

  GameObject& interior = child(root, car_parts::Interior);
  draw(interior, car_cabin_fittings_mesh(s), vertex_coloured);
  GameObject& steer =
      child(interior, car_parts::SteerWheel, {driver_x, p.belt + 0.22f, p.dash_z - 0.28f}, Quat::euler(-25, 0, 0));
  draw(steer, steering_wheel_mesh(), vertex_coloured);
  model.steer_wheel = &steer;

  // Comes last because it is handed the model, whose parts must already be filled in.
  add_car_vehicle(root, record, s, p, model);
  return model;
}

}  // namespace content
