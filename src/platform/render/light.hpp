#pragma once
// A directional light (the sun): it shines along its object's forward axis. The brightest
// live one lights the scene and casts the shadows.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Light : public Component {
 public:
  enum class Type { Directional };

  Type type() const { return type_; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void set_intensity(float i) { intensity_ = i < 0 ? 0 : i; }
  bool shadows() const { return shadows_; }
  void set_shadows(bool on) { shadows_ = on; }
  Vec3 direction() const;

  static const std::vector<Light*>& live();
  // The brightest live light, or null.
  static Light* sun();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  Type type_ = Type::Directional;
  Color color_ = Color{1, 0.97f, 0.9f, 1};
  float intensity_ = 1;
  bool shadows_ = true;
};

}  // namespace platform
