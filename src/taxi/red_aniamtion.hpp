#pragma once
// The taxi's sensor for the red-light warning: a trigger volume carried by the taxi. Every
// physics step, each collider staying inside it is examined: a waiting zone of a red light
// (tagged "RedScreen") brings the warning overlay in, any other collider takes it out, and with
// nothing inside the overlay keeps its state. A waiting zone decides over the others examined in
// the same step: the taxi first in the queue also stands in the light's stop area, and the
// overlay must not depend on the order in which the two are told. In a challenge race the
// sensor does nothing.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace taxi {

class RedAniamtionEdit;

class RedAniamtion : public platform::Component {
 public:
  static constexpr const char* kRedScreenTag = "RedScreen";

  platform::Ref<platform::GameObject> RedCollider;    // read by no component
  platform::Ref<platform::GameObject> GreenCollider;  // read by no component
  bool isChallanceMod = false;

  void on_fixed_update() override;
  void on_trigger_stay(platform::Collider& other) override;

 private:
  static RedAniamtionEdit* Overlay();
  bool redScreenThisStep = false;
};

}  // namespace taxi
