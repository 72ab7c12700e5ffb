/*
 * Follows one play of a chapter from its stored goals to its result. on_create takes the goals and
 * clears the delivery count, on_start raises at most one kind flag, and on_update compares counts
 * with goals each frame while one of the six tracked kinds is on. Succeed or Fail records the
 * outcome in Result and schedules the result panel, kResultDelay seconds later, by the call names
 * registered in on_create. MainMenu and VideoAds then move the career on through AdvanceCareer, at
 * most once for each instance.
 */
#include "career/chaptter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "career/chapter_button.hpp"
#include "career/chapter_kind.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/freeze.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using TextRef = ChapterButton::TextRef;
using ObjectRef = ChapterButton::ObjectRef;

constexpr const char* kFreezeHolder = "ChapterResult";

void set_text(const TextRef& t, const std::string& s) {
  if (platform::Text* text = t.get()) text->text = s;
}

void show(const ObjectRef& o, bool on = true) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

// Up to seven significant digits, as a general number format writes them: 152.5, 0.
std::string general(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

// "2M : 5S" for 125.7 seconds: whole minutes, then the seconds past them truncated.
std::string minutes_and_seconds(float seconds) {
  // The frame that ends a time trail can take its clock below zero; the clamp shows that as 0M :
  // 0S.
  const float left = std::max(seconds, 0.0f);
  const int minutes = static_cast<int>(left / 60) % 60;
  const int rest = static_cast<int>(std::fmod(left, 60.0f));
  return std::to_string(minutes) + "M : " + std::to_string(rest) + "S";
}

// A limit is reached at or above it; a chapter is never failed before its first offence.
bool reached(int count, int limit) { return count > 0 && count >= limit; }

}  // namespace

void Chaptter::on_create() {
  instance = this;
  ChapterGoals::instance = this;
  define_call("MissonComplete", [this] { MissonComplete(); });
  define_call("MissonFailed", [this] { MissonFailed(); });
  // Must come before Standart is read below, or deliveries from an earlier play would count
  // towards this goal.
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 0);
  GarageChapter = PlainPrefs::GetInt(keys::ChChanc);
  // Read once here and left out of ReadGoals, because on_update counts it down; reading it each
  // frame would put the clock back to its full time.
  TimeTrailCheck = PlainPrefs::GetFloat(keys::TimeTrailCheckInt);
  Standart = PlainPrefs::GetInt(keys::PlayerMusteriSayi);
  ReadGoals();
}

void Chaptter::on_destroy() {
  // The pointer is cleared only by its owner, so a newer tracker created before this one is
  // destroyed keeps its place.
  if (instance == this) instance = nullptr;
  if (ChapterGoals::instance == this) ChapterGoals::instance = nullptr;
}

void Chaptter::ReadGoals() {
  StandartCheck = PlainPrefs::GetInt(keys::StandartCheckInt);
  RedLightCheck = PlainPrefs::GetInt(keys::RedLightCheckInt);
  CrashCheck = PlainPrefs::GetInt(keys::CrashCheckInt);
  XpCheck = PlainPrefs::GetInt(keys::XpCheckInt);
  CashCheck = PlainPrefs::GetInt(keys::CashCheckInt);
  ChallanceCheck = PlainPrefs::GetInt(keys::ChallanceCheckInt);
}

void Chaptter::on_start() {
  ChapterButton* ui = ChapterButton::instance;
  const bool race = PlainPrefs::GetInt(keys::ChalSelect) == 1;
  const int chapter = PlainPrefs::GetInt(keys::Chapter);
  // The race decides itself; a chapter chosen before the stake is not played in it.
  if (!race && chapter >= 1 && chapter <= 6) {
    // The check on 1 to 6 keeps chapter - 1 within both tables: chapter 4 gives index 3, the Crash
    // entry in each. kPanels must therefore keep the order of kChapterKinds.
    const ChapterKindInfo& kind = kChapterKinds[static_cast<std::size_t>(chapter - 1)];
    if (PlainPrefs::GetInt(kind.flagKey) == 1) {
      struct Panels {
        bool Chaptter::*flag;
        ObjectRef ChapterButton::*panel;
      };
      constexpr Panels kPanels[] = {{&Chaptter::RcTipeStandart, nullptr},
                                    {&Chaptter::RcTipeTimeTrail, &ChapterButton::TimeTrailPanel},
                                    {&Chaptter::RcTipeRedLight, &ChapterButton::RedLightPanel},
                                    {&Chaptter::RcTipeCrash, &ChapterButton::CrashPanel},
                                    {&Chaptter::RcTipeXp, &ChapterButton::RcTipeXpPanel},
                                    {&Chaptter::RcTipeCash, &ChapterButton::RcTipeCashPanel}};
      const Panels& p = kPanels[chapter - 1];
      this->*p.flag = true;
      if (ui) {
        show(ui->StandartPanel);
        if (p.panel) show(ui->*p.panel);
      }
    }
  } else if (chapter == static_cast<int>(ChapterKind::Challance)) {
    RcTipeChallance = PlainPrefs::GetInt(keys::RcTipeChallance) == 1;
  }
  // A time trail and the race keep their own time: the taxi's countdown never ends them.
  CountdownEndsPlay = !(race || RcTipeTimeTrail);
  if (ui && !CountdownEndsPlay) show(ui->Countdown, false);
}

bool Chaptter::Tracking() const {
  return RcTipeStandart || RcTipeTimeTrail || RcTipeRedLight || RcTipeCrash || RcTipeXp || RcTipeCash;
}

void Chaptter::on_update() {
  Standart = PlainPrefs::GetInt(keys::PlayerMusteriSayi);
  ReadGoals();
  if (!Tracking()) return;
  ChapterButton* ui = ChapterButton::instance;
  auto write = [ui](TextRef ChapterButton::*label, const std::string& s) {
    if (ui) set_text(ui->*label, s);
  };
  // A goal of 0 or less is no goal: it is what a met goal is cleared to.
  const bool customersDelivered = StandartCheck > 0 && Standart >= StandartCheck;
  // A success clears the stored goal; the panel goes on showing the goal that was met.
  if (StandartCheck > 0) customerGoalShown = StandartCheck;
  // customerGoalShown keeps the last goal above 0: with 5 delivered of 5, the stored goal becomes
  // 0 but the panel still reads 5.
  const std::string customerGoal = std::to_string(customerGoalShown);
  write(&ChapterButton::StandartPanelText, std::to_string(Standart));

  if (RcTipeStandart) {
    write(&ChapterButton::StandartPanelCheckText, customerGoal);
    if (customersDelivered) Succeed();
  } else if (RcTipeTimeTrail) {
    TimeTrailCheck -= platform::Time::delta_time();
    write(&ChapterButton::TimeTrailPanelText, minutes_and_seconds(TimeTrailCheck));
    write(&ChapterButton::StandartPanelCheckText, customerGoal);
    // Delivery is tested first, so a last customer delivered in the frame where the time runs out
    // counts as a success.
    if (customersDelivered) {
      Succeed();
    } else if (TimeTrailCheck <= 0) {
      Fail();
    }
  } else if (RcTipeRedLight) {
    write(&ChapterButton::StandartPanelCheckText, customerGoal);
    write(&ChapterButton::RedLightPanelText, std::to_string(RedLight));
    write(&ChapterButton::RedLightPanelCheckText, std::to_string(RedLightCheck));
    if (customersDelivered) Succeed();
    // Not an else: when the last delivery and the red light that reaches the limit fall in one
    // frame, both calls run and the failure stands.
    if (reached(RedLight, RedLightCheck)) Fail();
  } else if (RcTipeCrash) {
    write(&ChapterButton::StandartPanelCheckText, customerGoal);
    write(&ChapterButton::CrashPanelText, std::to_string(Crash));
    write(&ChapterButton::CrashPanelCheckText, std::to_string(CrashCheck));
    // When the goal is met and the crash limit is reached in one frame, the success is recorded
    // first; on the next update the goal reads 0 and the crash branch runs.
    if (customersDelivered) {
      Succeed();
    } else if (reached(Crash, CrashCheck)) {
      Fail();
    }
  } else if (RcTipeXp) {
    write(&ChapterButton::StandartPanelCheckText, "X");
    write(&ChapterButton::RcTipeXpPanelText, "经验" + std::to_string(Xp));
    write(&ChapterButton::RcTipeXpPanelCheckText, "经验" + std::to_string(XpCheck));
    // XpCheck is not cleared on success, so this can hold on later frames too; the guard in
    // Succeed turns the repeats away.
    if (XpCheck > 0 && Xp >= XpCheck) Succeed();
  } else if (RcTipeCash) {
    write(&ChapterButton::StandartPanelCheckText, "X");
    write(&ChapterButton::RcTipeCashPanelText, "$" + general(Cash));
    write(&ChapterButton::RcTipeCashPanelCheckText, "$" + std::to_string(CashCheck));
    if (CashCheck > 0 && Cash >= static_cast<float>(CashCheck)) Succeed();
  }
}

void Chaptter::Succeed() {
  // Any earlier outcome blocks this, so a success never replaces a failure.
  if (outcome != Outcome::None) return;
  outcome = Outcome::Succeeded;
  Result = true;
  FinalGame();
  PlainPrefs::SetInt(keys::StandartCheckInt, 0);
}

void Chaptter::Fail() {
  // Only an earlier failure stops this; after a success it turns the outcome and Result round, so
  // MainMenu no longer advances the career.
  if (outcome == Outcome::Failed) return;
  outcome = Outcome::Failed;
  Result = false;
  FinalGame();
}

// --- Result display ------------------------------------------------------------------------------

void Chaptter::FinalGame() { invoke(Result ? "MissonComplete" : "MissonFailed", kResultDelay); }

void Chaptter::MissonComplete() { ShowResult(true); }

void Chaptter::MissonFailed() { ShowResult(false); }

void Chaptter::ShowResult(bool success) {
  // The freeze and the advert call come before the check for ChapterButton, so they happen even
  // when there is no panel to show.
  if (GameTimer == 0) foundation::Freeze::Hold(kFreezeHolder);
  foundation::AdvertBridge::current().WinLoseAD();
  ChapterButton* ui = ChapterButton::instance;
  if (!ui) return;
  show(ui->FinialPanel);
  set_text(ui->Chapter_Status, success ? "任务成功" : "任务失败");
  show(success ? ui->Complete : ui->Failed);
}

// --- Career progress -----------------------------------------------------------------------------

void Chaptter::MainMenu() {
  // This play's own success: a result left from an earlier play advances nothing.
  if (outcome == Outcome::Succeeded && Result) AdvanceCareer();
}

void Chaptter::VideoAds() {
  // Only a result shown in this play offers it; a race advances the career on its own display.
  if (outcome != Outcome::None) AdvanceCareer();
}

void Chaptter::AdvanceCareer() {
  if (careerAdvanced) return;
  // Stays set for the life of the tracker, so using both VideoAds and MainMenu in one play adds
  // one step: from 4 the store gets 5, not 6.
  careerAdvanced = true;
  GarageChapter += 1;
  PlainPrefs::SetInt(keys::ChChanc, GarageChapter);
}

}  // namespace career
