/*
 * Stores and restores the object's pose through plain preferences. The first start seeds the store
 * with the pose the scene gave the object; later starts move the object to the stored pose. Save
 * can then be called at any moment to replace it.
 */
#include "taxi/save_position.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/core/game_object.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace taxi {

namespace keys = foundation::keys;
using platform::PlainPrefs;

void SavePosition::on_start() {
  instance = this;
  // Load doesn't check the flag itself, so this test keeps it from reading a pose that was never
  // written.
  if (PlainPrefs::GetInt(keys::SaveT) == 1) {
    Load();
  } else {
    PlainPrefs::SetInt(keys::SaveT, 1);
    Save();
  }
}

void SavePosition::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Leaves the flag alone: a save made before the very first start would be overwritten by that
// start's own.
void SavePosition::Save() {
  playerPosition = transform().position();
  playerRotation = transform().euler_angles();
  PlainPrefs::SetFloat(keys::PlayerPositionX, playerPosition.x);
  PlainPrefs::SetFloat(keys::PlayerPositionY, playerPosition.y);
  PlainPrefs::SetFloat(keys::PlayerPositionZ, playerPosition.z);
  PlainPrefs::SetFloat(keys::PlayerRotationX, playerRotation.x);
  PlainPrefs::SetFloat(keys::PlayerRotationY, playerRotation.y);
  PlainPrefs::SetFloat(keys::PlayerRotationZ, playerRotation.z);
}

void SavePosition::Load() {
  playerPosition = {PlainPrefs::GetFloat(keys::PlayerPositionX), PlainPrefs::GetFloat(keys::PlayerPositionY),
                    PlainPrefs::GetFloat(keys::PlayerPositionZ)};
  playerRotation = {PlainPrefs::GetFloat(keys::PlayerRotationX), PlainPrefs::GetFloat(keys::PlayerRotationY),
                    PlainPrefs::GetFloat(keys::PlayerRotationZ)};
  targetRotation = platform::Quat::euler(playerRotation);
  transform().set_position_and_rotation(playerPosition, targetRotation);
}

}  // namespace taxi
