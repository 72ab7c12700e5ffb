#include "platform/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/quality.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/scene_pass.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/render/ui_painter.hpp"
#include "platform/render/window.hpp"

namespace platform {

namespace {
// A framebuffer with colour and depth renderbuffers, optionally multisampled.
struct Framebuffer {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  // Reallocates only when size or sample count differs, so it is cheap to call each frame. A
  // rebuild leaves this framebuffer bound, so callers bind their real target afterwards.
  void ensure(int w, int h, int s) {
    if (fbo && w == width && h == height && s == samples) return;
    release();
    width = w;
    height = h;
    samples = s;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  void release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second release harmless and force the next `ensure` to build again.
    fbo = color = depth = 0;
  }
};

constexpr float kFarScale[QualitySettings::kLevelCount] = {1.0f, 0.8f, 0.6f};
}  // namespace

struct Renderer::Impl {
  // Members are built in declaration order, so the cache and texts must stay declared above the
  // scene and painter that are constructed from them.
  Impl(Window& w, FontLibrary& f) : window(w), fonts(f), scene(cache, texts, fonts), painter(cache, texts, fonts) {}

  Window& window;
  FontLibrary& fonts;
  GpuCache cache;
  TextCache texts;
  ScenePass scene;
  GlProgram ui_program;
  UiBatch batch;
  UiPainter painter;
  // Offscreen windows cannot change their surface's size, so there the frame is composed in
  // a framebuffer of the window's size instead.
  Framebuffer scaled, multisampled, composed;
  std::string error;
  bool ok = false;
  RenderStats stats;
  bool shadows = false;
  int samples = 0;
  bool drawn = false;
  bool present_pending = false;
  // The window's swap count when the last frame ended; a different count later means that frame is
  // no longer the current one.
  std::uint64_t drawn_at_swap = 0;
  std::uint64_t frames = 0;
  std::vector<Camera*> cameras;
  // The driver's counters around each frame, read when the stats are asked for.
  unsigned passed_query = 0, invocations_query = 0;
  bool counting = false;
  bool has_invocations = false;
  bool query_pending = false;

  void begin_queries() {
    if (!counting) return;
    glBeginQuery(GL_SAMPLES_PASSED, passed_query);
    if (has_invocations) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, invocations_query);
  }
  void end_queries() {
    if (!counting) return;
    glEndQuery(GL_SAMPLES_PASSED);
    if (has_invocations) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    query_pending = true;
  }
  // Asking for a query result waits until the graphics card has it, so this can stall. The pending
  // flag makes sure each frame's result is fetched at most once.
  void read_queries() {
    if (!query_pending) return;
    GLint64 n = 0;
    glGetQueryObjecti64v(passed_query, GL_QUERY_RESULT, &n);
    stats.fragments = n;
    if (has_invocations) {
      glGetQueryObjecti64v(invocations_query, GL_QUERY_RESULT, &n);
      stats.fragment_invocations = n;
    }
    query_pending = false;
  }
};

Renderer::Renderer(Window& window, FontLibrary* fonts)
    : impl_(std::make_unique<Impl>(window, fonts ? *fonts : FontLibrary::shared())) {
  std::string err;
  // A scene failure skips building the interface program, so the error text belongs to the first
  // step that failed.
  if (!impl_->scene.init(err) ||
      !impl_->ui_program.build(shader_sources::kUiVertex, shader_sources::kUiFragment, err)) {
    impl_->error = err;
    log("renderer: " + err);
    return;
  }
  impl_->ok = true;
}

// These deletions are graphics calls, so the context must still be current here.
Renderer::~Renderer() {
  if (impl_->passed_query) glDeleteQueries(1, &impl_->passed_query);
  if (impl_->invocations_query) glDeleteQueries(1, &impl_->invocations_query);
  impl_->scaled.release();
  impl_->multisampled.release();
  impl_->composed.release();
}

bool Renderer::ok() const { return impl_->ok; }
const std::string& Renderer::error() const { return impl_->error; }
const RenderStats& Renderer::stats() {
  impl_->read_queries();
  return impl_->stats;
}

void Renderer::set_fragment_counting(bool on) {
  Impl& d = *impl_;
  if (!d.ok) return;
  if (on && !d.passed_query) {
    glGenQueries(1, &d.passed_query);
    d.has_invocations = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    if (d.has_invocations) glGenQueries(1, &d.invocations_query);
  }
  // Collects the last counted frame before the switch changes; the query objects themselves are
  // kept for reuse until destruction.
  d.read_queries();
  d.counting = on;
}
bool Renderer::shadows_enabled() const { return impl_->shadows; }
int Renderer::msaa_samples() const { return impl_->samples; }

void Renderer::render() {
  draw(impl_->window.mode() == WindowMode::Offscreen);
  // The rasteriser starts on the rest of the frame now rather than when it is presented.
  if (impl_->ok) glFlush();
}

void Renderer::present() {
  Impl& d = *impl_;
  if (d.window.swap_count() == 0) {
    d.window.swap();
  } else {
    d.present_pending = true;
  }
}

void Renderer::draw(bool compose) {
  Impl& d = *impl_;
  if (!d.ok || !d.window.is_open()) return;
  const int w = d.window.drawable_width(), h = d.window.drawable_height();
  if (w <= 0 || h <= 0) {
    if (d.present_pending) {
      d.present_pending = false;
      d.window.swap();
    }
    return;
  }
  Screen::set_size(w, h);
  d.stats = {};

  const int level = std::clamp(QualitySettings::level(), 0, QualitySettings::kLevelCount - 1);
  const bool software = d.window.software_renderer();
  // A CPU rasteriser would crawl with multisampling and big shadow maps, so it gets neither by
  // default; level 0 asks for shadows explicitly and gets them.
  d.shadows = level == 0 || (level == 1 && !software);
  d.scene.set_shadow_size(level == 0 ? 2048 : 1024);
  d.samples = software ? 0 : std::min(level == 0 ? 4 : level == 1 ? 2 : 0, d.window.max_samples());
  const float scale = QualitySettings::render_scale();
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  const bool direct = sw == w && sh == h && d.samples == 0;

  d.cameras = Camera::live();
  std::stable_sort(d.cameras.begin(), d.cameras.end(), [](const Camera* a, const Camera* b) {
    bool at = a->target_texture() != nullptr, bt = b->target_texture() != nullptr;
    if (at != bt) return at;
    return a->depth() < b->depth();
  });
  // What each camera sees is worked out before the frame held over is shown: showing it waits
  // for the rasteriser to finish it, and this work needs no graphics card.
  const float far_scale = kFarScale[level];
  d.scene.clear_prepared();
  for (Camera* cam : d.cameras) {
    if (const auto& rt = cam->target_texture()) {
      d.scene.prepare(*cam, rt->width(), rt->height(), {false, far_scale}, d.stats);
    } else {
      d.scene.prepare(*cam, sw, sh, {d.shadows, far_scale}, d.stats);
    }
  }

  // The frame held over is shown before anything is drawn over it.
  if (d.present_pending) {
    d.present_pending = false;
    d.window.swap();
  }
  d.cache.begin_frame();
  // The last frame's counts, had nobody asked for them: this frame's are counted afresh.
  d.read_queries();
  d.stats.fragments = d.stats.fragment_invocations = -1;
  d.begin_queries();

  unsigned screen = 0;
  if (compose) {
    d.composed.ensure(w, h, 0);
    screen = d.composed.fbo;
  }
  unsigned target = screen;
  if (!direct) {
    d.scaled.ensure(sw, sh, 0);
    target = d.scaled.fbo;
    if (d.samples > 0) {
      d.multisampled.ensure(sw, sh, d.samples);
      target = d.multisampled.fbo;
    }
  }

  // The frame's picture is cleared just before the first camera that draws into it, after those
  // that draw into render textures: a software rasteriser then clears it in the same pass as it
  // draws the view, tile by tile, rather than in a pass of its own. Nothing draws with stencil,
  // but depth and stencil share one buffer, and depth cleared alone keeps each pixel's stencil
  // bits: a read and a write per pixel where clearing both is a plain fill.
  bool cleared = false;
  auto clear_target = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, sw, sh);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    cleared = true;
  };
  for (std::size_t i = 0; i < d.scene.prepared_count(); ++i) {
    Camera& cam = d.scene.prepared_camera(i);
    if (const auto& rt = cam.target_texture()) {
      d.scene.draw_prepared(i, d.cache.render_target(*rt).fbo, d.stats);
      if (!rt->depth_kept()) d.cache.release_depth(*rt);
    } else {
      if (!cleared) clear_target();
      d.scene.draw_prepared(i, target, d.stats);
    }
  }
  if (!cleared) clear_target();

  if (!direct) {
    if (d.samples > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, d.multisampled.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.scaled.fbo);
      glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scaled.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, sw == w && sh == h ? GL_NEAREST : GL_LINEAR);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, w, h);
  d.batch.begin(d.ui_program, w, h);
  d.painter.paint(d.batch);
  d.batch.end();
  d.stats.ui_draw_calls = d.batch.draw_calls();
  d.end_queries();
  glDisable(GL_BLEND);
  if (screen != 0) {
    // The window's own surface gets the picture too, for whoever swaps it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  d.texts.end_frame();
  if (++d.frames % 120 == 0) d.cache.collect();
  d.drawn = compose;
  d.drawn_at_swap = d.window.swap_count();
}

Bitmap Renderer::read_pixels() {
  Impl& d = *impl_;
  Bitmap out;
  if (!d.ok || !d.window.is_open()) return out;
  // The picture is read from the renderer's own framebuffer, drawn at the window's current
  // size: a window's surface may lag behind a resize, and is undefined after a swap.
  if (!d.drawn || d.drawn_at_swap != d.window.swap_count() || d.composed.width != d.window.drawable_width() ||
      d.composed.height != d.window.drawable_height()) {
    // This is a whole new frame: it replaces the stats and advances the frame count.
    draw(true);
  }
  out.width = d.window.drawable_width();
  out.height = d.window.drawable_height();
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(out.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.composed.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  out.rgba.resize(bottom_up.size());
  // OpenGL returns the bottom row first, so rows are swapped over: with height 3, output row 0
  // comes from row 2.
  for (int y = 0; y < out.height; ++y) {
    std::copy_n(&bottom_up[static_cast<std::size_t>(out.height - 1 - y) * row], row,
                &out.rgba[static_cast<std::size_t>(y) * row]);
  }
  // Blending can leave partial alpha behind, so the picture is made fully opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

// Blocks until the graphics card has completed all commands issued so far.
void Renderer::finish() {
  if (impl_->ok) glFinish();
}

bool Renderer::save_png(const std::string& path, std::string* error) {
  Bitmap b = read_pixels();
  if (b.empty()) {
    if (error) *error = impl_->ok ? "no window to read from" : impl_->error;
    return false;
  }
  return b.save_png(path, error);
}

}  // namespace platform
