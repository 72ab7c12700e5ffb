#pragma once
// The second chance of a play that ran out of time: a panel that freezes the game and offers to
// go on for 1,500 cash or for watching a rewarded video, or to leave for the menu.
//
// Resume, which the paid chance and the host's call after the video both come to, revives the
// play: the countdown gets the pick-up time, the game over is cleared and can come once more,
// the panels go and the game runs again. It acts only while the panel shows, so a late or
// repeated call from the host changes nothing; the advert bridge reaches the scene's panel
// through `instance` and, as `foundation::SecondChance`, the host's advert bridge `AD`.
#include "foundation/second_chance.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace taxi {

class MisssionFailed : public platform::Component, public foundation::SecondChance {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;

  static inline MisssionFailed* instance = nullptr;
  static constexpr int kPrice = 1500;

  ObjectRef MissonFailedPanel;
  TextRef TilesText;
  TextRef EditText;
  TextRef MainMenu;
  ObjectRef NoCash;
  TextRef NoCashText;
  TextRef BuyCash;

  void on_create() override;
  void on_destroy() override;

  void EnablePanel();
  void Resume() override;
  void Cash() override;
  void WatchVideo();
  void MainMenuEnable();
  void NoCashPanel();
  void CloseNoCashPanel();

  bool IsShowing() const;
};

}  // namespace taxi
