#include "traffic/on_trigger_ai.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"

namespace traffic {

void OnTriggerAi::on_create() { DisableOrEnableMeshs(false); }

void OnTriggerAi::DisableOrEnableMeshs(bool _status) {
  for (const platform::Ref<platform::MeshRenderer>& r : _renderers0) {
    if (platform::MeshRenderer* renderer = r.get()) renderer->set_enabled(_status);
  }
}

void OnTriggerAi::on_trigger_enter(platform::Collider& other) {
  if (other.compare_tag("Optimi")) SetAwake(true);
}

void OnTriggerAi::on_trigger_exit(platform::Collider& other) {
  if (other.compare_tag("Optimi")) SetAwake(false);
}

void OnTriggerAi::SetAwake(bool awake) {
  DisableOrEnableMeshs(awake);
  AI_Car* car = get_component<AI_Car>();
  if (car) car->set_enabled(awake);
  // A frozen car needs neither simulation nor sensing: without its body its collider stands as a
  // static obstacle, so that the cars and the taxi behind it still meet it, and its stop area
  // rests until the car wakes, when it hears again what is inside.
  if (auto* body = get_component<platform::Rigidbody>()) body->set_enabled(awake);
  if (car) {
    if (Ai_Stop* area = car->_ai_stopArea.get()) area->game_object().set_active(awake);
  }
}

}  // namespace traffic
