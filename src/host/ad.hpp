#pragma once
// The advert bridge: tells the host at fixed moments that an advert may be shown, by calling the
// host's method of that name, and takes the host's call when the second-chance video has been
// watched. One lives from the start scene to the end of the run: the first one created is kept
// across scene loads; a later copy (the start scene loaded again) destroys its own object.
#include <string>
#include <string_view>

#include "foundation/advert_bridge.hpp"
#include "platform/core/component.hpp"
#include "platform/host/host_bridge.hpp"

namespace host {

class AD : public platform::Component, public foundation::AdvertBridge, public platform::HostMessageReceiver {
 public:
  // The host addresses the bridge's object by this name.
  static constexpr const char* kObjectName = "AD";
  static constexpr float kPeriodSeconds = 30;

  bool isPlaying = false;  // the game was started from the start scene
  float time = kPeriodSeconds;

  // The kept instance; with none, logs "对象为空  'AD' " and returns null.
  static AD* Instance();

  void on_create() override;
  void on_destroy() override;
  void on_fixed_update() override;

  void StartAD();
  void ButtonClickAD() override;
  void WinLoseAD() override;
  void PauseAD() override;
  void Show30YSAD();
  void VideoAD(const std::string& id) override;
  void VideoAD2() override;
  void CallBack2();

  bool on_host_message(std::string_view message) override;

 private:
  static void Request(const char* method);
};

}  // namespace host
