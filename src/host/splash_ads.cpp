/*
 * Splits a host message into a kind and an event by two small tables and logs the readable words.
 * A message outside the tables returns false and logs nothing.
 */
#include "host/splash_ads.hpp"

#include <array>

#include "platform/core/log.hpp"

namespace host {

namespace {

struct Named {
  std::string_view name;
  std::string_view words;
};

constexpr std::array<Named, 4> kKinds{{{"Banner", "banner"},
                                       {"Interstitial", "interstitial"},
                                       {"Native", "native advert"},
                                       {"RewardedVideo", "rewarded video"}}};
constexpr std::array<Named, 4> kEvents{
    {{"Loaded", "loaded"}, {"Opened", "opened"}, {"Closed", "closed"}, {"LeftApplication", "left the application"}}};

}  // namespace

bool SplashAds::on_host_message(std::string_view message) {
  if (!message.starts_with("On")) return false;
  message.remove_prefix(2);
  for (const Named& kind : kKinds) {
    if (!message.starts_with(kind.name)) continue;
    // For "OnNativeClosed" the kind is "Native" and the rest, "Closed", must equal an event name
    // in full, so "OnNativeClosedNow" is refused.
    const std::string_view event = message.substr(kind.name.size());
    for (const Named& e : kEvents) {
      if (event != e.name) continue;
      platform::log("SplashAds: " + std::string(kind.words) + " " + std::string(e.words));
      return true;
    }
  }
  return false;
}

}  // namespace host
