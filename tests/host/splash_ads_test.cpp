/*
 * Sends advert events by name through platform::HostBridge to the object that carries
 * host::SplashAds, and checks which names are accepted and what the component logs for them.
 */
#include "host/splash_ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace {

TEST(SplashAds, EachAdvertEventOfTheHostIsLoggedByNameAndOthersAreNotKnown) {
  platform::Engine engine;
  engine.register_scene("Start", 0, [](platform::Scene&) {
    platform::create_object(host::SplashAds::kObjectName).add_component<host::SplashAds>();
  });
  ASSERT_TRUE(engine.load_scene_now("Start"));
  engine.run_frame(1.0f / 60.0f);

  platform::Log::begin_capture();
  EXPECT_TRUE(platform::HostBridge::send_message("SplashAds", "OnBannerLoaded"));
  EXPECT_TRUE(platform::HostBridge::send_message("SplashAds", "OnRewardedVideoLeftApplication"));
  EXPECT_TRUE(platform::HostBridge::send_message("SplashAds", "OnInterstitialClosed"));
  // Near misses of real names: a cut-off name, one without its "On", one with a tail, an event of
  // another kind and an empty name. Refusing them shows that the whole name has to match.
  for (const char* unknown : {"OnBanner", "BannerLoaded", "OnBannerLoadedTwice", "OnPopupOpened", ""}) {
    EXPECT_FALSE(platform::HostBridge::send_message("SplashAds", unknown)) << unknown;
  }
  std::vector<std::string> lines = platform::Log::end_capture();
  // Lines from other sources are dropped first, so the exact comparison below checks the order and
  // number of the component's own lines.
  std::erase_if(lines, [](const std::string& l) { return !l.starts_with("SplashAds:"); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"SplashAds: banner loaded", "SplashAds: rewarded video left the application",
                                      "SplashAds: interstitial closed"}));

  host::SplashAds::set_outputMessage("shown");
  EXPECT_EQ(host::SplashAds::outputMessage(), "shown");
}

}  // namespace
