#pragma once
// The menu's introduction: when the scene starts the main camera is off and the intro camera
// and a waiting text are shown; five seconds later "CameraEnbale" hands over to the main camera.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"

namespace cameras {

class CameraAnimation : public platform::Component {
 public:
  static constexpr float kIntroSeconds = 5;

  platform::Ref<platform::Camera> mainACamera;
  platform::Ref<platform::GameObject> CameraAnimati;  // plays the intro animation
  platform::Ref<platform::GameObject> TextWaiting;

  void on_create() override;
  void on_start() override;
  void CameraEnbale();
};

}  // namespace cameras
