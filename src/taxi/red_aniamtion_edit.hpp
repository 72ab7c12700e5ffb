#pragma once
// The red-light warning overlay on the HUD: shown while the taxi waits in front of a red light.
// In, the animator's "RedBool" is set and the `Waiting` picture shows; out, both go.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace platform {
class Animator;
}

namespace taxi {

class RedAniamtionEdit : public platform::Component {
 public:
  static inline RedAniamtionEdit* instance = nullptr;
  static constexpr const char* kRedBool = "RedBool";

  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::GameObject> Waiting;

  void on_create() override;
  void on_destroy() override;

  void AniIn();
  void AniOut();
};

}  // namespace taxi
