#pragma once
// The cross-promotion banner: once used ("OnVornex") it never returns, and the offers panel beside
// it moves into its place.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class OnlineVornex : public platform::Component {
 public:
  platform::Ref<platform::GameObject> OnlienVornex;  // the banner
  platform::Ref<platform::GameObject> Teklifler;     // the offers panel

  void on_start() override;
  void Click();

 private:
  void Retire();
};

}  // namespace rewards
