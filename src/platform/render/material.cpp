/*
 * Stores named colours and numbers beside a few fixed settings, and gives each material object an
 * id of its own. Construction, copying and assignment differ only in how they treat that id.
 */
#include "platform/render/material.hpp"

#include <atomic>

namespace platform {

namespace {
// Atomic, so materials made on different threads still get different ids.
std::atomic<std::uint64_t> g_next_material_id{1};
}

Material::Material(Color colour, Shading shading) : shading_(shading), id_(g_next_material_id++) {
  colours_["_Color"] = colour;
  colours_["_SpecColor"] = Color{0.2f, 0.2f, 0.2f, 1};
  colours_["_ReflectColor"] = Color{0, 0, 0, 1};
  floats_["_Shininess"] = 24.0f;
}

std::shared_ptr<Material> Material::create(Color colour, Shading shading) {
  return std::make_shared<Material>(colour, shading);
}

// The id is fresh; everything else comes from the shared copy routine.
Material::Material(const Material& o) : id_(g_next_material_id++) { copy_properties_from(o); }

// Assignment keeps this material's own id, so the id names the object and not its look.
Material& Material::operator=(const Material& o) {
  if (this != &o) copy_properties_from(o);
  return *this;
}

// Copies all but id_; a new member must be added here or copies will lose it. Textures are shared
// with the source, not duplicated.
void Material::copy_properties_from(const Material& o) {
  name_ = o.name_;
  shading_ = o.shading_;
  colours_ = o.colours_;
  floats_ = o.floats_;
  emissive_ = o.emissive_;
  emission_ = o.emission_;
  texture_ = o.texture_;
  render_texture_ = o.render_texture_;
  transparent_ = o.transparent_;
}

bool Material::has_color(std::string_view property) const { return colours_.find(property) != colours_.end(); }

Color Material::get_color(std::string_view property) const {
  auto it = colours_.find(property);
  return it == colours_.end() ? Color::white() : it->second;
}

void Material::set_color(std::string_view property, Color c) {
  // The maps compare with std::less<>, so a lookup needs no temporary string; one is built only
  // for a new name.
  auto it = colours_.find(property);
  if (it == colours_.end()) {
    colours_.emplace(std::string(property), c);
  } else {
    it->second = c;
  }
}

bool Material::has_float(std::string_view property) const { return floats_.find(property) != floats_.end(); }

float Material::get_float(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::set_float(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end()) {
    floats_.emplace(std::string(property), v);
  } else {
    it->second = v;
  }
}

}  // namespace platform
