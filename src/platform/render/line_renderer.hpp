#pragma once
// A polyline drawn as a flat ribbon of the given width, unlit, in one colour fading from the
// start colour to the end colour.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class LineRenderer : public Component {
 public:
  // View: the ribbon turns to face the camera. Horizontal: it lies flat, facing up (a route
  // seen from above).
  enum class Alignment { View, Horizontal };

  int position_count() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; a count below zero is taken as zero.
  void set_position_count(int n);
  void set_position(int index, Vec3 p);
  Vec3 get_position(int index) const;
  void set_positions(std::vector<Vec3> points);
  const std::vector<Vec3>& positions() const { return positions_; }

  float start_width() const { return start_width_; }
  float end_width() const { return end_width_; }
  void set_width(float w) { start_width_ = end_width_ = w; }
  void set_widths(float start, float end) {
    start_width_ = start;
    end_width_ = end;
  }
  Color start_color() const { return start_color_; }
  Color end_color() const { return end_color_; }
  void set_color(Color c) { start_color_ = end_color_ = c; }
  void set_colors(Color start, Color end) {
    start_color_ = start;
    end_color_ = end;
  }
  // Points are in world space, or in the object's own space when false.
  bool use_world_space() const { return world_space_; }
  void set_use_world_space(bool on) { world_space_ = on; }
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a) { alignment_ = a; }

  int layer() const;
  static const std::vector<LineRenderer*>& live();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  std::vector<Vec3> positions_;
  float start_width_ = 0.5f;
  float end_width_ = 0.5f;
  Color start_color_ = Color::white();
  Color end_color_ = Color::white();
  bool world_space_ = true;
  Alignment alignment_ = Alignment::View;
};

}  // namespace platform
