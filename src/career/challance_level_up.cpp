/*
 * Reads the chapter and both career indexes in on_create, and on_start writes each index one
 * higher. Storing 0 as the chapter afterwards keeps the same win from counting again when the
 * display is next created.
 */
#include "career/challance_level_up.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {
namespace keys = foundation::keys;
using platform::PlainPrefs;
}  // namespace

void ChallanceLevelUp::on_create() {
  isChaptter = PlainPrefs::GetInt(keys::Chapter) == kChallanceChapter;
  GarageChapterPack = PlainPrefs::GetInt(keys::ChChance);
  GarageChapter = PlainPrefs::GetInt(keys::ChChanc);
}

void ChallanceLevelUp::on_start() {
  if (!isChaptter) return;
  PlainPrefs::SetInt(keys::ChChanc, GarageChapter + 1);
  PlainPrefs::SetInt(keys::ChChance, GarageChapterPack + 1);
  platform::SecurePrefs::SetInt(keys::Benzin, kFullPlayStarts);
  PlainPrefs::SetInt(keys::Chapter, 0);
}

}  // namespace career
