#pragma once
// The cabin a driver sees from the seat, for the driving camera's driver's-seat view, where the
// car's exterior body is hidden: the roof lining, the pillars round the windscreen and the side
// windows, the door cards, the dashboard's top up to the windscreen, the mirror, and the bonnet
// in the car's own paint seen through the windscreen. Built from the car model's shape, as a
// hidden child "Cabin" of the car.
#include "platform/core/game_object.hpp"

namespace content {

platform::GameObject& build_cabin_interior(platform::GameObject& car, int car_index);

}  // namespace content
