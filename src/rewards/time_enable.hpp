#pragma once
// The video chain of the rewards screen: four video buttons, each with a timed chest that the
// scene leaves switched off, unlocked one after another. "NextEnable" keeps the chain's position
// 0-4; at 4 (or a stored value outside 0-4) the next start of the scene begins the chain again
// with every chest running. The position never goes past 4, so extra presses cannot leave the
// chain stuck beyond its reset.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class TimeEnable : public platform::Component {
 public:
  static constexpr int kEnd = 4;

  static inline TimeEnable* Instance = nullptr;
  platform::Ref<platform::GameObject> Video1, Video2, Video3, Video4;
  int Deger = 0;  // the chain's position
  int social = 0;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  // Unlocks the chain up to its stored position.
  void NextEnable();
  // Advances the chain by one, up to its end.
  void InterPlus();
};

}  // namespace rewards
