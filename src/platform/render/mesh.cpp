/*
 * Holds a mesh's vertex arrays, indices and the counts and bounds derived from them, and builds
 * the standard shapes. The builders fill plain arrays and pass them through make, whose setters do
 * the bookkeeping. Every builder winds its triangles so that cross(b - a, c - a) points along the
 * face's normal, which recalculate_normals relies on too. A mesh is told apart by id_, and its
 * states by version_.
 */
#include "platform/render/mesh.hpp"

#include <atomic>
#include <cmath>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_next_mesh_id{1};

// Adds a quad whose corners are centre -u-v, +u-v, +u+v, -u+v with u x v along `n`.
void add_face(std::vector<Vec3>& p, std::vector<Vec3>& n, std::vector<Vec2>& uv, std::vector<std::uint32_t>& idx,
              Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
  // Taken before the corners go in, so the six indices point at this face's own four vertices.
  auto base = static_cast<std::uint32_t>(p.size());
  p.insert(p.end(), {centre - u - v, centre + u - v, centre + u + v, centre - u + v});
  n.insert(n.end(), 4, normal);
  uv.insert(uv.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// set_positions derives the vertex count and bounds, set_indices the one sub-mesh that spans all
// indices.
std::shared_ptr<Mesh> make(std::vector<Vec3> p, std::vector<Vec3> n, std::vector<Vec2> uv,
                           std::vector<std::uint32_t> idx) {
  auto m = std::make_shared<Mesh>();
  m->set_positions(std::move(p));
  m->set_normals(std::move(n));
  m->set_uvs(std::move(uv));
  m->set_indices(std::move(idx));
  return m;
}
}  // namespace

Mesh::Mesh() : id_(g_next_mesh_id++) {}

// A copy is a new mesh: it gets its own id, so caches never confuse the two.
Mesh::Mesh(const Mesh& o)
    : positions_(o.positions_),
      normals_(o.normals_),
      uvs_(o.uvs_),
      colors_(o.colors_),
      indices_(o.indices_),
      sub_meshes_(o.sub_meshes_),
      clusters_(o.clusters_),
      occluders_(o.occluders_),
      bounds_(o.bounds_),
      vertex_count_(o.vertex_count_),
      index_count_(o.index_count_),
      id_(g_next_mesh_id++) {}

// Unlike a copy, the target keeps its id and steps its version, so whoever remembers both can tell
// that the contents changed.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this != &o) {
    positions_ = o.positions_;
    normals_ = o.normals_;
    uvs_ = o.uvs_;
    colors_ = o.colors_;
    indices_ = o.indices_;
    sub_meshes_ = o.sub_meshes_;
    clusters_ = o.clusters_;
    occluders_ = o.occluders_;
    bounds_ = o.bounds_;
    vertex_count_ = o.vertex_count_;
    index_count_ = o.index_count_;
    changed();
  }
  return *this;
}

void Mesh::changed() { ++version_; }

// Counts, bounds, sub-meshes and version stay as they were. Afterwards an index below
// vertex_count_ no longer means that positions_ has such an entry.
void Mesh::free_arrays() {
  // Swapped with empty ones, so that their memory really goes.
  std::vector<Vec3>().swap(positions_);
  std::vector<Vec3>().swap(normals_);
  std::vector<Vec2>().swap(uvs_);
  std::vector<Color>().swap(colors_);
  std::vector<std::uint32_t>().swap(indices_);
}

void Mesh::set_positions(std::vector<Vec3> p) {
  positions_ = std::move(p);
  vertex_count_ = positions_.size();
  // Per-vertex arrays of another length no longer match and are dropped. Those of the same length
  // stay, so moving points without changing their number keeps the old normals until
  // recalculate_normals is called. Indices are not touched.
  if (normals_.size() != positions_.size()) normals_.clear();
  if (uvs_.size() != positions_.size()) uvs_.clear();
  if (colors_.size() != positions_.size()) colors_.clear();
  recalculate_bounds();
  changed();
}

void Mesh::set_normals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  changed();
}

void Mesh::set_uvs(std::vector<Vec2> uv) {
  uvs_ = std::move(uv);
  changed();
}

void Mesh::set_colors(std::vector<Color> c) {
  colors_ = std::move(c);
  changed();
}

void Mesh::set_indices(std::vector<std::uint32_t> i) {
  indices_ = std::move(i);
  index_count_ = indices_.size();
  // Sub-meshes and clusters describe the old indices, so the first are reset to one range over
  // everything and the second emptied. Set either of them after the indices, or they are lost.
  sub_meshes_ = {SubMesh{0, static_cast<std::uint32_t>(indices_.size())}};
  clusters_.clear();
  changed();
}

void Mesh::set_sub_meshes(std::vector<SubMesh> s) {
  sub_meshes_ = std::move(s);
  changed();
}

void Mesh::set_clusters(std::vector<Cluster> c) {
  clusters_ = std::move(c);
  changed();
}

// Does not step version_, unlike the other setters, so a change of occluders cannot be seen from
// the version.
void Mesh::set_occluders(std::vector<Bounds> boxes) { occluders_ = std::move(boxes); }

// Adds each triangle's normal to its three corners and normalises the sums. The cross product is
// as long as twice the triangle's area, so large triangles weigh more. Corners that share a vertex
// come out smooth; vertices doubled at one place keep a hard edge.
void Mesh::recalculate_normals() {
  std::vector<Vec3> n(positions_.size());
  // Written as t + 2 < size so that an empty list cannot wrap below zero; one or two left-over
  // indices are ignored.
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // A triangle that names a missing vertex is skipped whole.
    if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
    Vec3 f = cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (Vec3& v : n) v = v.normalized();
  normals_ = std::move(n);
  changed();
}

void Mesh::recalculate_bounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real point, as starting from zero would pull the origin into the box.
  Vec3 lo = positions_[0], hi = positions_[0];
  for (const Vec3& p : positions_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Stored as centre and half size: x from 1 to 5 gives centre 3 and half size 2.
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal.
std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;
  Vec3 h = size * 0.5f;
  const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  // Each face: outward normal, then u and v with u x v = normal.
  const Vec3 faces[6][3] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
  for (const auto& f : faces) {
    // Scaling an axis by h keeps just that side's half length: for size (2, 4, 6) the X face has
    // centre (1, 0, 0), u (0, 2, 0) and v (0, 0, 3).
    Vec3 c = scale(f[0], h), u = scale(f[1], h), v = scale(f[2], h);
    add_face(p, n, uv, idx, c, u, v, f[0]);
  }
  return make(std::move(p), std::move(n), std::move(uv), std::move(idx));
}

// Stands on the y axis with its middle at the origin. Fewer than 3 segments are raised to 3, the
// least that encloses a volume.
std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;
  float hy = height * 0.5f;
  auto seg = static_cast<std::uint32_t>(segments);
  // Runs to seg inclusive: the last column repeats the first one's place but has s = 1, so the
  // texture does not run backwards across the seam.
  for (std::uint32_t k = 0; k <= seg; ++k) {
    float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    Vec3 dir{std::cos(a), 0, std::sin(a)};
    float s = static_cast<float>(k) / static_cast<float>(segments);
    p.push_back(dir * radius + Vec3{0, -hy, 0});
    p.push_back(dir * radius + Vec3{0, hy, 0});
    n.insert(n.end(), 2, dir);
    uv.push_back({s, 0});
    uv.push_back({s, 1});
  }
  for (std::uint32_t k = 0; k < seg; ++k) {
    // Columns are stored bottom then top, so even indices are bottom points and odd ones top: k =
    // 1 joins 2 and 3 to 4 and 5.
    std::uint32_t b0 = 2 * k, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    idx.insert(idx.end(), {b0, t0, t1, b0, t1, b1});
  }
  // The caps repeat the rim with normals straight up or down; sharing the wall's vertices would
  // blur the edge in the lighting.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? hy : -hy;
    Vec3 normal{0, cap == 0 ? 1.0f : -1.0f, 0};
    auto centre = static_cast<std::uint32_t>(p.size());
    p.push_back({0, y, 0});
    n.push_back(normal);
    uv.push_back({0.5f, 0.5f});
    for (std::uint32_t k = 0; k <= seg; ++k) {
      float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
      p.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
      n.push_back(normal);
      uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (std::uint32_t k = 0; k < seg; ++k) {
      std::uint32_t a = centre + 1 + k, b = a + 1;
      // Rim points run the same way round in both caps, so the two need opposite corner orders to
      // face outward.
      if (cap == 0) {
        idx.insert(idx.end(), {centre, b, a});
      } else {
        idx.insert(idx.end(), {centre, a, b});
      }
    }
  }
  return make(std::move(p), std::move(n), std::move(uv), std::move(idx));
}

// Rows run from the top pole (phi = 0) to the bottom one, and each row repeats its first point at
// the end for the texture seam. The normal is the unit direction itself, whatever the radius.
std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= rings; ++i) {
    float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      float th = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      Vec3 d{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      p.push_back(d * radius);
      n.push_back(d);
      uv.push_back({static_cast<float>(j) / static_cast<float>(segments),
                    1 - static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      auto ui = static_cast<std::uint32_t>(i), uj = static_cast<std::uint32_t>(j);
      // a and d lie on the lower row, b and c on the upper. In the first row b and c meet at the
      // pole, in the last a and d do, so 8 segments and 4 rings give 48 triangles, not 64.
      std::uint32_t a = (ui + 1) * row + uj, b = ui * row + uj, c = ui * row + uj + 1, d = (ui + 1) * row + uj + 1;
      // The triangles that collapse into a pole are left out.
      if (i != 0) idx.insert(idx.end(), {a, b, c});
      if (i != rings - 1) idx.insert(idx.end(), {a, c, d});
    }
  }
  return make(std::move(p), std::move(n), std::move(uv), std::move(idx));
}

// Lies flat around the origin, facing up. 2 subdivisions give 3 x 3 vertices and 8 triangles.
std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;
  auto s = static_cast<std::uint32_t>(subdivisions);
  for (std::uint32_t j = 0; j <= s; ++j) {
    for (std::uint32_t i = 0; i <= s; ++i) {
      float fx = static_cast<float>(i) / static_cast<float>(s), fz = static_cast<float>(j) / static_cast<float>(s);
      p.push_back({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth});
      n.push_back(Vec3::up());
      uv.push_back({fx, fz});
    }
  }
  for (std::uint32_t j = 0; j < s; ++j) {
    for (std::uint32_t i = 0; i < s; ++i) {
      // A row holds s + 1 vertices: with s = 2, the cell i = 0, j = 1 has corners 3, 4, 6 and 7.
      std::uint32_t p00 = j * (s + 1) + i, p10 = p00 + 1, p01 = p00 + s + 1, p11 = p01 + 1;
      idx.insert(idx.end(), {p00, p01, p11, p00, p11, p10});
    }
  }
  return make(std::move(p), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> idx;
  float hx = width * 0.5f, hy = height * 0.5f;
  // The corners go up the left side first, which makes the triangles face -z like the normals.
  p = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
  n.assign(4, Vec3{0, 0, -1});
  uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  idx = {0, 1, 2, 0, 2, 3};
  return make(std::move(p), std::move(n), std::move(uv), std::move(idx));
}

// Bakes the parts into one mesh with a single sub-mesh; the parts' own sub-meshes, clusters and
// occluders are not carried over. Parts without a mesh are skipped. The parts' arrays must still
// be held, as vertices are read up to the vertex count.
std::shared_ptr<Mesh> Mesh::combine(const std::vector<Part>& parts) {
  bool any_colour = false, any_uv = false;
  // A first pass finds out whether colours or texture coordinates are needed at all. If one part
  // needs them, every vertex gets an entry, white or zero by default, so that the arrays stay as
  // long as the positions.
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    any_colour = any_colour || !part.mesh->colors().empty() || !(part.colour == Color::white());
    any_uv = any_uv || !part.mesh->uvs().empty();
  }
  std::vector<Vec3> p, n;
  std::vector<Vec2> uv;
  std::vector<Color> col;
  std::vector<std::uint32_t> idx;
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    const Mesh& m = *part.mesh;
    const Mat4& t = part.transform;
    Mat4 inv = t.inverse();
    // The signed volume spanned by the transformed axes; a scale of (-1, 1, 1) gives -1, which
    // marks a mirror image.
    float det = dot(cross(t.transform_vector({1, 0, 0}), t.transform_vector({0, 1, 0})), t.transform_vector({0, 0, 1}));
    // Shifts this part's indices past the vertices already there: after a box of 24, its vertex 0
    // becomes 24.
    auto base = static_cast<std::uint32_t>(p.size());
    for (std::size_t i = 0; i < m.vertex_count(); ++i) {
      p.push_back(t.transform_point(m.positions()[i]));
      Vec3 src = i < m.normals().size() ? m.normals()[i] : Vec3{};
      // Normals turn with the inverse transpose, so that stretched parts stay lit right.
      Vec3 nn{inv.at(0, 0) * src.x + inv.at(1, 0) * src.y + inv.at(2, 0) * src.z,
              inv.at(0, 1) * src.x + inv.at(1, 1) * src.y + inv.at(2, 1) * src.z,
              inv.at(0, 2) * src.x + inv.at(1, 2) * src.y + inv.at(2, 2) * src.z};
      n.push_back(nn.normalized());
      if (any_uv) uv.push_back(i < m.uvs().size() ? m.uvs()[i] : Vec2{});
      if (any_colour) {
        Color c = i < m.colors().size() ? m.colors()[i] : Color::white();
        // The part's colour multiplies the vertex colour, so a white part leaves it as it is.
        col.push_back({c.r * part.colour.r, c.g * part.colour.g, c.b * part.colour.b, c.a * part.colour.a});
      }
    }
    for (std::size_t k = 0; k + 2 < m.indices().size(); k += 3) {
      std::uint32_t a = m.indices()[k], b = m.indices()[k + 1], c = m.indices()[k + 2];
      // A mirroring transform turns triangles inside out; swapping two corners turns them back.
      if (det < 0) std::swap(b, c);
      idx.insert(idx.end(), {base + a, base + b, base + c});
    }
  }
  auto out = make(std::move(p), std::move(n), std::move(uv), std::move(idx));
  if (any_colour) out->set_colors(std::move(col));
  return out;
}

}  // namespace platform
