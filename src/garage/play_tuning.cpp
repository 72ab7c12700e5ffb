/*
 * Dresses and tunes the selected car once when the scene starts. `on_start` reads the car id, and
 * `CarPerformance` merges the saved values into that car's record, puts the wheel design on its
 * wheels and then writes the tuning to the vehicle. An id without a record is logged and changes
 * nothing.
 */
#include "garage/play_tuning.hpp"

#include <string>

#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace garage {

void PlayTuning::on_start() {
  Car_ID = platform::SecurePrefs::GetInt(foundation::keys::SelectedCar);
  CarPerformance();
}

void PlayTuning::CarPerformance() {
  if (Car_ID < 0 || static_cast<std::size_t>(Car_ID) >= Cars.size()) {
    platform::log("PlayTuning: no tuning record for car " + std::to_string(Car_ID));
    return;
  }
  Car_Features& c = Cars[static_cast<std::size_t>(Car_ID)];
  if (Car_ID < kTunedCars) {
    saved_tuning(Car_ID, CarTuning::of(c)).into(c);
    WheelInt = saved_wheel_design(Car_ID);
  }
  platform::log("CarPerformance");
  const auto design = static_cast<std::size_t>(WheelInt >= 0 && WheelInt < kWheelDesigns ? WheelInt : 0);
  // A mesh made here is kept in the record, so a later call for the same design reuses it.
  if (!c.MeshReplace[design] && wheel_mesh) c.MeshReplace[design] = wheel_mesh(Car_ID, static_cast<int>(design));
  for (const ObjectRef& wheel : c.MeshStatic) {
    const platform::GameObject* o = wheel.get();
    auto* r = o ? o->get_component<platform::MeshRenderer>() : nullptr;
    if (r && c.MeshReplace[design]) r->set_mesh(c.MeshReplace[design]);
  }
  for (const ObjectRef& wheel : c.MeshStatic) {
    const platform::GameObject* o = wheel.get();
    auto* r = o ? o->get_component<platform::MeshRenderer>() : nullptr;
    if (r && c.MaterialReplace[design]) r->set_shared_material(c.MaterialReplace[design]);
  }
  if (platform::GameObject* vehicle = c.Vehicle.get()) {
    // No mass is passed, so the vehicle's body keeps its own.
    apply_tuning(*vehicle, CarTuning::of(c));
    apply_wheel_params(*vehicle);
  }
}

}  // namespace garage
