#pragma once
// The city's traffic, as a scene editor would set it up: light components on the city's light
// posts, and under each of the two traffic set-ups a network with the city's road loops and
// light groups and its own traffic cars (fewer under the Low set-up). Both set-ups are built
// hidden; the settings object shows the one that suits the graphics level when the scene loads.
// The activity zone (a volume tagged "Optimi") rides on `zone_target`.
#include "content/city/city_builder.hpp"
#include "content/city/city_layout.hpp"

namespace platform {
class GameObject;
}

namespace content {

struct TrafficSetupSizes {
  int low_cars_per_road = 4;     // "TrafficSystemPelo"
  int ready_cars_per_road = 10;  // "TrafficSystemReady"
};

// The activity zone is a ball of this radius around its target.
inline constexpr float kActivityZoneRadius = 330;

// Traffic cars asleep under `setup`, spread along the straight sides of each road loop, each
// heading for the end of its side.
void build_traffic_cars(platform::GameObject& setup, const CityLayout& layout, int per_road);

void build_traffic(const CityLayout& layout, const CityObjects& city, platform::GameObject& pelo,
                   platform::GameObject& ready, platform::GameObject& zone_target, TrafficSetupSizes sizes = {});

}  // namespace content
