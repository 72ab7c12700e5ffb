#pragma once
// The game's side of the host's adverts: the moments at which an advert may be shown. The kept
// advert component registers itself here; until one does, every notification only writes the
// diagnostic line of a missing bridge, and play goes on.
#include <string>

namespace foundation {

class AdvertBridge {
 public:
  virtual ~AdvertBridge() = default;
  virtual void ButtonClickAD() = 0;  // a menu button event, or leaving a play scene for the menu
  virtual void PauseAD() = 0;        // the play is paused
  virtual void WinLoseAD() = 0;      // a play, chapter or race has ended
  // A rewarded video is offered; with no identifier a failed mission is first paid with cash.
  // A bridge that offers no videos ignores both.
  virtual void VideoAD(const std::string& /*id*/) {}
  // The second chance by video; the host's call back after the video grants it
  // (MisssionFailed::Resume of the scene's instance), never this request.
  virtual void VideoAD2() {}

  // The registered bridge, or one that logs "对象为空  'AD' " for each notification.
  static AdvertBridge& current();
  // Registered by the advert component at creation; it passes null at its destroy.
  static void set_instance(AdvertBridge* bridge);
  static AdvertBridge* instance() { return instance_; }

 private:
  static inline AdvertBridge* instance_ = nullptr;
};

}  // namespace foundation
