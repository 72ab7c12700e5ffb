// The menu's small promotional controls: the channel and cross-promotion buttons that retire once
// used, the offers panels, the free-cash and money buttons, the top players' figures and the
// rotating notice.
#include <algorithm>

#include "career/name_generator.hpp"
#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "platform/core/transform.hpp"
#include "rewards/free_cash_bottom_ads.hpp"
#include "rewards/money_enable.hpp"
#include "rewards/online_vornex.hpp"
#include "rewards/panels.hpp"
#include "rewards/random_purchase.hpp"
#include "rewards/top_userlersay.hpp"
#include "rewards/youtube.hpp"
#include "rewards_fixture.hpp"

namespace rewards_test {
namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;

// Puts all the promotional components into one scene, each under its own object, so that every
// test starts from the same layout and touches just the part it needs.
class OffersTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    // The addresses live outside the engine and outlast the test, which is why TearDown() clears
    // this one again.
    host::NetworkAddresses::current().video_channel = "https://video.example/taxishift";
    build = [] {
      platform::create_object("Channel").add_component<rewards::Youtube>().youtube =
          &button("ChannelButton").game_object();
      auto& promo = platform::create_object("Promo").add_component<rewards::OnlineVornex>();
      promo.OnlienVornex = &platform::create_object("Banner");
      promo.Teklifler = &platform::create_object("Offers");
      // Starts away from 0 so that the move into the banner's place can be seen.
      promo.Teklifler.get()->transform().set_local_position({0, -180, 0});

      auto& panels = platform::create_object("Panels").add_component<rewards::Panels>();
      panels.ClosePanel = &platform::create_object("Screen");
      // The four panels are children of the screen object. Closing hides the parent and leaves
      // each child's own flag as it was.
      panels.StarterPackPanel = &platform::create_object("StarterPackPanel", &panels.ClosePanel.get()->transform());
      panels.ShopPanel = &platform::create_object("ShopPanel", &panels.ClosePanel.get()->transform());
      panels.FreeCashPanel = &platform::create_object("FreeCashPanel", &panels.ClosePanel.get()->transform());
      panels.RewaredPanel = &platform::create_object("RewaredPanel", &panels.ClosePanel.get()->transform());
      panels.ClosePanel.get()->set_active(false);
      platform::create_object("FreeCash").add_component<rewards::FreeCashBottomAds>().PanelKod = &panels;
      platform::GameObject& money_panel = platform::create_object("MoneyPanel");
      // Starts locked, so that a pressable button later can only come from ClickOpen().
      money_panel.add_component<platform::Button>().interactable = false;
      platform::create_object("Money").add_component<rewards::MoneyEnable>().ButtonPanel = &money_panel;

      auto& top = platform::create_object("Top").add_component<rewards::TopUserlersay>();
      platform::Ref<platform::Text>* users[] = {&top.User1, &top.User2, &top.User3, &top.User4, &top.User5};
      for (int n = 1; n <= 5; ++n) *users[n - 1] = &label("User" + std::to_string(n));
      // Only the second and fifth figures are set here. The others keep the component's own
      // values, which the test expects to show as $179, $0 and $0.
      top.FUser2 = 150;
      top.FUser5 = 60;

      auto& notice = platform::create_object("Notice").add_component<rewards::RandomPurchase>();
      // Three variants against draws of 1 to 4: draws 1 and 2 pick the variant of that index,
      // while 3 and 4 lie past the end and show variant 0.
      for (int n = 0; n < 3; ++n) notice.objects.emplace_back(&platform::create_object("Variant" + std::to_string(n)));
      auto& names = platform::create_object("Names").add_component<career::nameGenerator>();
      // First names come before the "SurNames:" line and surnames after it. With one of each, the
      // outcome is "Ada Kaya" whatever is drawn.
      names.ReadNames("Ada\nSurNames:\nKaya\n");
      names.NameText = &label("TopName");
      notice.NGen = &names;
    };
  }
  void TearDown() override {
    host::NetworkAddresses::current().video_channel.clear();
    RewardsTest::TearDown();
  }
  // Whether the screen is open, then "1" for each of its four panels shown.
  std::string panels() {
    // Each digit reads a panel's own flag, so "closed 0001" means a hidden screen whose last panel
    // is still switched on.
    std::string s = active("Screen") ? "open " : "closed ";
    for (const char* p : {"StarterPackPanel", "ShopPanel", "FreeCashPanel", "RewaredPanel"}) s += active(p) ? '1' : '0';
    return s;
  }
};

TEST_F(OffersTest, TheChannelAndPromotionButtonsOpenOnceAndNeverReturn) {
  enter();
  EXPECT_TRUE(active("ChannelButton"));
  EXPECT_TRUE(active("Banner"));
  get<rewards::Youtube>("Channel").Open();
  EXPECT_EQ(opened, std::vector<std::string>{"https://video.example/taxishift"});
  EXPECT_EQ(PlainPrefs::GetInt(keys::YoutubeNew), 1);
  EXPECT_FALSE(active("ChannelButton"));

  get<rewards::OnlineVornex>("Promo").Click();
  EXPECT_EQ(PlainPrefs::GetInt(keys::OnVornex), 1);
  EXPECT_FALSE(active("Banner"));
  EXPECT_EQ(find("Offers").transform().local_position().y, 0) << "the offers take the banner's place";

  // The rebuilt scene has the banner showing and the offers at -180 again, so what follows must
  // come from the stored marks. Entering must not open the page a second time either.
  enter();
  EXPECT_FALSE(active("ChannelButton"));
  EXPECT_FALSE(active("Banner"));
  EXPECT_EQ(find("Offers").transform().local_position().y, 0);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(OffersTest, EachPanelShowsAloneInTheScreenAndClosingHidesTheScreen) {
  enter();
  auto& p = get<rewards::Panels>("Panels");
  // The rows run in order on one component and each starts from the state the last one left.
  // CloseAll keeps the reward panel's flag, so OpenPanel brings that same panel back.
  const std::pair<void (rewards::Panels::*)(), const char*> rows[] = {
      {&rewards::Panels::StarterPackPanelEnable, "open 1000"},
      {&rewards::Panels::ShopPanelEnable, "open 0100"},
      {&rewards::Panels::RewaredPanelEnable, "open 0001"},
      {&rewards::Panels::CloseAll, "closed 0001"},
      {&rewards::Panels::OpenPanel, "open 0001"},
  };
  for (const auto& [open, shown] : rows) {
    (p.*open)();
    EXPECT_EQ(panels(), shown);
  }
  // Goes through the other component's PanelKod reference, and must also switch off the reward
  // panel left on by the rows.
  get<rewards::FreeCashBottomAds>("FreeCash").ClickAds();
  EXPECT_EQ(panels(), "open 0010");

  EXPECT_FALSE(pressable("MoneyPanel"));
  get<rewards::MoneyEnable>("Money").ClickOpen();
  EXPECT_TRUE(pressable("MoneyPanel"));
}

TEST_F(OffersTest, TheTopPlayersShowTheirStoredFigures) {
  enter();
  const char* shown[] = {"$179", "$150", "$0", "$0", "$60"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(text("User" + std::to_string(n)), shown[n - 1]);
    // The + 1 skips the dollar sign, so "$179" is compared with a stored 179.
    EXPECT_EQ(PlainPrefs::GetInt(keys::UserCash(n)), std::stoi(shown[n - 1] + 1));
  }
}

TEST_F(OffersTest, TheNoticeTurnsEveryTwelveSecondsAndADrawPastTheLastVariantShowsTheFirst) {
  enter();
  auto& notice = get<rewards::RandomPurchase>("Notice");
  // Stopping half a second short of the first turn puts each later 12-second stretch around
  // exactly one turn: the first ends near 23.5 s, past the turn at 12 and before the one at 24.
  testing_support::run_seconds(*engine, 11.5, 0.25f);
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(active("Variant" + std::to_string(n))) << "untouched before the first turn";
  EXPECT_EQ(text("TopName"), "");
  std::vector<int> draws;
  for (int turn = 0; turn < 24; ++turn) {
    testing_support::run_seconds(*engine, 12, 0.25f);
    draws.push_back(notice.RanInt);
    // The same fallback as in the notice: an index outside the three variants shows the first.
    const int shown = notice.RanInt < 3 ? notice.RanInt : 0;
    for (int n = 0; n < 3; ++n) EXPECT_EQ(active("Variant" + std::to_string(n)), n == shown) << notice.RanInt;
    EXPECT_EQ(text("TopName"), "Ada Kaya") << "each turn shows a new name";
  }
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), "Ada Kaya");
  // Twenty-four draws must hit all four values. The fixture's fixed seed makes the sequence the
  // same in each run, so this does not fail by chance.
  for (int draw = 1; draw <= 4; ++draw) {
    EXPECT_NE(std::find(draws.begin(), draws.end(), draw), draws.end()) << "the draws run from 1 to 4: " << draw;
  }
  EXPECT_TRUE(std::all_of(draws.begin(), draws.end(), [](int d) { return d >= 1 && d <= 4; }));
}

}  // namespace
}  // namespace rewards_test
