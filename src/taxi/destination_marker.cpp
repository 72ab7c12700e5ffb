/*
 * Builds the destination mark from four child parts and animates its ring. Template returns a
 * function that fills a root object and hands the ring to the component, whose on_update then
 * scales it frame by frame. The meshes are shared statics, while the materials are made anew for
 * each marker.
 */
#include "taxi/destination_marker.hpp"

#include <cmath>

#include "foundation/layers.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace taxi {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::Vec3;

std::shared_ptr<Material> glow(Color colour, float alpha) {
  auto m = Material::create(Color(colour.r, colour.g, colour.b, alpha), Material::Shading::Unlit);
  m->set_emission(colour);
  m->set_transparent(true);
  return m;
}

GameObject& part(GameObject& parent, const char* name, int layer, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vec3 localPosition) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.set_layer(layer);
  o.transform().set_local_position(localPosition);
  auto& r = o.add_component<platform::MeshRenderer>(std::move(mesh), std::move(material));
  r.set_cast_shadows(false);
  r.set_receive_shadows(false);
  return o;
}

}  // namespace

void DestinationMarker::on_update() {
  GameObject* ring = Ring.get();
  // A missing ring or a period that is not positive leaves the mark still; the check also keeps
  // the division below from a zero divisor.
  if (!ring || pulseSeconds <= 0) return;
  // phase runs from 0 to 1 once per period: with 1.4 s and a frame of 0.07 s it grows by 0.05.
  // fmod keeps the surplus past 1, so the rhythm does not drift.
  phase = std::fmod(phase + platform::Time::delta_time() / pulseSeconds, 1.0f);
  // The ring swells out from the column's foot and starts again, like a ripple.
  const float s = 0.7f + 0.5f * phase;
  // x and z go from 0.7 to 1.2, so the radius grows from 2.24, just outside the column's 2.2, to
  // 3.84; the height stays.
  ring->transform().set_local_scale({s, 1, s});
}

platform::Template DestinationMarker::Template() {
  return [](GameObject& root) {
    root.set_name("PedestrianPlace");
    root.set_layer(foundation::layers::Default);
    const Color gold = Color::rgba8(255, 210, 40);
    static const std::shared_ptr<Mesh> column = Mesh::cylinder(kColumnRadius, kColumnHeight, 24);
    static const std::shared_ptr<Mesh> core = Mesh::cylinder(kColumnRadius * 0.35f, kColumnHeight, 16);
    static const std::shared_ptr<Mesh> ring = Mesh::cylinder(kRingRadius, 0.06f, 32);
    static const std::shared_ptr<Mesh> disc = Mesh::cylinder(kMiniMapRadius, 0.2f, 24);
    part(root, "Column", foundation::layers::Default, column, glow(gold, 0.28f), {0, kColumnHeight / 2, 0});
    part(root, "Core", foundation::layers::Default, core, glow(Color::rgba8(255, 245, 190), 0.45f),
         {0, kColumnHeight / 2, 0});
    GameObject& r = part(root, "Ring", foundation::layers::Default, ring, glow(gold, 0.6f), {0, 0.08f, 0});
    part(root, "MiniMapMarker", foundation::layers::MiniMap, disc, glow(Color::rgba8(255, 170, 0), 0.95f),
         {0, 3.0f, 0});
    root.add_component<DestinationMarker>().Ring = &r;
  };
}

}  // namespace taxi
