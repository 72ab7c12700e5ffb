#pragma once
// The builder shared by the four play scenes: the city, the ten play cars in "Vehicles", the
// play scene manager and the HUD registry with the whole HUD, the language manager, the two
// traffic set-ups' parents, the settings template, the follow camera, the minimap camera, and
// the sun, sky and fog. The scenes differ only in their settings.
#include "content/play/play_scene_settings.hpp"
#include "platform/core/scene.hpp"

namespace content {

void build_play_scene(platform::Scene& scene, const PlaySceneSettings& settings);

}  // namespace content
