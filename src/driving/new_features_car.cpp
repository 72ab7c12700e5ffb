/*
 * Gathers the car's driving components at start so that the equipment can switch them together.
 * ActiveOrDeacriveControls walks the list that GetScripts fills, so a call before on_start changes
 * nothing. Speed and muting bypass the list and look up their component at each call.
 */
#include "driving/new_features_car.hpp"

#include "driving/axis_car_controller.hpp"
#include "platform/vehicle/vehicle_aero_drag.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_brake_lights.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_sound.hpp"

namespace driving {

void NewFeatures_Car::on_start() { GetScripts(); }

// Clearing first keeps a repeated call from listing a component twice. Parts the car lacks are
// left out.
void NewFeatures_Car::GetScripts() {
  _scripts.clear();
  platform::GameObject& car = game_object();
  auto add = [this](platform::Component* c) {
    if (c) _scripts.push_back(c);
  };
  add(car.get_component<platform::VehicleDrivetrain>());
  add(car.get_component<platform::VehicleAeroDrag>());
  add(car.get_component<platform::VehicleSound>());
  add(car.get_component<platform::VehicleAxles>());
  add(car.get_component<AxisCarController>());
  add(car.get_component<platform::VehicleBrakeLights>());
  add(car.get_component<platform::VehicleArcadeAssist>());
}

float NewFeatures_Car::GetSpeed() const {
  const auto* drivetrain = game_object().get_component<platform::VehicleDrivetrain>();
  return drivetrain ? drivetrain->speed() : 0.0f;
}

void NewFeatures_Car::ActiveOrDeacriveControls(bool _status) {
  for (const platform::Ref<platform::Component>& c : _scripts) {
    // Each reference is resolved again, since a component may have been destroyed after it was
    // listed.
    if (platform::Component* s = c.get()) s->set_enabled(_status);
  }
}

void NewFeatures_Car::MuteSounds(bool mute) {
  if (auto* sound = game_object().get_component<platform::VehicleSound>()) sound->mute_all(mute);
}

}  // namespace driving
