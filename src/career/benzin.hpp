#pragma once
// The career's fuel units on the chapter screen: each chapter started costs one of ten; with none
// left a chapter cannot be started until ten are bought for 5000 cash. Also the way from the
// chosen chapter to the car picker and on to the start panel.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace career {

class Benzin : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static constexpr int kRefillPrice = 5000;

  static inline Benzin* instance = nullptr;

  ObjectRef CarSelect, ChapterPanel, StartPanel, NotFuel, PulYoxdu, GasPanel;
  int BenzinIntVariable = 10;  // units in hand
  int BenzinIntStatic = 10;    // a full set
  platform::Ref<platform::Text> BenInt, BenTop;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void GarageOpen();
  void GarageClose();
  void StartPanelOpen();
  void StartPanelClose();
  // The start panel's start: takes one unit. With none left the start is refused (false) and the
  // no-fuel panel shows instead.
  bool Enter();
  void BuyFuel();
  void OpenBuyPanel();

 private:
  void RefreshTexts();
};

}  // namespace career
