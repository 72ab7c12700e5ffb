/*
 * Walks the car list once and makes one tuning record per entry, with the list position as id, so
 * an empty reference still yields a record, with paints but no car data.
 */
#include "content/play/play_tuning_setup.hpp"

#include "content/cars/wheel_designs.hpp"
#include "platform/core/engine.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace content {

garage::PlayTuning& build_play_tuning(const std::vector<platform::Ref<platform::GameObject>>& cars) {
  auto& tuning = platform::create_object("PlayTuning").add_component<garage::PlayTuning>();
  for (std::size_t id = 0; id < cars.size(); ++id) {
    garage::PlayTuning::Car_Features c;
    c.id = static_cast<int>(id);
    if (platform::GameObject* car = cars[id].get()) {
      c.Vehicle = car;
      c.mrigidbody = car->get_component<platform::Rigidbody>();
      garage::vehicle_tuning(*car).into(c);
      const std::vector<platform::VehicleWheel*> wheels = car->get_components_in_children<platform::VehicleWheel>(true);
      // Wheels fill the slots in the order the search returns them; the loop stops at the shorter
      // side, so a car with fewer wheels leaves the remaining slots at their defaults.
      for (std::size_t w = 0; w < c.MeshStatic.size() && w < wheels.size(); ++w) c.MeshStatic[w] = wheels[w]->model;
    }
    for (int d = 0; d < garage::kWheelDesigns; ++d)
      c.MaterialReplace[static_cast<std::size_t>(d)] = wheel_design_material(d);
    tuning.Cars.push_back(c);
  }
  tuning.wheel_mesh = [](int car, int design) { return wheel_design_mesh(car_shape(car), design); };
  return tuning;
}

}  // namespace content
