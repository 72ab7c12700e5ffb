#include "content/cars/car_vehicle.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

void add_car_vehicle(platform::GameObject& root, const foundation::Car_Features&, const CarShape& s,
                     const CarPoints& p, CarModel& model) {
  auto wheel_mesh = car_wheel_mesh(s);
  auto material = platform::Material::create();
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * p.wheel_x;
    float z = i < 2 ? p.front_axle_z : p.rear_axle_z;
    platform::GameObject& w = platform::create_object(names[i], &root.transform());
    w.transform().set_local_position({x, s.wheel_radius, z});
    w.set_layer(root.layer());
    w.add_component<platform::MeshRenderer>(wheel_mesh, material);
    model.wheel_models[static_cast<std::size_t>(i)] = &w;
  }
}

}  // namespace content
