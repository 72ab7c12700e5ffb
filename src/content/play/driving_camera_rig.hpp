#pragma once
// The play scene's driving camera: the rig "CarCamera" with the main camera on its first child,
// the scene's fog for that camera, and the views' scene content: each car's chase distances,
// body, cabin steering wheel and cabin, the HUD's minimap and orbit area, the field of view that
// widens at full throttle, and the solids the chase view keeps out of.
#include <vector>

#include "content/hud/play_hud.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace cameras {
class CarCamera;
}

namespace content {

struct CameraRig {
  cameras::CarCamera& rig;
  platform::GameObject& camera;  // the HUD registry's MainCamera
};
CameraRig build_camera_rig();
// Fills the rig's scene content once the cars and the HUD exist.
void wire_camera_rig(cameras::CarCamera& rig, const PlayHud& hud,
                     const std::vector<platform::Ref<platform::GameObject>>& cars);

}  // namespace content
