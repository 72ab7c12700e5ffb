#include "content/play/cabin_interior.hpp"

#include <vector>

#include "content/cars/car_geometry.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/car_shape.hpp"
#include "content/cars/poly_mesh.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

namespace {

constexpr Color kLining{0.62f, 0.61f, 0.58f, 1};
constexpr Color kPillar{0.3f, 0.3f, 0.32f, 1};
constexpr Color kDoorCard{0.2f, 0.2f, 0.22f, 1};
constexpr Color kDashTop{0.1f, 0.1f, 0.11f, 1};
constexpr Color kMirror{0.08f, 0.08f, 0.09f, 1};
constexpr Color kMirrorGlass{0.55f, 0.62f, 0.7f, 1};
constexpr float kPillarWidth = 0.09f;
constexpr float kInset = 0.03f;  // the lining stands this far inside the body's skin

Vec3 mid(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// A strip of lining between two edges, facing the inside of the cabin.
void strip(PolyMesh& m, Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1, Vec3 inward, Color colour) {
  m.add_face({a0, a1, b1, b0}, inward, colour);
}

PolyMesh lining(const CarShape& s, const CarPoints& p) {
  PolyMesh m;
  const float belt = p.belt + kInset, roof = p.roof - kInset;
  const float wb = p.cabin_half_width - kInset, wr = p.roof_half_width - kInset;
  // The roof lining, seen from below.
  m.add_face({{-wr, roof, s.rear_top}, {wr, roof, s.rear_top}, {wr, roof, s.screen_top}, {-wr, roof, s.screen_top}},
             Vec3{0, -1, 0}, kLining);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 inward{-side, 0, 0};
    // Windscreen pillar, from the dashboard's corner up to the roof's front corner.
    const Vec3 a_low{side * wb, belt, s.screen_base}, a_high{side * wr, roof, s.screen_top};
    const Vec3 across{-side * kPillarWidth, 0, 0};
    strip(m, a_low, a_high, a_low + across, a_high + across, Vec3{-side, 0, -0.4f}, kPillar);
    // The rear pillar, and one between the doors when the cabin has two side windows or more.
    const Vec3 c_low{side * wb, belt, s.rear_base}, c_high{side * wr, roof, s.rear_top};
    const Vec3 along{0, 0, kPillarWidth * 2.5f};
    strip(m, c_low, c_high, c_low + along, c_high + along, inward, kPillar);
    if (s.side_windows >= 2) {
      const Vec3 b_low = mid(c_low, a_low, 0.5f), b_high = mid(c_high, a_high, 0.55f);
      strip(m, b_low - along * 0.5f, b_high - along * 0.5f, b_low + along * 0.5f, b_high + along * 0.5f, inward,
            kPillar);
    }
    // A van's side is mostly panel behind the front window.
    if (s.side_glass < 1) {
      const float z = platform::lerp(s.screen_base, s.rear_base, s.side_glass);
      strip(m, {side * wb, belt, z}, {side * wr, roof, z}, c_low, c_high, inward, kDoorCard);
    }
    // The door card under the window, and the sill along its top.
    const float door_low = p.belt - 0.5f;
    strip(m, {side * wb, door_low, s.rear_base}, {side * wb, belt, s.rear_base}, {side * wb, door_low, s.screen_base},
          {side * wb, belt, s.screen_base}, inward, kDoorCard);
    // The roof's edge above the side windows.
    strip(m, {side * wr, roof, s.rear_top}, {side * (wr - 0.06f), roof - 0.07f, s.rear_top},
          {side * wr, roof, s.screen_top}, {side * (wr - 0.06f), roof - 0.07f, s.screen_top}, Vec3{-side, -1, 0},
          kLining);
  }
  // The header over the windscreen and the dashboard's top, reaching the glass.
  const Vec3 top_l{-wr, roof, s.screen_top}, top_r{wr, roof, s.screen_top};
  const Vec3 base_l{-wb, belt, s.screen_base}, base_r{wb, belt, s.screen_base};
  strip(m, top_l, top_r, mid(top_l, base_l, 0.1f), mid(top_r, base_r, 0.1f), Vec3{0, -0.5f, -1}, kLining);
  m.add_face({{-wb, p.belt + 0.1f, p.dash_z - 0.12f},
              {wb, p.belt + 0.1f, p.dash_z - 0.12f},
              {wb, p.belt + 0.1f, s.screen_base},
              {-wb, p.belt + 0.1f, s.screen_base}},
             Vec3::up(), kDashTop);
  // The mirror under the header.
  const Vec3 mirror{0, roof - 0.12f, s.screen_top - 0.14f};
  m.add_box(mirror, {0.26f, 0.08f, 0.03f}, kMirror);
  m.add_face({mirror + Vec3{-0.11f, -0.03f, -0.016f}, mirror + Vec3{0.11f, -0.03f, -0.016f},
              mirror + Vec3{0.11f, 0.03f, -0.016f}, mirror + Vec3{-0.11f, 0.03f, -0.016f}},
             Vec3{0, 0, -1}, kMirrorGlass);
  return m;
}

// The bonnet's top from the windscreen to the nose, as the driver sees it over the dashboard.
PolyMesh bonnet(const CarShape& s, const CarPoints& p) {
  PolyMesh m;
  const float w = s.width * 0.5f - 0.05f;
  const float drop_z = p.front_z - s.nose_run;
  m.add_face({{-w, p.belt, s.screen_base}, {w, p.belt, s.screen_base}, {w, p.belt, drop_z}, {-w, p.belt, drop_z}},
             Vec3::up(), Color::white());
  const float nose = p.belt - s.nose_drop;
  m.add_face({{-w, p.belt, drop_z}, {w, p.belt, drop_z}, {w, nose, p.front_z}, {-w, nose, p.front_z}}, Vec3{0, 1, 0.3f},
             Color::white());
  return m;
}

GameObject& child(GameObject& parent, const char* name) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.set_layer(parent.layer());
  return o;
}

}  // namespace

GameObject& build_cabin_interior(GameObject& car, int car_index) {
  const CarShape& s = car_shape(car_index);
  const CarPoints p = car_points(s);
  GameObject& cabin = child(car, "Cabin");
  cabin.add_component<platform::MeshRenderer>(lining(s, p).build(), platform::Material::create());
  // The bonnet shares the body's paint, so that the play's colour reaches it too.
  std::shared_ptr<platform::Material> paint;
  if (platform::Transform* body = car.transform().find(car_parts::Body)) {
    if (auto* r = body->game_object().get_component<platform::MeshRenderer>()) paint = r->shared_material();
  }
  GameObject& hood = child(cabin, "CabinBonnet");
  hood.add_component<platform::MeshRenderer>(bonnet(s, p).build(), paint ? paint : platform::Material::create());
  cabin.set_active(false);
  return cabin;
}

}  // namespace content
