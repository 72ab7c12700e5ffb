#include "traffic/traffic_census.hpp"

#include "platform/core/engine.hpp"
#include "traffic/ai_car.hpp"

namespace traffic {

TrafficCensus count_traffic() {
  TrafficCensus census;
  platform::Engine* engine = platform::Engine::current_or_null();
  if (!engine) return census;
  for (platform::GameObject* o : engine->all_objects()) {
    if (!o->active_in_hierarchy()) continue;
    const AI_Car* car = o->get_component<AI_Car>();
    if (!car) continue;
    // A car the zone has not reached yet has not looked at its road: it sleeps all the same.
    if (!car->enabled())
      ++census.dormant;
    else if (car->started() && car->isWorking)
      ++census.active;
  }
  return census;
}

}  // namespace traffic
