#pragma once
// A button that can be pressed once per waiting period. After a press the button is disabled and
// its label counts down the hours, minutes and seconds left; once the period has passed the
// button is enabled again and the label shows the reward text. The press time is kept under the
// chest's id, so it survives restarts. The chest pays nothing itself: the scene binds the reward
// to the same button.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace rewards {

class TimedChest : public platform::Component {
 public:
  float msToWait = 5000;
  platform::Ref<platform::Text> chestTimer;
  // The button of the chest's own object, taken when the scene starts.
  platform::Ref<platform::Button> chestButton;
  // Local clock ticks of the last press.
  std::uint64_t lastChestOpen = 0;
  std::string iD;
  std::string Cash;

  void on_start() override;
  void on_update() override;

  void ChestClick();
  // The period has passed; then the label shows the reward text.
  bool IsChestReady();
  // Seconds left of the period; below 0 once it has passed. A clock set back before the press
  // wraps to a huge elapsed time, so the chest is ready at once.
  float SecondsLeft() const;
  // "1时 02分 05秒 " for 3725.4 seconds.
  static std::string Countdown(float seconds_left);

 private:
  bool enabled_button() const;
};

}  // namespace rewards
