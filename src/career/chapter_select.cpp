/*
 * Turns a pick on the chapter screen into stored values that the chapter scene reads later.
 * Chapter_Id, set by the pager, picks the record within a kind's list, and ChapterSel copies its
 * goals to the plain store before the kind number and flag. A page with no record leaves the store
 * as it was. The car picker opens only after the values are written.
 */
#include "career/chapter_select.hpp"

#include <cstddef>

#include "career/benzin.hpp"
#include "career/chapter_kind.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;

template <class Record>
const Record* at(const std::vector<Record>& list, int index) {
  // An index outside the list, which includes 0 on an empty list, gives null so that the caller
  // can refuse the pick.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void ChapterSelect::on_create() {
  instance = this;
  // A play started from the menu is a race only when the race chapter or a stake is chosen
  // after this.
  PlainPrefs::SetInt(keys::ChalSelect, 0);
}

void ChapterSelect::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ChapterSelect::ChapterSel(const std::string& CpNumber) {
  // Stores 0, which Chaptter::on_start matches to no kind, so no chapter is tracked; the goals
  // stay stored and the car picker is not opened here.
  if (CpNumber == "StandartChallance") {
    PlainPrefs::SetInt(keys::Chapter, 0);
    return;
  }
  const ChapterKindInfo* kind = chapter_kind_named(CpNumber);
  if (!kind) return;

  bool known = true;
  switch (kind->kind) {
    case ChapterKind::Standart:
      if (const auto* r = at(Standart, Chapter_Id)) {
        PlainPrefs::SetInt(keys::StandartCheckInt, r->StandartCheck);
      } else {
        known = false;
      }
      break;
    case ChapterKind::TimeTrail:
      if (const auto* r = at(TimeTrail, Chapter_Id)) {
        PlainPrefs::SetFloat(keys::TimeTrailCheckInt, r->TimeTrailCheck);
        PlainPrefs::SetInt(keys::StandartCheckInt, r->StandartCheck);
      } else {
        known = false;
      }
      break;
    case ChapterKind::RedLight:
      if (const auto* r = at(RedLight, Chapter_Id)) {
        PlainPrefs::SetInt(keys::RedLightCheckInt, r->RedLightCheck);
        PlainPrefs::SetInt(keys::StandartCheckInt, r->StandartCheck);
      } else {
        known = false;
      }
      break;
    case ChapterKind::Crash:
      if (const auto* r = at(Crash, Chapter_Id)) {
        PlainPrefs::SetInt(keys::CrashCheckInt, r->CrashCheck);
        PlainPrefs::SetInt(keys::StandartCheckInt, r->StandartCheck);
      } else {
        known = false;
      }
      break;
    case ChapterKind::Xp:
      if (const auto* r = at(Xp, Chapter_Id)) {
        PlainPrefs::SetInt(keys::XpCheckInt, r->XpCheck);
      } else {
        known = false;
      }
      break;
    case ChapterKind::Cash:
      if (const auto* r = at(Cash, Chapter_Id)) {
        PlainPrefs::SetInt(keys::CashCheckInt, r->CashCheck);
      } else {
        known = false;
      }
      break;
    // There is no goal to store, so the page index is not checked; the flag written below is what
    // marks the race.
    case ChapterKind::Challance:
      break;
  }
  if (!known) {
    platform::log("ChapterSelect: no " + CpNumber + " chapter " + std::to_string(Chapter_Id) + "; nothing chosen");
    return;
  }
  // Chaptter::on_start tracks kinds 1 to 6 only when this number and that kind's own flag agree,
  // so both must be written.
  PlainPrefs::SetInt(keys::Chapter, static_cast<int>(kind->kind));
  PlainPrefs::SetInt(kind->flagKey, 1);
  if (Benzin* fuel = Benzin::instance) fuel->GarageOpen();
}

}  // namespace career
