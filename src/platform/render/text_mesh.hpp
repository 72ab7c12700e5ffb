#pragma once
// A text label placed in the world (number plates): drawn in the object's XY plane, readable
// by a viewer looking along the object's +Z, in the game's fonts.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/ui/text.hpp"

namespace platform {

class TextMesh : public Component {
 public:
  using Anchor = TextAnchor;

  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  // Pixels per em the glyphs are rasterised at: sharpness, not size.
  int font_size() const { return font_size_; }
  void set_font_size(int px) { font_size_ = px > 0 ? px : 1; }
  // Height of one em in metres.
  float character_size() const { return character_size_; }
  void set_character_size(float m) { character_size_ = m; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  Anchor anchor() const { return anchor_; }
  void set_anchor(Anchor a) { anchor_ = a; }
  TextLayout::HAlign alignment() const { return alignment_; }
  void set_alignment(TextLayout::HAlign a) { alignment_ = a; }
  float line_spacing() const { return line_spacing_; }
  void set_line_spacing(float s) { line_spacing_ = s; }
  bool rich_text() const { return rich_; }
  void set_rich_text(bool on) { rich_ = on; }

  int layer() const;
  static const std::vector<TextMesh*>& live();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  std::string text_;
  int font_size_ = 48;
  float character_size_ = 1;
  Color color_ = Color::white();
  Anchor anchor_ = Anchor::MiddleCenter;
  TextLayout::HAlign alignment_ = TextLayout::HAlign::Center;
  float line_spacing_ = 1;
  bool rich_ = true;
};

}  // namespace platform
