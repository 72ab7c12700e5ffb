/*
 * Walks the canvases in order and turns each drawn graphic into textured polygons for the batch.
 * Later polygons cover earlier ones, so the order of the walk is the stacking order. Shapes are
 * computed in the element's local space and mapped to the screen by its transform; texts are
 * instead laid out in screen pixels and then placed. Textures come from the GPU cache and layouts
 * from the text cache. The batch must already have been begun by the caller, who also ends it.
 */
#include "platform/render/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/gpu_cache.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/ui_batch.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace platform {

namespace {
using V = UiBatch::Vertex;

// A point of `r` (local space) with texture coordinates that span the rectangle: `uv.min` at
// its bottom left, `uv.max` at its top right.
V vertex(const Affine2& m, const Rect& r, Vec2 p, Color c, Rect uv) {
  // A rectangle of no width or height takes fraction 0 instead of dividing by zero. With x from 10
  // to 30, a point at 15 has fraction 0.25, so a u range of 0.5 to 0.9 gives 0.6.
  float fx = r.width() > 0 ? (p.x - r.min.x) / r.width() : 0;
  float fy = r.height() > 0 ? (p.y - r.min.y) / r.height() : 0;
  Vec2 s = m.apply(p);
  return {s.x, s.y, lerp(uv.min.x, uv.max.x, fx), lerp(uv.min.y, uv.max.y, fy), c};
}

void rect_polygon(UiBatch& batch, const Affine2& m, const Rect& whole, const Rect& part, Color c, Rect uv) {
  // Texture coordinates are measured against `whole` even though only `part` is drawn, so a
  // partial fill cuts the picture off instead of squeezing it in.
  batch.fan({vertex(m, whole, part.min, c, uv), vertex(m, whole, {part.max.x, part.min.y}, c, uv),
             vertex(m, whole, part.max, c, uv), vertex(m, whole, {part.min.x, part.max.y}, c, uv)});
}

// The part of `r` that `part` (in 0..1 of `r`, from its bottom left) covers.
Rect sub_rect(const Rect& r, const Rect& part) {
  return {{lerp(r.min.x, r.max.x, part.min.x), lerp(r.min.y, r.max.y, part.min.y)},
          {lerp(r.min.x, r.max.x, part.max.x), lerp(r.min.y, r.max.y, part.max.y)}};
}

Rect intersection(const Rect& a, const Rect& b) {
  // Rectangles that do not overlap give a negative width or height, which callers must test before
  // drawing.
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// The part of `uv` that `part` (in 0..1 of the whole picture) covers.
Rect sub_uv(const Rect& uv, const Rect& part) {
  return {{lerp(uv.min.x, uv.max.x, part.min.x), lerp(uv.min.y, uv.max.y, part.min.y)},
          {lerp(uv.min.x, uv.max.x, part.max.x), lerp(uv.min.y, uv.max.y, part.max.y)}};
}

// The part of the rectangle swept from the start side by `amount` of a full turn, as a fan
// around the centre; the rectangle's corners are kept exactly.
void radial_polygon(UiBatch& batch, const Affine2& m, const Rect& r, float amount, int origin, bool clockwise, Color c,
                    Rect uv) {
  const Vec2 centre = r.center();
  const float hw = r.width() * 0.5f, hh = r.height() * 0.5f;
  // Origin 0 starts at the bottom, 1 at the right, 2 at the top and any other value at the left.
  // Angles grow anticlockwise, so a clockwise sweep is negative.
  const float start = (origin == 0 ? -90.0f : origin == 1 ? 0.0f : origin == 2 ? 90.0f : 180.0f) * kDegToRad;
  const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  auto on_edge = [&](float a) {
    float cs = std::cos(a), sn = std::sin(a);
    // The ray from the centre ends at whichever side it meets first. With half sizes 50 and 20 at
    // 45 degrees the distances are about 70.7 and 28.3, so the point lies 20 right and 20 up. The
    // threshold keeps a ray parallel to a side from dividing by almost zero.
    float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f,
                       std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
    return Vec2{centre.x + cs * t, centre.y + sn * t};
  };
  // Steps along the sweep: its ends and every corner direction between them.
  std::vector<float> steps{0.0f, std::fabs(sweep)};
  const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float corner : corners) {
    // Each corner becomes a distance from the start in the direction of the sweep. fmod keeps the
    // sign of its input, so a negative result is moved up by one turn. A clockwise quarter from
    // the top of a square starts at 90 degrees; the top right corner at 45 gives a distance of 45,
    // lies inside the sweep and is kept.
    float d = (corner - start) * (clockwise ? -1.0f : 1.0f);
    d = std::fmod(d, 2 * kPi);
    if (d < 0) d += 2 * kPi;
    if (d > 0 && d < std::fabs(sweep)) steps.push_back(d);
  }
  // Corners were added in a fixed order, but the fan needs its edge points in the order of the
  // sweep or its triangles would overlap.
  std::sort(steps.begin(), steps.end());
  // The centre must come first because the fan turns around it; this also holds for sweeps over
  // half a turn, where the outline is no longer convex.
  std::vector<V> poly{vertex(m, r, centre, c, uv)};
  for (float d : steps) poly.push_back(vertex(m, r, on_edge(start + d * (clockwise ? -1.0f : 1.0f)), c, uv));
  batch.fan(poly);
}

TextLayout::HAlign h_align(TextAnchor a) {
  // Anchors are numbered row by row with three columns: value 5 is column 2 and row 1, so right
  // and middle.
  int col = static_cast<int>(a) % 3;
  return col == 0 ? TextLayout::HAlign::Left : col == 1 ? TextLayout::HAlign::Center : TextLayout::HAlign::Right;
}

TextLayout::VAlign v_align(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return row == 0 ? TextLayout::VAlign::Upper : row == 1 ? TextLayout::VAlign::Middle : TextLayout::VAlign::Lower;
}
}  // namespace

void UiPainter::paint(UiBatch& batch) {
  for (Canvas* canvas : Canvas::sorted()) {
    for (Graphic* g : canvas->graphics()) {
      // Graphics of a type not tested below draw nothing.
      if (!g->is_drawn()) continue;
      if (auto* text = dynamic_cast<Text*>(g)) {
        draw_text(batch, *text);
      } else if (auto* image = dynamic_cast<Image*>(g)) {
        draw_image(batch, *image);
      } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        draw_raw_image(batch, *raw);
      }
    }
  }
}

void UiPainter::draw_image(UiBatch& batch, const Image& image) {
  const RectTransform* rt = image.rect_transform();
  const Affine2 m = rt->local_to_screen();
  const Rect r = image.drawn_rect();
  const Color c = image.draw_color();
  // An image without a sprite uses the white picture, so its colour fills the rectangle.
  const GpuCache::Picture picture = image.sprite ? cache_.sprite(*image.sprite) : cache_.white_picture();
  batch.set_texture(picture.texture);
  const float fill = image.fill_amount();
  const Rect uv = picture.uv;
  // The sprite's fully transparent margins are left out: they would change no pixel.
  const Rect shown = sub_rect(r, picture.shown);
  if (shown.width() <= 0 || shown.height() <= 0) return;
  switch (image.fill_method) {
    case Image::FillMethod::None:
      rect_polygon(batch, m, r, shown, c, uv);
      break;
    case Image::FillMethod::Horizontal: {
      if (fill <= 0) break;
      Rect part = r;
      // Origin 1 keeps the right side fixed and any other value the left. For x from 100 to 300
      // and a fill of 0.25, origin 1 gives 250 to 300 and the others 100 to 150.
      if (image.fill_origin == 1) {
        part.min.x = r.max.x - r.width() * fill;
      } else {
        part.max.x = r.min.x + r.width() * fill;
      }
      // The fill is measured on the full rectangle and only then cut to the visible part, so
      // transparent margins do not shift its edge. If the fill has only reached a margin, the
      // width is not positive and nothing is drawn.
      part = intersection(part, shown);
      if (part.width() > 0) rect_polygon(batch, m, r, part, c, uv);
      break;
    }
    case Image::FillMethod::Vertical: {
      if (fill <= 0) break;
      Rect part = r;
      // Origin 1 fills downwards from the top, any other value upwards from the bottom.
      if (image.fill_origin == 1) {
        part.min.y = r.max.y - r.height() * fill;
      } else {
        part.max.y = r.min.y + r.height() * fill;
      }
      part = intersection(part, shown);
      if (part.height() > 0) rect_polygon(batch, m, r, part, c, uv);
      break;
    }
    case Image::FillMethod::Radial360:
      if (fill <= 0) break;
      // A full turn needs no sweep and can use the trimmed rectangle; a partial one works on the
      // whole rectangle, since its centre and angles depend on it.
      if (fill >= 1) {
        rect_polygon(batch, m, r, shown, c, uv);
      } else {
        radial_polygon(batch, m, r, fill, image.fill_origin, image.fill_clockwise, c, uv);
      }
      break;
  }
}

void UiPainter::draw_raw_image(UiBatch& batch, const RawImage& image) {
  const GpuCache::Picture picture =
      image.texture.valid() ? cache_.handle_picture(image.texture.id) : cache_.white_picture();
  if (!picture.texture) return;  // a render texture that no camera has drawn yet
  batch.set_texture(picture.texture);
  const RectTransform* rt = image.rect_transform();
  const Rect r = rt->rect();
  // The image's uv_rect selects within the picture's own area: 0 to 0.5 of a picture at 0.25 to
  // 0.75 gives 0.25 to 0.5.
  rect_polygon(batch, rt->local_to_screen(), r, r, image.draw_color(), sub_uv(picture.uv, image.uv_rect));
}

void UiPainter::draw_text(UiBatch& batch, const Text& text) {
  const RectTransform* rt = text.rect_transform();
  const Affine2 m = rt->local_to_screen();
  const Rect r = rt->rect();
  // Glyphs are rasterised at the size they appear at on screen, so that they stay sharp.
  const float scale = std::sqrt(std::fabs(m.determinant()));
  // The determinant is the change of area, so its root is the mean scale: 2 by 3 gives about 2.45.
  // A collapsed element stops here, which also protects the division by scale further down.
  if (scale <= 1e-6f) return;
  const Color dc = text.draw_color();
  TextLayout::Settings s;
  s.box_width = r.width() * scale;
  s.box_height = r.height() * scale;
  s.wrap = text.wrap;
  s.h_align = h_align(text.alignment);
  s.v_align = v_align(text.alignment);
  s.line_spacing = text.line_spacing;
  s.rich = text.rich_text;
  s.bold = text.font_style == FontStyle::Bold || text.font_style == FontStyle::BoldItalic;
  s.italic = text.font_style == FontStyle::Italic || text.font_style == FontStyle::BoldItalic;
  s.size_scale = scale;
  // Opacity is left out of the layout and multiplied into each glyph when drawn, so it also fades
  // glyphs that carry a colour of their own.
  s.color = {dc.r, dc.g, dc.b, 1};
  auto px_of = [&](int size) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); };
  s.pixel_size = px_of(text.font_size);
  if (text.best_fit) {
    // The largest size between the two bounds whose block fits the rectangle.
    int lo = std::min(text.best_fit_min_size, text.best_fit_max_size),
        hi = std::max(text.best_fit_min_size, text.best_fit_max_size);
    // If not even the smallest size fits, that size is used. The search relies on smaller sizes
    // fitting whenever a larger one does: between 10 and 40 it tries 25 first, then 33 if that
    // fits or 17 if it does not.
    int best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      s.pixel_size = px_of(mid);
      const TextLayout::Result& trial = texts_.get(fonts_, text.text, s);
      // Half a pixel of slack absorbs rounding. Width counts only without wrapping, as wrapped
      // lines are broken to the box.
      bool fits = trial.height <= s.box_height + 0.5f && (s.wrap || trial.width <= s.box_width + 0.5f);
      if (fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // The settings still hold the last size tried, which may be one that did not fit.
    s.pixel_size = px_of(best);
  }
  const TextLayout::Result& laid = texts_.get(fonts_, text.text, s);

  // An element that is only moved and scaled draws its glyphs on whole pixels.
  const bool axis_aligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  Vec2 origin = m.apply(r.min);
  if (axis_aligned) origin = {std::round(origin.x), std::round(origin.y)};
  auto to_screen = [&](float x, float y) {
    // Layout coordinates are already screen pixels, so the aligned case just adds them to the
    // rounded origin, with the sign flipped on a mirrored axis. Otherwise they are divided by the
    // scale to return to local space before the full transform.
    return axis_aligned ? Vec2{origin.x + x * (m.a > 0 ? 1.0f : -1.0f), origin.y + y * (m.d > 0 ? 1.0f : -1.0f)}
                        : m.apply({r.min.x + x / scale, r.min.y + y / scale});
  };
  const float page_size = static_cast<float>(fonts_.atlas().page_size());
  auto pixel = [&](float u) { return static_cast<int>(std::lround(u * page_size)); };
  for (const TextLayout::Quad& q : laid.quads) {
    // The layout gives atlas positions as fractions of a page; the cache wants whole pixels. On a
    // page of 1024, 0.125 becomes 128. Rounding removes float error that truncation would turn
    // into an off-by-one.
    const int x = pixel(q.u0), y = pixel(q.v0);
    const GpuCache::Picture glyph = cache_.glyph(fonts_.atlas(), q.page, x, y, pixel(q.u1) - x, pixel(q.v1) - y);
    batch.set_texture(glyph.texture);
    Color c{q.color.r, q.color.g, q.color.b, q.color.a * dc.a};
    Vec2 bl = to_screen(q.x0, q.y0), br = to_screen(q.x1, q.y0), tr = to_screen(q.x1, q.y1), tl = to_screen(q.x0, q.y1);
    const Rect& uv = glyph.uv;
    batch.fan({{bl.x, bl.y, uv.min.x, uv.min.y, c},
               {br.x, br.y, uv.max.x, uv.min.y, c},
               {tr.x, tr.y, uv.max.x, uv.max.y, c},
               {tl.x, tl.y, uv.min.x, uv.max.y, c}});
  }

  // The caret of a text field being edited, just after its text.
  const InputField* field = text.game_object().get_component_in_parent<InputField>();
  // Other texts below the same field draw no caret, because only the field's own text component
  // matches.
  if (field && field->text_component.get() == &text && field->is_editing() && field->caret_visible()) {
    batch.set_texture(cache_.white_texture());
    // The caret reaches a quarter of its height below the layout's caret position and a full
    // height above it: position 100 and height 20 give 95 to 120.
    const float x = laid.caret.x + 1, y0 = laid.caret.y - laid.caret_height * 0.25f,
                y1 = laid.caret.y + laid.caret_height;
    const float w = std::max(1.0f, std::round(scale * 1.5f));
    Vec2 a = to_screen(x, y0), b = to_screen(x + w, y0), cc = to_screen(x + w, y1), d = to_screen(x, y1);
    Color c{dc.r, dc.g, dc.b, dc.a};
    batch.fan({{a.x, a.y, 0, 0, c}, {b.x, b.y, 1, 0, c}, {cc.x, cc.y, 1, 1, c}, {d.x, d.y, 0, 1, c}});
  }
}

}  // namespace platform
