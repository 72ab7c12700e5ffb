/*
 * Trigger events only set or clear a flag, and the frame update polls the car's speed while that
 * flag is set.
 */
#include "driving/petrol_area.hpp"

#include <cmath>

#include "driving/new_features.hpp"
#include "foundation/game_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace driving {

namespace {

// Counting one collider gives one enter and one exit per visit; otherwise another collider leaving
// first would clear the flag with the car still inside.
bool first_player_collider(platform::Collider& c) {
  platform::GameObject& o = c.game_object();
  return o.tag() == "Player" && o.get_component<platform::Collider>() == &c;
}

}  // namespace

void PetrolArea::on_trigger_enter(platform::Collider& other) {
  if (first_player_collider(other)) carIn = true;
}

void PetrolArea::on_trigger_exit(platform::Collider& other) {
  if (first_player_collider(other)) carIn = false;
}

void PetrolArea::on_update() {
  if (!carIn) return;
  foundation::GameManager* gm = foundation::GameManager::instance;
  platform::GameObject* car = gm ? gm->PlayerCar.get() : nullptr;
  auto* drivetrain = car ? car->get_component<platform::VehicleDrivetrain>() : nullptr;
  // A missing drivetrain or a car still rolling, even backwards, keeps the flag, so the test
  // repeats next frame.
  if (!drivetrain || std::abs(drivetrain->speed()) > kStopSpeed) return;
  if (NewFeatures* features = NewFeatures::instance) features->CarInPetrol(*this);
  carIn = false;
}

}  // namespace driving
