/*
 * Passes each advert notification to the registered bridge, or to a fallback that logs it, so
 * callers of current() need no null check.
 */
#include "foundation/advert_bridge.hpp"

#include "platform/core/log.hpp"

namespace foundation {

namespace {

class MissingBridge final : public AdvertBridge {
 public:
  void ButtonClickAD() override { report(); }
  void PauseAD() override { report(); }
  void WinLoseAD() override { report(); }
  void VideoAD(const std::string&) override { report(); }
  void VideoAD2() override { report(); }

 private:
  static void report() { platform::log("对象为空  'AD' "); }
};

}  // namespace

AdvertBridge& AdvertBridge::current() {
  // Built on the first call that reaches it and reused afterwards.
  static MissingBridge missing;
  return instance_ ? *instance_ : missing;
}

void AdvertBridge::set_instance(AdvertBridge* bridge) { instance_ = bridge; }

}  // namespace foundation
