#pragma once
// The free-mode offer: the locked control `A` with the offer, the unlocked control `B`, bought
// for cash or unlocked by a grant ("FreeModSop" = 1). Once unlocked, buying again charges nothing.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class FreeModEnable : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static inline FreeModEnable* instance = nullptr;
  ObjectRef A, B;
  ObjectRef PulYoxdu;  // cash is short
  ObjectRef Alindi;    // the free mode is now unlocked
  int FreeFiyat = 5500;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void FreeModSatinAl();
  void FreeModTimed();
  void ClosePulYoxdu();
  void CloseAlindi();

 private:
  void ShowUnlocked();
};

}  // namespace rewards
