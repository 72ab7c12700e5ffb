#include "content/city/city_generator.hpp"

#include <algorithm>
#include <cmath>

#include "content/city/city_random.hpp"

namespace content {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kStreets = 11;
constexpr int kBlocks = kStreets - 1;
constexpr float kPitch = 100;
constexpr float kOrigin = -500;
constexpr float kRoadHalf = 4;
constexpr float kLaneOffset = 2;
constexpr float kPavement = 3;
constexpr float kKerb = 0.12f;
constexpr float kExtent = 560;
// The route line is drawn through the way points, so they float above the kerbs.
constexpr float kWayPointHeight = 1.0f;
constexpr float kCornerRadius = 6;
constexpr int kCornerSegments = 15;
constexpr int kCustomerSpots = 80;
constexpr int kDestinationSpots = 100;
constexpr int kParks = 8;
constexpr float kCustomerLateral = kRoadHalf + 1.0f;
constexpr float kDestinationLateral = kRoadHalf + kPavement - 0.6f;
// Distances from a junction centre along an approach.
constexpr float kStopLine = 8.0f;

float coord(int k) { return kOrigin + static_cast<float>(k) * kPitch; }
Vec3 forward_of(float yaw) { return {std::sin(yaw * platform::kDegToRad), 0, std::cos(yaw * platform::kDegToRad)}; }
Vec3 right_of(float yaw) { return {std::cos(yaw * platform::kDegToRad), 0, -std::sin(yaw * platform::kDegToRad)}; }

Color scaled(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), 1};
}

// Streets along X lie at z = coord(line); streets along Z at x = coord(line).
enum class Axis { X, Z };

Vec3 on_street(Axis axis, int line, float along, float lateral, float y) {
  return axis == Axis::X ? Vec3{along, y, coord(line) + lateral} : Vec3{coord(line) + lateral, y, along};
}

// Heading of something on the given side of a street that faces the road.
float facing_road(Axis axis, int side) {
  if (axis == Axis::X) return side > 0 ? 180.0f : 0.0f;
  return side > 0 ? 270.0f : 90.0f;
}

// The block bordering a street span on one side, or -1 beyond the outer streets.
int block_beside(Axis axis, int line, int span, int side) {
  const int across = side > 0 ? line : line - 1;
  if (across < 0 || across >= kBlocks) return -1;
  return axis == Axis::X ? across * kBlocks + span : span * kBlocks + across;
}

// The street side a block's side faces: yaw 0 = its +Z side.
struct Frontage {
  Axis axis;
  int line;
  int span;
  int side;
};
Frontage frontage_of(const CityBlock& b, float front_yaw) {
  if (front_yaw == 0) return {Axis::X, b.j + 1, b.i, -1};
  if (front_yaw == 180) return {Axis::X, b.j, b.i, +1};
  if (front_yaw == 90) return {Axis::Z, b.i + 1, b.j, -1};
  return {Axis::Z, b.i, b.j, +1};
}

const Color kPalettes[] = {
    Color::rgba8(176, 86, 66),    // brick
    Color::rgba8(214, 190, 140),  // sandstone
    Color::rgba8(78, 140, 150),   // teal
    Color::rgba8(232, 224, 200),  // cream
    Color::rgba8(96, 116, 168),   // slate blue
    Color::rgba8(206, 150, 60),   // ochre
    Color::rgba8(128, 140, 84),   // olive
    Color::rgba8(150, 104, 140),  // mauve
    Color::rgba8(150, 150, 156),  // concrete
    Color::rgba8(196, 112, 84),   // terracotta
    Color::rgba8(110, 170, 120),  // mint
    Color::rgba8(200, 120, 150),  // rose
};
const Color kCourtyard = Color::rgba8(112, 108, 100);
const Color kGrass = Color::rgba8(84, 140, 64);

class Generator {
 public:
  Generator(CityLayout& city, std::uint32_t seed) : city_(city), rng_(0xC17Eull * 1000003ull + seed) {}

  void run() {
    grid();
    blocks();
    petrol_stations();
    buildings();
    parks();
    outskirts();
    way_points();
    light_groups();
    traffic_roads();
    spots();
    street_furniture();
    city_.taxi_start = {on_street(Axis::Z, 5, coord(4) + 50, kLaneOffset, 0), 0};
  }

 private:
  void grid() {
    city_.street_count = kStreets;
    city_.block_pitch = kPitch;
    city_.origin = kOrigin;
    city_.road_half_width = kRoadHalf;
    city_.lane_offset = kLaneOffset;
    city_.pavement_width = kPavement;
    city_.kerb_height = kKerb;
    city_.extent = kExtent;
    for (int j = 0; j < kStreets; ++j) {
      for (int i = 0; i < kStreets; ++i) {
        city_.junctions.push_back({coord(i), 0, coord(j)});
        const bool lights = i % 2 == 0 && j % 2 == 0 && i > 0 && j > 0 && i < kBlocks && j < kBlocks;
        city_.junction_has_lights.push_back(lights);
      }
    }
  }

  void blocks() {
    for (int j = 0; j < kBlocks; ++j) {
      for (int i = 0; i < kBlocks; ++i) {
        CityBlock b;
        b.i = i;
        b.j = j;
        b.min = {coord(i) + kRoadHalf, coord(j) + kRoadHalf};
        b.max = {coord(i + 1) - kRoadHalf, coord(j + 1) - kRoadHalf};
        b.ground = kCourtyard;
        city_.blocks.push_back(b);
      }
    }
    // One station in each quarter of the city, off the outer ring.
    const int quarters[4][2] = {{1, 1}, {6, 1}, {1, 6}, {6, 6}};
    for (const auto& q : quarters) {
      const int i = q[0] + rng_.range(0, 3), j = q[1] + rng_.range(0, 3);
      city_.blocks[static_cast<std::size_t>(j * kBlocks + i)].kind = BlockKind::Petrol;
    }
    int parks = 0;
    while (parks < kParks) {
      CityBlock& b = city_.blocks[static_cast<std::size_t>(rng_.range(0, kBlocks * kBlocks))];
      if (b.kind != BlockKind::Buildings) continue;
      b.kind = BlockKind::Park;
      b.ground = kGrass;
      ++parks;
    }
  }

  void petrol_stations() {
    for (int n = 0; n < static_cast<int>(city_.blocks.size()); ++n) {
      const CityBlock& b = city_.blocks[static_cast<std::size_t>(n)];
      if (b.kind != BlockKind::Petrol) continue;
      const float yaw = 90.0f * static_cast<float>(rng_.range(0, 4));
      const Vec3 f = forward_of(yaw), r = right_of(yaw);
      const Vec2 c = (b.min + b.max) * 0.5f;
      const float half_inner = (b.max.x - b.min.x) * 0.5f - kPavement;
      // Station frame: origin at the inner edge of the pavement, v toward the street.
      const Vec3 origin = Vec3{c.x, 0, c.y} + f * half_inner;
      auto at = [&](float u, float y, float v) { return origin + r * u + f * v + Vec3{0, y, 0}; };
      CityPetrolStation s;
      s.block = n;
      s.forecourt = {at(0, kKerb + 0.01f, -13.5f), {40, 0.02f, 33}, yaw};
      s.shop = {at(0, kKerb + 2.25f, -25), {16, 4.5f, 8}, yaw};
      s.canopy = {at(0, 5.2f, -11), {18, 0.6f, 10}, yaw};
      for (float u : {-4.0f, 4.0f}) {
        for (float v : {-9.0f, -13.0f}) s.pumps.push_back(at(u, kKerb, v));
      }
      s.service_point = {at(0, kKerb, -11), std::fmod(yaw + 180.0f, 360.0f)};
      s.trigger = {at(0, 2, -9), {40, 4, 24}, yaw};
      city_.petrol_stations.push_back(s);
    }
  }

  bool inside_station(int block, Vec2 lo, Vec2 hi) const {
    for (const CityPetrolStation& s : city_.petrol_stations) {
      if (s.block != block) continue;
      // Stations are axis aligned (their yaw is a multiple of 90°), so their footprint is a rectangle.
      const bool turned = std::fmod(s.forecourt.yaw, 180.0f) != 0;
      const float hx = (turned ? s.forecourt.size.z : s.forecourt.size.x) * 0.5f + 2;
      const float hz = (turned ? s.forecourt.size.x : s.forecourt.size.z) * 0.5f + 2;
      const Vec3 c = s.forecourt.centre;
      if (hi.x > c.x - hx && lo.x < c.x + hx && hi.y > c.z - hz && lo.y < c.z + hz) return true;
    }
    return false;
  }

  void buildings() {
    for (int n = 0; n < static_cast<int>(city_.blocks.size()); ++n) {
      const CityBlock& b = city_.blocks[static_cast<std::size_t>(n)];
      if (b.kind == BlockKind::Park) continue;
      const Vec2 lo = b.min + Vec2{kPavement, kPavement}, hi = b.max - Vec2{kPavement, kPavement};
      const Vec2 c = (lo + hi) * 0.5f;
      // Taller towers downtown, low houses toward the edge.
      const float r = c.length();
      const float h_lo = r < 220 ? 24.0f : (r < 420 ? 12.0f : 7.0f);
      const float h_hi = r < 220 ? 70.0f : (r < 420 ? 36.0f : 22.0f);
      const Color palette = kPalettes[rng_.range(0, static_cast<int>(std::size(kPalettes)))];
      constexpr float kCornerDepth = 22;
      // Along the +Z and -Z sides across the whole block, along the ±X sides between them.
      lots(
          n, palette, h_lo, h_hi, lo.x, hi.x,
          [&](float a, float w, float d) {
            return std::array<Vec2, 2>{Vec2{a, hi.y - d}, Vec2{a + w, hi.y}};
          },
          0);
      lots(
          n, palette, h_lo, h_hi, lo.x, hi.x,
          [&](float a, float w, float d) {
            return std::array<Vec2, 2>{Vec2{a, lo.y}, Vec2{a + w, lo.y + d}};
          },
          180);
      lots(
          n, palette, h_lo, h_hi, lo.y + kCornerDepth, hi.y - kCornerDepth,
          [&](float a, float w, float d) {
            return std::array<Vec2, 2>{Vec2{hi.x - d, a}, Vec2{hi.x, a + w}};
          },
          90);
      lots(
          n, palette, h_lo, h_hi, lo.y + kCornerDepth, hi.y - kCornerDepth,
          [&](float a, float w, float d) {
            return std::array<Vec2, 2>{Vec2{lo.x, a}, Vec2{lo.x + d, a + w}};
          },
          270);
    }
  }

  template <class Footprint>
  void lots(int block, Color palette, float h_lo, float h_hi, float from, float to, Footprint footprint,
            float front_yaw) {
    float pos = from;
    while (to - pos > 8) {
      float w = std::min(rng_.range(12.0f, 26.0f), to - pos);
      if (to - (pos + w) < 10) w = to - pos;
      const float depth = rng_.range(14.0f, 22.0f);
      const float height = rng_.range(h_lo, h_hi);
      const float shade = rng_.range(0.8f, 1.12f);
      const auto [lo, hi] = footprint(pos, w, depth);
      pos += w + (rng_.chance(0.3f) ? rng_.range(2.0f, 5.0f) : 0.0f);
      if (inside_station(block, lo, hi)) continue;
      CityBuilding bld;
      const Vec2 c = (lo + hi) * 0.5f;
      bld.box = {{c.x, kKerb + height * 0.5f, c.y}, {hi.x - lo.x, height, hi.y - lo.y}, 0};
      bld.wall = scaled(palette, shade);
      // Roofs keep a darker shade of the walls, so that blocks tell apart on the top-down map too.
      const float roof = rng_.range(0.55f, 0.7f);
      bld.roof = {bld.wall.r * roof + 0.05f, bld.wall.g * roof + 0.05f, bld.wall.b * roof + 0.05f, 1};
      bld.front_yaw = front_yaw;
      bld.block = block;
      city_.buildings.push_back(bld);
    }
  }

  void parks() {
    for (const CityBlock& b : city_.blocks) {
      if (b.kind != BlockKind::Park) continue;
      const Vec2 lo = b.min + Vec2{kPavement + 4, kPavement + 4}, hi = b.max - Vec2{kPavement + 4, kPavement + 4};
      const Vec2 c = (b.min + b.max) * 0.5f;
      city_.props.push_back({PropKind::Fountain, {c.x, kKerb, c.y}, 0, 1});
      std::vector<Vec2> trees;
      for (int attempt = 0; attempt < 200 && trees.size() < 24; ++attempt) {
        const Vec2 p{rng_.range(lo.x, hi.x), rng_.range(lo.y, hi.y)};
        // Keep the cross of paths and the fountain clear.
        if (std::fabs(p.x - c.x) < 4 || std::fabs(p.y - c.y) < 4 || (p - c).length() < 12) continue;
        bool crowded = false;
        for (Vec2 t : trees) crowded = crowded || (t - p).length() < 7;
        if (crowded) continue;
        trees.push_back(p);
        city_.props.push_back({PropKind::Tree, {p.x, kKerb, p.y}, rng_.range(0.0f, 360.0f), rng_.range(0.8f, 1.3f)});
      }
      for (int k = 0; k < 4; ++k) {
        const float yaw = 90.0f * static_cast<float>(k);
        const Vec3 at = Vec3{c.x, kKerb, c.y} + forward_of(yaw) * 22 + right_of(yaw) * 3.5f;
        city_.props.push_back({PropKind::Bench, at, yaw + 90, 1});
      }
    }
  }

  void outskirts() {
    const float edge = coord(0) - kRoadHalf;  // the outer kerb, on the -X / -Z side
    const float span = kExtent + edge;        // from the ground's end to the outer kerb
    const float inner = -edge;
    // Four slabs that frame the grid; the ±X ones run the full length.
    city_.outskirts.push_back({{-kExtent + span * 0.5f, kKerb * 0.5f, 0}, {span, kKerb, kExtent * 2}, 0});
    city_.outskirts.push_back({{kExtent - span * 0.5f, kKerb * 0.5f, 0}, {span, kKerb, kExtent * 2}, 0});
    city_.outskirts.push_back({{0, kKerb * 0.5f, -kExtent + span * 0.5f}, {inner * 2, kKerb, span}, 0});
    city_.outskirts.push_back({{0, kKerb * 0.5f, kExtent - span * 0.5f}, {inner * 2, kKerb, span}, 0});
    const float wall = inner + 10;
    city_.boundary_walls.push_back({{-wall, 1.5f, 0}, {1, 3, wall * 2}, 0});
    city_.boundary_walls.push_back({{wall, 1.5f, 0}, {1, 3, wall * 2}, 0});
    city_.boundary_walls.push_back({{0, 1.5f, -wall}, {wall * 2, 3, 1}, 0});
    city_.boundary_walls.push_back({{0, 1.5f, wall}, {wall * 2, 3, 1}, 0});
  }

  // One way point per junction, edges along every street span. A greedy walk on this full
  // grid always has a neighbour strictly nearer to the finish, so it reaches every finish.
  // Points between junctions would not do: a point in mid-street is the nearest of its
  // neighbours to any finish straight across on a parallel street, and the walk would swing
  // there between two points until it gave up.
  void way_points() {
    for (const Vec3& j : city_.junctions) city_.way_points.push_back({j.x, kWayPointHeight, j.z});
    for (Axis axis : {Axis::X, Axis::Z}) {
      for (int line = 0; line < kStreets; ++line) {
        for (int span = 0; span < kBlocks; ++span) {
          const int a = axis == Axis::X ? line * kStreets + span : span * kStreets + line;
          city_.edges.emplace_back(a, axis == Axis::X ? a + 1 : a + kStreets);
        }
      }
    }
  }

  CityLightPost post(Vec3 junction, float heading) {
    // `heading` is the direction of the cars the post serves; they come from behind it.
    const Vec3 f = forward_of(heading), r = right_of(heading);
    const float lamps_yaw = std::fmod(heading + 180.0f, 360.0f);
    auto ground = [&](float back, float right, float y) { return junction - f * back + r * right + Vec3{0, y, 0}; };
    const float lane = kRoadHalf;
    CityLightPost p;
    p.position = ground(kStopLine - 0.5f, kRoadHalf + 0.6f, kKerb);
    p.yaw = lamps_yaw;
    p.stop_area = {ground(kStopLine + 3, kLaneOffset, 1.5f), {lane - 0.4f, 3, 6}, heading};
    p.red_screen = {ground(kStopLine + 6, kLaneOffset, 1.5f), {lane - 0.4f, 3, 12}, heading};
    p.red_light_area = {ground(kRoadHalf + 1.5f, kLaneOffset, 1.5f), {lane, 3, 3}, heading};
    p.green_light_area = p.red_light_area;
    return p;
  }

  void light_groups() {
    for (int n = 0; n < static_cast<int>(city_.junctions.size()); ++n) {
      if (!city_.junction_has_lights[static_cast<std::size_t>(n)]) continue;
      const Vec3 c = city_.junctions[static_cast<std::size_t>(n)];
      const int i = n % kStreets, j = n / kStreets;
      CityLightGroup g;
      g.junction = n;
      // A pair: the cars along X (eastbound, westbound); B pair: the cars along Z.
      g.posts = {post(c, 90), post(c, 270), post(c, 0), post(c, 180)};
      // Neighbouring junctions start in opposite phases; the first one (the south-west) at red.
      g.start_from_green = (i / 2 + j / 2) % 2 != 0;
      city_.light_groups.push_back(g);
    }
  }

  // Loops around two-by-two blocks, clockwise seen from above, so every turn is a right turn
  // into the loop's own corner and no two loops cross; neighbouring loops share a street in
  // opposite directions.
  void traffic_roads() {
    for (int j0 = 0; j0 + 2 < kStreets; j0 += 2) {
      for (int i0 = 0; i0 + 2 < kStreets; i0 += 2) {
        const float x0 = coord(i0) + kLaneOffset, x1 = coord(i0 + 2) - kLaneOffset;
        const float z0 = coord(j0) + kLaneOffset, z1 = coord(j0 + 2) - kLaneOffset;
        const Vec3 corners[4] = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
        CityTrafficRoad road;
        for (int k = 0; k < 4; ++k) {
          const Vec3 from = corners[k], to = corners[(k + 1) % 4];
          const Vec3 dir = (to - from).normalized();
          road.points.push_back(from + dir * kCornerRadius);
          road.points.push_back(to - dir * kCornerRadius);
        }
        for (int k = 0; k < 4; ++k) {
          // Corner k + 1 joins the end of side k (point 2k + 2) to the start of side k + 1.
          CityRoadCurve curve;
          curve.a_point = 2 * k + 2;
          curve.b_point = k == 3 ? 1 : 2 * k + 3;
          curve.smooth = kCornerSegments;
          curve.smooth_pos = corners[(k + 1) % 4];
          const Vec3 a = road.points[static_cast<std::size_t>(curve.a_point - 1)];
          const Vec3 b = road.points[static_cast<std::size_t>(curve.b_point - 1)];
          for (int s = 0; s <= curve.smooth; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(curve.smooth);
            curve.curved_points.push_back(a * ((1 - t) * (1 - t)) + curve.smooth_pos * (2 * t * (1 - t)) + b * (t * t));
          }
          road.curves.push_back(curve);
          road.start_points.push_back(2 * k + 2);
        }
        city_.traffic_roads.push_back(road);
      }
    }
  }

  struct Slot {
    Axis axis;
    int line;
    int span;
    int side;
    int block;
  };

  bool station_frontage(const Slot& s) const {
    for (const CityPetrolStation& p : city_.petrol_stations) {
      if (p.block != s.block) continue;
      const Frontage f = frontage_of(city_.blocks[static_cast<std::size_t>(p.block)], p.forecourt.yaw);
      if (f.axis == s.axis && f.line == s.line && f.span == s.span && f.side == s.side) return true;
    }
    return false;
  }

  void spots() {
    std::vector<Slot> slots;
    for (Axis axis : {Axis::X, Axis::Z}) {
      for (int line = 0; line < kStreets; ++line) {
        for (int span = 0; span < kBlocks; ++span) {
          for (int side : {-1, 1}) {
            Slot s{axis, line, span, side, block_beside(axis, line, span, side)};
            if (s.block >= 0 && !station_frontage(s)) slots.push_back(s);
          }
        }
      }
    }
    std::vector<Slot> customer = slots;
    rng_.shuffle(customer);
    customer.resize(std::min<std::size_t>(customer.size(), kCustomerSpots));
    for (const Slot& s : customer) city_.customer_spots.push_back(spot_on(s, kCustomerLateral));
    std::vector<Slot> destination;
    for (const Slot& s : slots) {
      if (city_.blocks[static_cast<std::size_t>(s.block)].kind != BlockKind::Park) destination.push_back(s);
    }
    rng_.shuffle(destination);
    destination.resize(std::min<std::size_t>(destination.size(), kDestinationSpots));
    for (const Slot& s : destination) city_.destination_spots.push_back(spot_on(s, kDestinationLateral));
  }

  CitySpot spot_on(const Slot& s, float lateral) {
    const float along = coord(s.span) + rng_.range(16.0f, kPitch - 16.0f);
    return {on_street(s.axis, s.line, along, lateral * static_cast<float>(s.side), kKerb), facing_road(s.axis, s.side)};
  }

  bool near_spot(Vec3 p, float clearance) const {
    for (const auto* list : {&city_.customer_spots, &city_.destination_spots}) {
      for (const CitySpot& s : *list) {
        if (platform::distance(s.position, p) < clearance) return true;
      }
    }
    return false;
  }

  // Lamp posts every street span on alternating sides, and a few bins, hydrants and benches on
  // the pavements, kept clear of the spots where customers stand.
  void street_furniture() {
    for (Axis axis : {Axis::X, Axis::Z}) {
      for (int line = 0; line < kStreets; ++line) {
        for (int span = 0; span < kBlocks; ++span) {
          int side = (line + span) % 2 == 0 ? 1 : -1;
          for (float along : {30.0f, 70.0f}) {
            Slot s{axis, line, span, side, block_beside(axis, line, span, side)};
            const Vec3 p =
                on_street(axis, line, coord(span) + along, (kRoadHalf + 0.5f) * static_cast<float>(side), kKerb);
            if (!station_frontage(s) && !near_spot(p, 4)) city_.street_lights.push_back({p, facing_road(axis, side)});
            side = -side;
          }
          for (int side2 : {-1, 1}) {
            Slot s{axis, line, span, side2, block_beside(axis, line, span, side2)};
            if (s.block < 0 || station_frontage(s) || !rng_.chance(0.5f)) continue;
            const PropKind kind = std::array{PropKind::Bin, PropKind::Hydrant,
                                             PropKind::Bench}[static_cast<std::size_t>(rng_.range(0, 3))];
            const float lateral = (kRoadHalf + (kind == PropKind::Bench ? 2.4f : 0.6f)) * static_cast<float>(side2);
            const Vec3 p = on_street(axis, line, coord(span) + rng_.range(14.0f, kPitch - 14.0f), lateral, kKerb);
            const float yaw = facing_road(axis, side2);
            if (!near_spot(p, 4)) city_.props.push_back({kind, p, yaw, 1});
          }
        }
      }
    }
  }

  CityLayout& city_;
  CityRandom rng_;
};

}  // namespace

CityLayout generate_city(std::uint32_t seed) {
  CityLayout city;
  city.seed = seed;
  Generator(city, seed).run();
  return city;
}

}  // namespace content
