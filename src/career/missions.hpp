#pragma once
// The first-customer mission: "deliver one customer" while no customer has ever been delivered,
// then "job done" once the first delivery is counted. A panel the player closes stays closed.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace career {

class Missions : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static inline Missions* instance = nullptr;

  ObjectRef MissionsStartPanel, MissionsFinalPanel;
  platform::Ref<platform::Text> SText, FText;

  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
  void on_start() override;
  void on_update() override;

  void MissionsStartPanelClose();
  void MissionsFinalPanelClose();

 private:
  bool startClosed = false;
};

}  // namespace career
