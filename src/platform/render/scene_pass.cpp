/*
 * Turns the live cameras, meshes, lamps, lines and labels into draw calls in two stages. prepare()
 * tests meshes against the view and the occlusion map, sorts what is left into batches and packs
 * the instance data, with no GL calls of its own. draw_prepared() then draws the shadow map if one
 * is wanted, the opaque batches, the sky, lines, labels and see-through surfaces, in that order.
 * The helpers of both stages read the View that view_ points to, so it must be set before they
 * run, and init() must have succeeded before anything is drawn.
 */
#include "platform/render/scene_pass.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/texture.hpp"

namespace platform {

// The six planes of a view-projection matrix, each as (normal, distance), normals inward.
struct Frustum {
  float p[6][4];
  explicit Frustum(const Mat4& m) {
    for (int i = 0; i < 3; ++i) {
      for (int sign = 0; sign < 2; ++sign) {
        float* q = p[i * 2 + sign];
        float k = sign == 0 ? 1.0f : -1.0f;
        // Row 3 plus or minus row i gives the two clip planes of axis i: a point is inside when w
        // + x >= 0 and w - x >= 0, and likewise for y and z.
        for (int c = 0; c < 4; ++c) q[c] = m.at(3, c) + k * m.at(i, c);
        float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        if (len > 1e-12f) {
          for (float& v : p[i * 2 + sign]) v /= len;
        }
      }
    }
  }
  // Turns a sphere away only when it lies wholly behind one plane: with r = 3, a centre 2 behind
  // still counts as visible and one 4 behind does not. A sphere just outside a corner can pass
  // too, so the answer errs towards drawing.
  bool sphere_visible(Vec3 c, float r) const {
    for (const auto& q : p) {
      if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
    }
    return true;
  }
};

namespace {
constexpr int kBatchesPerFlush = 16;
// What a surface needs only where it reaches into the fog or a lamp's light: a program with
// them draws the same picture where it does not.
constexpr unsigned kReachFeatures = shader_sources::kFog | shader_sources::kSpots;

void* byte_offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }  // NOLINT

// The first three columns are where the model takes the unit axes, so the longest is the scale to
// grow a bounding radius by: a stretch of (2, 1, 3) gives 3.
float largest_scale(const Mat4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c) {
    best = std::max(best, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
  }
  return best;
}

// Its sign tells whether the model mirrors: a scale of (-1, 1, 1) gives -1, and such a mesh has
// its triangles wound the other way, which the draw loops answer with glFrontFace.
float determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// How far `eye` is from the world-space box around `bounds` placed by `model`.
float distance_to_bounds(const Mat4& model, const Bounds& bounds, Vec3 eye) {
  const Vec3 c = model.transform_point(bounds.center);
  Vec3 half{0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    float h = 0;
    // Absolute values add up how far each local axis reaches along this world axis, whichever way
    // it points. Extents (2, 1, 1) turned a quarter about y give a world half size of (1, 1, 2).
    for (int col = 0; col < 3; ++col) {
      const float e = col == 0 ? bounds.extents.x : col == 1 ? bounds.extents.y : bounds.extents.z;
      h += std::fabs(model.at(row, col)) * e;
    }
    (row == 0 ? half.x : row == 1 ? half.y : half.z) = h;
  }
  const Vec3 out{std::max(std::fabs(eye.x - c.x) - half.x, 0.0f), std::max(std::fabs(eye.y - c.y) - half.y, 0.0f),
                 std::max(std::fabs(eye.z - c.z) - half.z, 0.0f)};
  return out.length();
}

// Takes the place of a packed instance for vertices from dyn_vao_, which has no arrays for
// attributes 4 to 14: identity model and normal matrix, white paint, no glow, highlight or
// reflection. The numbers must follow the layout that pack_instances writes and bind_instances
// binds.
void set_identity_instance() {
  glVertexAttrib4f(4, 1, 0, 0, 0);
  glVertexAttrib4f(5, 0, 1, 0, 0);
  glVertexAttrib4f(6, 0, 0, 1, 0);
  glVertexAttrib4f(7, 0, 0, 0, 1);
  glVertexAttrib4f(8, 1, 1, 1, 1);
  glVertexAttrib4f(9, 0, 0, 0, 0);
  glVertexAttrib3f(10, 1, 0, 0);
  glVertexAttrib3f(11, 0, 1, 0);
  glVertexAttrib3f(12, 0, 0, 1);
  glVertexAttrib4f(13, 0, 0, 0, 1);
  glVertexAttrib4f(14, 0, 0, 0, 0);  // unlit
}

// The inverse transpose of the model's turning part, by columns of four: normals stay square to
// their surfaces under any stretch.
void normal_matrix(const Mat4& m, float* out) {
  const float c[3][3] = {
      {m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1), m.at(1, 2) * m.at(2, 0) - m.at(1, 0) * m.at(2, 2),
       m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0)},
      {m.at(0, 2) * m.at(2, 1) - m.at(0, 1) * m.at(2, 2), m.at(0, 0) * m.at(2, 2) - m.at(0, 2) * m.at(2, 0),
       m.at(0, 1) * m.at(2, 0) - m.at(0, 0) * m.at(2, 1)},
      {m.at(0, 1) * m.at(1, 2) - m.at(0, 2) * m.at(1, 1), m.at(0, 2) * m.at(1, 0) - m.at(0, 0) * m.at(1, 2),
       m.at(0, 0) * m.at(1, 1) - m.at(0, 1) * m.at(1, 0)}};
  // c[i][j] is the cofactor of row i, column j; the inverse transpose is the cofactors over
  // the determinant.
  const float det = m.at(0, 0) * c[0][0] + m.at(0, 1) * c[0][1] + m.at(0, 2) * c[0][2];
  // A flattened model has a determinant near zero, and its cofactors are then used undivided. For
  // a stretch of (2, 1, 1) the cofactors are (1, 2, 2), the determinant is 2 and the result (0.5,
  // 1, 1).
  const float k = std::fabs(det) > 1e-20f ? 1.0f / det : 1.0f;
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[col * 4 + row] = c[row][col] * k;
    out[col * 4 + 3] = 0;
  }
}

float shininess_of(const Material& m) {
  return m.has_float("_Shininess") ? std::max(m.get_float("_Shininess"), 1.0f) : 24.0f;
}

bool is_black(Color c) { return c.r <= 0 && c.g <= 0 && c.b <= 0; }

// The parts of the surface program a material needs: a highlight or a reflection tinted black
// shows nothing, so it is left out.
unsigned material_features(const Material& m) {
  namespace src = shader_sources;
  // Fog and lamps are missing here because they depend on where an object stands;
  // add_reach_features adds them. Without kLit an item also gets no shadows and no lamps later on.
  unsigned f = 0;
  if (m.texture() || m.render_texture()) f |= src::kTextured | src::kCutout;
  if (m.transparent()) f |= src::kCutout;
  if (m.shading() == Material::Shading::Lit) {
    f |= src::kLit;
    if (!is_black(m.get_color("_SpecColor"))) f |= src::kSpecular;
    if (!is_black(m.get_color("_ReflectColor"))) f |= src::kReflect;
  }
  return f;
}

// What the materials of one batch must share: the textures, which the shaders read from
// uniforms, and the surface program. Everything else travels with each instance.
std::uint64_t look_key(const Material& m, unsigned features) {
  // Mixes the two texture addresses and the features into one number to sort by. Different looks
  // can land on the same key, so sort_opaque also compares textures and features before it joins
  // two items.
  const auto a = reinterpret_cast<std::uintptr_t>(m.texture().get());         // NOLINT
  const auto b = reinterpret_cast<std::uintptr_t>(m.render_texture().get());  // NOLINT
  return ((static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ULL) ^ static_cast<std::uint64_t>(b)) * 31 + features;
}

bool same_look(const Material& a, const Material& b) {
  return a.texture() == b.texture() && a.render_texture() == b.render_texture();
}

void uniform(int loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

ScenePass::ScenePass(GpuCache& cache, TextCache& texts, FontLibrary& fonts)
    : cache_(cache), texts_(texts), fonts_(fonts) {}

ScenePass::~ScenePass() {
  if (dyn_vao_) glDeleteVertexArrays(1, &dyn_vao_);
  if (dyn_vbo_) glDeleteBuffers(1, &dyn_vbo_);
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
}

// Fills the view's lamp arrays with at most kMaxSpots lamps, the nearest to the eye, after joining
// those alike. It has to run before add_reach_features, which reads these arrays and spot_count.
void ScenePass::gather_spots(Vec3 eye) {
  // A lamp as drawn: lamps alike that stand close together (a car's two head lamps) are drawn
  // as one at their middle with their light added up, so that the lit programs run the lamp's
  // sums once per pixel instead of once for each. Seen from a few metres on, the two light the
  // same patch of road.
  struct Spot {
    // While lamps are being joined, position is the sum of count positions; it becomes their
    // middle only in the loop that follows. Direction, colour, range and angle stay those of the
    // first lamp of the group.
    Vec3 position, direction;
    Color color;
    float intensity, range, angle, distance;
    int count;
  };
  std::vector<Spot> spots;
  for (const Light* l : Light::live()) {
    if (l->type() != Light::Type::Spot || l->intensity() <= 0 || !l->game_object().active_in_hierarchy()) continue;
    const Spot lamp{l->transform().position(),
                    l->direction().normalized(),
                    l->color(),
                    l->intensity(),
                    l->range(),
                    l->spot_angle(),
                    0,
                    1};
    // Dividing by count gives the group's present middle to measure from. Two lamps of range 30 at
    // x = -0.7 and 0.7 are 1.4 apart, under the limit of 3, so they join if their directions agree
    // within about 2.6 degrees. Intensities may differ.
    auto alike = std::find_if(spots.begin(), spots.end(), [&](const Spot& s) {
      return s.color == lamp.color && s.range == lamp.range && s.angle == lamp.angle &&
             dot(s.direction, lamp.direction) > 0.999f &&
             distance(s.position * (1.0f / static_cast<float>(s.count)), lamp.position) < 0.1f * lamp.range;
    });
    if (alike == spots.end()) {
      spots.push_back(lamp);
    } else {
      alike->position += lamp.position;  // summed here, averaged below
      alike->intensity += lamp.intensity;
      ++alike->count;
    }
  }
  for (Spot& s : spots) {
    s.position = s.position * (1.0f / static_cast<float>(s.count));
    s.distance = distance(s.position, eye);
  }
  const std::size_t n = std::min<std::size_t>(spots.size(), Light::kMaxSpots);
  std::partial_sort(spots.begin(), spots.begin() + static_cast<std::ptrdiff_t>(n), spots.end(),
                    [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
  PassUniforms& pv = view_->values;
  static_assert(Light::kMaxSpots * 4 <= sizeof pv.spot_pos_range / sizeof(float));
  for (std::size_t i = 0; i < n; ++i) {
    const Spot& l = spots[i];
    const Vec3 p = l.position, d = l.direction;
    const Color c = l.color;
    const float k = l.intensity;
    const float half_angle = l.angle * 0.5f * 3.14159265f / 180.0f;
    const float edge = std::cos(half_angle);
    float* pr = &pv.spot_pos_range[4 * i];
    pr[0] = p.x, pr[1] = p.y, pr[2] = p.z, pr[3] = l.range;
    float* dc = &pv.spot_dir_cos[4 * i];
    dc[0] = d.x, dc[1] = d.y, dc[2] = d.z, dc[3] = edge;
    // The cone fades in over the outer 35% of the cosines between its edge and its axis.
    float* co = &pv.spot_color[4 * i];
    // The fourth number is one over the width of that fade. A 60 degree lamp has an edge of 0.866,
    // a width of 0.35 * 0.134 = 0.047 and so a factor of about 21.3. The floor keeps a very narrow
    // cone from dividing by zero.
    co[0] = c.r * k, co[1] = c.g * k, co[2] = c.b * k, co[3] = 1.0f / std::max(0.35f * (1.0f - edge), 1e-4f);
  }
  pv.spot_count = static_cast<int>(n);
}

ScenePass::SurfaceProgram* ScenePass::surface_program(unsigned features) {
  auto it = surfaces_.find(features);
  if (it == surfaces_.end()) {
    auto made = std::make_unique<SurfaceProgram>();
    std::string error;
    namespace src = shader_sources;
    if (!made->program.build(src::surface_source(src::kSurfaceVertex, features).c_str(),
                             src::surface_source(src::kSurfaceFragment, features).c_str(), error)) {
      // The sources are ours: a set of features that does not compile is a fault in them.
      log("renderer: surface program " + std::to_string(features) + ": " + error);
      made.reset();
    } else {
      GlProgram& g = made->program;
      // The locations are matched to the fields of SurfaceUniforms by position, so both must keep
      // the same order.
      made->u = {g.location("u_view_proj"),  g.location("u_light_matrix"),       g.location("u_tex"),
                 g.location("u_light_dir"),  g.location("u_light_color"),        g.location("u_ambient"),
                 g.location("u_camera_pos"), g.location("u_fog_color"),          g.location("u_fog_range"),
                 g.location("u_sky_top"),    g.location("u_sky_horizon"),        g.location("u_sky_ground"),
                 g.location("u_shadow_map"), g.location("u_spot_pos_inv_range"), g.location("u_spot_dir_cos"),
                 g.location("u_spot_color")};
    }
    // A failed build is kept as null, so that set of features is neither compiled nor logged again
    // at each later draw.
    it = surfaces_.emplace(features, std::move(made)).first;
  }
  return it->second.get();
}

// Picks the program variant for a draw and makes it ready: in use, and holding this pass's values.
// On false the caller must skip the draw, or it would run with whatever program was bound before.
bool ScenePass::use_surface(unsigned material_features, bool receive_shadows) {
  unsigned f = material_features;
  if ((f & shader_sources::kLit) && receive_shadows && shadows_now_) f |= shader_sources::kShadows;
  if (f & shader_sources::kSpots) f = shader_sources::with_spot_count(f, view_->values.spot_count);
  SurfaceProgram* p = surface_program(f);
  if (!p) return false;
  if (p != current_surface_) {
    p->program.use();
    current_surface_ = p;
  }
  // Uniform values stay with a program object, so they are sent once per program and pass, however
  // often the draws switch programs. draw_prepared raises pass_ for each view, which makes a
  // program take the new view's values on its first use there.
  if (p->pass == pass_) return true;
  p->pass = pass_;
  const PassUniforms& v = view_->values;
  const SurfaceUniforms& u = p->u;
  glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, v.view_proj.m);
  glUniformMatrix4fv(u.light_matrix, 1, GL_FALSE, v.light_matrix.m);
  glUniform3f(u.camera_pos, v.eye.x, v.eye.y, v.eye.z);
  glUniform3f(u.light_dir, v.light_dir.x, v.light_dir.y, v.light_dir.z);
  uniform(u.light_color, v.light_color);
  uniform(u.ambient, v.ambient);
  uniform(u.fog_color, v.fog_color);
  glUniform2f(u.fog_range, v.fog_end, v.fog_scale);
  uniform(u.sky_top, v.sky_top);
  uniform(u.sky_horizon, v.sky_horizon);
  uniform(u.sky_ground, v.sky_ground);
  glUniform1i(u.tex, 0);
  glUniform1i(u.shadow_map, 1);
  float pos_inv_range[4 * Light::kMaxSpots];
  for (int i = 0; i < 4 * Light::kMaxSpots; ++i) {
    // Each fourth number is a range and goes out inverted: 20 becomes 0.05. The floor covers a
    // range of 0. The stored range stays as it is, since add_reach_features needs it.
    pos_inv_range[i] = i % 4 == 3 ? 1.0f / std::max(v.spot_pos_range[i], 1e-4f) : v.spot_pos_range[i];
  }
  glUniform4fv(u.spot_pos_range, Light::kMaxSpots, pos_inv_range);
  glUniform4fv(u.spot_dir_cos, Light::kMaxSpots, v.spot_dir_cos);
  glUniform4fv(u.spot_color, Light::kMaxSpots, v.spot_color);
  return true;
}

bool ScenePass::init(std::string& error) {
  namespace src = shader_sources;
  if (!depth_.build(src::kDepthVertex, src::kDepthFragment, error)) return false;
  if (!sky_.build(src::kSkyVertex, src::kSkyFragment, error)) return false;

  glGenVertexArrays(1, &dyn_vao_);
  glGenBuffers(1, &dyn_vbo_);
  glBindVertexArray(dyn_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, dyn_vbo_);
  const GLsizei stride = sizeof(DynVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(DynVertex, p)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(DynVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(DynVertex, c)));
  glBindVertexArray(0);

  // The shadow map starts tiny and takes its full size the first time shadows are drawn, so
  // that settings without shadows never pay for it.
  glGenTextures(1, &shadow_tex_);
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With compare mode on, a shadow sampler returns the result of a depth test instead of a depth,
  // and linear filtering can blend the results of neighbouring texels into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Writes one record per item in list order, so a list must be packed after it is sorted. By
// floats: 0 to 15 the model, 16 to 19 paint, 20 to 22 glow, 23 spare, 24 to 35 the normal matrix,
// 36 to 39 highlight colour and sharpness, 40 to 43 reflection colour and the lit flag.
// bind_instances reads the same layout.
void ScenePass::pack_instances(const std::vector<Item>& items, std::vector<float>& out) const {
  constexpr std::size_t n = GpuCache::kInstanceFloats;
  out.resize(items.size() * n);
  for (std::size_t i = 0; i < items.size(); ++i) {
    float* to = &out[i * n];
    const Item& item = items[i];
    std::copy(item.model.m, item.model.m + 16, to);
    const Color paint = item.material->color();
    const Color glow = item.material->emissive() ? item.material->emission() : Color::black();
    const float extra[8] = {paint.r, paint.g, paint.b, paint.a, glow.r, glow.g, glow.b, 0};
    std::copy(extra, extra + 8, to + 16);
    normal_matrix(item.model, to + 24);
    const Material& m = *item.material;
    const Color spec = m.get_color("_SpecColor"), reflect = m.get_color("_ReflectColor");
    const float lit = m.shading() == Material::Shading::Lit ? 1.0f : 0.0f;
    // The highlight's sharpness over eight, as the lit program's power takes it.
    const float look[8] = {spec.r, spec.g, spec.b, shininess_of(m) * 0.125f, reflect.r, reflect.g, reflect.b, lit};
    std::copy(look, look + 8, to + 36);
  }
}

// Replaces the buffer's whole contents with one list, so the draws of the previous list must have
// been issued already. Fresh storage each time spares the driver from waiting for draws that still
// read the old data.
void ScenePass::upload_instances(const std::vector<float>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, cache_.instance_buffer());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
}

// Shifts the attribute offsets so that instance 0 of the next draw reads the record of
// first_instance. upload_instances must have loaded the list before. Each k is a step of 16 bytes:
// k = 4 is attribute 8, the paint at byte 64.
void ScenePass::bind_instances(unsigned vao, std::size_t first_instance) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, cache_.instance_buffer());
  constexpr std::size_t stride = GpuCache::kInstanceFloats * sizeof(float);
  for (GLuint k = 0; k < 11; ++k) {
    const GLint size = k >= 6 && k < 9 ? 3 : 4;  // the normals' matrix columns
    glVertexAttribPointer(4 + k, size, GL_FLOAT, GL_FALSE, stride, byte_offset(first_instance * stride + k * 16));
  }
}

// Takes the render texture if the cache has a colour picture for it, otherwise the material's own
// texture, and last plain white. Unit 0 is made active first so that the shadow map in unit 1
// stays bound.
void ScenePass::bind_texture(const Material& m) {
  glActiveTexture(GL_TEXTURE0);
  const unsigned drawn = m.render_texture() ? cache_.render_target_color(m.render_texture()->id()) : 0;
  if (drawn) {
    glBindTexture(GL_TEXTURE_2D, drawn);
  } else if (m.texture()) {
    glBindTexture(GL_TEXTURE_2D, cache_.texture(*m.texture()));
  } else {
    glBindTexture(GL_TEXTURE_2D, cache_.white_texture());
  }
}

// Draws the depth of the casters as seen from the sun and hands back the matrix that takes world
// points into that picture. Returns false, with light_vp untouched, when the sun has no usable
// direction. Leaves its own framebuffer and viewport set, so the caller must set others
// afterwards.
bool ScenePass::shadow_pass(const Camera& camera, const Light& sun, float far_clip, Mat4& light_vp,
                            RenderStats& stats) {
  Vec3 dir = sun.direction().normalized();
  if (dir.length_squared() < 0.5f) return false;
  GLint size = 0;
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size);
  if (size != shadow_size_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
  }
  // A square of the ground in front of the camera gets shadows; its centre snaps to whole
  // shadow texels so that shadow edges stand still while the camera moves.
  const float half = std::min(40.0f, far_clip * 0.5f);
  // With a far plane of 100, half is 40: the square is 80 wide and its centre lies 32 ahead of the
  // camera, which leaves a part of it behind the camera.
  const Vec3 centre = camera.transform().position() + camera.transform().forward() * (half * 0.8f);
  // Turning to face dir needs an up vector that is not parallel to it, so a sun almost straight
  // overhead uses forward instead.
  const Quat rot = Quat::look_rotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
  const Mat4 view = Mat4::view({0, 0, 0}, rot);
  Vec3 lc = view.transform_point(centre);
  const float texel = 2 * half / static_cast<float>(shadow_size_);
  // The light's view sits at the world's origin, so this grid does not move with the camera. At
  // 2048 texels over 80 units a texel is about 0.039: an x of 1.0 is 25.6 texels and becomes 25,
  // or 0.977.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  const float depth_range = 250;
  light_vp =
      Mat4::orthographic(lc.x - half, lc.x + half, lc.y - half, lc.y + half, -lc.z - depth_range, -lc.z + depth_range) *
      view;
  Frustum fr(light_vp);
  casters_.clear();
  for (MeshRenderer* r : MeshRenderer::live()) {
    const Mesh* mesh = r->mesh().get();
    if (!r->cast_shadows() || !mesh || mesh->index_count() == 0 || !camera.sees_layer(r->layer())) continue;
    const auto& mats = r->shared_materials();
    // The first material decides for the whole mesh. It must also be present because
    // pack_instances reads the caster's material.
    if (mats.empty() || !mats[0] || mats[0]->transparent()) continue;
    const Mat4& model = r->transform().local_to_world();
    if (!fr.sphere_visible(model.transform_point(mesh->bounds().center),
                           mesh->bounds().extents.length() * largest_scale(model))) {
      continue;
    }
    casters_.push_back(
        {mats[0].get(), mesh, 0, static_cast<std::uint32_t>(mesh->index_count()), model, 0, 0, false, false});
  }
  std::sort(casters_.begin(), casters_.end(), [](const Item& a, const Item& b) { return a.mesh->id() < b.mesh->id(); });

  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the sun, so that a lit surface does not shadow
  // itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  glUniformMatrix4fv(depth_.location("u_view_proj"), 1, GL_FALSE, light_vp.m);
  pack_instances(casters_, caster_instances_);
  upload_instances(caster_instances_);
  // Draws each stretch of equal meshes in one call, which the sort above has made as long as
  // possible: casters with meshes A, A, B make two calls, of 2 and 1 instances.
  for (std::size_t i = 0; i < casters_.size();) {
    std::size_t j = i + 1;
    while (j < casters_.size() && casters_[j].mesh == casters_[i].mesh) ++j;
    const auto& gm = cache_.mesh(*casters_[i].mesh);
    bind_instances(gm.vao, i);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(casters_[i].index_count), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(j - i));
    ++stats.draw_calls;
    i = j;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  return true;
}

// Stores what one camera's meshes need for drawing in the next View, which draw_prepared later
// draws by its index. The occlusion map, the lamps and the fog settings are filled in before the
// loop over meshes, which reads all three. Returns false, without using up a view, when the
// camera's rectangle is under one pixel wide or high.
bool ScenePass::prepare(Camera& camera, int target_width, int target_height, const Options& options,
                        RenderStats& stats) {
  const Rect px = camera.pixel_rect(target_width, target_height);
  const auto vw = static_cast<int>(px.width()), vh = static_cast<int>(px.height());
  if (vw < 1 || vh < 1) return false;
  // A view already in the vector is used again, so its lists have to be cleared below. Growing the
  // vector can move the views, so view_ is set only afterwards.
  if (views_.size() <= prepared_) views_.resize(prepared_ + 1);
  View& v = views_[prepared_++];
  view_ = &v;
  v.camera = &camera;
  v.options = options;
  v.x = static_cast<int>(px.min.x);
  v.y = static_cast<int>(px.min.y);
  v.width = vw;
  v.height = vh;
  // Runs before the clip planes, the matrices and the position are read, so what it changes in
  // them counts for this view. The pixel rectangle has been read already.
  camera.run_before_render();
  ++stats.cameras;

  const float near_clip = camera.near_clip_plane();
  // The far plane comes nearer by far_scale, so 500 at 0.6 becomes 300, but stays beyond the near
  // one so that the projection's depth range is not empty.
  const float far_clip = std::max(camera.far_clip_plane() * options.far_scale, near_clip + 0.01f);
  v.far_clip = far_clip;
  const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
  const float os = camera.orthographic_size();
  const Mat4 proj = camera.orthographic() ? Mat4::orthographic(-os * aspect, os * aspect, -os, os, near_clip, far_clip)
                                          : Mat4::perspective(camera.field_of_view(), aspect, near_clip, far_clip);
  const Mat4 vp = proj * camera.view_matrix();
  v.view_proj = vp;
  const Vec3 eye = camera.transform().position();
  const Frustum fr(vp);

  v.occlusion_on = !camera.orthographic();
  if (v.occlusion_on) gather_occluders(camera, aspect, near_clip, far_clip, fr);

  gather_spots(eye);
  PassUniforms& pv = v.values;
  pv.fog = RenderSettings::fog();
  pv.fog_start = RenderSettings::fog_start();
  v.opaque.clear();
  v.transparent.clear();
  v.runs.clear();
  for (MeshRenderer* r : MeshRenderer::live()) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->index_count() == 0 || !camera.sees_layer(r->layer())) continue;
    const auto& mats = r->shared_materials();
    if (mats.empty()) continue;
    const Mat4& model = r->transform().local_to_world();
    const Vec3 c = model.transform_point(mesh->bounds().center);
    const float radius = mesh->bounds().extents.length() * largest_scale(model);
    if (!fr.sphere_visible(c, radius)) {
      ++stats.objects_culled;
      continue;
    }
    if (v.occlusion_on && v.occlusion.hidden(model, mesh->bounds())) {
      ++stats.hidden;
      continue;
    }
    const bool mirrored = determinant3(model) < 0;
    const float dist = (c - eye).length();
    // What front-to-back drawing goes by: how near the object's nearest part may come, plus
    // its size, so that of two objects as near, the small one that stands in front of the wide
    // one (a car on the road) goes first.
    const float near = distance_to_bounds(model, mesh->bounds(), eye) + radius;
    const auto& subs = mesh->sub_meshes();
    const std::size_t first_of_object = v.opaque.size();
    for (std::size_t i = 0; i < subs.size(); ++i) {
      // A mesh with more sub-meshes than materials repeats the last one: with two materials,
      // sub-meshes 0 to 3 take 0, 1, 1, 1.
      const Material* m = mats[std::min(i, mats.size() - 1)].get();
      if (!m || subs[i].index_count == 0) continue;
      // The item points at the material and the mesh without owning them, so both must live until
      // draw_prepared has drawn the view.
      Item item{m, mesh, subs[i].first_index, subs[i].index_count, model, dist, near, mirrored, r->receive_shadows()};
      item.features = material_features(*m);
      item.order = v.opaque.size() + v.transparent.size();
      if (!m->transparent() && !mesh->clusters().empty()) {
        if (!collect_runs(item, fr, eye, stats)) continue;
        // The object's sub-meshes in one material (a ground's surface and the base under it)
        // draw their clusters in one call, in the sub-meshes' order.
        if (v.opaque.size() > first_of_object) {
          Item& last = v.opaque.back();
          // Runs can be joined only where they follow on without a gap: an item with runs 0 to 4
          // takes in one that starts at run 5.
          if (last.material == m && last.run_count > 0 && last.first_run + last.run_count == item.first_run) {
            last.run_count += item.run_count;
            last.features |= item.features;  // only what reaches the fog or a lamp may differ
            continue;
          }
        }
      } else {
        add_reach_features(item, c, radius, eye);
      }
      (m->transparent() ? v.transparent : v.opaque).push_back(item);
    }
    ++stats.objects_drawn;
  }
  sort_opaque();
  // Farthest first, as blending needs what lies behind to be in the picture already.
  std::sort(v.transparent.begin(), v.transparent.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  // Neighbours in that order of one mesh and look (a car's two lamp beams) draw in one call,
  // their instances in the same order, with what either needs of the fog and the lamps.
  for (std::size_t i = 0; i < v.transparent.size();) {
    const std::size_t n = transparent_run(i, true);
    unsigned reach = 0;
    for (std::size_t k = i; k < i + n; ++k) reach |= v.transparent[k].features;
    // The features within the run are now equal, so the stricter transparent_run in draw_prepared
    // finds the same run again.
    for (std::size_t k = i; k < i + n; ++k) v.transparent[k].features |= reach & kReachFeatures;
    i += n;
  }
  // Packed only now, because an item's place in its list is its instance number and sorting
  // changes places.
  pack_instances(v.opaque, v.opaque_instances);
  pack_instances(v.transparent, v.transparent_instances);

  const Light* sun = Light::sun();
  pv.view_proj = vp;
  pv.eye = eye;
  pv.light_dir = sun ? sun->direction().normalized() : Vec3{0, -1, 0};
  const Color lc = sun ? sun->color() : Color::black();
  const float li = sun ? sun->intensity() : 0.0f;
  pv.light_color = {lc.r * li, lc.g * li, lc.b * li, 1};
  pv.ambient = RenderSettings::ambient_light();
  pv.fog_color = RenderSettings::fog_color();
  pv.fog_end = RenderSettings::fog_end();
  pv.fog_scale = 1.0f / (RenderSettings::fog_end() - RenderSettings::fog_start());
  pv.sky_top = RenderSettings::sky_top();
  pv.sky_horizon = RenderSettings::sky_horizon();
  pv.sky_ground = RenderSettings::sky_ground();
  camera.run_after_render();
  return true;
}

// Draws the view stored at index into the camera's rectangle of fbo. view_ is set first, since
// use_surface, draw_sky and other helpers take their values from it.
void ScenePass::draw_prepared(std::size_t index, unsigned fbo, RenderStats& stats) {
  View& v = views_[index];
  view_ = &v;
  Camera& camera = *v.camera;
  Light* sun = Light::sun();
  Mat4 light_vp;
  // The shadow pass runs last in this chain, only when the other conditions hold. It must come
  // before fbo is bound, because it binds its own framebuffer and uploads its own instances.
  shadows_now_ = v.options.shadows && sun && sun->shadows() && sun->intensity() > 0 &&
                 shadow_pass(camera, *sun, v.far_clip, light_vp, stats);
  v.values.light_matrix = light_vp;

  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(v.x, v.y, v.width, v.height);
  // glClear heeds the scissor box but not the viewport, so without it a camera with part of the
  // screen would wipe the rest.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Stencil goes with depth: nothing draws with it, and a depth buffer cleared whole is a plain
  // fill where depth alone is a read and a write of every pixel.
  glStencilMask(0xFF);
  switch (camera.clear_flags()) {
    case Camera::ClearFlags::Sky:
    case Camera::ClearFlags::DepthOnly:
      // Colour is left alone: the sky is drawn later over what nothing covers, and a depth-only
      // camera draws on top of the picture already there.
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case Camera::ClearFlags::SolidColor: {
      const Color bg = camera.background_color();
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    }
    case Camera::ClearFlags::Nothing:
      break;
  }

  ++pass_;
  // The shadow pass may have put its depth program in use, so the first draw must bind a surface
  // program again.
  current_surface_ = nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_tex_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  upload_instances(v.opaque_instances);
  const Material* textured = nullptr;
  int since_flush = 0;
  for (const Batch& batch : v.batches) {
    // A software rasteriser starts only on what it has been handed: every few batches it gets
    // them, and shades the nearest while the rest are sent.
    if (++since_flush > kBatchesPerFlush) {
      glFlush();
      since_flush = 1;
    }
    const Item& a = v.opaque[batch.first];
    if (!use_surface(a.features, a.receive_shadows)) continue;
    if ((a.features & shader_sources::kTextured) && a.material != textured) {
      bind_texture(*a.material);
      textured = a.material;
    }
    const auto& gm = cache_.mesh(*a.mesh);
    // Front faces are wound clockwise here and a mirrored model turns them the other way; without
    // the switch, culling would remove its outside and show its inside.
    glFrontFace(a.mirrored ? GL_CCW : GL_CW);
    bind_instances(gm.vao, batch.first);
    ++stats.draw_calls;
    if (a.run_count > 0) {
      draw_runs(a, stats);
      continue;
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(a.index_count), GL_UNSIGNED_INT,
                            byte_offset(a.first_index * sizeof(std::uint32_t)), static_cast<GLsizei>(batch.count));
    stats.triangles += static_cast<long long>(a.index_count / 3) * static_cast<long long>(batch.count);
  }

  // The sky goes behind everything, last of the opaque surfaces, so that it shades only the
  // pixels nothing else covers.
  if (camera.clear_flags() == Camera::ClearFlags::Sky) draw_sky(v.view_proj, stats);

  // Lines, labels and see-through surfaces blend over what is there and leave the depth alone.
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque picture stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  draw_lines(camera, v.values.eye, stats);
  draw_text_meshes(camera, stats);

  glEnable(GL_CULL_FACE);
  upload_instances(v.transparent_instances);
  for (std::size_t i = 0, n = 0; i < v.transparent.size(); i += n) {
    // n is set before the program is chosen, so a run whose program is missing is still stepped
    // over as a whole.
    n = transparent_run(i, false);
    const Item& a = v.transparent[i];
    if (!use_surface(a.features, a.receive_shadows)) continue;
    if (a.features & shader_sources::kTextured) bind_texture(*a.material);
    const auto& gm = cache_.mesh(*a.mesh);
    glFrontFace(a.mirrored ? GL_CCW : GL_CW);
    bind_instances(gm.vao, i);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(a.index_count), GL_UNSIGNED_INT,
                            byte_offset(a.first_index * sizeof(std::uint32_t)), static_cast<GLsizei>(n));
    ++stats.draw_calls;
    stats.triangles += static_cast<long long>(a.index_count / 3) * static_cast<long long>(n);
  }

  glBindVertexArray(0);
  // The depth mask also governs glClear, so it is turned back on for whatever clears next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);
}

// Builds the view's occlusion map from the solid boxes that meshes carry. prepare() and
// collect_runs test against it, and draw_sky looks in it for open cells.
void ScenePass::gather_occluders(const Camera& camera, float aspect, float near_clip, float far_clip,
                                 const Frustum& frustum) {
  view_->occlusion.begin(camera.view_matrix(), camera.field_of_view(), aspect, near_clip, far_clip);
  occluders_.clear();
  for (MeshRenderer* r : MeshRenderer::live()) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->occluders().empty() || mesh->index_count() == 0 || !camera.sees_layer(r->layer())) continue;
    // Only a mesh drawn solid all over hides what is behind it.
    const auto& mats = r->shared_materials();
    if (mats.empty() || std::any_of(mats.begin(), mats.end(), [](const auto& m) { return !m || m->transparent(); })) {
      continue;
    }
    const Mat4& model = r->transform().local_to_world();
    const float scale = largest_scale(model);
    for (const Bounds& box : mesh->occluders()) {
      const Vec3 centre = model.transform_point(box.center);
      if (frustum.sphere_visible(centre, box.extents.length() * scale)) {
        occluders_.push_back({&model, &box, (centre - camera.transform().position()).length_squared()});
      }
    }
  }
  // Nearest first: a box behind cells already covered nearer is passed over.
  std::sort(occluders_.begin(), occluders_.end(),
            [](const Occluder& a, const Occluder& b) { return a.distance_squared < b.distance_squared; });
  for (const Occluder& o : occluders_) view_->occlusion.add_occluder(*o.model, *o.box);
}

// Adds features and takes none away, so collect_runs can call it for one cluster after another and
// the item keeps what any of them needs.
void ScenePass::add_reach_features(Item& item, Vec3 centre, float radius, Vec3 eye) const {
  const PassUniforms& v = view_->values;
  if (item.features & shader_sources::kLit) {
    for (int i = 0; i < v.spot_count; ++i) {
      const float* p = &v.spot_pos_range[4 * i];
      const float reach = radius + p[3];
      // Tests the lamp's whole sphere of light, not its cone: a radius of 2 and a range of 10
      // touch when the centres are less than 12 apart.
      if ((centre - Vec3{p[0], p[1], p[2]}).length_squared() < reach * reach) {
        item.features |= shader_sources::kSpots;
        break;
      }
    }
  }
  // Judged by the sphere's far side: a centre 45 away with a radius of 10 reaches 55, past a fog
  // start of 50.
  if (v.fog && (centre - eye).length() + radius > v.fog_start) item.features |= shader_sources::kFog;
}

// Adds a run for each cluster of the sub-mesh that is in view and not hidden, nearest first. An
// item's runs lie together from first_run on, and the sort touches only these. On false no run was
// added, and the caller drops the item.
bool ScenePass::collect_runs(Item& item, const Frustum& frustum, Vec3 eye, RenderStats& stats) {
  item.first_run = view_->runs.size();
  const float scale = largest_scale(item.model);
  for (const Mesh::Cluster& c : item.mesh->clusters()) {
    // A cluster belongs to the sub-mesh its first index falls in: for one with 300 indices from
    // 300 on, a cluster at 450 is taken and one at 600 is not.
    if (c.first_index < item.first_index || c.first_index >= item.first_index + item.index_count) continue;
    const Vec3 centre = item.model.transform_point(c.bounds.center);
    const float radius = c.bounds.extents.length() * scale;
    if (!frustum.sphere_visible(centre, radius)) continue;
    if (view_->occlusion_on && view_->occlusion.hidden(item.model, c.bounds)) {
      ++stats.hidden;
      continue;
    }
    add_reach_features(item, centre, radius, eye);
    view_->runs.push_back({distance_to_bounds(item.model, c.bounds, eye), c.first_index, c.index_count});
  }
  item.run_count = view_->runs.size() - item.first_run;
  std::sort(view_->runs.begin() + static_cast<std::ptrdiff_t>(item.first_run), view_->runs.end(),
            [](const Run& a, const Run& b) { return a.distance < b.distance; });
  return item.run_count > 0;
}

// Draws many index ranges with one call. The call is not instanced, so it reads the one record
// that bind_instances has pointed at. Offsets are in bytes: index 300 is at 1200.
void ScenePass::draw_runs(const Item& item, RenderStats& stats) {
  run_counts_.clear();
  run_offsets_.clear();
  for (std::size_t i = item.first_run; i < item.first_run + item.run_count; ++i) {
    run_counts_.push_back(static_cast<int>(view_->runs[i].index_count));
    run_offsets_.push_back(byte_offset(view_->runs[i].first_index * sizeof(std::uint32_t)));
    stats.triangles += view_->runs[i].index_count / 3;
  }
  glMultiDrawElements(GL_TRIANGLES, run_counts_.data(), GL_UNSIGNED_INT, run_offsets_.data(),
                      static_cast<GLsizei>(run_counts_.size()));
}

// Groups the items for instancing first, then orders the groups by distance. Items must keep their
// places once batches exist, since a batch names its items by position and the instance data is
// packed in the same order.
void ScenePass::sort_opaque() {
  // Instances of one mesh and look that differ only in reaching the fog or a lamp share a call
  // with both: the fog's and the lamps' sums come to nothing where they do not reach.
  for (Item& item : view_->opaque) item.look = look_key(*item.material, item.features & ~kReachFeatures);
  auto same_call = [](const Item& a, const Item& b) {
    return a.look == b.look && a.mesh == b.mesh && a.first_index == b.first_index && a.mirrored == b.mirrored &&
           a.receive_shadows == b.receive_shadows;
  };
  std::sort(view_->opaque.begin(), view_->opaque.end(), [](const Item& a, const Item& b) {
    if (a.look != b.look) return a.look < b.look;
    if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
    if (a.first_index != b.first_index) return a.first_index < b.first_index;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.receive_shadows < b.receive_shadows;
  });
  for (std::size_t i = 0; i < view_->opaque.size();) {
    std::size_t j = i + 1;
    // Gathers what the group needs between them: if one of ten equal trees stands in the fog, the
    // ten get the fog and stay in one call.
    unsigned reach = view_->opaque[i].features & kReachFeatures;
    for (; j < view_->opaque.size() && same_call(view_->opaque[i], view_->opaque[j]); ++j) {
      reach |= view_->opaque[j].features & kReachFeatures;
    }
    if (view_->opaque[i].run_count == 0) {
      for (std::size_t k = i; k < j; ++k) view_->opaque[k].features |= reach;
    }
    i = j;
  }
  view_->batches.clear();
  for (std::size_t i = 0; i < view_->opaque.size();) {
    const Item& a = view_->opaque[i];
    Batch batch{i, 1, a.near, a.distance, a.order};
    for (std::size_t j = i + 1; j < view_->opaque.size(); ++j) {
      const Item& b = view_->opaque[j];
      // The look is only a hash, so textures and features are compared again here. Items with runs
      // are not joined, as each has its own index ranges.
      if (b.look != a.look || b.mesh != a.mesh || b.first_index != a.first_index || b.mirrored != a.mirrored ||
          b.receive_shadows != a.receive_shadows || a.run_count > 0 || b.run_count > 0 || b.features != a.features ||
          !same_look(*b.material, *a.material)) {
        break;
      }
      ++batch.count;
      batch.near = std::min(batch.near, b.near);
      batch.distance = std::min(batch.distance, b.distance);
      batch.order = std::min(batch.order, b.order);
    }
    view_->batches.push_back(batch);
    i += batch.count;
  }
  // Nearest first, so that the depth test spares the shading of what is hidden behind.
  std::sort(view_->batches.begin(), view_->batches.end(), [](const Batch& a, const Batch& b) {
    if (a.near != b.near) return a.near < b.near;
    if (a.distance != b.distance) return a.distance < b.distance;
    // Then as found: a mesh may list what lies in front of the rest in its first sub-meshes.
    return a.order < b.order;
  });
}

// Counts the items from first on that can be drawn in one call. It looks only at neighbours, since
// taking an item from further on would break the back-to-front order. With any_reach the fog and
// lamp bits may differ, and prepare() then evens them out.
std::size_t ScenePass::transparent_run(std::size_t first, bool any_reach) const {
  const std::vector<Item>& items = view_->transparent;
  const Item& a = items[first];
  std::size_t n = 1;
  for (; first + n < items.size(); ++n) {
    const Item& b = items[first + n];
    const unsigned differ = a.features ^ b.features;
    if (b.mesh != a.mesh || b.first_index != a.first_index || b.index_count != a.index_count ||
        b.mirrored != a.mirrored || b.receive_shadows != a.receive_shadows || !same_look(*a.material, *b.material) ||
        (any_reach ? (differ & ~kReachFeatures) != 0 : differ != 0)) {
      break;
    }
  }
  return n;
}

void ScenePass::draw_sky(const Mat4& view_proj, RenderStats& stats) {
  // Where an occluder covers a cell of the occlusion map, nothing of the sky shows: only the
  // rest is rasterised, in runs of open cells (a street's strip of sky, the ground), each as tall
  // as the rows above it that have the very same run: fewer, taller rectangles cost the
  // rasteriser less than a thin one for each row.
  dyn_.clear();
  constexpr int kW = OcclusionMap::kWidth, kH = OcclusionMap::kHeight;
  // Turns cell corners into clip coordinates from -1 to 1, so that x = kW / 2 gives 0, and adds
  // two triangles.
  auto rect = [this](int x0, int y0, int x1, int y1) {
    const float l = static_cast<float>(x0) / kW * 2 - 1, r = static_cast<float>(x1) / kW * 2 - 1;
    const float b = static_cast<float>(y0) / kH * 2 - 1, t = static_cast<float>(y1) / kH * 2 - 1;
    const DynVertex p{{l, b, 0}, {}, {}}, q{{r, b, 0}, {}, {}}, u{{r, t, 0}, {}, {}}, w{{l, t, 0}, {}, {}};
    dyn_.insert(dyn_.end(), {p, q, u, p, u, w});
  };
  if (view_->occlusion_on && !view_->occlusion.empty()) {
    using Span = SkySpan;
    std::vector<Span>& open = sky_spans_;
    std::vector<Span>& row = sky_row_;
    open.clear();
    // The extra round at y = kH finds no spans, so those still open are written out there.
    for (int y = 0; y <= kH; ++y) {
      row.clear();
      for (int x = 0; y < kH && x < kW;) {
        if (view_->occlusion.covered(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < kW && !view_->occlusion.covered(x, y)) ++x;
        row.push_back({start, x, y});
      }
      // Both lists run left to right: a span of the row below that this row repeats grows on.
      std::size_t k = 0;
      for (const Span& below : open) {
        while (k < row.size() && row[k].x0 < below.x0) ++k;
        if (k < row.size() && row[k].x0 == below.x0 && row[k].x1 == below.x1) {
          // The span carries on from the row where it began: x0 = 3, x1 = 7 open in rows 0 to 2
          // becomes one rectangle from (3, 0) to (7, 3), written when row 3 does not repeat it.
          row[k].y0 = below.y0;
        } else {
          rect(below.x0, below.y0, below.x1, y);
        }
      }
      std::swap(open, row);
    }
    if (dyn_.empty()) return;
  } else {
    rect(0, 0, kW, kH);
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  const Mat4 inv = view_proj.inverse();
  glUniformMatrix4fv(sky_.location("u_inv_view_proj"), 1, GL_FALSE, inv.m);
  const PassUniforms& v = view_->values;
  uniform(sky_.location("u_sky_top"), v.sky_top);
  uniform(sky_.location("u_sky_horizon"), v.sky_horizon);
  uniform(sky_.location("u_sky_ground"), v.sky_ground);
  glBindVertexArray(dyn_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, dyn_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dyn_.size() * sizeof(DynVertex)), dyn_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dyn_.size()));
  ++stats.draw_calls;
  // The sky program is in use now, so the next use_surface must bind its own again.
  current_surface_ = nullptr;
}

// Draws triangles already in world space through the same surface programs as the meshes. Fog
// follows the setting alone, without a test of reach, and no shadows are received.
void ScenePass::draw_dynamic(const std::vector<DynVertex>& vertices, unsigned texture, unsigned features,
                             RenderStats& stats) {
  const unsigned fog = view_->values.fog ? shader_sources::kFog : 0u;
  if (vertices.empty() || !use_surface(features | fog | shader_sources::kCutout, false)) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(dyn_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, dyn_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // The vertex array supplies no normal or instance data, so these constants are read instead; the
  // identity model leaves the positions in world space.
  glVertexAttrib3f(1, 0, 1, 0);
  set_identity_instance();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats.draw_calls;
  stats.triangles += static_cast<long long>(vertices.size() / 3);
}

void ScenePass::draw_lines(const Camera& camera, Vec3 eye, RenderStats& stats) {
  dyn_.clear();
  for (LineRenderer* line : LineRenderer::live()) {
    const int n = line->position_count();
    if (n < 2 || !camera.sees_layer(line->layer())) continue;
    std::vector<Vec3> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Vec3 p = line->get_position(i);
      pts[static_cast<std::size_t>(i)] = line->use_world_space() ? p : line->transform().transform_point(p);
    }
    std::vector<Vec3> left(pts.size()), right(pts.size());
    std::vector<Color> colours(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // The direction runs from the point before to the point after, so the two segments at a bend
      // share one edge. At the ends the point itself takes the place of the missing neighbour.
      Vec3 t = (pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1]).normalized();
      Vec3 side = line->alignment() == LineRenderer::Alignment::View ? cross(t, eye - pts[i]) : cross(Vec3::up(), t);
      side = side.normalized();
      // Width and colour go by the point's number, not by length along the line: point 1 of 5 is
      // at 0.25. Having at least two points keeps the divisor above zero.
      float f = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      float half = lerp(line->start_width(), line->end_width(), f) * 0.5f;
      left[i] = pts[i] - side * half;
      right[i] = pts[i] + side * half;
      Color a = line->start_color(), b = line->end_color();
      colours[i] = {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)};
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      DynVertex l0{left[i], {}, colours[i]}, r0{right[i], {}, colours[i]};
      DynVertex l1{left[i + 1], {}, colours[i + 1]}, r1{right[i + 1], {}, colours[i + 1]};
      dyn_.insert(dyn_.end(), {l0, r0, r1, l0, r1, l1});
    }
  }
  if (dyn_.empty()) return;
  // Lines usually lie on the ground they mark: pulled towards the camera, they win the tie.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  draw_dynamic(dyn_, cache_.white_texture(), 0, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Lays out each label in pixels, shifts it so that its anchor falls on the object's origin and
// scales it into the object's space. Atlas pages are separate textures, so a label with glyphs on
// two pages takes two draws.
void ScenePass::draw_text_meshes(const Camera& camera, RenderStats& stats) {
  for (TextMesh* label : TextMesh::live()) {
    if (label->text().empty() || !camera.sees_layer(label->layer())) continue;
    TextLayout::Settings s;
    s.pixel_size = label->font_size();
    s.wrap = false;
    s.h_align = label->alignment();
    s.v_align = TextLayout::VAlign::Upper;
    s.line_spacing = label->line_spacing();
    s.rich = label->rich_text();
    s.size_scale = 1;
    s.color = label->color();
    const TextLayout::Result& r = texts_.get(fonts_, label->text(), s);
    // The anchor counts row by row from the upper left, three to a row: 5 is column 2 of row 1,
    // the middle of the right edge.
    const int a = static_cast<int>(label->anchor());
    const float fh = s.h_align == TextLayout::HAlign::Left     ? 0.0f
                     : s.h_align == TextLayout::HAlign::Center ? 0.5f
                                                               : 1.0f;
    const float fa = static_cast<float>(a % 3) * 0.5f;
    // The layout places lines about x = 0 by their alignment, so the shift is the difference
    // between alignment and anchor: left-aligned text 100 wide with a right anchor moves by (0 -
    // 1) * 100 = -100.
    const float dx = (fh - fa) * r.width;
    const float dy = static_cast<float>(a / 3) * 0.5f * r.height;
    const float k = label->character_size() / static_cast<float>(FontLibrary::clamp_size(label->font_size()));
    const Mat4& m = label->transform().local_to_world();
    int pages = static_cast<int>(fonts_.atlas().pages().size());
    for (int page = 0; page < pages; ++page) {
      dyn_.clear();
      for (const TextLayout::Quad& q : r.quads) {
        if (q.page != page) continue;
        auto at = [&](float x, float y, float u, float v) {
          return DynVertex{m.transform_point({(x + dx) * k, (y + dy) * k, 0}), {u, v}, q.color};
        };
        // v runs down the glyph while y runs up, so the bottom corners take v1.
        DynVertex bl = at(q.x0, q.y0, q.u0, q.v1), br = at(q.x1, q.y0, q.u1, q.v1);
        DynVertex tr = at(q.x1, q.y1, q.u1, q.v0), tl = at(q.x0, q.y1, q.u0, q.v0);
        dyn_.insert(dyn_.end(), {bl, br, tr, bl, tr, tl});
      }
      if (!dyn_.empty()) draw_dynamic(dyn_, cache_.glyph_page(fonts_.atlas(), page), shader_sources::kGlyphs, stats);
    }
  }
}

}  // namespace platform
