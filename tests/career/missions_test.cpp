// The first-customer mission panels: shown for the play that makes the first delivery ever.
#include "career/missions.hpp"

#include <gtest/gtest.h>

#include "career/misson_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

namespace career_test {
namespace {

namespace keys = foundation::keys;
using platform::GameObject;
using platform::SecurePrefs;

// Runs the two mission components side by side in one scene and checks that their panels follow
// the saved customer count. A test sets the count, calls play() to build the scene anew, raises
// the count and runs frames so that the components notice. Both should react only when the count
// goes from 0 to 1 during a play.
class MissionPanels : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test works without its
  // preferences.
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    engine.register_scene("Play", 2, [this](platform::Scene&) {
      missions = &platform::create_object("Missions").add_component<career::Missions>();
      missions->MissionsStartPanel = &hidden("MissionsStartPanel");
      missions->MissionsFinalPanel = &hidden("MissionsFinalPanel");
      missions->SText = &label("SText");
      missions->FText = &label("FText");
      manager = &platform::create_object("MissonManager").add_component<career::MissonManager>();
      manager->StarterPanel = &hidden("StarterPanel");
      manager->FinisPanel = &hidden("FinisPanel");
      manager->StarterText = &label("StarterText");
      manager->FinisText = &label("FinisText");
    });
  }
  void TearDown() override {
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }
  // Panels start inactive, so one that is shown was opened by a component.
  static GameObject& hidden(const char* name) {
    GameObject& o = platform::create_object(name);
    o.set_active(false);
    return o;
  }
  static platform::Text& label(const char* name) {
    return platform::create_object(name).add_component<platform::Text>();
  }
  // Each call replaces the scene's objects and resets both pointers, so panels must be reached
  // through them afresh. Two frames let the components start and update.
  void play() {
    ASSERT_TRUE(engine.load_scene_now("Play"));
    frames(2);
  }
  void frames(int n) { testing_support::run_frames(engine, n); }
  // An empty reference counts as not shown and is never followed.
  static bool shown(const platform::Ref<GameObject>& o) { return o && o->active_self(); }

  testing_support::TempDir dir;
  platform::Engine engine;
  // Both objects belong to the scene; the pointers are null until the first play().
  career::Missions* missions = nullptr;
  career::MissonManager* manager = nullptr;
};

TEST_F(MissionPanels, TheFirstDeliveryEverCompletesBothAndAClosedPanelStaysClosed) {
  play();
  EXPECT_TRUE(shown(missions->MissionsStartPanel));
  EXPECT_EQ(missions->SText->text, "提交1个客户端");
  EXPECT_TRUE(shown(manager->StarterPanel));
  EXPECT_EQ(manager->StarterText->text, "提交1个客户端");
  missions->MissionsStartPanelClose();
  manager->OkeyStarter();
  // Several frames after closing, because a component that checks the count on each update could
  // open its panel again.
  frames(3);
  EXPECT_FALSE(shown(missions->MissionsStartPanel)) << "closed by the player";
  EXPECT_FALSE(shown(manager->StarterPanel));

  // The count goes from 0 to 1 in mid-play, which is the first delivery.
  SecurePrefs::SetInt(keys::TotalCustomer, 1);
  frames(1);
  EXPECT_TRUE(shown(missions->MissionsFinalPanel));
  EXPECT_EQ(missions->FText->text, "工作完成");
  EXPECT_TRUE(shown(manager->FinisPanel));
  EXPECT_EQ(manager->FinisText->text, "Gorev yerine yetirldi");
  missions->MissionsFinalPanelClose();
  manager->OkeyFinis();
  frames(3);
  EXPECT_FALSE(shown(missions->MissionsFinalPanel)) << "once";
  EXPECT_FALSE(shown(manager->FinisPanel));
  // Saved progress stands at 3 once the final panels have been shown and closed.
  EXPECT_EQ(platform::PlainPrefs::GetInt(keys::Gorev1), 3);
}

TEST_F(MissionPanels, ADriverWhoHasDeliveredBeforeSeesNeither) {
  for (int delivered : {1, 2}) {
    // Set before play(), so the driver starts with deliveries behind him. The count then goes from
    // 1 to 2, and in the second round from 2 to 3; neither is a first delivery, so all four panels
    // stay hidden.
    SecurePrefs::SetInt(keys::TotalCustomer, delivered);
    play();
    SecurePrefs::SetInt(keys::TotalCustomer, delivered + 1);
    frames(2);
    for (const auto* panel :
         {&missions->MissionsStartPanel, &missions->MissionsFinalPanel, &manager->StarterPanel, &manager->FinisPanel}) {
      EXPECT_FALSE(shown(*panel)) << delivered;
    }
  }
}

}  // namespace
}  // namespace career_test
