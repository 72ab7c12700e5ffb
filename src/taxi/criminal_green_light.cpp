/*
 * Pays the green-light experience once per pass, with the passes record folding the car's several
 * colliders into one entry.
 */
#include "taxi/criminal_green_light.hpp"

#include "foundation/game_manager.hpp"
#include "foundation/new_features_state.hpp"
#include "platform/physics/collider.hpp"

namespace taxi {

void Criminal_GreenLight::on_trigger_enter(platform::Collider& other) {
  if (!other.compare_tag("Player")) return;
  // The entry is recorded before the checks below, so a pass that finds no game manager is not
  // paid by a later collider.
  if (!passes.Enter(other)) return;
  const char* comment = ViolationReporter::InCurrentLanguage(kComments);
  foundation::GameManager* gm = foundation::GameManager::instance;
  if (!comment || !gm) return;
  const foundation::NewFeaturesState* features = foundation::NewFeaturesState::instance;
  gm->DisplayAddXP(features ? features->GreenLight : kDefaultExperience, comment);
}

void Criminal_GreenLight::on_trigger_exit(platform::Collider& other) {
  if (other.compare_tag("Player")) passes.Exit(other);
}

// The volume can go off with the car still inside, so the record is not left waiting for exits.
void Criminal_GreenLight::on_disable() { passes.Clear(); }

}  // namespace taxi
