#pragma once
// Per-camera fog: on a camera, it sets the scene's fog switch to `isFog` just before that camera
// draws and again just after, so that one camera can draw without the fog the others use.
#include "platform/core/component.hpp"

namespace cameras {

class FogLayer : public platform::Component {
 public:
  bool isFog = true;

  void on_create() override;
};

}  // namespace cameras
