#pragma once
// Brings out the race in the chapter scene: when the menu chose a challenge race (a stake, or the
// career's race chapter), the race controller and its displays are shown as the scene is
// created; otherwise they stay hidden and the scene plays a chapter.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class PlayChallance : public platform::Component {
 public:
  platform::Ref<platform::GameObject> OObject1, OObject2, OObject3;

  void on_create() override;
};

}  // namespace career
