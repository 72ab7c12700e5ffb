#pragma once
// Shows a new player that the car starts with its engine off: while the engine is off and no
// first-play panel is up, a glow pulses round the engine button, and pressing the gas shows a
// line in the player's language saying how to start the engine. Both go once the engine runs.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content {

class EngineStartHint : public platform::Component {
 public:
  static constexpr float kShowSeconds = 3;  // the line stays this long after the gas is let go
  static constexpr float kPulseHz = 1.2f;

  platform::Ref<platform::Image> Glow;  // behind the engine button
  platform::Ref<platform::GameObject> LineBox;
  platform::Ref<platform::Text> Line;
  platform::Ref<platform::GameObject> Gas;  // the gas pedal, with its UIController

  static const char* TextFor(int language);

  void on_update() override;

 private:
  float shown_for_ = 0;
  float pulse_ = 0;
};

}  // namespace content
