#include "traffic/ai_stop.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/traffic_light.hpp"

namespace traffic {

namespace {
bool is_car(const platform::Collider& c) { return c.compare_tag("Player") || c.compare_tag("AI"); }
}  // namespace

void Ai_Stop::on_create() { _car = game_object().get_component_in_parent<AI_Car>(); }

void Ai_Stop::on_disable() { _c = nullptr; }

bool Ai_Stop::HoldsCar() const {
  const platform::Collider* c = _c.get();
  return c && c->is_active_and_enabled();
}

void Ai_Stop::on_trigger_enter(platform::Collider& other) {
  AI_Car* car = _car.get();
  if (is_car(other)) {
    _c = &other;
    if (car) car->StopCar(kCarWait, true);
    return;
  }
  if (!other.compare_tag("TrafficLight")) return;
  const TrafficLight* light = other.game_object().get_component_in_parent<TrafficLight>();
  if (!light || !car) return;
  // Exactly until the light turns green.
  switch (light->_lightType) {
    case TrafficLight::LightType::Yellow:
      car->StopCar(light->yellow_time - light->_time, false);
      break;
    case TrafficLight::LightType::Red:
      car->StopCar(light->red_and_green_time - light->_time + light->yellow_time, false);
      break;
    case TrafficLight::LightType::Green:
      break;
  }
}

void Ai_Stop::on_trigger_stay(platform::Collider& other) {
  if (is_car(other)) _c = &other;
}

void Ai_Stop::on_trigger_exit(platform::Collider& other) {
  if (is_car(other)) _c = nullptr;
}

}  // namespace traffic
