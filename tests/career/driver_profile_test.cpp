// The driver profile in a small menu scene: the pictures, the start panel and intro over three
// menu starts, the name entry and its cleaning, the names resource, the opponent drawing and the
// activity figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "career/driving_start.hpp"
#include "career/main_menu_manager.hpp"
#include "career/name_generator.hpp"
#include "career/random_name.hpp"
#include "foundation/player_name.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/test_engine.hpp"

using career::DrivingStart;
using career::nameGenerator;
using namespace platform;
namespace keys = foundation::keys;

namespace {

// Builds a small menu scene in code and drives the driver profile and opponent name components
// through it, checking what they save to the preferences and what they put on labels, images and
// panels. The scene builder runs again on every load, so enter_menu() acts as a fresh menu start
// with new objects, while saved values carry over within a test. Tests therefore look objects up
// by name after each load instead of keeping them. Tests that need names write the resource before
// entering the menu, because the lists are filled as the scene starts.
class DriverProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    // The preferences live in the test's own temporary directory, so they survive a scene reload.
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
    engine = std::make_unique<Engine>();
    names_file = dir.file("Names");
    // Only registered here; the body runs at each load_scene_now("Garage"). It captures this, so
    // what it fills in belongs to the fixture.
    engine->register_scene("Garage", 1, [this](Scene&) {
      auto& ds = create_object("DrivingStart").add_component<DrivingStart>();
      // Pictures count from 1 and the array from 0: "A1" sits in pictures[0] and "A12" in
      // pictures[11].
      for (int n = 1; n <= DrivingStart::kPictureCount; ++n) {
        pictures[n - 1] = Sprite::solid("A" + std::to_string(n), 2, 2, {});
      }
      ds.A1 = pictures[0], ds.A2 = pictures[1], ds.A3 = pictures[2], ds.A4 = pictures[3];
      ds.A5 = pictures[4], ds.A6 = pictures[5], ds.A7 = pictures[6], ds.A8 = pictures[7];
      ds.A9 = pictures[8], ds.A10 = pictures[9], ds.A11 = pictures[10], ds.A12 = pictures[11];
      // Appended in the order of kLabels, which the fixed indices below rely on: labels[4] must be
      // Intro1Prava. Reordering the table means changing the assignments too.
      for (const char* name : kLabels) labels.emplace_back(&create_object(name).add_component<Text>());
      ds.DrNameText = labels[0], ds.TaNameText = labels[1], ds.TopNameText = labels[2];
      ds.Top10NameText = labels[3], ds.Intro1Prava = labels[4], ds.Intro1Lisenziya = labels[5];
      ds.Intro2Prava = labels[6], ds.Intro2Lisenziya = labels[7];
      for (const char* name : kPlaces) places.emplace_back(&create_object(name).add_component<Image>());
      ds.TopAvatar = places[0], ds.DrAvatar = places[1], ds.TaAvatar = places[2];
      ds.MenuDrAvatar = places[3], ds.MenuTaAvatar = places[4];
      // Kept out of kPlaces, because it shows the opponent's picture and not the driver's.
      ds.ChallAvatar = &create_object("ChallAvatar").add_component<Image>();
      GameObject& entry = create_object("NameText");
      entry.add_component<RectTransform>();
      ds.NameText = &entry.add_component<InputField>();
      auto& panel_animation = create_object("PanelStart").add_component<Animator>();
      panel_animation.controller = std::make_shared<AnimatorController>();
      // The intro test reads this parameter back to see that the start button opened the panel.
      panel_animation.controller->add_bool("OpenBool");
      panel_animation.controller->add_state("Shown");
      ds.PanelStart = &panel_animation;
      ds.PanelStartP = &create_object("PanelStartP");
      ds.PanelAnimationP = &create_object("PanelAnimationP");
      // Both panels begin hidden, so one that is shown after a load was opened by the code under
      // test.
      ds.PanelStartP.get()->set_active(false);
      ds.PanelAnimationP.get()->set_active(false);
      auto& sound = ds.game_object().add_component<AudioSource>();
      // One second of silence: 44100 samples at 44100 a second. That is long enough to be still
      // playing when the intro test looks, shortly after the panels close.
      sound.clip = AudioClip::create("Intro", 1, 44100, std::vector<float>(44100, 0.0f));
      // Without this the sound could start with the scene, and is_playing() would prove nothing.
      sound.play_on_awake = false;
      ds.IntroSource = &sound;
      auto& gen = create_object("NameGenerator").add_component<nameGenerator>();
      gen.NamesResource = names_file;
      gen.NameText = &create_object("OppName").add_component<Text>();
      ds.NGen = &gen;
    });
  }
  // The engine goes first, so the scene's objects are gone before the preferences close.
  void TearDown() override {
    engine.reset();
    Prefs::close();
    Log::set_stderr_enabled(true);
  }

  // Clears the lists first, since the builder appends: otherwise labels[0] would still refer to
  // the previous load's object. The one frame lets the components start. A failed ASSERT leaves
  // only this helper, not the calling test.
  void enter_menu() {
    labels.clear();
    places.clear();
    ASSERT_TRUE(engine->load_scene_now("Garage"));
    engine->run_frame(1.0f / 60.0f);
  }
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  // Binary mode keeps "\r\n" exactly as the test wrote it.
  void write_names(const std::string& text) { std::ofstream(names_file, std::ios::binary) << text; }
  // Valid only after enter_menu(), and the reference must not be kept across another load.
  DrivingStart& ds() { return *engine->find("DrivingStart")->get_component<DrivingStart>(); }
  nameGenerator& gen() { return *engine->find("NameGenerator")->get_component<nameGenerator>(); }
  bool shown(const char* name) { return engine->find(name)->active_self(); }
  std::string text(const char* name) { return engine->find(name)->get_component<Text>()->text; }

  static constexpr const char* kLabels[] = {"DrNameText",  "TaNameText",      "TopNameText", "Top10NameText",
                                            "Intro1Prava", "Intro1Lisenziya", "Intro2Prava", "Intro2Lisenziya"};
  static constexpr const char* kPlaces[] = {"TopAvatar", "DrAvatar", "TaAvatar", "MenuDrAvatar", "MenuTaAvatar"};

  testing_support::TempDir dir;
  std::string names_file;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<Sprite> pictures[DrivingStart::kPictureCount];
  std::vector<Ref<Text>> labels;
  std::vector<Ref<Image>> places;
};

TEST_F(DriverProfileTest, APictureEventStoresItsNumberAndShowsItInAllFivePlaces) {
  enter_menu();
  ds().ButtonEvents("Avatar12");
  EXPECT_EQ(PlainPrefs::GetInt(keys::AvatarInt), 12);
  for (const char* place : kPlaces)
    EXPECT_EQ(engine->find(place)->get_component<Image>()->sprite, pictures[11]) << place;

  // Near misses: numbers outside 1-12, a leading zero, a small first letter, no number, trailing
  // text and a space. Each must leave the stored 12 alone.
  for (const char* other : {"Avatar0", "Avatar13", "Avatar01", "avatar3", "Avatar", "Avatar3x", "Avatar 3"}) {
    ds().ButtonEvents(other);
    EXPECT_EQ(PlainPrefs::GetInt(keys::AvatarInt), 12) << other;
  }
  // A stored number outside 1-12 leaves the pictures as the scene set them.
  PlainPrefs::SetInt(keys::AvatarInt, 13);
  // The reload makes new images without a sprite, so a null sprite below means that 13 put nothing
  // there.
  enter_menu();
  EXPECT_EQ(engine->find("TopAvatar")->get_component<Image>()->sprite, nullptr);
}

// Follows two saved flags over three starts. Pressing start sets NameEnterEditor to 1, so the
// second start skips the question and plays the intro alone; that start sets IlkGirisintro to 1,
// and the third shows neither panel.
TEST_F(DriverProfileTest, TheIntroPlaysOnceMoreAtTheNextMenuStartAndThenNever) {
  enter_menu();
  EXPECT_TRUE(shown("PanelStartP")) << "a first run asks for the name and picture";
  EXPECT_FALSE(shown("PanelAnimationP"));

  ds().ButtonEvents("AnimationStart");
  EXPECT_TRUE(engine->find("PanelStart")->get_component<Animator>()->get_bool("OpenBool"));
  EXPECT_TRUE(shown("PanelAnimationP"));
  EXPECT_EQ(PlainPrefs::GetInt(keys::NameEnterEditor), 1);
  // 4.9 seconds and then 0.2 more bracket the five-second closing time: still open at 4.9, closed
  // at 5.1.
  testing_support::run_seconds(*engine, 4.9);
  EXPECT_TRUE(shown("PanelAnimationP"));
  testing_support::run_seconds(*engine, 0.2);
  EXPECT_FALSE(shown("PanelStartP"));
  EXPECT_FALSE(shown("PanelAnimationP"));
  EXPECT_TRUE(testing_support::at(ds().IntroSource).is_playing()) << "the intro sound plays as the panels close";

  enter_menu();
  EXPECT_FALSE(shown("PanelStartP"));
  EXPECT_TRUE(shown("PanelAnimationP")) << "the second start plays the intro";
  EXPECT_EQ(PlainPrefs::GetInt(keys::IlkGirisintro), 1);
  testing_support::run_seconds(*engine, 5.1);
  EXPECT_FALSE(shown("PanelAnimationP"));

  enter_menu();
  // Extra frames, so that a panel opening a little late would be noticed too.
  testing_support::run_frames(*engine, 2);
  EXPECT_FALSE(shown("PanelStartP"));
  EXPECT_FALSE(shown("PanelAnimationP"));
}

// Skipping leaves both flags at 0, so the next start is treated like the first one.
TEST_F(DriverProfileTest, SkippingAsksAgainAtEveryStartAndTheProfileButtonShowsThePanelStill) {
  enter_menu();
  ds().ButtonEvents("AnimationSkip");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NameEnterEditor), 0);
  testing_support::run_seconds(*engine, 5.1);
  enter_menu();
  EXPECT_TRUE(shown("PanelStartP"));
  EXPECT_EQ(PlainPrefs::GetInt(keys::IlkGirisintro), 0);

  // Hidden by hand, so that the button alone can be what shows it again.
  engine->find("PanelStartP")->set_active(false);
  ds().ButtonEvents("PlayerButtonClick");
  EXPECT_TRUE(shown("PanelStartP"));
  EXPECT_FALSE(engine->find("PanelStart")->get_component<Animator>()->enabled()) << "shown without its animation";
}

TEST_F(DriverProfileTest, AnEnteredNameIsCleanedStoredAndShownOnEveryCard) {
  enter_menu();
  InputField& entry = testing_support::at(ds().NameText);
  // Setting the text this way raises no change event, so the test calls the handler itself.
  // Cleaning drops the angle brackets and outer spaces but keeps the text inside the tags; the
  // result has 18 characters, under the limit of 20.
  entry.set_text_without_notify("  <color=red>Zed</color>  ");
  ds().OnNameTextChanged();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "color=redZed/color");
  for (const char* label : kLabels) EXPECT_EQ(text(label), "color=redZed/color") << label;
  EXPECT_EQ(entry.text(), "color=redZed/color");

  // Emptied (or nothing left after cleaning): "Player", on the driving licence only until the next start.
  entry.set_text_without_notify(" <> ");
  // " <> " cleans to an empty string, which is stored as "Player". Only the licence label follows
  // at once; the others keep the earlier name.
  ds().OnNameTextChanged();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "Player");
  EXPECT_EQ(text("DrNameText"), "Player");
  EXPECT_EQ(text("TaNameText"), "color=redZed/color");

  // A name stored before cleaning existed is shown cleaned.
  SecurePrefs::SetString(keys::PlayerName, "<b>Ada</b>\n with a very long family name");
  // Without the brackets and the line break the name starts "bAda/b with a very long"; the
  // twentieth character is the "l" of "long", where the cut falls.
  enter_menu();
  for (const char* label : kLabels) EXPECT_EQ(text(label), "bAda/b with a very l") << label;
}

TEST_F(DriverProfileTest, TheMenusOwnNameFieldKeepsTheNameCleanedToo) {
  // Stored before the scene loads, because the field takes the saved name when the menu starts.
  SecurePrefs::SetString(keys::PlayerName, "<size=90>Big</size>");
  engine->register_scene("Menu", 3, [](Scene&) {
    auto& mm = create_object("MainMenuManager").add_component<career::MainMenuManager>();
    GameObject& name = create_object("MenuName");
    name.add_component<RectTransform>();
    mm.NameText = &name.add_component<InputField>();
  });
  ASSERT_TRUE(engine->load_scene_now("Menu"));
  engine->run_frame(1.0f / 60.0f);
  InputField& field = *engine->find("MenuName")->get_component<InputField>();
  EXPECT_EQ(field.text(), "size=90Big/size") << "a name stored earlier shows cleaned";
  field.set_text_without_notify(" Zoe\n ");
  career::MainMenuManager* menu = career::MainMenuManager::instance;
  ASSERT_NE(menu, nullptr);
  menu->OnNameTextChanged();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "Zoe");
  EXPECT_EQ(field.text(), "Zoe");
}

// The limit is 20 characters, not bytes: the row of 23 Chinese characters keeps 20 of them, though
// each takes three bytes in UTF-8. A tab inside a name is removed, not turned into a space, and
// bytes that are not valid UTF-8 are dropped.
TEST(PlayerNameTest, CleansMarkupControlsSpacesAndLength) {
  struct Row {
    const char* in;
    const char* out;
  };
  const Row rows[] = {
      {"  Ali  ", "Ali"},
      {"<b>Ali</b>", "bAli/b"},
      {"A\tli\r\n", "Ali"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
      {"一二三四五六七八九十一二三四五六七八九十一二三", "一二三四五六七八九十一二三四五六七八九十"},
      {"abcdefghijklmnopqrs tuvw", "abcdefghijklmnopqrs"},  // the cut leaves no space at the end
      {"<>", ""},
      {"   ", ""},
      {"\xff\xfeOk", "Ok"},
  };
  for (const Row& r : rows) EXPECT_EQ(foundation::PlayerName::Clean(r.in), r.out) << r.in;
}

// Lines ahead of any header count as first names, so "Early" joins "Second". A header ending in
// "\r" is still recognised, and blank lines or lines of spaces add no name.
TEST_F(DriverProfileTest, TheNamesResourceFillsTheListsFromItsHeaders) {
  write_names("Early\nFirstNames:\r\nSecond\n  \nSurNames:\n\nThird\n");
  enter_menu();
  EXPECT_EQ(gen().firstnames, (std::vector<std::string>{"Early", "Second"}));
  EXPECT_EQ(gen().surnames, (std::vector<std::string>{"Third"}));
  // The first name is drawn at random, so repeated draws check that only the two possible pairs
  // come out.
  for (int i = 0; i < 20; ++i) {
    const std::string name = gen().generateName();
    EXPECT_TRUE(name == "Early Third" || name == "Second Third") << name;
  }
  // The drawn name is unknown here, so the test checks that the label and the saved value agree.
  gen().NameScreen();
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), text("OppName"));
}

TEST_F(DriverProfileTest, WithAListEmptyOrTheResourceMissingNothingIsDrawn) {
  write_names("FirstNames:\nOnly\nSurNames:\n");
  enter_menu();
  // A marker text, to tell a label left alone from one that was cleared.
  engine->find("OppName")->get_component<Text>()->text = "as the scene set it";
  gen().NameScreen();
  EXPECT_EQ(text("OppName"), "as the scene set it");
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), "");

  // No resource: the lists stay as the scene filled them.
  std::remove(names_file.c_str());
  // One name in each list makes the draw certain, so the result can be compared exactly.
  engine->register_scene("Prefilled", 2, [this](Scene&) {
    auto& g = create_object("NameGenerator").add_component<nameGenerator>();
    g.NamesResource = names_file;
    g.firstnames = {"Kept"};
    g.surnames = {"Too"};
  });
  ASSERT_TRUE(engine->load_scene_now("Prefilled"));
  engine->run_frame(1.0f / 60.0f);
  EXPECT_EQ(gen().generateName(), "Kept Too");
}

// Reads the real resource from the source tree, or from the working directory if the variable is
// unset. ReadNames() takes the text directly, so no engine or scene is needed. A set drops
// repeats, so equal sizes mean there were none.
TEST(NamesResourceTest, TheGameShipsPlentyOfNamesWithoutRepeats) {
  nameGenerator g;
  const char* root = std::getenv("TAXISHIFT_SOURCE_DIR");
  std::ifstream file(std::string(root ? root : ".") + "/assets/Names");
  ASSERT_TRUE(file) << "assets/Names";
  std::ostringstream text;
  text << file.rdbuf();
  g.ReadNames(text.str());
  EXPECT_GE(g.firstnames.size(), 100u);
  EXPECT_GE(g.surnames.size(), 100u);
  EXPECT_EQ(std::set<std::string>(g.firstnames.begin(), g.firstnames.end()).size(), g.firstnames.size());
  EXPECT_EQ(std::set<std::string>(g.surnames.begin(), g.surnames.end()).size(), g.surnames.size());
}

TEST_F(DriverProfileTest, TheOpponentWearsAnOddPictureAndGetsANameFourSecondsLater) {
  write_names("FirstNames:\nAli\nSurNames:\nVeli\n");
  enter_menu();
  for (int drawn = 1; drawn <= 12; ++drawn) {
    ds().challAvatar = drawn;
    ds().ChallSaveAvatarat();
    // An even number falls to the odd one below it: 8 gives 7 and 12 gives 11, while 7 stays 7.
    const int odd = drawn % 2 == 1 ? drawn : drawn - 1;
    EXPECT_EQ(PlainPrefs::GetInt(keys::ChallAv), odd) << drawn;
    EXPECT_EQ(testing_support::at(ds().ChallAvatar).sprite, pictures[odd - 1]) << drawn;
  }
  // Numbers just outside 1-12 at either end fall back to 11.
  for (int outside : {0, 13}) {
    ds().challAvatar = outside;
    ds().ChallSaveAvatarat();
    EXPECT_EQ(PlainPrefs::GetInt(keys::ChallAv), 11) << outside;
  }

  PlainPrefs::SetString(keys::ChallOpName, "");
  // No engine time passes during these draws, so the waits for a name start from the same moment.
  for (int draw = 0; draw < 50; ++draw) {
    ds().ChallRanAvatarat();
    ASSERT_GE(ds().challAvatar, 1);
    ASSERT_LE(ds().challAvatar, 11);
  }
  // 3.9 and then 0.2 seconds bracket the four-second wait: no name yet at 3.9, one stored by 4.1.
  testing_support::run_seconds(*engine, 3.9);
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), "");
  testing_support::run_seconds(*engine, 0.2);
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), "Ali Veli");
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChallAv) % 2, 1);
}

TEST(RandomNameTest, ANewFigureEveryTwelveSecondsWithinItsRange) {
  Engine engine;
  Log::set_stderr_enabled(false);
  engine.register_scene("Garage", 1, [](Scene&) {
    GameObject& o = create_object("Online");
    auto& figure = o.add_component<career::RandomName>();
    Text& label = o.add_component<Text>();
    label.text = "as the scene set it";
    figure.RandomText = &label;
  });
  ASSERT_TRUE(engine.load_scene_now("Garage"));
  auto& figure = *engine.find("Online")->get_component<career::RandomName>();
  // Stops just short of the first twelve seconds, when the label must still hold the scene's text.
  testing_support::run_seconds(engine, 11.9, 0.1f);
  EXPECT_EQ(engine.find("Online")->get_component<Text>()->text, "as the scene set it");
  std::set<int> seen;
  // Each round covers one change of figure. The label must match Add every time, and the set
  // gathers the distinct figures so that the top of the range can be checked afterwards.
  for (int round = 0; round < 400; ++round) {
    testing_support::run_seconds(engine, 12, 0.5f);
    ASSERT_GE(figure.Add, career::RandomName::kLowest);
    ASSERT_LE(figure.Add, career::RandomName::kHighest);
    EXPECT_EQ(engine.find("Online")->get_component<Text>()->text, std::to_string(figure.Add));
    seen.insert(figure.Add);
  }
  EXPECT_TRUE(seen.count(career::RandomName::kHighest)) << "1141 is drawn too";
  Log::set_stderr_enabled(true);
}

}  // namespace
