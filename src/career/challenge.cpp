/*
 * Runs the race from its timer to the return to the menu. on_start fills in names and pictures and
 * picks the opponent's script; on_update then reads the player's deliveries from the preferences
 * and the opponent's from the script. When the timer reaches zero, TimeOut freezes both counts and
 * schedules FinalGame, which pays the prize and schedules MainMenuManager. The delayed steps are
 * found by the names registered in on_create.
 */
#include "career/challenge.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "career/challance_stakes.hpp"
#include "career/opponent_script.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/player_name.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

using PictureField = challenge::Picture challenge::*;
// Member pointers let a picture number select one of the twelve separate fields; the order here is
// what gives each number its picture.
constexpr std::array<PictureField, challenge::kPictureCount> kPictures{
    &challenge::A1, &challenge::A2, &challenge::A3, &challenge::A4,  &challenge::A5,  &challenge::A6,
    &challenge::A7, &challenge::A8, &challenge::A9, &challenge::A10, &challenge::A11, &challenge::A12};

void set_text(const challenge::TextRef& t, const std::string& words) {
  if (platform::Text* text = t.get()) text->text = words;
}

void set_active(const challenge::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

void show(const challenge::ImageRef& image, const challenge::Picture& picture) {
  if (platform::Image* i = image.get(); i && picture) i->sprite = picture;
}

}  // namespace

void challenge::on_create() {
  // These names must match the texts given to invoke.
  define_call("FinalGame", [this] { FinalGame(); });
  define_call("MainMenuManager", [this] { MainMenuManager(); });
  define_call("CameraEnbale", [this] { CameraEnbale(); });
}

// Numbers start at 1, so 1 gives A1 and 12 gives A12. Anything else, including the 0 of an unset
// preference, gives null, and show then leaves the image as it is.
challenge::Picture challenge::PictureOf(int n) const {
  if (n < 1 || n > kPictureCount) return nullptr;
  return this->*kPictures[static_cast<std::size_t>(n - 1)];
}

void challenge::on_start() {
  // Deliveries are counted through this preference, so a count left by an earlier play has to be
  // cleared before on_update reads it.
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 0);
  const std::string player = foundation::PlayerName::Clean(SecurePrefs::GetString(keys::PlayerName));
  set_text(PlayerName, player);
  set_text(PlayerName2, player);
  // An opponent never drawn leaves the labels and pictures as the scene set them.
  if (const std::string opponent = PlainPrefs::GetString(keys::ChallOpName); !opponent.empty()) {
    set_text(OppName, opponent);
    set_text(OppName2, opponent);
  }
  challAvatar = PlainPrefs::GetInt(keys::ChallAv);
  // With no script for this pair, the opponent's count stays where it is and the stored index
  // isn't moved on.
  script_ = OpponentScriptFor(PlainPrefs::GetInt(keys::ChallnceFormat), PlainPrefs::GetInt(keys::WinScoreSave));
  invoke("CameraEnbale", kWaitingSeconds);
  show(ChallAvatar, PictureOf(challAvatar));
  show(ChallAvatar2, PictureOf(challAvatar));
  const int own = PlainPrefs::GetInt(keys::AvatarInt);
  show(TopAvatar, PictureOf(own));
  show(DrAvatar, PictureOf(own));
  // The race's timer takes the place of the taxi's countdown.
  if (foundation::MobileButtons* mb = foundation::MobileButtons::instance) {
    if (platform::Text* countdown = mb->Countdown.get()) {
      // The label's parent is hidden when it has one, so that the frame round the countdown goes
      // too.
      platform::Transform* frame = countdown->transform().parent();
      (frame ? frame->game_object() : countdown->game_object()).set_active(false);
    }
  }
}

void challenge::on_update() {
  // Deliveries made during the second before the result no longer change the player's count.
  if (!timedOut_) {
    PlayerCustom = PlainPrefs::GetInt(keys::PlayerMusteriSayi);
  }
  if (isChaptter) GameTimer -= platform::Time::delta_time();
  if (!timedOut_) {
    // The script is asked before the time-out check, so the frame that ends the race still updates
    // the opponent's count.
    if (script_) OppCustom = OpponentCount(*script_, GameTimer, OppCustom);
    if (GameTimer <= 0) TimeOut();
  }
  set_text(GameTimerText, TimeBool ? TimeText(GameTimer) : kTimeUp);
  set_text(RandomText, std::to_string(OppCustom));
  set_text(PlayerCustomText, std::to_string(PlayerCustom));
}

// Clearing isChaptter stops the timer, and timedOut_ keeps on_update from coming here again.
void challenge::TimeOut() {
  timedOut_ = true;
  isChaptter = false;
  invoke("FinalGame", kResultDelay);
  // The index moves on once per race, to the script of the next race.
  if (script_) PlainPrefs::SetInt(keys::WinScoreSave, script_->nextIndex);
}

std::string challenge::TimeText(float seconds) {
  // The last frame usually takes the timer a little below zero; clamping shows 0 and 0 instead of
  // a negative time. Fractions are cut off, so 65.9 seconds reads as 1 minute and 5 seconds.
  const float left = std::max(seconds, 0.0f);
  const int minutes = static_cast<int>(left / 60) % 60;
  const int rest = static_cast<int>(std::fmod(left, 60.0f));
  return std::to_string(minutes) + "分 : " + std::to_string(rest) + "秒";
}

void challenge::FinalGame() {
  foundation::AdvertBridge::current().WinLoseAD();
  // The flag is set at the end of the first run, so a repeated call can't pay the prize twice. The
  // advert call stands before this check and runs on each call.
  if (Ret) return;
  invoke("MainMenuManager", kMenuDelay);
  TimeBool = false;
  set_active(FinisPanel, true);
  // A format that matches no stake still shows the panel and leads back to the menu, but writes no
  // result texts and pays nothing.
  if (const std::optional<ChallanceStake> stake = StakeOfFormat(PlainPrefs::GetInt(keys::ChallnceFormat))) {
    const std::string prize(stake->prizeText);
    if (PlayerCustom < OppCustom) {
      set_text(OppCashText, prize);
      set_text(OppCashText2, prize);
      set_text(PlayerCashText, kNoPrize);
      set_text(PlayerCashText2, kNoPrize);
      set_text(FinisText, kLost);
      set_active(OppWinner, true);
    } else {
      set_text(PlayerCashText, prize);
      set_text(PlayerCashText2, prize);
      set_text(OppCashText, kNoPrize);
      set_text(OppCashText2, kNoPrize);
      set_text(FinisText, kWon);
      set_active(PlayerWinner, true);
      // The stake was taken before the race, so a 2000 stake that returns 4000 leaves the player
      // 2000 ahead.
      SecurePrefs::SetInt(keys::Cash, SecurePrefs::GetInt(keys::Cash) + stake->prize);
    }
  }
  Ret = true;
}

void challenge::MainMenuManager() {
  foundation::GameManager* gm = foundation::GameManager::instance;
  if (gm) {
    set_active(gm->LoadingMenu, true);
    if (foundation::PlayStats* stats = gm->PS.get()) stats->statsSave();
  }
  platform::SceneManager::load("Garage");
}

void challenge::CameraEnbale() { set_active(TextWaiting, false); }

// on_update takes this 7 over as the player's count, as long as the time hasn't run out.
void challenge::AfterDelete() { PlainPrefs::SetInt(keys::PlayerMusteriSayi, 7); }

}  // namespace career
