#pragma once
// What sets the four play scenes apart. They share one builder; the customer system, the
// violation components and the red-light overlay take these flags as their scene settings.
#include <array>
#include <string_view>

namespace content {

struct PlaySceneSettings {
  const char* name;
  int build_index;
  bool isFreeMod;       // free driving: no customers, no countdown
  bool isChaptter;      // a career chapter (or the race after a challenge stake) is played
  bool isChallanceMod;  // the timed challenge against the computer's score
};

// Index 0 is the start scene and index 1 is left to the menu scene "Garage".
inline constexpr std::array<PlaySceneSettings, 4> kPlayScenes{{
    {"PlayScenes", 2, false, false, false},
    {"PlayScenesFree", 3, true, false, false},
    {"PlayScenesChallance", 4, false, false, true},
    {"PlayScenesMission", 5, false, true, false},
}};

// The settings of the play scene of that name, or null for any other scene.
const PlaySceneSettings* play_scene_settings(std::string_view name);

}  // namespace content
