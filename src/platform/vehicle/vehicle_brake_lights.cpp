/*
 * Polls the car's braking state each frame and hands it to set_lit, which touches lamps, materials
 * and the callback only when the state changes or the call is forced.
 */
#include "platform/vehicle/vehicle_brake_lights.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace platform {

// Forced because lit_ already starts false: lamps shown in the scene would otherwise stay on until
// the first braking ended.
void VehicleBrakeLights::on_start() { set_lit(false, true); }

void VehicleBrakeLights::on_update() {
  const VehicleDynamics* car = game_object().get_component_in_parent<VehicleDynamics>();
  set_lit(car && car->braking(), false);
}

void VehicleBrakeLights::on_disable() { set_lit(false, false); }

void VehicleBrakeLights::set_lit(bool on, bool force) {
  if (on == lit_ && !force) return;
  lit_ = on;
  for (const Ref<GameObject>& l : lamps) {
    if (GameObject* o = l.get()) o->set_active(on);
  }
  for (const auto& m : lamp_materials) {
    if (!m) continue;
    if (on)
      m->set_emission(glow);
    else
      m->clear_emission();
  }
  if (on_change) on_change(on);
}

}  // namespace platform
