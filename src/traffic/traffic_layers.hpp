#pragma once
// The layer pairs the traffic needs: only traffic cars meet the activity zone, a car's stop area
// meets only cars, the taxi and the lights' stop areas (not the taxi's own light, fuel and red-light
// volumes), and a car's body none of those volumes, so that
// none pairs with the rest of the world (nor a car's stop area with the zone, which would wake
// and freeze it by its nose).
namespace traffic {

void set_traffic_layer_pairs();

}  // namespace traffic
