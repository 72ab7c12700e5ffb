#pragma once
// Draws the interface model over the 3D view: every canvas in its order, each element's
// graphic in the canvas's order, placed by the element's own screen transform. Images are
// drawn whole or filled in part (horizontal, vertical, radial); raw images show a render
// texture; texts are laid out in the game's fonts at the pixel size they appear at.
namespace platform {

class FontLibrary;
class GpuCache;
class Image;
class RawImage;
class Text;
class TextCache;
class UiBatch;

class UiPainter {
 public:
  UiPainter(GpuCache& cache, TextCache& texts, FontLibrary& fonts) : cache_(cache), texts_(texts), fonts_(fonts) {}
  void paint(UiBatch& batch);

 private:
  void draw_image(UiBatch& batch, const Image& image);
  void draw_raw_image(UiBatch& batch, const RawImage& image);
  void draw_text(UiBatch& batch, const Text& text);

  GpuCache& cache_;
  TextCache& texts_;
  FontLibrary& fonts_;
};

}  // namespace platform
