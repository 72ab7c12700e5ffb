// The rewards screen's grants: each event's cash, experience and marks, the social keys and
// their buttons, the free car and the free mode, and the store page.
#include "rewards/rewared_pack.hpp"

#include "foundation/game_settings_instance_org.hpp"
#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "rewards/free_mod_enable.hpp"
#include "rewards/new_social.hpp"
#include "rewards_fixture.hpp"

namespace rewards_test {
namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;
using rewards::FreeModEnable;
using rewards::NewSocial;
using rewards::RewaredPack;

// Same order as kSocialButtons, so a digit of social_keys() and the digit at that place in
// social_buttons() speak of the same network.
constexpr const char* kSocialKeys[] = {keys::NewSocialFBPage, keys::NewSocialIntagr, keys::NewSocialFbGroup,
                                       keys::NewSocialYoutube};
constexpr const char* kSocialButtons[] = {"fb", "intagram", "fbGroup", "YoutubeSocial"};

// Puts the grant component in one scene with the social buttons and the free-mode offer, because
// some grants must change those at once as well as the stores.
class RewaredPackTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    host::NetworkAddresses::current().store_page = "https://store.example/taxishift";
    build = [] {
      // Ten cars, numbered 0 to 9, are the range in which the free-car grant looks for one to
      // give.
      platform::create_object("Settings").add_component<foundation::GameSettingsInstanceOrg>().Cars.resize(10);
      platform::create_object("RewaredPack").add_component<RewaredPack>();
      auto& social = platform::create_object("NewSocial").add_component<NewSocial>();
      // All four buttons start locked, so a pressable one shows that NewSocial unlocked it from
      // its key.
      social.fb = &button(kSocialButtons[0], false);
      social.intagram = &button(kSocialButtons[1], false);
      social.fbGroup = &button(kSocialButtons[2], false);
      social.Youtube = &button(kSocialButtons[3], false);
      auto& offer = platform::create_object("FreeMod").add_component<FreeModEnable>();
      // The offer starts as not yet bought: A showing, B and both messages hidden.
      offer.A = &platform::create_object("A");
      offer.B = &hidden("B");
      offer.PulYoxdu = &hidden("PulYoxdu");
      offer.Alindi = &hidden("Alindi");
    };
  }
  void TearDown() override {
    host::NetworkAddresses::current().store_page.clear();
    RewardsTest::TearDown();
  }
  static platform::GameObject& hidden(const std::string& name) {
    platform::GameObject& o = platform::create_object(name);
    o.set_active(false);
    return o;
  }
  // Calls the component with the event name, the only input a grant takes.
  void grant(const std::string& event) { get<RewaredPack>("RewaredPack").ButtonEvents(event); }
  // "1" for each pressable social button.
  std::string social_buttons() {
    std::string s;
    for (const char* b : kSocialButtons) s += pressable(b) ? '1' : '0';
    return s;
  }
  // Joins the stored numbers themselves, not just whether they are set; a key that was not written
  // reads as 0. The digits matter because only a 1 leaves a button pressable.
  static std::string social_keys() {
    std::string s;
    for (const char* k : kSocialKeys) s += std::to_string(PlainPrefs::GetInt(k));
    return s;
  }
};

// What one event adds to a store holding 1000 cash and 100 experience. The amounts are gains,
// while the social keys and the video pack are final values.
struct GrantRow {
  const char* event;
  int cash;
  int xp;
  const char* mark;    // the pack mark set to 1, or null
  const char* social;  // the four social keys afterwards
  int video_pack;      // "RewardedVideoPack" afterwards
};

TEST_F(RewaredPackTest, EachEventGrantsItsRewardAndStoresItsMark) {
  // A social event writes 3 to its own key and leaves the other three alone. RewaredFreeCar0 gives
  // experience and no car, unlike RewaredFreeCar1. The last three rows match no event, so they
  // change nothing; "collect" shows that case counts.
  const GrantRow rows[] = {
      {"Collect", 50, 0, keys::CollectPack, "0000", 0},
      {"Facebook", 300, 0, keys::facebookPack, "3000", 0},
      {"Intagram", 350, 0, keys::IntagramPack, "0300", 0},
      {"Youtube", 400, 0, keys::youtubePack, "0003", 0},
      {"FBGroup", 450, 0, keys::FBGroupPack, "0030", 0},
      {"RateTheGame", 1000, 0, keys::RateTheGamePack, "0000", 0},
      {"RewaredFreeCash", 4000, 0, keys::RewaredFreePack, "0000", 0},
      {"RewaredUnlimitedGame", 5000, 0, keys::UnlimitedGamePack, "0000", 0},
      {"RewaredCashPack0", 6000, 0, keys::CashPack0Pack, "0000", 0},
      {"RewaredCashPack1", 7000, 0, keys::CashPack1Pack, "0000", 0},
      {"RewaredFreeXP", 0, 1200, keys::FreeXPack, "0000", 0},
      {"RewaredFreeCar0", 0, 10500, keys::FreeCar0Pack, "0000", 0},
      {"RewaredFreeCar1", 0, 0, keys::FreeCar1Pack, "0000", 0},
      {"RewaredFreeMod", 0, 0, keys::FreeModPack, "0000", 0},
      {"StarterPack", 0, 0, keys::StarterPackPack, "0000", 0},
      {"RewardedVideo1", 0, 0, nullptr, "0000", 1},
      {"RewardedVideo2", 0, 0, nullptr, "0000", 2},
      {"RewardedVideo3", 0, 0, nullptr, "0000", 3},
      {"RewardedVideo4", 0, 0, nullptr, "1111", 4},
      {"BattleVornex", 0, 0, nullptr, "0000", 0},
      {"collect", 0, 0, nullptr, "0000", 0},
      {"", 0, 0, nullptr, "0000", 0},
  };
  for (const GrantRow& r : rows) {
    SCOPED_TRACE(r.event);
    // Each row needs empty stores, or marks and social keys from earlier events would show up in
    // its results.
    wipe_stores();
    SecurePrefs::SetInt(keys::Cash, 1000);
    SecurePrefs::SetInt(keys::XP, 100);
    // Car 0 counts as owned, so the free car must be car 1, which is checked below.
    SecurePrefs::SetInt(keys::PurchasedCar(0), 1);
    enter();
    // The list belongs to the fixture and survives a new entry, so a page opened by an earlier row
    // has to be dropped.
    opened.clear();
    grant(r.event);
    EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000 + r.cash);
    EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 100 + r.xp);
    // Rows without a mark of their own skip this check; the video events are covered by the pack
    // number below.
    if (r.mark) {
      EXPECT_EQ(PlainPrefs::GetInt(r.mark), 1);
    }
    EXPECT_EQ(social_keys(), r.social);
    EXPECT_EQ(PlainPrefs::GetInt(keys::RewardedVideoPack), r.video_pack);
    const bool free_car = std::string(r.event) == "RewaredFreeCar1";
    EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(1)), free_car ? 1 : 0) << "only the free car grant gives a car";
    const bool free_mode = std::string(r.event) == "RewaredFreeMod";
    EXPECT_EQ(PlainPrefs::GetInt(keys::FreeModSop), free_mode ? 1 : 0);
    // The free-mode grant also updates the offer already on screen, with no new entry needed.
    EXPECT_EQ(active("Alindi"), free_mode);
    EXPECT_EQ(active("B"), free_mode);
    const bool rate = std::string(r.event) == "RateTheGame";
    EXPECT_EQ(opened, rate ? std::vector<std::string>{"https://store.example/taxishift"} : std::vector<std::string>{});
  }
}

TEST_F(RewaredPackTest, GrantsRepeatOnEveryCallAndTheFreeCarTakesTheFirstUnowned) {
  enter();
  // The mark records that the grant was made but does not block it: two calls pay 50 each, and the
  // mark stays at 1.
  grant("Collect");
  grant("Collect");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 100);
  EXPECT_EQ(PlainPrefs::GetInt(keys::CollectPack), 1);

  // With car 1 taken, the next grant must move on to car 2.
  SecurePrefs::SetInt(keys::PurchasedCar(1), 1);
  grant("RewaredFreeCar1");
  EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(2)), 1);
  // Seven grants for cars 3 to 9, each taking the next free one, until the range is used up.
  for (int car = 3; car <= 9; ++car) grant("RewaredFreeCar1");
  for (int car = 1; car <= 9; ++car) EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(car)), 1) << car;
  // With no car left the grant is not turned into cash either, so the 100 from the two collects
  // stays.
  grant("RewaredFreeCar1");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 100) << "all owned: nothing changes";
}

TEST_F(RewaredPackTest, SocialButtonsFollowTheirKeysAndASocialGrantLocksItsButtonAtOnce) {
  // Four keys with three different values: only those holding 1 unlock their button, so 1, 1, 3, 2
  // gives "1100".
  PlainPrefs::SetInt(keys::NewSocialFBPage, 1);
  PlainPrefs::SetInt(keys::NewSocialIntagr, 1);
  PlainPrefs::SetInt(keys::NewSocialFbGroup, 3);
  PlainPrefs::SetInt(keys::NewSocialYoutube, 2);
  enter();
  EXPECT_EQ(social_buttons(), "1100");

  // Stores 3 for its key and locks the button in the running scene, without waiting for the next
  // entry.
  grant("Facebook");
  EXPECT_EQ(social_buttons(), "0100") << "a one-time grant cannot be pressed again in the same visit";
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 300);

  // The first video-4 grant of a visit unlocks all four from the next visit.
  grant("RewardedVideo4");
  EXPECT_EQ(social_keys(), "1111");
  // The keys already hold 1, but the buttons keep their state until the scene is built again.
  EXPECT_EQ(social_buttons(), "0100");
  enter();
  EXPECT_EQ(social_buttons(), "1111");

  // A second one in the same visit locks them all.
  grant("RewardedVideo4");
  // The count of video-4 grants within the visit decides the value: the first wrote 1 to each key,
  // this one writes 2, which locks them.
  grant("RewardedVideo4");
  EXPECT_EQ(social_keys(), "2222");
  enter();
  EXPECT_EQ(social_buttons(), "0000");
  // A new entry made a new component, so this is a first grant again and puts 1 over the stored 2.
  grant("RewardedVideo4");
  enter();
  EXPECT_EQ(social_buttons(), "1111") << "the counter starts from 0 in each visit";
}

TEST_F(RewaredPackTest, TheFreeModeIsBoughtForItsPriceOnceAndBuyingItAgainChargesNothing) {
  // One below the price of 5500, to test the limit from the side that must be refused.
  SecurePrefs::SetInt(keys::Cash, 5499);
  enter();
  auto& offer = get<FreeModEnable>("FreeMod");
  offer.FreeModSatinAl();
  EXPECT_TRUE(active("PulYoxdu")) << "cash is short";
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 5499);
  // A refused purchase must not even create the key, and the offer stays on A.
  EXPECT_FALSE(PlainPrefs::HasKey(keys::FreeModSop));
  EXPECT_TRUE(active("A"));
  offer.ClosePulYoxdu();
  EXPECT_FALSE(active("PulYoxdu"));

  // Cash equal to the price is enough and leaves exactly 0.
  SecurePrefs::SetInt(keys::Cash, 5500);
  offer.FreeModSatinAl();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 0);
  EXPECT_EQ(PlainPrefs::GetInt(keys::FreeModSop), 1);
  EXPECT_TRUE(active("Alindi"));
  EXPECT_FALSE(active("A"));
  EXPECT_TRUE(active("B"));
  offer.CloseAlindi();
  EXPECT_FALSE(active("Alindi"));

  // More than the price, so an unchanged balance can only mean that the stored unlock stopped the
  // purchase. The bought message stays hidden too.
  SecurePrefs::SetInt(keys::Cash, 9000);
  offer.FreeModSatinAl();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 9000) << "already unlocked";
  EXPECT_FALSE(active("Alindi"));
  // The scene is built with A showing and B hidden, so the swap after this entry comes from the
  // stored key.
  enter();
  EXPECT_FALSE(active("A"));
  EXPECT_TRUE(active("B"));
}

}  // namespace
}  // namespace rewards_test
