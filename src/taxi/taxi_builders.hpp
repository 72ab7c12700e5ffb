#pragma once
// Scene pieces of the taxi loop, laid out the way a scene editor would: the customer system with
// its spots, figure templates and marker template, and the saved position on a play car.
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace taxi {

class PedestrianSystem;

// "PedestrianSystem" under `parent` (or at the scene root). Call it from a scene builder after the
// cars, so that a car's restored position is where the first customer is looked for.
PedestrianSystem& build_pedestrian_system(const std::vector<platform::GameObject*>& customerSpots,
                                          const std::vector<platform::GameObject*>& destinationSpots, bool isFreeMod,
                                          bool isChaptter, platform::Transform* parent = nullptr);

// A play car starts where its last drop-off began.
void add_save_position(platform::GameObject& car);

}  // namespace taxi
