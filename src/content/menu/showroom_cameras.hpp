#pragma once
// The menu's camera rigs on the stage's main camera: while the garage is closed an orbit camera
// that a drag behind the main menu turns smoothly, while it is open a zoom camera that a finger
// on the garage turns and the mouse wheel zooms; both look at a point beside the car, so that the
// car stands clear of the panels from every side. At each start of the scene an intro camera
// circles the stage with a waiting text for five seconds before the main camera takes over.
#include "career/main_menu_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void build_showroom_cameras(platform::GameObject& main_camera, career::MainMenuManager& mm);

}  // namespace content
