#pragma once
// The drawing subsystem of a program with a window: every live camera in order (those that
// draw into render textures first, then by depth), then the interface on top. Headless runs
// leave it out and nothing is drawn.
//
// Quality level 0 draws sun shadows and, on a graphics card, multisampled edges; level 1
// draws shadows only on a graphics card; level 2 draws neither. Lower levels also pull the far
// plane in. The render scale draws the 3D view into a smaller picture that is then stretched
// to the window; the interface is always drawn at full size.
#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/render_stats.hpp"

namespace platform {

class FontLibrary;
class Window;

class Renderer : public Subsystem {
 public:
  // The window's context must be current, and the window must outlive the renderer; `fonts`
  // defaults to the game's fonts.
  explicit Renderer(Window& window, FontLibrary* fonts = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False, with the reason in error(), when the shaders did not build; nothing is drawn then.
  bool ok() const;
  const std::string& error() const;

  void render() override;

  // Shows the frame drawn last in the window. The first frame is shown at once; later ones are
  // held over and shown just before the next frame is drawn, so that the game's update of the
  // next frame, and the working out of what its cameras see, run while the rasteriser is still
  // finishing this one.
  void present();

  // The picture of the scene as it stands (the last frame's, between frames), at the window's
  // current size, top row first, fully opaque.
  Bitmap read_pixels();
  bool save_png(const std::string& path, std::string* error = nullptr);

  // Waits until the graphics card has finished the frame, for timing it.
  void finish();

  // What the last frame drawn cost. Its `fragments` are counted only while fragment counting
  // is on, and reading them waits for that frame to finish.
  const RenderStats& stats();
  // Fragment counting asks the driver for its counters around every frame.
  void set_fragment_counting(bool on);
  // What the last frame used, from the quality settings and the graphics card.
  bool shadows_enabled() const;
  int msaa_samples() const;

 private:
  // `compose`: build the frame in the renderer's own framebuffer, then copy it to the window.
  void draw(bool compose);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
