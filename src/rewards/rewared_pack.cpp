/*
 * Turns a button's event name into stored rewards. ButtonEvents looks the name up in a table and
 * hands the row to give, which saves everything in one preferences transaction and only afterwards
 * updates the menu and buttons on screen. The four rewarded-video events have no row and are
 * handled after the table.
 */
#include "rewards/rewared_pack.hpp"

#include "career/main_menu_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs_transaction.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "rewards/free_mod_enable.hpp"
#include "rewards/new_social.hpp"

namespace rewards {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

enum class Extra { none, store_page, free_car, free_mode };

struct Grant {
  const char* event;
  const char* mark;  // the pack mark, set to 1
  int cash;
  int xp;
  const char* social_key;  // set to 3, which keeps that social button locked
  Extra extra;
};

// A zero amount, a null social key or Extra::none skips that step, so the StarterPack row stores
// its mark and nothing else.
constexpr Grant kGrants[] = {
    {"Collect", keys::CollectPack, 50, 0, nullptr, Extra::none},
    {"Facebook", keys::facebookPack, 300, 0, keys::NewSocialFBPage, Extra::none},
    {"Intagram", keys::IntagramPack, 350, 0, keys::NewSocialIntagr, Extra::none},
    {"Youtube", keys::youtubePack, 400, 0, keys::NewSocialYoutube, Extra::none},
    {"FBGroup", keys::FBGroupPack, 450, 0, keys::NewSocialFbGroup, Extra::none},
    {"RateTheGame", keys::RateTheGamePack, 1000, 0, nullptr, Extra::store_page},
    {"RewaredFreeCash", keys::RewaredFreePack, 4000, 0, nullptr, Extra::none},
    {"RewaredUnlimitedGame", keys::UnlimitedGamePack, 5000, 0, nullptr, Extra::none},
    {"RewaredCashPack0", keys::CashPack0Pack, 6000, 0, nullptr, Extra::none},
    {"RewaredCashPack1", keys::CashPack1Pack, 7000, 0, nullptr, Extra::none},
    {"RewaredFreeXP", keys::FreeXPack, 0, 1200, nullptr, Extra::none},
    {"RewaredFreeCar0", keys::FreeCar0Pack, 0, 10500, nullptr, Extra::none},
    {"RewaredFreeCar1", keys::FreeCar1Pack, 0, 0, nullptr, Extra::free_car},
    {"RewaredFreeMod", keys::FreeModPack, 0, 0, nullptr, Extra::free_mode},
    {"StarterPack", keys::StarterPackPack, 0, 0, nullptr, Extra::none},
};

constexpr const char* kSocialKeys[] = {keys::NewSocialFBPage, keys::NewSocialIntagr, keys::NewSocialFbGroup,
                                       keys::NewSocialYoutube};

void give(const Grant& g) {
  {
    // Lives until the inner brace, so the mark and the reward are written as one group, and that
    // group ends before anything on screen is refreshed.
    platform::PrefsTransaction together;
    PlainPrefs::SetInt(g.mark, 1);
    if (g.social_key) PlainPrefs::SetInt(g.social_key, 3);
    // Adds to the stored balance: with 200 saved, "Collect" leaves 250.
    if (g.cash) SecurePrefs::SetInt(keys::Cash, SecurePrefs::GetInt(keys::Cash) + g.cash);
    if (g.xp) SecurePrefs::SetInt(keys::XP, SecurePrefs::GetInt(keys::XP) + g.xp);
    if (g.extra == Extra::free_car) career::MainMenuManager::GrantFreeCar();
  }
  // Outside the main menu there may be no instance; the reward is already saved by now, so only
  // the redraw is skipped.
  career::MainMenuManager* menu = career::MainMenuManager::instance;
  if (menu && g.cash) menu->RefreshCash();
  if (menu && g.xp) menu->XpRefresh();
  // Its one-time button is spent for this visit too, not only from the next start of the scene.
  if (NewSocial* buttons = NewSocial::instance; buttons && g.social_key) buttons->Refresh(g.social_key);
  // The browser opens after the reward is stored, so leaving the game here does not lose it.
  if (g.extra == Extra::store_page) platform::open_link(host::NetworkAddresses::current().store_page);
  if (FreeModEnable* offer = FreeModEnable::instance; offer && g.extra == Extra::free_mode) offer->FreeModTimed();
}

}  // namespace

void RewaredPack::ButtonEvents(const std::string& EVENT) {
  for (const Grant& g : kGrants) {
    if (EVENT == g.event) {
      give(g);
      return;
    }
  }
  for (int n = 1; n <= 4; ++n) {
    // Compares against "RewardedVideo1" to "RewardedVideo4" in turn; "RewardedVideo5" matches none
    // and nothing is stored.
    if (EVENT != "RewardedVideo" + std::to_string(n)) continue;
    platform::PrefsTransaction together;
    PlainPrefs::SetInt(keys::RewardedVideoPack, n);
    if (n == 4) {
      // The first fourth-video event raises social from 0 to 1, the value that makes a social
      // button pressable. Only the keys are written here, so the buttons follow at their next
      // Refresh.
      ++social;
      for (const char* key : kSocialKeys) PlainPrefs::SetInt(key, social);
    }
    return;
  }
}

}  // namespace rewards
