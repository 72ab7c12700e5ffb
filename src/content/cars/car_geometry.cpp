/*
 * Turns a car's shape measurements into coloured meshes, with x across the car, y up and z towards
 * the nose. car_points derives the shared positions, and the shell, glass, trim and cabin builders
 * each start from it, so that meshes built separately still line up. The wheel and steering wheel
 * are built round their own origin instead. Each builder fills a local PolyMesh and returns the
 * built result, so nothing is shared between calls.
 */
#include "content/cars/car_geometry.hpp"

#include <algorithm>
#include <vector>

#include "content/cars/poly_mesh.hpp"

namespace content {

using platform::Color;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color kRim{0.72f, 0.74f, 0.77f, 1};
constexpr Color kRimDark{0.35f, 0.36f, 0.38f, 1};
constexpr Color kBumper{0.16f, 0.17f, 0.18f, 1};
constexpr Color kGrille{0.08f, 0.08f, 0.09f, 1};
constexpr Color kLampLens{0.86f, 0.88f, 0.9f, 1};
constexpr Color kTailLens{0.45f, 0.05f, 0.05f, 1};
constexpr Color kArch{0.05f, 0.05f, 0.05f, 1};
constexpr Color kChrome{0.6f, 0.62f, 0.65f, 1};
constexpr Color kGlass{0.1f, 0.14f, 0.18f, 1};
constexpr Color kBed{0.12f, 0.12f, 0.12f, 1};
constexpr Color kSeat{0.2f, 0.18f, 0.16f, 1};
constexpr Color kDash{0.12f, 0.12f, 0.13f, 1};

// How far the flat glass stands proud of the shell, so that it never flickers into it.
constexpr float kGlassLift = 0.008f;

float body_half_width(const CarShape& s) { return s.width * 0.5f; }

// The cabin's outline in the (z, y) plane, front edge last.
std::vector<Vec2> cabin_profile(const CarShape& s, const CarPoints& p) {
  // Each Vec2 holds z in its x and the height in its y, which is why the side windows read q.x as
  // z.
  return {{s.rear_base, p.belt}, {s.screen_base, p.belt}, {s.screen_top, p.roof}, {s.rear_top, p.roof}};
}

// Blends the half-width linearly from belt to roof, so halfway up it is the mean of the two. The
// roof must lie above the belt, or the division has no meaning.
float cabin_half_width_at(const CarPoints& p, float y) {
  float t = (y - p.belt) / (p.roof - p.belt);
  return platform::lerp(p.cabin_half_width, p.roof_half_width, platform::clamp01(t));
}

// Shrinks the face by the margin, then moves it along the unit normal. The outward vector may have
// any length, since it is normalised before it scales the lift.
void add_glass(PolyMesh& m, std::vector<Vec3> face, Vec3 outward, float margin) {
  std::vector<Vec3> g = inset_polygon(face, margin);
  Vec3 n = outward.normalized();
  for (Vec3& v : g) v += n * kGlassLift;
  m.add_face(g, outward, kGlass);
}

}  // namespace

// The belt and roof are set early because the face, lamp and roof positions below are measured
// from them.
CarPoints car_points(const CarShape& s) {
  CarPoints p{};
  p.front_z = s.length * 0.5f;
  p.rear_z = -s.length * 0.5f;
  p.belt = belt_line(s);
  p.roof = roof_height(s);
  p.front_axle_z = s.axle_offset + s.wheelbase * 0.5f;
  p.rear_axle_z = s.axle_offset - s.wheelbase * 0.5f;
  // Leaves the wheel's outer face 0.03 beyond the body side: a width of 1.8 and a wheel width of
  // 0.2 give a centre at 0.83 and an outer face at 0.93, against a flank at 0.9.
  p.wheel_x = body_half_width(s) - s.wheel_width * 0.5f + 0.03f;
  // These limits match the corners of the shell's lower outline, so lamps, bumpers and plates
  // placed from them sit against its flat ends.
  p.front_face_low = s.clearance + s.nose_round;
  p.front_face_high = p.belt - s.nose_drop;
  p.rear_face_low = s.clearance + s.tail_round;
  p.rear_face_high = p.belt - s.tail_drop;
  p.cabin_half_width = body_half_width(s) - 0.07f;
  p.roof_half_width = p.cabin_half_width - s.roof_inset;
  p.head_lamp = {body_half_width(s) - 0.3f, p.front_face_high - 0.08f, p.front_z};
  p.tail_lamp = {body_half_width(s) - 0.22f, p.rear_face_high - 0.08f, p.rear_z};
  p.front_plate = {0, p.front_face_low + 0.17f, p.front_z + 0.07f};
  p.back_plate = {0, p.rear_face_low + 0.17f, p.rear_z - 0.07f};
  p.roof_centre = {0, p.roof, (s.screen_top + s.rear_top) * 0.5f};
  p.dash_z = s.screen_base - 0.12f;
  // The seats stand 60% of the cabin's base length behind the windscreen's foot, but at most 1.05:
  // a base of 1.5 gives 0.9, and a base of 2 would give 1.2 and is capped.
  p.seat_z = s.screen_base - std::min(1.05f, (s.screen_base - s.rear_base) * 0.6f);
  return p;
}

std::shared_ptr<platform::Mesh> car_shell_mesh(const CarShape& s) {
  CarPoints p = car_points(s);
  PolyMesh m;
  float y0 = s.clearance, y1 = p.belt;
  // The outline runs in (z, y) from the rear underside forward, up the nose, back along the belt
  // and down the tail, with a bevel at each of the four corners.
  std::vector<Vec2> lower{{p.rear_z + s.tail_round, y0}, {p.front_z - s.nose_round, y0}, {p.front_z, y0 + s.nose_round},
                          {p.front_z, y1 - s.nose_drop}, {p.front_z - s.nose_run, y1},   {p.rear_z + s.tail_run, y1},
                          {p.rear_z, y1 - s.tail_drop},  {p.rear_z, y0 + s.tail_round}};
  float w = body_half_width(s);
  // The sides lean in by 0.03 from the underside to the belt. The shell is white because its
  // colour comes from the paint material it is drawn with.
  m.add_prism(lower, y0, w, y1, w - 0.03f, Color::white());
  m.add_prism(cabin_profile(s, p), p.belt, p.cabin_half_width, p.roof, p.roof_half_width, Color::white());
  return m.build();
}

std::shared_ptr<platform::Mesh> car_glass_mesh(const CarShape& s) {
  CarPoints p = car_points(s);
  PolyMesh m;
  float w0 = p.cabin_half_width, w1 = p.roof_half_width;
  // Windscreen and rear window.
  std::vector<Vec3> screen{{-w0, p.belt, s.screen_base},
                           {w0, p.belt, s.screen_base},
                           {w1, p.roof, s.screen_top},
                           {-w1, p.roof, s.screen_top}};
  // This vector is perpendicular to the sloping screen. With the base at z 0.8, the top at 0.2 and
  // a height of 0.5 it is (0, 0.6, 0.5), pointing up and forward.
  add_glass(m, screen, Vec3{0, s.screen_base - s.screen_top, p.roof - p.belt}, 0.06f);
  std::vector<Vec3> rear{
      {-w0, p.belt, s.rear_base}, {w0, p.belt, s.rear_base}, {w1, p.roof, s.rear_top}, {-w1, p.roof, s.rear_top}};
  // The same construction mirrored to point backwards; y is positive when the rear window slopes
  // forward towards the roof.
  add_glass(m, rear, Vec3{0, s.rear_top - s.rear_base, -(p.roof - p.belt)}, 0.06f);
  // Side windows: the cabin's side inset, cut into panes with pillars between them.
  float z_back = s.rear_base, z_front = s.screen_base;
  // The glazed part is measured back from the windscreen: with the cabin from -1 to 1 and
  // side_glass 0.6, it starts at -0.2 and the rest stays painted.
  float glazed_from = z_front - s.side_glass * (z_front - z_back);
  // At least one pane, or the next line would divide by zero.
  int panes = s.side_windows < 1 ? 1 : s.side_windows;
  float pane_len = (z_front - glazed_from) / static_cast<float>(panes);
  constexpr float kPillar = 0.1f;
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vec3> face;
    for (const Vec2& q : cabin_profile(s, p)) face.push_back({side * cabin_half_width_at(p, q.y), q.y, q.x});
    std::vector<Vec3> glass = inset_polygon(face, 0.07f);
    // Perpendicular to the side, which leans in from w0 to w1, so it tips slightly upwards when
    // the roof is the narrower.
    Vec3 outward{side * (p.roof - p.belt), w0 - w1, 0};
    for (int k = 0; k < panes; ++k) {
      float lo = glazed_from + pane_len * static_cast<float>(k);
      float hi = lo + pane_len;
      std::vector<Vec3> pane = glass;
      // Each neighbour gives up half a pillar, which leaves a gap of 0.1 between panes. The
      // rearmost pane is cut at its back only when the side is partly glazed; otherwise the inset
      // edge already bounds it.
      if (k > 0 || s.side_glass < 1) pane = clip_polygon(pane, {0, 0, lo + kPillar * 0.5f}, {0, 0, 1});
      if (k < panes - 1) pane = clip_polygon(pane, {0, 0, hi - kPillar * 0.5f}, {0, 0, -1});
      // A narrow pane can be clipped away entirely, and fewer than three corners make no face.
      if (pane.size() < 3) continue;
      for (Vec3& v : pane) v += outward.normalized() * kGlassLift;
      m.add_face(pane, outward, kGlass);
    }
  }
  return m.build();
}

std::shared_ptr<platform::Mesh> car_trim_mesh(const CarShape& s) {
  CarPoints p = car_points(s);
  PolyMesh m;
  float w = body_half_width(s);
  // Bumpers wrap a little round the corners.
  float bumper_y = p.front_face_low + 0.06f;
  // The box reaches 0.09 ahead of the front face and 0.05 into the shell, so no gap shows behind
  // it.
  m.add_box({0, bumper_y, p.front_z + 0.02f}, {s.width - 0.06f, 0.16f, 0.14f}, kBumper);
  float rear_bumper_y = p.rear_face_low + 0.06f;
  m.add_box({0, rear_bumper_y, p.rear_z - 0.02f}, {s.width - 0.06f, 0.16f, 0.14f}, kBumper);
  // Grille between the head lamps, lamp housings, tail lamp lenses.
  float grille_w = 2 * (p.head_lamp.x - 0.2f);
  // Stops 0.02 short of the lamp housings: with lamps centred at 0.6, the grille ends at 0.4 and
  // the housings begin at 0.42.
  m.add_box({0, p.head_lamp.y, p.front_z + 0.005f}, {grille_w, 0.12f, 0.03f}, kGrille);
  for (float side : {-1.0f, 1.0f}) {
    m.add_box({side * p.head_lamp.x, p.head_lamp.y, p.front_z + 0.01f}, {0.36f, 0.13f, 0.04f}, kLampLens);
    m.add_box({side * p.tail_lamp.x, p.tail_lamp.y, p.rear_z - 0.01f}, {0.3f, 0.12f, 0.04f}, kTailLens);
    // Wheel arches: dark discs on the flanks behind each wheel.
    for (float axle : {p.front_axle_z, p.rear_axle_z}) {
      // The disc stands 0.01 out from the flank, behind the wheel's outer face at 0.03, and its
      // larger radius leaves a dark ring round the tyre.
      m.add_cylinder_x({side * (w + 0.004f), s.wheel_radius, axle}, s.wheel_radius + 0.07f, 0.012f, 14, kArch);
    }
    // Mirrors on short stalks at the windscreen's foot.
    Vec3 mirror{side * (w + 0.1f), p.belt + 0.13f, s.screen_base - 0.15f};
    m.add_box(mirror, {0.14f, 0.11f, 0.08f}, kBumper);
    m.add_box({side * (w + 0.02f), p.belt + 0.08f, s.screen_base - 0.15f}, {0.12f, 0.03f, 0.04f}, kBumper);
    // Door handles under the side windows.
    int doors = s.side_windows < 1 ? 1 : s.side_windows;
    float span = (s.screen_base - s.rear_base) / static_cast<float>(doors);
    // At most two handles a side, counted from the front, each three quarters of the way back
    // along its door's span.
    for (int k = 0; k < doors && k < 2; ++k) {
      float z = s.screen_base - span * (static_cast<float>(k) + 0.75f);
      m.add_box({side * (w - 0.01f), p.belt - 0.1f, z}, {0.03f, 0.03f, 0.14f}, kChrome);
    }
    if (s.roof_rails) {
      float len = s.screen_top - s.rear_top;
      m.add_box({side * (p.roof_half_width - 0.1f), p.roof + 0.05f, (s.screen_top + s.rear_top) * 0.5f},
                {0.04f, 0.04f, len - 0.1f}, kChrome);
    }
  }
  if (s.spoiler) {
    float z = p.rear_z + 0.22f;
    // Adding tail_drop to the rear face's top gives the belt line again, so the blade is centred
    // 0.2 above the belt and the posts below reach up into it.
    m.add_box({0, p.rear_face_high + s.tail_drop + 0.2f, z}, {s.width - 0.25f, 0.035f, 0.28f}, kBumper);
    for (float side : {-1.0f, 1.0f}) {
      m.add_box({side * (w - 0.35f), p.rear_face_high + s.tail_drop + 0.09f, z}, {0.05f, 0.2f, 0.1f}, kBumper);
    }
  }
  if (s.open_bed) {
    float front = s.rear_base - 0.08f, back = p.rear_z + 0.08f;
    // A thin sheet laid over the shell's top, not a hollow. The cabin must end more than 0.16
    // ahead of the tail, or its length is not positive.
    m.add_box({0, p.belt + 0.004f, (front + back) * 0.5f}, {s.width - 0.16f, 0.01f, front - back}, kBed);
  }
  return m.build();
}

std::shared_ptr<platform::Mesh> car_wheel_mesh(const CarShape& s) {
  PolyMesh m;
  float r = s.wheel_radius, ww = s.wheel_width;
  m.add_cylinder_x({}, r, ww, 14, kTyre);
  // Wider than the tyre by 0.01 on each side, so that the rim shows over the tyre's flat ends.
  m.add_cylinder_x({}, r * 0.62f, ww + 0.02f, 10, kRim);
  // Spokes on both faces, so that a turning wheel shows it turns.
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < 3; ++k) {
      // Three bars through the centre, 60 degrees apart, read as six spokes. Each reaches 0.575 of
      // the radius, inside the rim's 0.62.
      Quat q = Quat::euler(static_cast<float>(k) * 60.0f, 0, 0);
      m.add_box({side * (ww * 0.5f + 0.012f), 0, 0}, {0.012f, r * 1.15f, 0.05f}, kRimDark, q);
    }
    m.add_cylinder_x({side * (ww * 0.5f + 0.02f), 0, 0}, r * 0.16f, 0.012f, 8, kChrome);
  }
  return m.build();
}

std::shared_ptr<platform::Mesh> car_cabin_fittings_mesh(const CarShape& s) {
  CarPoints p = car_points(s);
  PolyMesh m;
  m.add_box({0, p.belt + 0.02f, p.dash_z}, {2 * p.cabin_half_width - 0.05f, 0.16f, 0.3f}, kDash);
  float seat_z = p.seat_z;
  for (float side : {-1.0f, 1.0f}) {
    // build_car_model puts the driver's eye and the steering wheel at this same distance from the
    // centre, on the left, so the values must change together.
    float x = side * p.cabin_half_width * 0.5f;
    m.add_box({x, p.belt - 0.1f, seat_z}, {0.5f, 0.14f, 0.5f}, kSeat);
    m.add_box({x, p.belt + 0.2f, seat_z - 0.25f}, {0.5f, 0.6f, 0.1f}, kSeat);
  }
  return m.build();
}

std::shared_ptr<platform::Mesh> steering_wheel_mesh() {
  // A rim of short bars in the x-y plane, facing the driver along z, with a cross bar and hub.
  PolyMesh m;
  constexpr int kSegments = 12;
  constexpr float kRadius = 0.18f;
  // Twelve bars of 0.095 nearly match the circumference of 1.13 (about 0.094 each), so the rim
  // closes without gaps.
  for (int k = 0; k < kSegments; ++k) {
    Quat around = Quat::euler(0, 0, 360.0f * static_cast<float>(k) / kSegments);
    m.add_box(around * Vec3{0, kRadius, 0}, {0.095f, 0.03f, 0.03f}, kDash, around);
  }
  m.add_box({}, {0.34f, 0.03f, 0.03f}, kDash);
  m.add_box({0, -0.09f, 0}, {0.03f, 0.18f, 0.03f}, kDash);
  m.add_box({}, {0.09f, 0.09f, 0.05f}, kDash);
  return m.build();
}

}  // namespace content
