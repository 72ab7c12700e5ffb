#pragma once
// Draws a mesh with its materials: material i paints sub-mesh i (the last one paints the rest).
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

  // The materials as assigned, possibly shared with other renderers.
  std::shared_ptr<Material> shared_material() const;
  void set_shared_material(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& shared_materials() const { return materials_; }
  void set_shared_materials(std::vector<std::shared_ptr<Material>> m);

  // This renderer's own material: the first access replaces a shared material with a copy, so
  // that changing it changes only this renderer. Null when no material is assigned.
  std::shared_ptr<Material> material();
  std::vector<std::shared_ptr<Material>> materials();
  // Assigns a material as this renderer's own.
  void set_material(std::shared_ptr<Material> m);

  bool cast_shadows() const { return cast_shadows_; }
  void set_cast_shadows(bool on) { cast_shadows_ = on; }
  bool receive_shadows() const { return receive_shadows_; }
  void set_receive_shadows(bool on) { receive_shadows_ = on; }

  int layer() const;
  // Axis-aligned box around the mesh as placed in the world.
  Bounds world_bounds() const;

  static const std::vector<MeshRenderer*>& live();

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  std::shared_ptr<Material> own(std::size_t i);

  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  bool cast_shadows_ = true;
  bool receive_shadows_ = true;
};

}  // namespace platform
