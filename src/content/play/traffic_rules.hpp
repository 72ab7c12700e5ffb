#pragma once
// The play scene's traffic rules, put in place the way a scene editor would: a red-light
// reporter on every light's red-light volume and a green-light reward on its green-light
// volume, the crash event and the red-light sensor on every play car, and the scene's settings
// on the crash reporter, the sensors and the second chance.
//
// Until the traffic lights cycle, every light stands at red: its red lamp is lit, its red-light
// volume is live and its green-light volume is not. The light component that cycles them takes
// the lamps and the two volumes over from there.
#include <vector>

#include "content/city/city_builder.hpp"
#include "content/hud/play_hud.hpp"
#include "content/play/play_scene_settings.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void build_traffic_rules(const CityObjects& city, const PlayHud& hud,
                         const std::vector<platform::Ref<platform::GameObject>>& cars,
                         const PlaySceneSettings& settings);

// The red-light sensor a play car carries: a trigger box over the car, clear of the road.
inline constexpr platform::Vec3 kRedSensorCentre{0, 1.1f, 0};
inline constexpr platform::Vec3 kRedSensorSize{1.6f, 1.0f, 4.0f};

}  // namespace content
