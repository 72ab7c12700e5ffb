#pragma once
// A light shining along its object's forward axis. Directional (the sun): the brightest live
// one lights the scene and casts the shadows. Spot (a lamp): lights lit surfaces within `range`
// metres of it inside a cone `spot_angle` degrees wide, fading with distance, casting no
// shadow; the nearest kMaxSpots to the camera are drawn.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Light : public Component {
 public:
  enum class Type { Directional, Spot };
  static constexpr int kMaxSpots = 4;

  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  float range() const { return range_; }
  void set_range(float r) { range_ = r < 0 ? 0 : r; }
  float spot_angle() const { return spot_angle_; }
  void set_spot_angle(float degrees) { spot_angle_ = degrees; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void set_intensity(float i) { intensity_ = i < 0 ? 0 : i; }
  bool shadows() const { return shadows_; }
  void set_shadows(bool on) { shadows_ = on; }
  Vec3 direction() const;

  static const std::vector<Light*>& live();
  // The brightest live directional light, or null.
  static Light* sun();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  Type type_ = Type::Directional;
  Color color_ = Color{1, 0.97f, 0.9f, 1};
  float intensity_ = 1;
  bool shadows_ = true;
  float range_ = 10;
  float spot_angle_ = 60;
};

}  // namespace platform
