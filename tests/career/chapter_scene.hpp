/*
 * Fixture for tests that play a chapter through the tracker. A test stores goals and calls
 * choose(), build() wires the HUD and the tracker together, frames() or seconds() moves the game
 * on, and shown(), text() and the bridge's count tell what the player would have seen. The engine,
 * saved keys and bridge last for the whole test, so one test can hold several plays with
 * next_play() between them.
 */
#pragma once
// A small chapter scene: the chapter HUD registry with every panel, text and result object, the
// tracker with the scene's setting of GameTimer, and a recording advert bridge. Saved state lives
// in a temporary folder; each test writes the chapter's keys as the chapter screen would.
#include <gtest/gtest.h>

#include <string>

#include "career/chapter_button.hpp"
#include "career/chaptter.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/freeze.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/text.hpp"
#include "support/test_engine.hpp"

namespace career_test {

using platform::GameObject;
using platform::PlainPrefs;
using platform::SecurePrefs;
namespace keys = foundation::keys;

// Counts the win-or-lose adverts, which lets a test tell one result display from two; the other
// adverts do nothing.
class CountingBridge : public foundation::AdvertBridge {
 public:
  void ButtonClickAD() override {}
  void PauseAD() override {}
  void WinLoseAD() override { ++winLose; }
  int winLose = 0;
};

class ChapterScene : public ::testing::Test {
 protected:
  // 50 frames to the second, so seconds(6) runs 300 frames.
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    // The bridge and the freeze are reached through static calls, so what an earlier test left
    // there has to be replaced or cleared here.
    foundation::AdvertBridge::set_instance(&bridge);
    foundation::Freeze::Clear();
    engine.register_scene("Between", 0, [](platform::Scene&) {});
  }
  void TearDown() override {
    foundation::Freeze::Clear();
    // Must come before the fixture is destroyed, or the static instance would point to a dead
    // bridge.
    foundation::AdvertBridge::set_instance(nullptr);
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  // The keys the chapter screen writes for a chapter of that kind number.
  static void choose(int kind, const char* flagKey) {
    // The kind number and its flag are separate keys, and a play is tracked only when both are
    // there. Flags of earlier choices stay set.
    PlainPrefs::SetInt(keys::Chapter, kind);
    PlainPrefs::SetInt(flagKey, 1);
  }

  GameObject& object(const std::string& name, bool active = true) {
    GameObject& o = engine.create_object(name);
    o.set_active(active);
    return o;
  }
  platform::Text& label(const std::string& name) { return object(name).add_component<platform::Text>(); }

  void build(float gameTimer = 0) {
    // Result and goal panels start hidden and the countdown starts shown, so a change in either
    // direction is the work of the code under test. GameTimer 0 lets the first result pause the
    // game; 1 keeps it running.
    engine.begin_build();
    ui = &engine.create_object("ChapterButton").add_component<career::ChapterButton>();
    ui->Chapter_Status = &label("Chapter_Status");
    ui->Chapter_Time = &label("Chapter_Time");
    ui->Chapter_TotalKM = &label("Chapter_TotalKM");
    ui->Chapter_TotalPay = &label("Chapter_TotalPay");
    ui->Chapter_CustomerText = &label("Chapter_CustomerText");
    ui->Complete = &object("Complete", false);
    ui->Failed = &object("Failed", false);
    ui->FinialPanel = &object("FinialPanel", false);
    ui->Countdown = &object("Countdown");
    ui->StandartPanel = &object("StandartPanel", false);
    ui->TimeTrailPanel = &object("TimeTrailPanel", false);
    ui->RedLightPanel = &object("RedLightPanel", false);
    ui->CrashPanel = &object("CrashPanel", false);
    ui->RcTipeXpPanel = &object("RcTipeXpPanel", false);
    ui->RcTipeCashPanel = &object("RcTipeCashPanel", false);
    ui->ChallancePanel = &object("ChallancePanel", false);
    ui->StandartPanelText = &label("StandartPanelText");
    ui->StandartPanelCheckText = &label("StandartPanelCheckText");
    ui->TimeTrailPanelText = &label("TimeTrailPanelText");
    ui->RedLightPanelText = &label("RedLightPanelText");
    ui->RedLightPanelCheckText = &label("RedLightPanelCheckText");
    ui->CrashPanelText = &label("CrashPanelText");
    ui->CrashPanelCheckText = &label("CrashPanelCheckText");
    ui->RcTipeXpPanelText = &label("RcTipeXpPanelText");
    ui->RcTipeXpPanelCheckText = &label("RcTipeXpPanelCheckText");
    ui->RcTipeCashPanelText = &label("RcTipeCashPanelText");
    ui->RcTipeCashPanelCheckText = &label("RcTipeCashPanelCheckText");
    tracker = &engine.create_object("Chaptter").add_component<career::Chaptter>();
    tracker->GameTimer = gameTimer;
    engine.end_build();
  }

  // Leaves the scene, as the player does between plays; build() makes the next one.
  void next_play() {
    // A result may have left the game frozen, which would stop the clock of the next play. Until
    // build() runs again, ui and tracker still hold the addresses from the scene just left.
    ASSERT_TRUE(engine.load_scene_now("Between"));
    foundation::Freeze::Clear();
  }

  void frames(int n) { testing_support::run_frames(engine, n, kFrame); }
  // Adding a half rounds to the nearest frame: 4.9 / 0.02 may come out just under 245, and a plain
  // cast would then lose a frame.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Sets the total, not an increase: deliveries(3) and then deliveries(4) means four customers.
  void deliveries(int n) { PlainPrefs::SetInt(keys::PlayerMusteriSayi, n); }

  static bool shown(const platform::Ref<GameObject>& o) { return o && o->active_self(); }
  static std::string text(const platform::Ref<platform::Text>& t) { return t ? t->text : "<none>"; }

  // Declared first and so destroyed last, after the engine.
  testing_support::TempDir dir;
  platform::Engine engine;
  CountingBridge bridge;
  career::ChapterButton* ui = nullptr;
  career::Chaptter* tracker = nullptr;
};

}  // namespace career_test
