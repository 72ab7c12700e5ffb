#include "platform/render/shader_sources.hpp"

#include <string>

namespace platform::shader_sources {

// The surface programs are built from one source per stage for each set of features a batch
// needs (see SurfaceFeature): a software rasteriser runs both sides of every branch, so what a
// surface does not need is left out of its program rather than skipped at run time.
std::string surface_source(const char* stage, unsigned features) {
  static const char* const kNames[] = {"TEXTURED", "GLYPHS", "LIT", "SPECULAR", "REFLECT",
                                       "SHADOWS",  "SPOTS",  "FOG", "CUTOUT"};
  std::string out = "#version 330 core\n";
  for (unsigned bit = 0; bit < sizeof kNames / sizeof kNames[0]; ++bit) {
    if (features & (1u << bit)) out += std::string("#define ") + kNames[bit] + "\n";
  }
  out += "#define SPOT_COUNT " + std::to_string(spot_count(features)) + "\n";
  return out + stage;
}

// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour; per instance, 4-7 the model
// matrix, 8 the paint ("_Color") and 9 the glow (emission) of the instance's material, 10-12
// the matrix that turns normals (the model's inverse transpose, worked out once per instance),
// 13 the highlight's tint and sharpness (its power over eight), 14 the reflection's tint. A
// vertex colour of negative alpha is a fitting's (see Mesh::fitting): its own colour, not
// painted, and its own finish: a white highlight of minus the alpha, its sharpness 8 + 80 times
// that, and no reflection.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_paint;
layout(location = 9) in vec3 a_glow;
layout(location = 10) in mat3 a_normal_matrix;
layout(location = 13) in vec4 a_spec;
layout(location = 14) in vec4 a_reflect;
uniform mat4 u_view_proj;
uniform mat4 u_light_matrix;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
flat out vec3 v_glow;
flat out vec4 v_spec;
flat out vec3 v_reflect;
out vec4 v_light_pos;
void main() {
  vec4 w = a_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = a_normal_matrix * a_normal;
  v_uv = a_uv;
  bool fitting = a_color.a < 0.0;
  float gloss = min(-a_color.a, 1.0);
  v_color = fitting ? vec4(a_color.rgb, a_paint.a) : a_paint * a_color;
  v_glow = a_glow;
  v_spec = fitting ? vec4(vec3(gloss), 1.0 + 10.0 * gloss) : a_spec;
  v_reflect = fitting ? vec3(0.0) : a_reflect.rgb;
  v_light_pos = u_light_matrix * w;
  gl_Position = u_view_proj * w;
}
)";

// Lit: ambient plus the sun, a highlight tinted by _SpecColor, and the sky reflected at
// grazing angles tinted by _ReflectColor, plus up to four spot lamps (position and one over the
// range; axis and the cosine of the cone's half angle; colour and one over the width of the
// cone's soft edge); their number is fixed in the program, so that the loop unrolls into reads
// of fixed uniforms, and no lamp divides. Then emission and linear fog; the fog range is
// (end, 1 / (end - start)).
const char* const kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
flat in vec3 v_glow;
flat in vec4 v_spec;
flat in vec3 v_reflect;
in vec4 v_light_pos;
uniform sampler2D u_tex;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_pos;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_sky_ground;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_spot_pos_inv_range[4];
uniform vec4 u_spot_dir_cos[4];
uniform vec4 u_spot_color[4];
out vec4 frag;
#ifdef REFLECT
vec3 sky(vec3 d) { return mix(u_sky_horizon, d.y >= 0.0 ? u_sky_top : u_sky_ground, sqrt(abs(d.y))); }
#endif
#ifdef SHADOWS
float lit_by_sun() {
  vec3 p = v_light_pos.xyz / v_light_pos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(u_shadow_map, vec3(p.xy, p.z - 0.002));
}
#endif
void main() {
  vec4 base = v_color;
#if defined(TEXTURED)
  base *= texture(u_tex, v_uv);
#elif defined(GLYPHS)
  base.a *= texture(u_tex, v_uv).a;
#endif
#ifdef CUTOUT
  if (base.a < 0.004) discard;
#endif
  vec3 c = base.rgb;
#if defined(FOG) || (defined(LIT) && (defined(SPECULAR) || defined(REFLECT)))
  // One square root serves both the view direction and the fog's distance.
  vec3 to_eye = u_camera_pos - v_world;
  float eye_d2 = max(dot(to_eye, to_eye), 1e-8);
  float inv_eye = inversesqrt(eye_d2);
#endif
#ifdef LIT
  vec3 n = normalize(v_normal);
  vec3 l = -u_light_dir;
  float ndl = max(dot(n, l), 0.0);
#ifdef SHADOWS
  float sun = lit_by_sun();
#else
  float sun = 1.0;
#endif
  // The light falling on the surface, summed before it tints the paint once.
  vec3 light = u_ambient + u_light_color * (ndl * sun);
#ifdef SPOTS
  for (int i = 0; i < SPOT_COUNT; ++i) {
    vec3 to_lamp = u_spot_pos_inv_range[i].xyz - v_world;
    float d2 = max(dot(to_lamp, to_lamp), 1e-8);
    float inv_d = inversesqrt(d2);
    float t = clamp((-dot(to_lamp, u_spot_dir_cos[i].xyz) * inv_d - u_spot_dir_cos[i].w) * u_spot_color[i].w, 0.0, 1.0);
    float fall = clamp(1.0 - d2 * inv_d * u_spot_pos_inv_range[i].w, 0.0, 1.0);
    light += u_spot_color[i].rgb * (max(dot(n, to_lamp), 0.0) * inv_d * t * t * (3.0 - 2.0 * t) * fall * fall);
  }
#endif
  c = base.rgb * light;
#if defined(SPECULAR) || defined(REFLECT)
  vec3 v = to_eye * inv_eye;
#endif
#ifdef SPECULAR
  // x^s as (1 - (1 - x) s / 8)^8: the same highlight to the eye, in three squarings where a
  // power costs a logarithm and an exponential on every pixel; v_spec.a holds s / 8.
  float spec = max(1.0 - (1.0 - dot(n, normalize(l + v))) * v_spec.a, 0.0);
  spec *= spec;
  spec *= spec;
  spec *= spec;
  spec = ndl > 0.0 ? spec : 0.0;
  c += v_spec.rgb * u_light_color * (spec * sun);
#endif
#ifdef REFLECT
  float grazing = 1.0 - max(dot(n, v), 0.0);
  c += v_reflect * sky(reflect(-v, n)) * (0.2 + 0.8 * grazing * grazing * grazing);
#endif
#endif
  c += v_glow;
#ifdef FOG
  c = mix(u_fog_color, c, clamp((u_fog_range.x - eye_d2 * inv_eye) * u_fog_range.y, 0.0, 1.0));
#endif
  frag = vec4(c, base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 4) in mat4 a_model;
uniform mat4 u_view_proj;
void main() { gl_Position = u_view_proj * a_model * vec4(a_pos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Rectangles of the viewport (in its -1..1 coordinates) at the far plane, so that it fills only
// what nothing nearer covers: the whole of it, or the parts that no occluder hides. The view ray
// through a point of the screen is an affine function of the point, so it is worked out at the
// corners and interpolated; each pixel only looks up the gradient.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
uniform mat4 u_inv_view_proj;
out vec3 v_ray;
void main() {
  vec2 p = a_pos.xy;
  vec4 a = u_inv_view_proj * vec4(p, -1.0, 1.0);
  vec4 b = u_inv_view_proj * vec4(p, 1.0, 1.0);
  v_ray = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_sky_ground;
out vec4 frag;
void main() {
  float y = v_ray.y * inversesqrt(dot(v_ray, v_ray));
  frag = vec4(mix(u_sky_horizon, y >= 0.0 ? u_sky_top : u_sky_ground, sqrt(abs(y))), 1.0);
}
)";

// Interface: positions in pixels; pictures and glyphs alike tint one texture's colour.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_mode;
uniform sampler2D u_tex;
uniform sampler2D u_glyphs;
out vec4 frag;
void main() {
  frag = texture(u_tex, v_uv) * v_color;
}
)";

}  // namespace platform::shader_sources
