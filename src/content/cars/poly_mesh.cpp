/*
 * Builds flat-shaded solids out of convex polygons, and shrinks or cuts such polygons. The prism,
 * box and cylinder methods work out the corners of each side and a rough outward direction, then
 * pass them to add_face, the one place that settles winding and normals and appends to the arrays.
 * The three corner arrays grow together and the indices point into them, so they must stay equally
 * long. Building a mesh copies the arrays, so more faces can be added and a new mesh built
 * afterwards.
 */
#include "content/cars/poly_mesh.hpp"

#include <cmath>

namespace content {

using platform::Color;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// Newell's normal: sound for any flat polygon, whatever its first three corners are.
Vec3 polygon_normal(const std::vector<Vec3>& c) {
  Vec3 n;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Vec3& a = c[i];
    const Vec3& b = c[(i + 1) % c.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n.normalized();
}

Vec3 centroid(const std::vector<Vec3>& c) {
  Vec3 s;
  for (const Vec3& p : c) s += p;
  return c.empty() ? s : s / static_cast<float>(c.size());
}

}  // namespace

void PolyMesh::add_face(const std::vector<Vec3>& corners, Vec3 outward, Color colour) {
  if (corners.size() < 3) return;
  Vec3 n = polygon_normal(corners);
  // A usable unit normal has a squared length of 1, so anything under 0.5 means that the corners
  // span no area.
  if (n.length_squared() < 0.5f) return;  // degenerate
  std::vector<Vec3> c = corners;
  // Only the side that `outward` points to counts, so it need be neither exact nor of unit length.
  if (dot(n, outward) < 0) {
    std::vector<Vec3> rev(c.rbegin(), c.rend());
    c = std::move(rev);
    n = -n;
  }
  // Read before the corners go in, so that it is the index of this face's first corner.
  auto base = static_cast<std::uint32_t>(positions_.size());
  for (const Vec3& p : c) {
    positions_.push_back(p);
    normals_.push_back(n);
    colours_.push_back(colour);
  }
  // The triangles fan out from corner 0, so a quad gives (0, 1, 2) and (0, 2, 3). This fills the
  // outline correctly only if the face is convex.
  for (std::uint32_t i = 1; i + 1 < c.size(); ++i) {
    // The mesh's front faces have (b - a) x (c - a) along the normal.
    Vec3 a = c[0], b = c[i], d = c[i + 1];
    if (dot(cross(b - a, d - a), n) >= 0) {
      indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    } else {
      indices_.insert(indices_.end(), {base, base + i + 1, base + i});
    }
  }
}

void PolyMesh::add_prism(const std::vector<Vec2>& profile, float y_low, float w_low, float y_high, float w_high,
                         Color colour, float x_centre) {
  // Heights outside the range take the width of the nearer end, and a range without height gives
  // w_low throughout. Halfway between 0.9 and 0.7 the half width is 0.8.
  auto half_width = [&](float y) {
    float t = y_high > y_low ? (y - y_low) / (y_high - y_low) : 0;
    return platform::lerp(w_low, w_high, platform::clamp01(t));
  };
  std::vector<Vec3> left, right;
  Vec3 middle;
  for (const Vec2& p : profile) {
    float w = half_width(p.y);
    left.push_back({x_centre - w, p.y, p.x});
    right.push_back({x_centre + w, p.y, p.x});
    middle += Vec3{x_centre, p.y, p.x};
  }
  // The profile must not be empty, as its size is the divisor here.
  middle = middle / static_cast<float>(profile.size());
  add_face(left, {-1, 0, 0}, colour);
  add_face(right, {1, 0, 0}, colour);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    std::size_t j = (i + 1) % profile.size();
    std::vector<Vec3> quad{left[i], left[j], right[j], right[i]};
    // In a convex solid the line from the middle to a side's centre leads outwards, which is all
    // that add_face needs.
    add_face(quad, centroid(quad) - middle, colour);
  }
}

void PolyMesh::add_box(Vec3 centre, Vec3 size, Color colour, Quat rotation) {
  Vec3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return centre + rotation * Vec3{sx * h.x, sy * h.y, sz * h.z}; };
  const float s[2] = {-1, 1};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : s) {
      std::vector<Vec3> face;
      // The corners run around the rim and not row by row; otherwise the outline would cross
      // itself.
      const float square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& q : square) {
        if (axis == 0) face.push_back(corner(side, q[0], q[1]));
        if (axis == 1) face.push_back(corner(q[0], side, q[1]));
        if (axis == 2) face.push_back(corner(q[0], q[1], side));
      }
      Vec3 out = rotation * Vec3{axis == 0 ? side : 0, axis == 1 ? side : 0, axis == 2 ? side : 0};
      add_face(face, out, colour);
    }
  }
}

void PolyMesh::add_cylinder_x(Vec3 centre, float radius, float width, int segments, Color colour) {
  std::vector<Vec3> left, right;
  // At least three segments are needed, since add_face drops end caps with fewer corners.
  for (int k = 0; k < segments; ++k) {
    float a = 2 * platform::kPi * static_cast<float>(k) / static_cast<float>(segments);
    Vec3 r{0, std::sin(a) * radius, std::cos(a) * radius};
    left.push_back(centre + r + Vec3{-width * 0.5f, 0, 0});
    right.push_back(centre + r + Vec3{width * 0.5f, 0, 0});
  }
  add_face(left, {-1, 0, 0}, colour);
  add_face(right, {1, 0, 0}, colour);
  for (std::size_t i = 0; i < left.size(); ++i) {
    std::size_t j = (i + 1) % left.size();
    std::vector<Vec3> quad{left[i], left[j], right[j], right[i]};
    Vec3 mid = centroid(quad);
    add_face(quad, {0, mid.y - centre.y, mid.z - centre.z}, colour);
  }
}

std::shared_ptr<platform::Mesh> PolyMesh::build() const {
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->set_positions(positions_);
  mesh->set_normals(normals_);
  mesh->set_colors(colours_);
  mesh->set_indices(indices_);
  return mesh;
}

std::vector<Vec3> inset_polygon(const std::vector<Vec3>& c, float margin) {
  std::size_t n = c.size();
  if (n < 3) return c;
  Vec3 normal = polygon_normal(c);
  Vec3 mid = centroid(c);
  // Inward unit normal of each edge i (from corner i to i + 1), within the polygon's plane.
  std::vector<Vec3> inward(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vec3 e = (c[(i + 1) % n] - c[i]).normalized();
    Vec3 d = cross(normal, e).normalized();
    // The corner order is free, so `normal` may point either way; the centroid tells which side is
    // inwards.
    if (dot(d, mid - c[i]) < 0) d = -d;
    inward[i] = d;
  }
  std::vector<Vec3> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& a = inward[(i + n - 1) % n];
    const Vec3& b = inward[i];
    // With unit vectors a and b, (a + b) / k moves the corner one unit away from both edges. At a
    // right angle k is 1, so the corner moves by `margin` along each of them.
    float k = 1 + dot(a, b);
    // Where both offset edges meet; a near-reversal of direction would shoot far away.
    out[i] = c[i] + (k > 0.05f ? (a + b) * (margin / k) : (a + b).normalized() * margin);
  }
  return out;
}

// A polygon wholly behind the plane comes back empty, and add_face ignores it.
std::vector<Vec3> clip_polygon(const std::vector<Vec3>& c, Vec3 point, Vec3 normal) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Vec3& a = c[i];
    const Vec3& b = c[(i + 1) % c.size()];
    float da = dot(a - point, normal), db = dot(b - point, normal);
    if (da >= 0) out.push_back(a);
    // An edge that changes sides adds a corner at the crossing: with da = 1 and db = -3 it lies 1
    // / 4 of the way from a to b. The sides differ, so the divisor cannot be zero.
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

}  // namespace content
