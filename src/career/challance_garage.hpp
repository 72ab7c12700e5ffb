#pragma once
// The challenge screen of the menu scene: the challenge panel and its stake selection, the
// not-enough-money notice, and, once a stake is paid, the opponent search screen and the load of
// the race 7 seconds later through the menu's loading transition. One stake is taken per visit:
// a press during the search charges nothing and loads nothing more.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"

namespace career {

class DrivingStart;

class ChallanceGarage : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using GroupRef = platform::Ref<platform::CanvasGroup>;

  static constexpr float kLoadDelay = 7;
  static constexpr const char* kRaceScene = "PlayScenesMission";

  ObjectRef ChallancePanel, ChallanceSelect, ChallanceLoading, PulYoxdu;
  platform::Ref<DrivingStart> DrStart;
  platform::Ref<platform::Image> Loading_Value;
  GroupRef Loading, Main;
  ObjectRef Main_Obstacle;

  void on_create() override;

  // "ChallancePanel", "PanelClose", "ChallanceSelect", "ChallanceLoading" and the five stakes.
  void ButtonEvents(const std::string& EVENT);
  // Starts the loading transition into the race.
  void Scene();
  platform::Routine PlayChallanceGame();

  bool Staked() const { return staked_; }

 private:
  void Stake(int stake, int format);
  bool staked_ = false;
};

}  // namespace career
