#pragma once
// When the rating prompt shows: on the first menu of a run, from the third run of the game on,
// until the player has rated (the stored run count is 20 after rating and 0 after "Close", so
// a closed prompt comes back three runs later). Placed after the menu manager, whose first
// frame hides the prompt.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class RatingPrompt : public platform::Component {
 public:
  static constexpr int kFirstRun = 3;
  static constexpr int kRated = 20;
  static inline bool ShownThisRun = false;

  platform::Ref<platform::GameObject> Panel;

  void on_start() override;
  static bool ShouldShow(int runs) { return runs >= kFirstRun && runs < kRated; }
};

}  // namespace career
