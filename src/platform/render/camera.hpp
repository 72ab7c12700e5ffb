#pragma once
// A view of the scene: drawn into its viewport rectangle of the screen, or into a render
// texture. Cameras draw in order of depth, lower first.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class RenderTexture;

class Camera : public Component {
 public:
  enum class ClearFlags { Sky, SolidColor, DepthOnly, Nothing };
  using Callback = std::function<void(Camera&)>;

  float field_of_view() const { return fov_; }  // vertical, degrees
  void set_field_of_view(float deg);
  float near_clip_plane() const { return near_; }
  void set_near_clip_plane(float n);
  float far_clip_plane() const { return far_; }
  void set_far_clip_plane(float f);
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool on) { orthographic_ = on; }
  float orthographic_size() const { return ortho_size_; }  // half the view height, metres
  void set_orthographic_size(float s) { ortho_size_ = s > 0 ? s : 0.01f; }

  // Normalised viewport: 0..1 of the target, origin bottom left.
  Rect rect() const { return rect_; }
  void set_rect(Rect r);
  float depth() const { return depth_; }
  void set_depth(float d) { depth_ = d; }
  ClearFlags clear_flags() const { return clear_flags_; }
  void set_clear_flags(ClearFlags f) { clear_flags_ = f; }
  Color background_color() const { return background_; }
  void set_background_color(Color c) { background_ = c; }
  // Bit n set: objects on layer n are drawn.
  std::uint32_t culling_mask() const { return culling_mask_; }
  void set_culling_mask(std::uint32_t m) { culling_mask_ = m; }
  bool sees_layer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask_ >> layer) & 1u; }

  const std::shared_ptr<RenderTexture>& target_texture() const { return target_; }
  void set_target_texture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // Run just before and just after this camera draws, while `owner` is live; for switching a
  // global setting (the fog) for one camera only.
  void add_render_callbacks(Component& owner, Callback before, Callback after);
  void run_before_render();
  void run_after_render();

  // --- Projection; `aspect` is width / height of the viewport ---------------------------------
  Mat4 view_matrix() const;
  Mat4 projection_matrix(float aspect) const;
  // The viewport in pixels of a target of the given size.
  Rect pixel_rect(int target_width, int target_height) const;
  // Screen pixels (origin bottom left) and the distance in front of the camera in z; a point
  // behind the camera has a negative z. Uses the screen size, or the target texture's.
  Vec3 world_to_screen_point(Vec3 world) const;

  static const std::vector<Camera*>& live();
  // The live camera tagged "MainCamera", or null.
  static Camera* main();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  struct CallbackEntry {
    Ref<Component> owner;
    Callback before;
    Callback after;
  };
  void target_size(int& w, int& h) const;

  float fov_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  bool orthographic_ = false;
  float ortho_size_ = 5;
  Rect rect_{{0, 0}, {1, 1}};
  float depth_ = 0;
  ClearFlags clear_flags_ = ClearFlags::Sky;
  Color background_ = Color{0.19f, 0.3f, 0.47f, 1};
  std::uint32_t culling_mask_ = 0xFFFFFFFFu;
  std::shared_ptr<RenderTexture> target_;
  std::vector<CallbackEntry> callbacks_;
};

}  // namespace platform
