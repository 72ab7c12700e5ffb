#pragma once
// The first-customer mission on its own pair of panels, for the play that makes the first
// delivery ever: "deliver one customer" at the start, "job done" once it is counted. A panel the
// player closes stays closed.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace career {

class MissonManager : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  ObjectRef StarterPanel, FinisPanel;
  platform::Ref<platform::Text> StarterText, FinisText;

  void on_start() override;
  void on_update() override;

  void OkeyStarter();
  void OkeyFinis();

 private:
  bool running = false;
};

}  // namespace career
