/*
 * Routes the challenge screen's button events and takes the stake for a race. An event that isn't
 * a panel name is looked up among the stakes; a match goes to Stake, which charges the cash,
 * stores what the race reads and schedules Scene by name. Scene then runs the loading transition
 * as a routine.
 */
#include "career/challance_garage.hpp"

#include "career/challance_stakes.hpp"
#include "career/driving_start.hpp"
#include "career/main_menu_manager.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

void set_active(const ChallanceGarage::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

// The settings object's balance is preferred; the stored cash is used when no such object exists.
int cash() {
  const auto* settings = foundation::GameSettingsInstanceOrg::instance;
  return settings ? settings->GetCash() : SecurePrefs::GetInt(keys::Cash);
}

}  // namespace

void ChallanceGarage::on_create() {
  // Stake schedules this call by its name, so the text here and in invoke must stay the same.
  define_call("Scene", [this] { Scene(); });
}

void ChallanceGarage::ButtonEvents(const std::string& EVENT) {
  if (EVENT == "ChallancePanel") {
    set_active(ChallancePanel, true);
  } else if (EVENT == "PanelClose") {
    set_active(ChallancePanel, false);
  } else if (EVENT == "ChallanceSelect") {
    set_active(ChallanceSelect, true);
  } else if (EVENT == "ChallanceLoading") {
    set_active(PulYoxdu, false);
  } else if (const std::optional<ChallanceStake> stake = StakeOfEvent(EVENT)) {
    Stake(stake->stake, stake->format);
  }
}

void ChallanceGarage::Stake(int stake, int format) {
  // Set only once the balance suffices, so a refused press can be followed by a smaller stake.
  if (staked_) return;
  const int balance = cash();
  if (balance < stake) {
    set_active(PulYoxdu, true);
    return;
  }
  staked_ = true;
  SecurePrefs::SetInt(keys::Cash, balance - stake);
  if (MainMenuManager* menu = MainMenuManager::instance) menu->RefreshCash();
  set_active(ChallanceLoading, true);
  // The race finds its stake, and so its prize, from this number: 2 means 10000 paid and 20000 to
  // win.
  PlainPrefs::SetInt(keys::ChallnceFormat, format);
  // A race chapter lost earlier leaves "Chapter" at 7: a win of this staked race must not pass it.
  PlainPrefs::SetInt(keys::Chapter, 0);
  if (DrivingStart* profile = DrStart.get()) profile->ChallRanAvatarat();
  invoke("Scene", kLoadDelay);
  PlainPrefs::SetInt(keys::ChalSelect, 1);
}

void ChallanceGarage::Scene() { start_routine(PlayChallanceGame()); }

platform::Routine ChallanceGarage::PlayChallanceGame() {
  return MainMenuManager::LoadingTransition(kRaceScene, Loading, Main, Main_Obstacle, Loading_Value);
}

}  // namespace career
