/*
 * Checks the settings object that lives on across scene loads: that one copy remains, and that
 * graphics level, cash, button sound and main colour come out of it correctly. The fixture
 * registers a "Start" scene that creates such an object, and the tests load it and run a frame
 * before they use the static instance. The graphics level passes through three places that must
 * agree: the text in SecurePrefs, the engine's quality level, and the traffic objects that a play
 * scene shows when it loads.
 */
#include <gtest/gtest.h>

#include "foundation/game_settings_instance_org.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "play_scene_fixture.hpp"

namespace foundation_test {
namespace {

namespace keys = foundation::keys;
using foundation::GameSettingsInstanceOrg;
using foundation::GraphicType;
using platform::PlainPrefs;
using platform::QualitySettings;
using platform::SecurePrefs;

// A scene that holds its own settings object, as the start scene does.
class SettingsSceneTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    // The callback runs at each load of "Start", so a second load makes a second settings object.
    // The duplicate test depends on that.
    engine.register_scene(
        "Start", 0, [](platform::Scene&) { make("GameSettingsInstanceOrg").add_component<GameSettingsInstanceOrg>(); });
  }
  int settings_objects() const {
    int n = 0;
    // Walks the engine's whole object list, so a copy in the kept scene is counted as well as one
    // in the active scene.
    for (GameObject* o : engine.all_objects()) n += o->get_component<GameSettingsInstanceOrg>() ? 1 : 0;
    return n;
  }
};

TEST_F(SettingsSceneTest, TheFirstCopyIsKeptAndALaterCopyDestroysItself) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  GameSettingsInstanceOrg* kept = GameSettingsInstanceOrg::instance;
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(engine.load_scene_now("Start"));
  // The later copy needs this frame to be gone; the count is taken after it.
  frame();
  EXPECT_EQ(GameSettingsInstanceOrg::instance, kept);
  EXPECT_EQ(settings_objects(), 1);
  EXPECT_EQ(kept->game_object().scene(), &engine.kept_scene());
  Start();
  EXPECT_EQ(settings_objects(), 1) << "a play scene does not copy its template while one is kept";
}

struct StartCase {
  const char* stored;
  int quality_before;
  int quality_after;
};

class GraphicStartTest : public SettingsSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GraphicStartTest, StartSetsTheQualityOfTheStoredLevelAndLeavesItForAnyOtherText) {
  SecurePrefs::SetString(keys::Graphic, GetParam().stored);
  QualitySettings::set_level(GetParam().quality_before);
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  EXPECT_EQ(QualitySettings::level(), GetParam().quality_after);
  EXPECT_EQ(SecurePrefs::GetString(keys::Graphic), GetParam().stored) << "start reads, it does not repair";
}

// The quality scale runs against the names: "high" is 0, "medium" 1 and "low" 2. Each known level
// begins from a different quality, so the expected value can only come from the start code.
INSTANTIATE_TEST_SUITE_P(Levels, GraphicStartTest,
                         ::testing::Values(StartCase{"low", 0, 2}, StartCase{"medium", 0, 1}, StartCase{"high", 2, 0},
                                           StartCase{"ultra", 0, 0}, StartCase{"", 2, 2}));

TEST_F(SettingsSceneTest, AnUnknownLevelReadsAsMediumAndIsRepaired) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  GameSettingsInstanceOrg& settings = of(GameSettingsInstanceOrg::instance);
  SecurePrefs::SetString(keys::Graphic, "Ultra");
  // Reading has a side effect: the unknown "Ultra" is returned as Medium and also written back as
  // "medium". Start alone leaves such a text as it is.
  EXPECT_EQ(settings.GetGraphicLevel(), GraphicType::Medium);
  EXPECT_EQ(SecurePrefs::GetString(keys::Graphic), "medium");
  settings.ChangeGraphicLevel(GraphicType::High);
  EXPECT_EQ(SecurePrefs::GetString(keys::Graphic), "high");
  EXPECT_EQ(QualitySettings::level(), 0);
  EXPECT_EQ(settings.GetGraphicLevel(), GraphicType::High);
}

TEST_F(SettingsSceneTest, EachPlaySceneShowsTheTrafficSetUpOfTheGraphicsLevel) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  GameSettingsInstanceOrg& settings = of(GameSettingsInstanceOrg::instance);
  settings.ChangeGraphicLevel(GraphicType::Low);
  Start();
  EXPECT_TRUE(shown(gm->TrafficSystemPelo));
  EXPECT_FALSE(shown(gm->TrafficSystemReady));
  for (GraphicType level : {GraphicType::Medium, GraphicType::High}) {
    settings.ChangeGraphicLevel(level);
    // The traffic objects are chosen while a play scene loads, so each new level needs a fresh
    // Start() before it shows.
    Start();
    EXPECT_FALSE(shown(gm->TrafficSystemPelo));
    EXPECT_TRUE(shown(gm->TrafficSystemReady));
  }
}

TEST_F(SettingsSceneTest, ASceneWhoseNameHasNoPlayKeepsItsObjects) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  // Low would hide TrafficSystemReady in a play scene, so finding both objects shown in "Garage"
  // proves that the level was not applied there.
  of(GameSettingsInstanceOrg::instance).ChangeGraphicLevel(GraphicType::Low);
  engine.register_scene("Garage", 1, [this](platform::Scene&) { Build(); });
  ASSERT_TRUE(engine.load_scene_now("Garage"));
  EXPECT_TRUE(shown(gm->TrafficSystemReady));
  EXPECT_TRUE(shown(gm->TrafficSystemPelo));
  engine.register_scene("PLAYScenesFree", 4, [this](platform::Scene&) { Build(); });
  ASSERT_TRUE(engine.load_scene_now("PLAYScenesFree"));
  EXPECT_FALSE(shown(gm->TrafficSystemReady)) << "the name is compared in lower case";
}

TEST_F(SettingsSceneTest, CashComesFromTheSecureStoreOnly) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  SecurePrefs::SetInt(keys::Cash, 500);
  // A decoy under the same key: reading the plain store would give 99999.
  PlainPrefs::SetInt(keys::Cash, 99999);
  EXPECT_EQ(of(GameSettingsInstanceOrg::instance).GetCash(), 500);
}

TEST_F(SettingsSceneTest, ButtonSoundPlaysAClickFromItsStartAndTheMainColourIsTheDefaultPaint) {
  ASSERT_TRUE(engine.load_scene_now("Start"));
  frame();
  GameSettingsInstanceOrg& settings = of(GameSettingsInstanceOrg::instance);
  auto& source = of(settings.get_component<platform::AudioSource>());
  EXPECT_FALSE(source.is_playing());
  settings.PlayButtonSound();
  EXPECT_TRUE(source.is_playing());
  EXPECT_GT(source.clip_length(), 0.0f);
  EXPECT_EQ(settings.GetMainColor(), (platform::Color32{19, 225, 255, 255}));
}

}  // namespace
}  // namespace foundation_test
