#pragma once
// The start scene's listener for the host's advert events. The game shows no adverts itself:
// the host's advert kit tells this object when a banner, interstitial, native advert or rewarded
// video was loaded, opened, closed or left the game for another application, and each event
// only writes a log line naming it. It changes no state.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/host/host_bridge.hpp"

namespace host {

class SplashAds : public platform::Component, public platform::HostMessageReceiver {
 public:
  // The host addresses the listener's object by this name.
  static constexpr const char* kObjectName = "SplashAds";

  float deltaTime = 0;  // kept for the scene's data; not used

  static const std::string& outputMessage() { return outputMessage_; }
  static void set_outputMessage(std::string message) { outputMessage_ = std::move(message); }

  // Messages are "On" + kind + event: kinds Banner, Interstitial, Native, RewardedVideo; events
  // Loaded, Opened, Closed, LeftApplication ("OnBannerLoaded", "OnRewardedVideoClosed").
  bool on_host_message(std::string_view message) override;

 private:
  static inline std::string outputMessage_;
};

}  // namespace host
