#pragma once
// Draws what one camera sees: the sun's shadow map, opaque meshes batched by texture, surface
// program and mesh (one instanced call per batch, each instance with its own material's
// colours, the batches nearest first; each program does only what its surfaces need; a mesh
// cut into clusters draws those in view, nearest first, in one call), the sky behind them,
// lines, 3D text, then transparent meshes farthest first. Objects outside the view or beyond
// the far plane are skipped, and in a perspective view so are objects and clusters hidden
// behind the solid boxes meshes declare (their occluders).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/occlusion_map.hpp"
#include "platform/render/render_stats.hpp"

namespace platform {

class Camera;
class FontLibrary;
struct Frustum;
class GpuCache;
class Light;
class Material;
class Mesh;
class TextCache;

class ScenePass {
 public:
  struct Options {
    bool shadows = false;
    float far_scale = 1;
  };

  ScenePass(GpuCache& cache, TextCache& texts, FontLibrary& fonts);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool init(std::string& error);
  void set_shadow_size(int pixels) { shadow_size_ = pixels; }
  // Works out what `camera` sees in a target of the given size and in what order it is drawn,
  // on the processor alone, so that it can run while the rasteriser is still finishing the last
  // frame; the camera's render callbacks run around it. False for an empty viewport, which is
  // not kept.
  bool prepare(Camera& camera, int target_width, int target_height, const Options& options, RenderStats& stats);
  std::size_t prepared_count() const { return prepared_; }
  Camera& prepared_camera(std::size_t index) const { return *views_[index].camera; }
  // Draws the view prepared `index`-th since the last `clear_prepared` into framebuffer `fbo`.
  void draw_prepared(std::size_t index, unsigned fbo, RenderStats& stats);
  void clear_prepared() { prepared_ = 0; }

 private:
  struct Item {
    const Material* material;
    const Mesh* mesh;
    std::uint32_t first_index;
    std::uint32_t index_count;
    Mat4 model;
    float distance;  // from the camera to the bounds' centre
    float near;      // from the camera to the bounding box, plus the object's size
    bool mirrored;
    bool receive_shadows;
    unsigned features = 0;   // what its material asks of the surface program
    std::uint64_t look = 0;  // items of one look (textures and features) and mesh can share a call
    std::size_t order = 0;   // in the order renderers and their sub-meshes were found
    // The mesh's clusters in view, nearest first, if it has clusters: runs_[first_run, + run_count).
    std::size_t first_run = 0, run_count = 0;
  };
  struct Run {
    float distance;
    std::uint32_t first_index;
    std::uint32_t index_count;
  };
  // Opaque items [first, first + count) drawn in one call.
  struct Batch {
    std::size_t first;
    std::size_t count;
    float near;
    float distance;
    std::size_t order;
  };
  struct DynVertex {
    Vec3 p;
    Vec2 uv;
    Color c;
  };

  bool shadow_pass(const Camera& camera, const Light& sun, float far_clip, Mat4& light_view_proj, RenderStats& stats);
  // The solid boxes of the meshes in view, into the occlusion map.
  void gather_occluders(const Camera& camera, float aspect, float near_clip, float far_clip, const Frustum& frustum);
  // False when none of the item's clusters is in view.
  bool collect_runs(Item& item, const Frustum& frustum, Vec3 eye, RenderStats& stats);
  // The lamps for a lit item of which a part (the sphere) reaches into a spot lamp's range,
  // and the fog for one that reaches beyond where the fog starts.
  void add_reach_features(Item& item, Vec3 centre, float radius, Vec3 eye) const;
  // The item's runs in one call.
  void draw_runs(const Item& item, RenderStats& stats);
  void sort_opaque();
  // How many see-through items from `first` on can share its call: of one mesh and look, and of
  // the same features (or, with `any_reach`, the same but for the fog's and the lamps').
  std::size_t transparent_run(std::size_t first, bool any_reach) const;
  void draw_sky(const Mat4& view_proj, RenderStats& stats);
  void bind_instances(unsigned vao, std::size_t first_instance);
  // The surface program for an item's features plus the sun's shadows for a lit surface that
  // takes them.
  bool use_surface(unsigned material_features, bool receive_shadows);
  void bind_texture(const Material& m);
  void draw_dynamic(const std::vector<DynVertex>& vertices, unsigned texture, unsigned features, RenderStats& stats);
  void draw_lines(const Camera& camera, Vec3 eye, RenderStats& stats);
  void draw_text_meshes(const Camera& camera, RenderStats& stats);

  struct SurfaceUniforms {
    int view_proj, light_matrix, tex;
    int light_dir, light_color, ambient, camera_pos, fog_color, fog_range, sky_top, sky_horizon, sky_ground;
    int shadow_map;
    int spot_pos_range, spot_dir_cos, spot_color;
  };
  // One camera's values of the surface programs' uniforms, set on each program the first time
  // it is used for that camera.
  struct PassUniforms {
    Mat4 view_proj, light_matrix;
    Vec3 eye, light_dir;
    Color light_color, ambient, fog_color, sky_top, sky_horizon, sky_ground;
    float fog_start = 0, fog_end = 0, fog_scale = 0;
    bool fog = false;
    int spot_count = 0;
    float spot_pos_range[16] = {}, spot_dir_cos[16] = {}, spot_color[16] = {};
  };
  struct SurfaceProgram {
    GlProgram program;
    SurfaceUniforms u{};
    std::uint64_t pass = 0;  // the camera pass whose uniforms it holds
  };
  SurfaceProgram* surface_program(unsigned features);
  // The spot lamps nearest the eye, for the lit programs.
  void gather_spots(Vec3 eye);

  // What one camera's drawing needs, worked out before it is drawn.
  struct View {
    Camera* camera = nullptr;
    Options options;
    int x = 0, y = 0, width = 0, height = 0;  // the viewport
    float far_clip = 0;
    Mat4 view_proj;
    PassUniforms values;
    std::vector<Item> opaque, transparent;
    std::vector<Batch> batches;
    std::vector<Run> runs;
    std::vector<float> opaque_instances, transparent_instances;
    OcclusionMap occlusion;
    bool occlusion_on = false;
  };
  void pack_instances(const std::vector<Item>& items, std::vector<float>& out) const;
  void upload_instances(const std::vector<float>& data);

  GpuCache& cache_;
  TextCache& texts_;
  FontLibrary& fonts_;
  std::map<unsigned, std::unique_ptr<SurfaceProgram>> surfaces_;
  SurfaceProgram* current_surface_ = nullptr;
  std::uint64_t pass_ = 0;
  GlProgram depth_;
  GlProgram sky_;
  unsigned dyn_vao_ = 0, dyn_vbo_ = 0;
  unsigned shadow_fbo_ = 0, shadow_tex_ = 0;
  int shadow_size_ = 2048;
  std::vector<Item> casters_;
  std::vector<float> caster_instances_;
  // Kept from frame to frame so that their arrays are reused; `view_` is the one being worked on.
  std::vector<View> views_;
  std::size_t prepared_ = 0;
  View* view_ = nullptr;
  std::vector<int> run_counts_;
  std::vector<const void*> run_offsets_;
  std::vector<DynVertex> dyn_;
  // Open cells [x0, x1) of the occlusion map's rows from y0 up, for the sky.
  struct SkySpan {
    int x0, x1, y0;
  };
  std::vector<SkySpan> sky_spans_, sky_row_;
  bool shadows_now_ = false;
  struct Occluder {
    const Mat4* model;
    const Bounds* box;
    float distance_squared;
  };
  std::vector<Occluder> occluders_;
};

}  // namespace platform
