/*
 * Assembles the customer system and equips cars with a saved position. The system's object is
 * created first, then given its mode flags, spots and templates.
 */
#include "taxi/taxi_builders.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "taxi/customer_figures.hpp"
#include "taxi/destination_marker.hpp"
#include "taxi/pedestrian_system.hpp"
#include "taxi/save_position.hpp"

namespace taxi {

PedestrianSystem& build_pedestrian_system(const std::vector<platform::GameObject*>& customerSpots,
                                          const std::vector<platform::GameObject*>& destinationSpots, bool isFreeMod,
                                          bool isChaptter, platform::Transform* parent) {
  // The fields are filled only after add_component returns, so code run inside that call still
  // sees both modes false and the spot lists empty.
  auto& ps = platform::create_object("PedestrianSystem", parent).add_component<PedestrianSystem>();
  ps.isFreeMod = isFreeMod;
  ps.isChaptter = isChaptter;
  for (platform::GameObject* s : customerSpots) ps.PedestrianPoss.emplace_back(s);
  for (platform::GameObject* s : destinationSpots) ps.PedestrianTargetPoss.emplace_back(s);
  ps.PedestrianPlacePrefab = DestinationMarker::Template();
  ps.PedestrianModels = CustomerFigures::Templates();
  return ps;
}

void add_save_position(platform::GameObject& car) {
  // A repeated call adds nothing: two components on one car would both write the same stored pose.
  if (!car.get_component<SavePosition>()) car.add_component<SavePosition>();
}

}  // namespace taxi
