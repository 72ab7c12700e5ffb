/*
 * Builds a city's scene objects from a finished layout in one pass. Each step reads the layout and
 * either creates game objects at once, as for lamps, trigger volumes and spots, or only gathers
 * geometry into three mesh builders and collision boxes into lists. The last step turns what was
 * gathered into meshes and colliders and moves the box lists away, so anything that adds static
 * geometry has to run before it. Pointers to the objects that other systems need are collected
 * along the way and returned together.
 */
#include "content/city/city_builder.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/city/city_mesh_builder.hpp"
#include "foundation/layers.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "navigation/navigation_builders.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/compound_box_collider.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
namespace layers = foundation::layers;

namespace {

// The city is cut into two by two chunks, each drawn in view cell by cell in one call.
constexpr int kChunksAcross = 2;
// Also the height of the station icons' quads, which lie flat in the icon mesh and are put on the
// minimap layer.
constexpr float kIconHeight = 90;  // above the tallest roof, for the top-down minimap

constexpr Color kAsphalt{0.23f, 0.23f, 0.25f, 1};
constexpr Color kMarking{0.92f, 0.92f, 0.88f, 1};
constexpr Color kPavement{0.56f, 0.55f, 0.52f, 1};
constexpr Color kGrass{0.33f, 0.55f, 0.25f, 1};
constexpr Color kPath{0.78f, 0.7f, 0.55f, 1};
constexpr Color kConcrete{0.62f, 0.62f, 0.6f, 1};
constexpr Color kGlass{0.2f, 0.26f, 0.34f, 1};
constexpr Color kSteel{0.22f, 0.23f, 0.25f, 1};
constexpr Color kLampHousing{0.1f, 0.1f, 0.1f, 1};
constexpr Color kLampHead{0.95f, 0.92f, 0.75f, 1};
constexpr Color kWood{0.55f, 0.38f, 0.22f, 1};
constexpr Color kStone{0.7f, 0.68f, 0.64f, 1};
constexpr Color kWater{0.3f, 0.55f, 0.8f, 1};
constexpr Color kBark{0.4f, 0.28f, 0.18f, 1};
constexpr Color kStationRed{0.85f, 0.16f, 0.14f, 1};
constexpr Color kCanopy{0.95f, 0.95f, 0.93f, 1};
constexpr Color kStationIcon{0.1f, 0.45f, 1.0f, 1};
constexpr Color kLampOff{0.08f, 0.08f, 0.08f, 1};

// Yaw is in degrees about the vertical axis: 0 faces +Z and 90 faces +X. With yaw 0, right_of
// gives +X, so the two together turn "ahead" and "to the side" into world offsets.
Vec3 forward_of(float yaw) { return {std::sin(yaw * platform::kDegToRad), 0, std::cos(yaw * platform::kDegToRad)}; }
Vec3 right_of(float yaw) { return {std::cos(yaw * platform::kDegToRad), 0, -std::sin(yaw * platform::kDegToRad)}; }
// Lifts a plan position into the world: the plan's y becomes the world's z.
Vec3 ground(Vec2 p, float y) { return {p.x, y, p.y}; }

// Holds the state the building steps share: the layout, the result so far, and the geometry and
// boxes waiting for finish_static. An instance is meant for a single run, because finishing moves
// the box lists out.
class CityBuild {
 public:
  // The ground builder gets the full city width as its chunk size, while solids and icons are
  // split by chunk_. Those two read chunk_ here, so it must stay declared above them.
  CityBuild(const CityLayout& city, platform::Transform* parent, bool lighting)
      : city_(city),
        lighting_(lighting),
        chunk_(city.extent * 2 / kChunksAcross),
        ground_mesh_(-city.extent, city.extent * 2, true),
        solid_mesh_(-city.extent, chunk_),
        icon_mesh_(-city.extent, chunk_) {
    objects_.root = &platform::create_object("City", parent);
  }

  // finish_static has to stay last. The earlier steps add to shared builders and lists but don't
  // read each other's results, apart from the root that the constructor makes.
  CityObjects run() {
    if (lighting_) sky_and_sun();
    streets();
    blocks();
    buildings();
    props();
    street_lights();
    petrol_stations();
    light_groups();
    walls();
    navigation();
    spots();
    finish_static();
    return objects_;
  }

 private:
  platform::Transform& root() { return objects_.root->transform(); }

  // Position and yaw are world values, not offsets from the parent: pumps, for example, pass their
  // layout position unchanged although their station stands elsewhere. Use set_local_position, as
  // lamp does, for an offset. Left out, the position is the world origin.
  GameObject& child(const std::string& name, platform::Transform& parent, Vec3 position = {}, float yaw = 0) {
    GameObject& o = platform::create_object(name, &parent);
    o.transform().set_position(position);
    o.transform().set_rotation(Quat::euler(0, yaw, 0));
    return o;
  }

  // Counts blocks row by row along x, then z. With origin -200, pitch 100 and five streets there
  // are four blocks a side, so x = 30, z = -250 gives i = 2 and j = -1, clamped to 0, hence block
  // 2. Clamping hands boxes outside the grid to the nearest edge block. At least two streets are
  // needed, or the clamp range is empty.
  int block_at(Vec3 p) const {
    const int n = city_.street_count - 1;
    const int i = std::clamp(static_cast<int>(std::floor((p.x - city_.origin) / city_.block_pitch)), 0, n - 1);
    const int j = std::clamp(static_cast<int>(std::floor((p.z - city_.origin) / city_.block_pitch)), 0, n - 1);
    return j * n + i;
  }

  // A solid box for the cars to hit, gathered per block into one collider.
  void solid(Vec3 centre, Vec3 size, float yaw = 0) {
    solids_[block_at(centre)].push_back({centre, size, Quat::euler(0, yaw, 0)});
  }

  void sky_and_sun() {
    // These settings are static and not tied to the city's root, so they reach the whole
    // rendering. Without lighting this method is skipped, the present settings stay as they are
    // and the returned sun is null.
    platform::RenderSettings::set_ambient_light({0.46f, 0.48f, 0.54f, 1});
    platform::RenderSettings::set_fog(true);
    platform::RenderSettings::set_fog_color({0.74f, 0.8f, 0.87f, 1});
    platform::RenderSettings::set_fog_distances(140, 480);
    platform::RenderSettings::set_sky({0.32f, 0.55f, 0.88f, 1}, {0.8f, 0.86f, 0.92f, 1}, {0.4f, 0.4f, 0.4f, 1});
    GameObject& sun = child("Sun", root());
    sun.transform().set_euler_angles({52, 150, 0});
    auto& light = sun.add_component<platform::Light>();
    light.set_color({1, 0.96f, 0.88f, 1});
    light.set_intensity(1.05f);
    objects_.sun = &light;
  }

  // Measures along the direction of travel from the junction's centre back to the front edge of
  // the stop area. An area centred 14 before the junction and 6 long gives 14 - 3 = 11.
  float stop_line_distance(const CityLightPost& p, Vec3 junction) const {
    const Vec3 f = forward_of(p.stop_area.yaw);
    return platform::dot(junction - p.stop_area.centre, f) - p.stop_area.size.z * 0.5f;
  }

  void streets() {
    // The road surface is one plane under everything; kerbs, blocks and outskirts stand on it.
    const float e = city_.extent;
    ground_mesh_.ground_tiles({-e, -e}, {e, e}, 0, kAsphalt, CityMeshBuilder::Surface::Base);
    const int n = city_.street_count;
    // Length of street kept free of dashes on each side of a junction. Junctions with lights need
    // more of it, because the stop line and the crossing are drawn there.
    auto gap = [&](int junction) {
      return city_.junction_has_lights[static_cast<std::size_t>(junction)] ? 8.6f : city_.road_half_width + 1.5f;
    };
    constexpr float kDash = 3, kDashGap = 3, kLineWidth = 0.16f, kMarkY = 0.01f;
    for (int axis = 0; axis < 2; ++axis) {
      for (int line = 0; line < n; ++line) {
        for (int span = 0; span + 1 < n; ++span) {
          const int a = axis == 0 ? line * n + span : span * n + line;
          const int b = axis == 0 ? a + 1 : a + n;
          const float from = city_.street_coordinate(span) + gap(a), to = city_.street_coordinate(span + 1) - gap(b);
          // Only whole dashes are laid: from 0 to 20 they start at 0, 6 and 12, and one at 18
          // would end at 21, so it is dropped. The remainder stays bare at the far end.
          for (float s = from; s + kDash <= to; s += kDash + kDashGap) {
            const float mid = s + kDash * 0.5f, c = city_.street_coordinate(line);
            if (axis == 0)
              ground_mesh_.ground_quad({mid, kMarkY, c}, {kDash, kLineWidth}, 0, kMarking);
            else
              ground_mesh_.ground_quad({c, kMarkY, mid}, {kLineWidth, kDash}, 0, kMarking);
          }
        }
      }
    }
    // Stop lines and crossings at the junctions with lights.
    for (const CityLightGroup& g : city_.light_groups) {
      const Vec3 junction = city_.junctions[static_cast<std::size_t>(g.junction)];
      for (const CityLightPost& p : g.posts) {
        const float heading = p.stop_area.yaw;
        const Vec3 f = forward_of(heading), r = right_of(heading);
        const float stop = stop_line_distance(p, junction);
        // The line is 0.4 deep and centred 0.2 behind the stop distance, so its front edge meets
        // the front of the stop area. It covers only the half of the road to the right of the
        // heading, where the approaching cars drive.
        ground_mesh_.ground_quad(junction - f * (stop + 0.2f) + r * (city_.road_half_width * 0.5f) + Vec3{0, kMarkY, 0},
                                 {city_.road_half_width, 0.4f}, heading, kMarking);
        // The crossing fills the space between the junction and the stop line with 0.6 to spare at
        // each end. With a half width of 5 and a stop distance of 9 it runs from 5.6 to 8.4, in
        // ten stripes from -4.5 to 4.5. The stop distance must exceed the half width by more than
        // 1.2, or the stripes have no length.
        const float near = city_.road_half_width + 0.6f, far = stop - 0.6f;
        for (float lateral = -city_.road_half_width + 0.5f; lateral < city_.road_half_width; lateral += 1.0f) {
          ground_mesh_.ground_quad(junction - f * ((near + far) * 0.5f) + r * lateral + Vec3{0, kMarkY, 0},
                                   {0.5f, far - near}, heading, kMarking);
        }
      }
    }
  }

  void blocks() {
    const float kerb = city_.kerb_height, pave = city_.pavement_width;
    for (const CityBlock& b : city_.blocks) {
      const Vec2 c = (b.min + b.max) * 0.5f, size = b.max - b.min;
      ground_mesh_.box(ground(c, kerb * 0.5f), {size.x, kerb, size.y}, 0, kPavement);
      // Kerbed blocks collide as part of the ground, not as buildings, so they join the ground's
      // collider and layer.
      ground_boxes_.push_back({ground(c, kerb * 0.5f), {size.x, kerb, size.y}, {}});
      const Vec2 inner = size - Vec2{pave * 2, pave * 2};
      // Flat surfaces are stacked a few millimetres apart, the block's ground at 0.005 above the
      // kerb and the paths at 0.01, since quads at the same height would flicker through each
      // other.
      ground_mesh_.ground_quad(ground(c, kerb + 0.005f), inner, 0, b.ground);
      if (b.kind == BlockKind::Park) {
        ground_mesh_.ground_quad(ground(c, kerb + 0.01f), {inner.x, 4}, 0, kPath);
        ground_mesh_.ground_quad(ground(c, kerb + 0.01f), {4, inner.y}, 0, kPath);
      }
    }
    for (const CityBox& o : city_.outskirts) {
      ground_mesh_.box(o.centre, o.size, 0, kGrass);
      ground_boxes_.push_back({o.centre, o.size, {}});
    }
    // The pavement along the outer streets, on the outskirts' inner edge.
    const float outer = -city_.street_coordinate(0) + city_.road_half_width;
    // The first street's coordinate is negated to get the outer distance, which relies on a city
    // centred on the origin. A street at -200, half width 5 and pavement 3 give outer = 205 and
    // len = 416, so the strips span 205 to 208 and reach right into the corners.
    const float y = city_.kerb_height + 0.005f, len = outer * 2 + pave * 2;
    for (float side : {-1.0f, 1.0f}) {
      const float mid = side * (outer + pave * 0.5f);
      ground_mesh_.ground_tiles({mid - pave * 0.5f, -len * 0.5f}, {mid + pave * 0.5f, len * 0.5f}, y, kPavement);
      ground_mesh_.ground_tiles({-len * 0.5f, mid - pave * 0.5f}, {len * 0.5f, mid + pave * 0.5f}, y, kPavement);
    }
  }

  void buildings() {
    const float pave = city_.pavement_width;
    for (const CityBuilding& bld : city_.buildings) {
      const CityBox& box = bld.box;
      solid_mesh_.solid_block(box.centre, box.size, bld.wall);
      const float top = box.centre.y + box.size.y * 0.5f;
      // The roof slab is drawn 0.4 in from each wall, which leaves a rim around it, and it has no
      // collision box of its own.
      solid_mesh_.box({box.centre.x, top + 0.15f, box.centre.z}, {box.size.x - 0.8f, 0.3f, box.size.z - 0.8f}, 0,
                      bld.roof);
      solid(box.centre, box.size);
      // Window bands on the faces that look onto a street.
      const CityBlock& block = city_.blocks[static_cast<std::size_t>(bld.block)];
      // The corners of the area inside the pavements. A wall within 0.5 of this boundary counts as
      // facing a street; walls towards the middle of the block or a neighbour get no windows.
      const Vec2 lo = block.min + Vec2{pave, pave}, hi = block.max - Vec2{pave, pave};
      const Vec3 bmin = box.centre - box.size * 0.5f, bmax = box.centre + box.size * 0.5f;
      struct Face {
        bool street;
        float yaw;
        Vec3 centre;
        float width;
      };
      // Each yaw points out of its wall, which is what pushes the glass outwards below. The limits
      // are plan vectors, so their y is compared with the wall's z.
      const Face faces[4] = {
          {std::fabs(bmax.z - hi.y) < 0.5f, 0, {box.centre.x, 0, bmax.z}, box.size.x},
          {std::fabs(bmin.z - lo.y) < 0.5f, 180, {box.centre.x, 0, bmin.z}, box.size.x},
          {std::fabs(bmax.x - hi.x) < 0.5f, 90, {bmax.x, 0, box.centre.z}, box.size.z},
          {std::fabs(bmin.x - lo.x) < 0.5f, 270, {bmin.x, 0, box.centre.z}, box.size.z},
      };
      // Storeys are 3.2 high and counted in whole numbers: a height of 20 gives 19.5 / 3.2 = 6,
      // one ground floor band and five above. The cap of 22 bounds the quads a very tall building
      // can add.
      const int floors = std::min(22, static_cast<int>((box.size.y - 0.5f) / 3.2f));
      for (const Face& face : faces) {
        // Bands are 1.2 narrower than the wall, so very narrow walls are left out before the width
        // could shrink to nothing.
        if (!face.street || face.width < 3) continue;
        // Holds the glass 0.03 off the wall, so the two surfaces don't fight for the same depth.
        const Vec3 out = forward_of(face.yaw) * 0.03f;
        const float base = bmin.y;
        solid_mesh_.wall_quad(face.centre + out + Vec3{0, base + 1.5f, 0}, {face.width - 1.2f, 2.1f}, face.yaw, kGlass,
                              CityMeshBuilder::Surface::Glass);
        for (int f = 1; f < floors; ++f) {
          solid_mesh_.wall_quad(face.centre + out + Vec3{0, base + 3.2f * static_cast<float>(f) + 1.6f, 0},
                                {face.width - 1.2f, 1.3f}, face.yaw, kGlass, CityMeshBuilder::Surface::Glass);
        }
      }
    }
  }

  void props() {
    for (const CityProp& p : city_.props) {
      const Vec3 at = p.position;
      const float s = p.scale;
      switch (p.kind) {
        case PropKind::Tree: {
          // The heading seeds the shade, so neighbouring trees differ.
          const float shade = 0.8f + 0.3f * std::fmod(p.yaw, 37.0f) / 37.0f;
          solid_mesh_.cylinder(at, 0.22f * s, 2.6f * s, kBark);
          solid_mesh_.ball(at + Vec3{0, 3.6f * s, 0}, Vec3{3.8f, 3.4f, 3.8f} * s,
                           {0.22f * shade, 0.48f * shade, 0.2f * shade, 1});
          // Only the trunk is solid. Its width follows the tree's scale but its height stays at 3,
          // and the crown has no collision.
          solid(at + Vec3{0, 1.5f, 0}, {0.5f * s, 3, 0.5f * s});
          break;
        }
        case PropKind::Bench: {
          // The backrest sits a quarter of a metre against the heading, so whoever sits there
          // looks along the prop's yaw.
          const Vec3 back = forward_of(p.yaw) * -0.25f;
          solid_mesh_.box(at + Vec3{0, 0.45f, 0}, {1.8f, 0.1f, 0.5f}, p.yaw, kWood);
          solid_mesh_.box(at + back + Vec3{0, 0.75f, 0}, {1.8f, 0.5f, 0.08f}, p.yaw, kWood);
          solid_mesh_.box(at + Vec3{0, 0.2f, 0}, {1.6f, 0.4f, 0.3f}, p.yaw, kSteel);
          solid(at + Vec3{0, 0.5f, 0}, {1.8f, 1.0f, 0.6f}, p.yaw);
          break;
        }
        case PropKind::Bin:
          solid_mesh_.cylinder(at, 0.3f, 0.9f, {0.15f, 0.32f, 0.2f, 1});
          solid(at + Vec3{0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
          break;
        case PropKind::Hydrant:
          solid_mesh_.cylinder(at, 0.15f, 0.65f, {0.8f, 0.12f, 0.1f, 1});
          solid_mesh_.ball(at + Vec3{0, 0.68f, 0}, {0.3f, 0.22f, 0.3f}, {0.8f, 0.12f, 0.1f, 1});
          solid(at + Vec3{0, 0.4f, 0}, {0.35f, 0.8f, 0.35f});
          break;
        case PropKind::Fountain:
          solid_mesh_.cylinder(at, 4.5f, 0.6f, kStone);
          // The water is a second full cylinder raised by 0.05: its top at 0.65 covers the stone's
          // at 0.6, and its smaller radius leaves a stone rim 0.5 wide.
          solid_mesh_.cylinder(at + Vec3{0, 0.05f, 0}, 4.0f, 0.6f, kWater);
          solid_mesh_.cylinder(at, 0.4f, 2.2f, kStone);
          solid_mesh_.ball(at + Vec3{0, 2.4f, 0}, {1.2f, 0.6f, 1.2f}, kStone);
          // A square box stands in for the round basin: its sides lie 0.25 inside the 4.5 radius,
          // while its corners reach about 6 from the centre.
          solid(at + Vec3{0, 0.4f, 0}, {8.5f, 0.8f, 8.5f});
          break;
      }
    }
  }

  void street_lights() {
    for (const CityStreetLight& l : city_.street_lights) {
      const Vec3 f = forward_of(l.yaw);
      solid_mesh_.box(l.position + Vec3{0, 3.25f, 0}, {0.16f, 6.5f, 0.16f}, l.yaw, kSteel);
      // The arm is 2 long and centred 1 ahead of the pole, so it starts at the pole and reaches
      // over whatever the yaw faces. Only the pole gets a collision box.
      solid_mesh_.box(l.position + f * 1.0f + Vec3{0, 6.4f, 0}, {0.1f, 0.1f, 2.0f}, l.yaw, kSteel);
      solid_mesh_.box(l.position + f * 1.9f + Vec3{0, 6.3f, 0}, {0.5f, 0.15f, 0.8f}, l.yaw, kLampHead);
      solid(l.position + Vec3{0, 3.25f, 0}, {0.3f, 6.5f, 0.3f});
    }
  }

  void petrol_stations() {
    GameObject& parent = child("PetrolStations", root());
    int k = 0;
    for (const CityPetrolStation& s : city_.petrol_stations) {
      const float yaw = s.forecourt.yaw;
      const Vec3 f = forward_of(yaw), r = right_of(yaw), centre = s.service_point.position;
      ground_mesh_.ground_quad(s.forecourt.centre, {s.forecourt.size.x, s.forecourt.size.z}, yaw, kConcrete);
      // Canopy on four pillars over the pump islands.
      solid_mesh_.box(s.canopy.centre, s.canopy.size, yaw, kCanopy);
      // The red band is wider by 0.15 on every side and thinner by 0.2. For a canopy 0.6 thick it
      // spans 0.4 below the centre up to the centre itself, so it hangs 0.1 under the canopy and
      // leaves the upper half white.
      solid_mesh_.box(s.canopy.centre - Vec3{0, 0.2f, 0}, s.canopy.size + Vec3{0.3f, -0.2f, 0.3f}, yaw, kStationRed);
      // Pillars reach from the service point's height to the underside of the canopy, and stand 1
      // in from its edges.
      const float pillar_h = s.canopy.centre.y - s.canopy.size.y * 0.5f - centre.y;
      for (float u : {-1.0f, 1.0f}) {
        for (float v : {-1.0f, 1.0f}) {
          const Vec3 p = centre + r * (u * (s.canopy.size.x * 0.5f - 1)) + f * (v * (s.canopy.size.z * 0.5f - 1)) +
                         Vec3{0, pillar_h * 0.5f, 0};
          solid_mesh_.box(p, {0.4f, pillar_h, 0.4f}, yaw, kCanopy);
          solid(p, {0.4f, pillar_h, 0.4f}, yaw);
        }
      }
      // The station object turns with the service point, whereas the drawn parts turn with the
      // forecourt. The two yaws are separate values in the layout.
      GameObject& station = child("PetrolStation" + std::to_string(k), parent.transform(), centre, s.service_point.yaw);
      std::map<int, std::vector<Vec3>> islands;
      int pump_no = 0;
      for (Vec3 pump : s.pumps) {
        solid_mesh_.box(pump + Vec3{0, 0.18f + 0.85f, 0}, {0.8f, 1.7f, 0.5f}, yaw, kStationRed);
        solid_mesh_.box(pump + Vec3{0, 0.18f + 1.5f, 0.0f} + f * 0.26f, {0.5f, 0.3f, 0.02f}, yaw, kGlass);
        solid(pump + Vec3{0, 0.9f, 0}, {0.8f, 1.8f, 0.5f}, yaw);
        // Pumps are sorted into rows by their sideways distance from the centre, rounded to a
        // metre: -4.02 and -3.98 both land in row -4. Pumps of one row must round to the same
        // number, or each part gets an island of its own.
        islands[static_cast<int>(std::lround(platform::dot(pump - centre, r)))].push_back(pump);
        child("Pump" + std::to_string(pump_no++), station.transform(), pump, yaw);
      }
      for (const auto& [u, pumps] : islands) {
        // The slab goes under the average position of its pumps. A row exists only once a pump was
        // put in it, so the division never meets zero.
        Vec3 mid;
        for (Vec3 p : pumps) mid += p;
        mid = mid / static_cast<float>(pumps.size());
        // The slab is 0.18 high, the same height at which the pump bodies above start.
        solid_mesh_.box(mid + Vec3{0, 0.09f, 0}, {1.2f, 0.18f, 7}, yaw, kConcrete);
      }
      // Shop with a glass front, and the sign at the street corner.
      solid_mesh_.box(s.shop.centre, s.shop.size, yaw, {0.9f, 0.88f, 0.84f, 1});
      // Adding 0.4 minus the shop's own height leaves a band exactly 0.4 high, whose underside
      // rests on the shop's roof.
      solid_mesh_.box(s.shop.centre + Vec3{0, s.shop.size.y * 0.5f + 0.2f, 0},
                      s.shop.size + Vec3{0.2f, -s.shop.size.y + 0.4f, 0.2f}, yaw, kStationRed);
      solid_mesh_.wall_quad(
          s.shop.centre + f * (s.shop.size.z * 0.5f + 0.03f) - Vec3{0, s.shop.size.y * 0.5f - 1.5f, 0},
          {s.shop.size.x - 2, 2.2f}, yaw, kGlass, CityMeshBuilder::Surface::Glass);
      solid(s.shop.centre, s.shop.size, yaw);
      // The sign stands 2 in from both edges of the forecourt's front right corner, as seen along
      // its yaw.
      const Vec3 sign = s.forecourt.centre + r * (s.forecourt.size.x * 0.5f - 2) + f * (s.forecourt.size.z * 0.5f - 2);
      solid_mesh_.box({sign.x, centre.y + 3.5f, sign.z}, {0.3f, 7, 0.3f}, yaw, kSteel);
      solid_mesh_.box({sign.x, centre.y + 7.6f, sign.z}, {2.4f, 2.4f, 0.4f}, yaw, kStationRed);
      solid({sign.x, centre.y + 3.5f, sign.z}, {0.4f, 7, 0.4f});
      icon_mesh_.ground_quad({centre.x, kIconHeight, centre.z}, {18, 18}, yaw, kStationIcon);

      CityPetrolObjects out;
      out.station = &station;
      GameObject& area = child("PetrolArea", station.transform(), s.trigger.centre, s.trigger.yaw);
      area.set_layer(layers::Trigger);
      auto& box = area.add_component<platform::BoxCollider>();
      box.set_size(s.trigger.size);
      box.set_trigger(true);
      out.area = &area;
      out.service_point = &child("ServicePoint", station.transform(), centre, s.service_point.yaw);
      // Stored by value, so every field has to be filled in before this point.
      objects_.petrol_stations.push_back(out);
      ++k;
    }
  }

  // Makes a box that reports contact without blocking the cars. A null tag leaves the object's tag
  // untouched.
  GameObject& volume(const std::string& name, platform::Transform& parent, const CityBox& box, const char* tag) {
    GameObject& o = child(name, parent, box.centre, box.yaw);
    o.set_layer(layers::Trigger);
    if (tag) o.set_tag(tag);
    auto& c = o.add_component<platform::BoxCollider>();
    c.set_size(box.size);
    c.set_trigger(true);
    return o;
  }

  platform::MeshRenderer& lamp(const std::string& name, platform::Transform& post, float height) {
    // The bulb mesh is made on the first call and then shared by every lamp, as the lamps differ
    // only in material.
    static const std::shared_ptr<platform::Mesh> bulb = platform::Mesh::sphere(0.14f, 10, 8);
    GameObject& o = platform::create_object(name, &post);
    o.set_layer(layers::Building);
    // The offset is local to the post. The housing is 0.3 deep, so its face lies at 0.15 and the
    // bulb's centre just in front of it; the heights passed in must stay within the housing, which
    // spans 2.55 to 3.85.
    o.transform().set_local_position({0, height, 0.17f});
    // Each lamp has a material of its own, so one light's colours never show on another.
    auto& r = o.add_component<platform::MeshRenderer>(bulb, platform::Material::create(kLampOff));
    r.set_cast_shadows(false);
    return r;
  }

  void light_groups() {
    GameObject& parent = child("TrafficLights", root());
    static const char* const kNames[4] = {"A1", "A2", "B1", "B2"};
    int k = 0;
    for (const CityLightGroup& g : city_.light_groups) {
      // Filled in completely before it is added to the result, which keeps a copy. The names, the
      // layout's posts and the result's posts share one index, so their order must stay the same.
      CityLightGroupObjects out;
      out.group = &child("LightGroup" + std::to_string(k++), parent.transform(),
                         city_.junctions[static_cast<std::size_t>(g.junction)]);
      out.start_from_green = g.start_from_green;
      out.start_time = g.start_time;
      for (std::size_t n = 0; n < 4; ++n) {
        const CityLightPost& p = g.posts[n];
        solid_mesh_.box(p.position + Vec3{0, 1.7f, 0}, {0.18f, 3.4f, 0.18f}, p.yaw, kSteel);
        solid_mesh_.box(p.position + Vec3{0, 3.2f, 0}, {0.46f, 1.3f, 0.3f}, p.yaw, kLampHousing);
        solid(p.position + Vec3{0, 1.7f, 0}, {0.3f, 3.4f, 0.3f});
        CityLightPostObjects& o = out.posts[n];
        o.post = &child(kNames[n], out.group->transform(), p.position, p.yaw);
        platform::Transform& t = o.post->transform();
        o.red = &lamp("Red", t, 3.6f);
        o.yellow = &lamp("Yellow", t, 3.2f);
        o.green = &lamp("Green", t, 2.8f);
        GameObject& stop = volume("StopArea", t, p.stop_area, "TrafficLight");
        // Replaces the trigger layer that volume has just set, so stop areas can be told from the
        // other volumes by layer as well as by tag.
        stop.set_layer(layers::LightStop);
        o.stop_area = stop.get_component<platform::BoxCollider>();
        o.red_screen = &volume("RedScreen", t, p.red_screen, "RedScreen");
        o.red_light_area = &volume("RedLightArea", t, p.red_light_area, nullptr);
        o.green_light_area = &volume("GreenLightArea", t, p.green_light_area, nullptr);
      }
      objects_.light_groups.push_back(out);
    }
  }

  void walls() {
    for (const CityBox& w : city_.boundary_walls) {
      solid_mesh_.solid_block(w.centre, w.size, kStone);
      // Boundary walls skip the lists per block and end up in one collider for the whole city.
      walls_.push_back({w.centre, w.size, {}});
    }
  }

  void navigation() {
    GameObject& parent = child("NavigationPoints", root());
    // A second list, because the navigation takes it over by move while the result keeps its own.
    // Both follow the layout's order, and the edges and detours are passed on unchanged, so don't
    // reorder or skip points here.
    std::vector<platform::Ref<GameObject>> points;
    for (std::size_t i = 0; i < city_.way_points.size(); ++i) {
      GameObject& p = child("WayPoint" + std::to_string(i), parent.transform(), city_.way_points[i]);
      objects_.way_points.push_back(&p);
      points.push_back(&p);
    }
    objects_.navigation =
        &navigation::build_mini_map_navigation(&root(), std::move(points), city_.edges, city_.detours);
  }

  void spots() {
    GameObject& customers = child("PedestrianPoss", root());
    for (std::size_t i = 0; i < city_.customer_spots.size(); ++i) {
      const CitySpot& s = city_.customer_spots[i];
      // Entry i here, the number in the object's name and the layout's spot i all agree. The yaw
      // is kept on the object too, so the spot carries a facing as well as a place.
      objects_.customer_spots.push_back(
          &child("CustomerSpot" + std::to_string(i), customers.transform(), s.position, s.yaw));
    }
    GameObject& targets = child("PedestrianTargetPoss", root());
    for (std::size_t i = 0; i < city_.destination_spots.size(); ++i) {
      const CitySpot& s = city_.destination_spots[i];
      objects_.destination_spots.push_back(
          &child("DestinationSpot" + std::to_string(i), targets.transform(), s.position, s.yaw));
    }
    objects_.customer_spots_root = &customers;
    objects_.destination_spots_root = &targets;
    objects_.taxi_start = &child("TaxiStart", root(), city_.taxi_start.position, city_.taxi_start.yaw);
  }

  void finish_static() {
    // White, so that the colours given to the mesh builders show unchanged. One matte and one
    // glass material serve the ground and the buildings alike, which means that changing either
    // affects the whole city.
    auto matte = platform::Material::create(Color::white());
    matte->set_name("CityMatte");
    matte->set_color("_SpecColor", {0.04f, 0.04f, 0.04f, 1});
    matte->set_color("_ReflectColor", {0, 0, 0, 1});
    matte->set_float("_Shininess", 8);
    auto glass = platform::Material::create(Color::white());
    glass->set_name("CityGlass");
    glass->set_color("_SpecColor", {0.6f, 0.6f, 0.6f, 1});
    glass->set_color("_ReflectColor", {0.35f, 0.38f, 0.42f, 1});
    glass->set_float("_Shininess", 48);
    auto icon = platform::Material::create(Color::white(), platform::Material::Shading::Unlit);
    icon->set_name("CityMapIcon");

    GameObject& ground = child("Ground", root());
    ground.set_layer(layers::Ground);
    auto& ground_collider = ground.add_component<platform::CompoundBoxCollider>();
    const float e = city_.extent;
    // One thick and centred half a unit down, so its top lies at y = 0, level with the drawn road.
    // It carries the cars wherever no raised block or outskirts box does.
    ground_boxes_.push_back({{0, -0.5f, 0}, {e * 2, 1, e * 2}, {}});
    ground_collider.set_boxes(std::move(ground_boxes_));
    append(ground_mesh_.build(ground.transform(), layers::Ground, "GroundMesh", matte, glass));

    GameObject& solids = child("Buildings", root());
    solids.set_layer(layers::Building);
    append(solid_mesh_.build(solids.transform(), layers::Building, "BuildingMesh", matte, glass));
    // One compound collider per block that has boxes; a block without them has no entry and gets
    // no object. The lists are moved out, leaving solids_ with empty ones.
    for (auto& [block, boxes] : solids_) {
      GameObject& c = child("Solids" + std::to_string(block), solids.transform());
      c.set_layer(layers::Building);
      c.add_component<platform::CompoundBoxCollider>().set_boxes(std::move(boxes));
    }
    GameObject& walls = child("Walls", solids.transform());
    walls.set_layer(layers::Building);
    walls.add_component<platform::CompoundBoxCollider>().set_boxes(std::move(walls_));

    GameObject& icons = child("MapIcons", root());
    icons.set_layer(layers::MiniMap);
    // The unlit icon material fills both material slots, so sunlight doesn't change the icons'
    // colour.
    append(icon_mesh_.build(icons.transform(), layers::MiniMap, "MapIconMesh", icon, icon));
  }

  void append(const std::vector<GameObject*>& meshes) {
    for (GameObject* m : meshes) {
      // Ground meshes receive no shadow casting, everything else added here does. An object
      // without a renderer is still listed.
      if (auto* r = m->get_component<platform::MeshRenderer>()) r->set_cast_shadows(m->layer() != layers::Ground);
      objects_.meshes.push_back(m);
    }
  }

  // A reference, so the layout has to live for as long as the build runs.
  const CityLayout& city_;
  bool lighting_;
  CityObjects objects_;
  float chunk_;
  CityMeshBuilder ground_mesh_;
  CityMeshBuilder solid_mesh_;
  CityMeshBuilder icon_mesh_;
  // Pavement, outskirts and base boxes, which become the single ground collider.
  std::vector<platform::CompoundBoxCollider::Box> ground_boxes_;
  std::vector<platform::CompoundBoxCollider::Box> walls_;
  // Keyed by the block number from block_at.
  std::map<int, std::vector<platform::CompoundBoxCollider::Box>> solids_;
};

}  // namespace

// The builder lasts only for this call. What remains is the scene objects and a copy of the
// pointers to them, which are plain pointers and don't keep the objects alive.
CityObjects build_city(const CityLayout& layout, platform::Transform* parent, bool lighting) {
  return CityBuild(layout, parent, lighting).run();
}

}  // namespace content
