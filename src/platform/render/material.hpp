#pragma once
// Surface look of a mesh: named colour and number properties that the shaders read.
// The lit shading uses "_Color" as the paint, "_SpecColor" as the tint of the sun's highlight
// and "_ReflectColor" as the tint of the sky reflected at grazing angles; "_Shininess" is the
// highlight's sharpness. Emission makes a surface glow regardless of light.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace platform {

class RenderTexture;
class Texture;

class Material {
 public:
  enum class Shading { Lit, Unlit };

  explicit Material(Color colour = Color::white(), Shading shading = Shading::Lit);
  static std::shared_ptr<Material> create(Color colour = Color::white(), Shading shading = Shading::Lit);

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  Shading shading() const { return shading_; }
  void set_shading(Shading s) { shading_ = s; }

  bool has_color(std::string_view property) const;
  // A property never set reads as white, like an empty texture slot.
  Color get_color(std::string_view property) const;
  void set_color(std::string_view property, Color c);
  Color color() const { return get_color("_Color"); }
  void set_color(Color c) { set_color("_Color", c); }

  bool has_float(std::string_view property) const;
  float get_float(std::string_view property) const;
  void set_float(std::string_view property, float v);

  bool emissive() const { return emissive_; }
  Color emission() const { return emission_; }
  void set_emission(Color c) {
    emission_ = c;
    emissive_ = true;
  }
  void clear_emission() {
    emission_ = Color::black();
    emissive_ = false;
  }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // A picture a camera draws (a map drawn once); it takes the place of the texture once a
  // camera has drawn it.
  const std::shared_ptr<RenderTexture>& render_texture() const { return render_texture_; }
  void set_render_texture(std::shared_ptr<RenderTexture> t) { render_texture_ = std::move(t); }

  // Drawn after the opaque surfaces, blended, farthest first. An alpha below one in "_Color"
  // makes a material transparent too.
  bool transparent() const { return transparent_ || color().a < 0.999f; }
  void set_transparent(bool on) { transparent_ = on; }

  void copy_properties_from(const Material& other);

  // Unique for the life of the program; a copy gets its own.
  std::uint64_t id() const { return id_; }
  Material(const Material& other);
  Material& operator=(const Material& other);

 private:
  std::string name_;
  Shading shading_;
  std::map<std::string, Color, std::less<>> colours_;
  std::map<std::string, float, std::less<>> floats_;
  bool emissive_ = false;
  Color emission_ = Color::black();
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<RenderTexture> render_texture_;
  bool transparent_ = false;
  std::uint64_t id_;
};

}  // namespace platform
