/*
 * Assembles a traffic car under a given root out of shared meshes and materials. Bodies and paints
 * are made on first use and kept by number; the wheel, the brake lamp and their materials are made
 * once, by the first build. A further car of a known kind and paint therefore costs only its
 * objects and renderers. The caller gets back the renderers, wheels, lamp group and outer size.
 */
#include "content/cars/traffic_car_model.hpp"

#include "content/cars/car_geometry.hpp"
#include "content/cars/car_shape.hpp"
#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

namespace {

// The play cars' shapes a traffic car may take: sedan, hatchback, estate, minivan, van, coupe,
// SUV and pickup.
constexpr int kKindShapes[TrafficCarLooks::kKinds] = {0, 1, 2, 3, 4, 5, 6, 7};

// Street paints; no taxi yellow, so that the player's taxi stands out.
constexpr Color kPaints[] = {
    {0.92f, 0.92f, 0.9f, 1},   // white
    {0.62f, 0.64f, 0.67f, 1},  // silver
    {0.08f, 0.08f, 0.09f, 1},  // black
    {0.68f, 0.08f, 0.08f, 1},  // red
    {0.1f, 0.22f, 0.55f, 1},   // blue
    {0.12f, 0.36f, 0.2f, 1},   // green
    {0.36f, 0.24f, 0.16f, 1},  // brown
    {0.45f, 0.62f, 0.78f, 1},  // sky blue
};
constexpr Color kBrakeGlow{1.0f, 0.06f, 0.04f, 1};
// The one wheel mesh's size; each kind's wheels are this one stretched to their own.
constexpr float kWheelRadius = 0.34f, kWheelWidth = 0.24f;
// The glass's sharp glint and the trim's dull sheen, as their own materials had them.
constexpr float kGlassGloss = 0.9f, kTrimGloss = 0.2f;

// The remainder of a negative number is negative in C++, so n is added before the second one: with
// n = 8, -1 gives 7 and 10 gives 2.
int wrap(int v, int n) { return ((v % n) + n) % n; }

// Sets the Traffic layer on each part it makes; the root's own layer is not touched.
GameObject& part(GameObject& parent, const char* name, Vec3 at = {}) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.set_layer(foundation::layers::Traffic);
  o.transform().set_local_position(at);
  return o;
}

}  // namespace

int TrafficCarLooks::paint_count() { return static_cast<int>(std::size(kPaints)); }

Color TrafficCarLooks::paint_colour(int p) { return kPaints[wrap(p, paint_count())]; }

// Here k indexes the shape table directly, so it must already be wrapped, as build does.
const std::shared_ptr<platform::Mesh>& TrafficCarLooks::body(int k) {
  auto it = bodies_.find(k);
  if (it != bodies_.end()) return it->second;
  const CarShape& s = car_shape(kKindShapes[k]);
  const platform::Mat4 same = platform::Mat4::identity();
  // The three meshes share the car's space, so no transform is needed. Joined, they draw with one
  // renderer and one material, which is why the gloss of glass and trim travels with the mesh.
  auto mesh = platform::Mesh::combine({{car_shell_mesh(s), same, Color::white()},
                                       {car_glass_mesh(s), same, platform::Mesh::fitting(kGlassGloss)},
                                       {car_trim_mesh(s), same, platform::Mesh::fitting(kTrimGloss)}});
  return bodies_.emplace(k, std::move(mesh)).first->second;
}

// Unlike paint_colour, this does not wrap p: it must be a valid paint index.
const std::shared_ptr<platform::Material>& TrafficCarLooks::paint(int p) {
  auto it = paints_.find(p);
  if (it != paints_.end()) return it->second;
  auto m = platform::Material::create(kPaints[p]);
  m->set_color("_SpecColor", {0.7f, 0.7f, 0.7f, 1});
  m->set_color("_ReflectColor", {0.3f, 0.32f, 0.36f, 1});
  m->set_float("_Shininess", 48);
  return paints_.emplace(p, std::move(m)).first->second;
}

TrafficCarParts TrafficCarLooks::build(GameObject& root, int kind_no, int paint_no) {
  kind_no = wrap(kind_no, kKinds);
  paint_no = wrap(paint_no, paint_count());
  // The plain material doubles as the mark that all the shared pieces below exist.
  if (!plain_) {
    plain_ = platform::Material::create();
    brake_glow_ = platform::Material::create(kBrakeGlow, platform::Material::Shading::Unlit);
    brake_glow_->set_emission(kBrakeGlow);
    // A copy, so that changing the wheel size leaves the shape table as it is.
    CarShape reference = car_shape(0);
    reference.wheel_radius = kWheelRadius;
    reference.wheel_width = kWheelWidth;
    wheel_ = car_wheel_mesh(reference);
    brake_lamp_ = platform::Mesh::box({0.28f, 0.1f, 0.02f});
  }
  const CarShape& s = car_shape(kKindShapes[kind_no]);
  const CarPoints p = car_points(s);
  TrafficCarParts out;
  // Records each renderer in the result and returns it for further settings.
  auto draw = [&](GameObject& o, const std::shared_ptr<platform::Mesh>& mesh,
                  const std::shared_ptr<platform::Material>& material) {
    auto& r = o.add_component<platform::MeshRenderer>(mesh, material);
    out.renderers.emplace_back(&r);
    return &r;
  };
  draw(part(root, "Body"), body(kind_no), paint(paint_no));
  // The order is front right, front left, rear left, rear right, which differs from the play car's
  // wheel_models; the two position arrays must match it.
  const char* names[4] = {"Wheel_FR", "Wheel_FL", "Wheel_RL", "Wheel_RR"};
  const float xs[4] = {p.wheel_x, -p.wheel_x, -p.wheel_x, p.wheel_x};
  const float zs[4] = {p.front_axle_z, p.front_axle_z, p.rear_axle_z, p.rear_axle_z};
  // The axle lies along x, so x scales the width, while y and z share one factor to keep the wheel
  // round: a radius of 0.51 gives 1.5.
  const Vec3 wheel_size{s.wheel_width / kWheelWidth, s.wheel_radius / kWheelRadius, s.wheel_radius / kWheelRadius};
  for (int i = 0; i < 4; ++i) {
    // Placing the centre one radius up rests the wheel on the ground at y = 0.
    GameObject& w = part(root, names[i], {xs[i], s.wheel_radius, zs[i]});
    w.transform().set_local_scale(wheel_size);
    draw(w, wheel_, plain_);
    out.wheels[static_cast<std::size_t>(i)] = &w;
  }
  GameObject& lamps = part(root, "BackBrakeLights");
  for (float side : {1.0f, -1.0f}) {
    // The back of the car faces -z, so the subtraction sets the lamp just behind the rear end.
    GameObject& lamp =
        part(lamps, side > 0 ? "BrakeLamp_R" : "BrakeLamp_L", {side * p.tail_lamp.x, p.tail_lamp.y, p.rear_z - 0.035f});
    draw(lamp, brake_lamp_, brake_glow_)->set_cast_shadows(false);
  }
  // Both lamps hang under this one object, so switching it lights or hides the pair; a new car
  // starts with them off.
  lamps.set_active(false);
  out.brake_lights = &lamps;
  out.length = s.length;
  out.width = s.width;
  out.height = roof_height(s);
  return out;
}

}  // namespace content
