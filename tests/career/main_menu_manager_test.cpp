// The menu manager in a small menu scene: the first run, the name, the settings cycles, the
// rating prompt, the run counter, the dialog routine, and the conversions.
#include "career/main_menu_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/advert_bridge.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "host/network_addresses.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/net/base64.hpp"
#include "platform/net/http_client.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/http_test_server.hpp"
#include "support/test_engine.hpp"

using career::MainMenuManager;
using namespace platform;
namespace keys = foundation::keys;

namespace {

// Builds a small Garage scene around a MainMenuManager and checks what its start, its button
// events and its installation report leave in the stores, on the labels and in the audio volume.
// The fixture enters the menu once in SetUp, so a test begins after a first start on empty stores;
// calling enter_menu() again acts as a later start. The advert bridge, the run counter and the
// stores are shared by the whole process, so they are set up and put back around each test. The
// report tests add a local HTTP server and a client with short timeouts.
class ClickCounter : public foundation::AdvertBridge {
 public:
  void ButtonClickAD() override { ++clicks; }
  void PauseAD() override {}
  void WinLoseAD() override {}
  int clicks = 0;
};

class MainMenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
    foundation::AdvertBridge::set_instance(&bridge);
    // This static keeps its value from one test to the next in the same process; zero makes each
    // test count as a new run of the program.
    MainMenuManager::GameCount = 0;
    engine = std::make_unique<Engine>();
    // The builder runs at each load of the scene, so the objects and the manager are new after
    // every enter_menu(). The object names matter: text() and engine->find() look things up by
    // them.
    engine->register_scene("Garage", 1, [](Scene&) {
      // Ten cars: the free-car grant names only cars of the catalogue.
      create_object("Settings").add_component<foundation::GameSettingsInstanceOrg>().Cars.resize(10);
      auto& lm = create_object("LanguageManager").add_component<foundation::LanguageManager>();
      lm.CenterButtons_Career = &label("Career");
      auto& mm = create_object("MainMenuManager").add_component<MainMenuManager>();
      GameObject& name = create_object("NameText");
      name.add_component<RectTransform>();
      mm.NameText = &name.add_component<InputField>();
      mm.XPText = &label("XPText");
      mm.CashText = &label("CashText");
      mm.CashTextTop = &label("CashTextTop");
      mm.Settings_SoundsButtonImage = &create_object("SoundButton").add_component<Image>();
      mm.Settings_SoundsButtonText = &label("SoundText");
      mm.Settings_GraphicButtonText = &label("GraphicText");
      mm.Settings_LanguageButtonText = &label("LanguageText");
      mm.Diaglog_Settings = &create_object("Diaglog_Settings");
      mm.RepotingScorePanel = &create_object("RepotingScorePanel");
    });
    enter_menu();
  }
  void TearDown() override {
    // The engine goes first, so its components are destroyed while the bridge and the stores are
    // still there.
    engine.reset();
    // The bridge is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    foundation::AdvertBridge::set_instance(nullptr);
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  static Text& label(const char* name) { return create_object(name).add_component<Text>(); }
  void enter_menu() {
    // A failed ASSERT returns from this helper only; the calling test goes on. The frame after the
    // load lets the new scene update once before anything is checked.
    ASSERT_TRUE(engine->load_scene_now("Garage"));
    engine->run_frame(1.0f / 60.0f);
  }
  // Looks the instance up on each call, because enter_menu() replaces the manager; do not keep the
  // reference across it. The exception makes a missing manager a failed test in place of a null
  // dereference.
  MainMenuManager& mm() {
    if (!MainMenuManager::instance) throw std::runtime_error("no menu manager");
    return *MainMenuManager::instance;
  }
  // The name must belong to an object of the current scene that has a Text.
  std::string text(const char* name) { return engine->find(name)->get_component<Text>()->text; }

  testing_support::TempDir dir;
  ClickCounter bridge;
  std::unique_ptr<Engine> engine;
};

TEST_F(MainMenuManagerTest, AFreshInstallationStartsWithTheFirstCarAndChinese) {
  // These are the results of the start that SetUp already made; the test itself has called nothing
  // yet.
  EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(0)), 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::SelectedCar), 0);
  EXPECT_EQ(SecurePrefs::GetInt(keys::IsFirstEnered), 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 0);
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "玩家");
  EXPECT_EQ(mm().NameText.get()->text(), "玩家");
  EXPECT_EQ(SecurePrefs::GetInt(keys::language), 4);
  EXPECT_EQ(text("CashTextTop"), "$0");
  EXPECT_EQ(text("XPText"), "0");
  EXPECT_FALSE(engine->find("RepotingScorePanel")->active_self());

  // A later start keeps what the player has, but stores Chinese again.
  SecurePrefs::SetInt(keys::Cash, 1200);
  // Any value but 4 would do: the next start must overwrite it, while it leaves the cash alone.
  SecurePrefs::SetInt(keys::language, 1);
  SecurePrefs::SetInt(keys::XP, 450);
  enter_menu();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1200);
  EXPECT_EQ(SecurePrefs::GetInt(keys::language), 4);
  EXPECT_EQ(SecurePrefs::GetInt(keys::FirstCash), 1) << "a balance of 1000 or more marks the first cash";
  EXPECT_EQ(text("CashTextTop"), "$1200");
  EXPECT_EQ(text("XPText"), "450");
}

TEST_F(MainMenuManagerTest, TheRunCounterGrowsOncePerRunHoweverOftenTheMenuOpens) {
  // With the opening in SetUp this makes three in one run. The static counter and the stored one
  // must both stop at 1.
  enter_menu();
  enter_menu();
  EXPECT_EQ(PlainPrefs::GetInt(keys::GameCount), 1);
  EXPECT_EQ(MainMenuManager::GameCount, 1);
}

TEST_F(MainMenuManagerTest, AnEmptyNameIsStoredAndShownAsPlayer) {
  InputField& field = *mm().NameText.get();
  field.set_text("Leyla");
  mm().OnNameTextChanged();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "Leyla");
  // The fallback for a cleared name is "Player", not the Chinese name that a first start stores.
  field.set_text("");
  mm().OnNameTextChanged();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "Player");
  EXPECT_EQ(field.text(), "Player");
}

TEST_F(MainMenuManagerTest, TheSettingsButtonsCycleAndSayWhatTheyDo) {
  mm().ButtonEvents("Settings");
  // A missing "sounds" key counts as on, and a stored 1 means off. So the first press stores 1,
  // turns the button image red and takes the volume to 0, and the second brings the volume back to
  // 1.
  EXPECT_EQ(text("SoundText"), "开");
  mm().ButtonEvents("Settings_SoundButton");  // "sounds" absent: off
  EXPECT_EQ(PlainPrefs::GetInt(keys::sounds), 1);
  EXPECT_EQ(text("SoundText"), "关");
  EXPECT_EQ(engine->find("SoundButton")->get_component<Image>()->color, Color::rgba8(255, 41, 41, 255));
  EXPECT_EQ(AudioListener::volume(), 0);
  mm().ButtonEvents("Settings_SoundButton");
  EXPECT_EQ(AudioListener::volume(), 1);

  // A stored graphics text that is no level reads as medium first.
  SecurePrefs::SetString(keys::Graphic, "ultra");
  // The cycle goes low, medium, high and round again. Read as medium, "ultra" moves to high on the
  // first press; low and medium follow, and the fourth press is back at high.
  std::vector<std::string> graphics;
  for (int i = 0; i < 4; ++i) {
    mm().ButtonEvents("Settings_GraphicButton");
    graphics.push_back(text("GraphicText"));
  }
  EXPECT_EQ(graphics, (std::vector<std::string>{"高", "低", "中", "高"}));

  // The start stored language 4, the last of five, so the first press wraps to 0 and the sixth
  // arrives there again. Ending on 0 is what makes the labels below English.
  std::vector<int> languages;
  for (int i = 0; i < 6; ++i) {
    mm().Settings_LanguageClick();
    languages.push_back(SecurePrefs::GetInt(keys::language));
  }
  EXPECT_EQ(languages, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(text("LanguageText"), "English");
  EXPECT_EQ(text("Career"), "Career");
  EXPECT_EQ(text("SoundText"), "On") << "the settings words follow the language at once";
  // A stored number outside 0 to 4 restarts the cycle at 0; a plain remainder would have given (7
  // + 1) % 5 = 3.
  SecurePrefs::SetInt(keys::language, 7);
  mm().Settings_LanguageClick();
  EXPECT_EQ(SecurePrefs::GetInt(keys::language), 0);
}

TEST_F(MainMenuManagerTest, EveryEventAsksForTheClickAdvertAndUnknownOnesDoNothingElse) {
  // Counting from here keeps the check independent of any clicks asked for while the menu started.
  const int before = bridge.clicks;
  mm().ButtonEvents("NoSuchEvent");
  mm().ButtonEvents("RankingButton");
  EXPECT_EQ(bridge.clicks, before + 2);
  EXPECT_EQ(engine->active_scene().name(), "Garage");
}

TEST_F(MainMenuManagerTest, RatingPaysCashGrantsACarAndRemembersTheAnswer) {
  // Cars 0 and 1 are owned and 2 to 9 are not, so the grant must pass over the owned ones and stop
  // at car 2.
  for (int id = 0; id <= 9; ++id) SecurePrefs::SetInt(keys::PurchasedCar(id), id == 0 || id == 1 ? 1 : 0);
  mm().ButtonEvents("Rating_Rate");
  EXPECT_EQ(PlainPrefs::GetInt(keys::GameCount), 20);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000);
  EXPECT_EQ(text("CashTextTop"), "$1000");
  EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(2)), 1) << "the first car not owned";
  EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(3)), 0);
  // Now no car is left to grant, and the second rating takes the cash from 1000 to 2000 all the
  // same.
  for (int id = 1; id <= 9; ++id) SecurePrefs::SetInt(keys::PurchasedCar(id), 1);
  mm().ButtonEvents("Rating_Rate");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 2000) << "all owned: the cash is still paid";
  // Closing the prompt sets the stored run counter to 0, where rating set it to 20.
  mm().ButtonEvents("Rating_Close");
  EXPECT_EQ(PlainPrefs::GetInt(keys::GameCount), 0);
  mm().RateButton();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Ratebtn), 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 2000) << "the rate button pays nothing";
  EXPECT_EQ(PlainPrefs::GetInt(keys::GameCount), 0);
}

TEST_F(MainMenuManagerTest, ADialogGrowsInAboutAnEighthOfASecondAndShrinksAway) {
  GameObject& dialog = *engine->find("Diaglog_Settings");
  mm().ButtonEvents("Settings");
  EXPECT_TRUE(dialog.active_self());
  // No frame has run since the event, so the small starting scale must be set within the call
  // itself.
  EXPECT_LT(dialog.transform().local_scale().x, 0.3f);
  // Six frames leave the dialog short of full size and the seventh completes it, which pins the
  // length of the growth to a single frame.
  testing_support::run_frames(*engine, 6);
  EXPECT_LT(dialog.transform().local_scale().x, 1);
  testing_support::run_frames(*engine, 1);
  EXPECT_EQ(dialog.transform().local_scale(), Vec3::one());
  mm().ButtonEvents("Settings_SaveClose");
  // Ten frames leave room for the shrinking, which must end with the object switched off and not
  // merely small.
  testing_support::run_frames(*engine, 10);
  EXPECT_FALSE(dialog.active_self());
}

TEST(MainMenuConversions, VersionTextsAndBase64) {
  struct Row {
    const char* version;
    int value;
  };
  // One to three digits are filled up with zeros on the right to three, so "12" becomes 120 and
  // sorts between "1" and "123" as version parts do. An empty text or one of four characters gives
  // -1.
  for (const Row& r : {Row{"1", 100}, Row{"12", 120}, Row{"123", 123}, Row{"", -1}, Row{"1234", -1}}) {
    EXPECT_EQ(MainMenuManager::ConvertVersionToInt(r.version), r.value) << r.version;
  }
  // A text of valid length with a letter in it throws. std::stoi alone would accept "1a" as 1, so
  // this row guards the check of the whole text.
  EXPECT_THROW(MainMenuManager::ConvertVersionToInt("1a"), std::invalid_argument);
  EXPECT_THROW(MainMenuManager::ConvertVersionToInt("ab"), std::invalid_argument);
  const std::string address = "http://127.0.0.1:8080/count.php";
  EXPECT_EQ(MainMenuManager::_Dtcrla(MainMenuManager::_Egcwypn(address)), address);
  // Four bytes are one full group of three and one byte over, which is why the result ends in two
  // padding signs.
  EXPECT_EQ(MainMenuManager::_Egcwypn("taxi"), "dGF4aQ==");
  Log::set_stderr_enabled(false);
  // Text that cannot be decoded gives an empty string, not an exception.
  EXPECT_EQ(MainMenuManager::_Dtcrla("not base64!"), "");
  Log::set_stderr_enabled(true);
}

}  // namespace

namespace {

// The installation report against a server on 127.0.0.1.
class DownloadCounterTest : public MainMenuManagerTest {
 protected:
  void SetUp() override {
    // The addresses are shared by the whole process, so a copy is taken before the base class
    // opens the menu, and TearDown writes it back.
    saved = host::NetworkAddresses::current();
    MainMenuManagerTest::SetUp();
    engine->add_subsystem(
        std::make_unique<HttpClient>(HttpSettings{.connect_timeout_ms = 500, .total_timeout_ms = 600}));
  }
  void TearDown() override {
    // The engine and its HTTP client are gone before the addresses change back.
    MainMenuManagerTest::TearDown();
    host::NetworkAddresses::current() = saved;
  }
  // Opens the menu at `url` and runs frames until the report has been answered or refused.
  void report_to(const std::string& url) {
    // The address is kept in base64 and must be in place before the menu opens, since opening the
    // menu is what sends the report.
    host::NetworkAddresses::current().download_counter_base64 = base64_encode(url);
    const std::size_t before = server.requests().size();
    Log::begin_capture();
    enter_menu();
    // end_capture() returns the lines and stops the capture, so a look that finds nothing starts a
    // new one. Each look therefore sees only the lines logged since the last.
    auto refused = [] {
      for (const std::string& line : Log::end_capture()) {
        if (line.rfind("Installation report not accepted", 0) == 0) return true;
      }
      Log::begin_capture();
      return false;
    };
    for (int i = 0; i < 400; ++i) {
      engine->run_frame(1.0f / 60.0f);
      if (SecurePrefs::GetInt(keys::SendedDownloadEvent) == 1 || refused()) break;
      // The answer takes real time, not frame time, so the loop sleeps between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Log::end_capture();
    // The server keeps its list across calls, so only the growth belongs to this opening.
    sent = server.requests().size() - before;
  }

  testing_support::HttpTestServer server;
  host::NetworkAddresses saved;
  std::size_t sent = 0;
};

TEST_F(DownloadCounterTest, OnlyATwoHundredWithTheWordSuccessCountsAndAFailureIsRetriedNextTime) {
  // The refusals range from an unwelcome answer, through a server that stalls, to an address where
  // none listens. After each one the flag must still be 0, since that is what lets the next
  // opening try again.
  const std::string refusals[] = {server.url("/unsuccessful"), server.url("/missing"), server.url("/error"),
                                  server.url("/stall"), testing_support::HttpTestServer::unused_url("/count")};
  for (const std::string& url : refusals) {
    report_to(url);
    EXPECT_EQ(SecurePrefs::GetInt(keys::SendedDownloadEvent), 0) << url;
  }
  report_to(server.url("/success"));
  // One opening sends one request, even after five failed reports.
  EXPECT_EQ(sent, 1u);
  EXPECT_EQ(server.requests().back(), "POST /success");
  EXPECT_EQ(SecurePrefs::GetInt(keys::SendedDownloadEvent), 1);
  // The flag is already 1 here, so the wait in report_to() ends after its first frame.
  report_to(server.url("/success"));
  EXPECT_EQ(sent, 0u) << "once accepted, the report is never sent again";
}

TEST_F(DownloadCounterTest, WithoutAnAddressNothingIsSent) {
  host::NetworkAddresses::current().download_counter_base64.clear();
  enter_menu();
  // A few more frames give a report the chance to go out, so that the empty request list means
  // something.
  testing_support::run_frames(*engine, 3);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(SecurePrefs::GetInt(keys::SendedDownloadEvent), 0);
}

}  // namespace
