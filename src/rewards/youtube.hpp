#pragma once
// The video channel button: opens the game's channel page in the browser once, then retires for
// good ("YoutubeNew"). The page address is a build setting.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class Youtube : public platform::Component {
 public:
  platform::Ref<platform::GameObject> youtube;

  void on_start() override;
  void Open();
};

}  // namespace rewards
