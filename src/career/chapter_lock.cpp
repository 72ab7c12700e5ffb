/*
 * Each update compares the card's index with the stored career position: at 3, card 2 shows as
 * done, card 3 can be played and card 4 shows as locked.
 */
#include "career/chapter_lock.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

void ChapterLock::on_update() {
  const int reached = platform::PlainPrefs::GetInt(foundation::keys::ChChanc);
  if (platform::Selectable* play = Play.get()) play->interactable = CareerIndex == reached;
  if (platform::GameObject* locked = Locked.get()) locked->set_active(CareerIndex > reached);
  if (platform::GameObject* done = Done.get()) done->set_active(CareerIndex < reached);
}

}  // namespace career
