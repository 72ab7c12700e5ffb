/*
 * Loads a scene with a host::BannerScript once for each stored value of the banner key, 0 and 1,
 * and checks after one frame which of its two objects is active.
 */
#include "host/banner_script.hpp"

#include <gtest/gtest.h>

#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "support/test_engine.hpp"

namespace {

TEST(BannerScript, ShowsTheStarterPackUntilTheBannerKeySaysOtherwise) {
  testing_support::TempDir dir;
  platform::Prefs::open(dir.path());
  for (int stored : {0, 1}) {
    platform::PlainPrefs::SetInt(foundation::keys::BannerInt, stored);
    // Each pass has its own engine, built after the key is stored, so the lookups by name below
    // can't find objects of the pass before.
    platform::Engine engine;
    engine.register_scene("Garage", 1, [](platform::Scene&) {
      auto& banner = platform::create_object("Banner").add_component<host::BannerScript>();
      banner.StarterPack = &platform::create_object("StarterPack");
      banner.Premium = &platform::create_object("Premium");
    });
    ASSERT_TRUE(engine.load_scene_now("Garage"));
    engine.run_frame(1.0f / 60.0f);
    EXPECT_EQ(engine.find("StarterPack")->active_self(), stored == 0) << stored;
    EXPECT_EQ(engine.find("Premium")->active_self(), stored != 0) << stored;
  }
  platform::Prefs::close();
}

}  // namespace
