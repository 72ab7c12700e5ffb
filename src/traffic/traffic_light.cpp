/*
 * Runs a traffic light from red through yellow to green and straight back to red. Run stores the
 * durations and sets the first phase; on_update then adds up `_time` and leaves each change to
 * ChangeLight, which paints the lamps, switches the volumes and restarts the count. Yellow comes
 * before green, with red still lit, and holds cars as red does. Ai_Stop reads `_time` and the
 * durations to work out its waits, so they must stay in step with the phase.
 */
#include "traffic/traffic_light.hpp"

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace traffic {

using platform::Color;

namespace {

// A lit lamp glows whatever the sun does; a dark one is plain paint.
void paint(const platform::Ref<platform::MeshRenderer>& lamp, Color c, bool lit) {
  platform::MeshRenderer* r = lamp.get();
  if (!r) return;
  std::shared_ptr<platform::Material> m = r->shared_material();
  if (!m) return;
  m->set_color(c);
  if (lit)
    m->set_emission(c);
  else
    m->clear_emission();
}

}  // namespace

void TrafficLight::on_create() { DuplicateMaterials(); }

// Gives each lamp a material of its own: `paint` writes into the shared material, which would
// otherwise recolour every renderer using it. Lamps with no renderer or material are passed over.
void TrafficLight::DuplicateMaterials() {
  for (const auto* lamp : {&Red_Light, &Yellow_Light, &Green_Light}) {
    platform::MeshRenderer* r = lamp->get();
    if (!r || !r->shared_material()) continue;
    auto own = std::make_shared<platform::Material>(*r->shared_material());
    r->set_shared_material(std::move(own));
  }
}

void TrafficLight::Run(bool isGreen, float red_and_green_time_, float yellow_time_, float _delayForFirstLight) {
  const LightType phase = isGreen ? LightType::Green : LightType::Red;
  red_and_green_time = red_and_green_time_;
  yellow_time = yellow_time_;
  _time = _delayForFirstLight;
  ChangeLight(phase);
  isWork = true;
}

void TrafficLight::ChangeLight(LightType _type) {
  // With no network present, the class constants supply the colours.
  const TrafficSystemV2* net = TrafficSystemV2::instance;
  const Color red = net ? net->TrafficLight_RedColor : TrafficSystemV2::kRedColor;
  const Color yellow = net ? net->TrafficLight_YellowColor : TrafficSystemV2::kYellowColor;
  const Color green = net ? net->TrafficLight_GreenColor : TrafficSystemV2::kGreenColor;
  const Color dark = net ? net->TrafficLight_DeactiveColor : TrafficSystemV2::kDeactiveColor;
  _lightType = _type;
  bool stop = true;
  switch (_type) {
    case LightType::Red:
      paint(Red_Light, red, true);
      paint(Yellow_Light, dark, false);
      paint(Green_Light, dark, false);
      break;
    case LightType::Yellow:
      paint(Red_Light, red, true);
      paint(Yellow_Light, yellow, true);
      paint(Green_Light, dark, false);
      break;
    case LightType::Green:
      paint(Red_Light, dark, false);
      paint(Yellow_Light, dark, false);
      paint(Green_Light, green, true);
      stop = false;
      break;
    // Another value leaves lamps and volumes as they were, and on_update finds no phase to end.
    default:
      _time = 0;
      return;
  }
  if (platform::BoxCollider* area = Collider_StopArea.get()) area->game_object().set_active(stop);
  for (const platform::Ref<platform::GameObject>& volume : RedLightAreas) {
    if (platform::GameObject* area = volume.get()) area->set_active(stop);
  }
  // The opposite of the red volumes: on during green only.
  if (platform::GameObject* pass = GreenLightArea.get()) pass->set_active(!stop);
  _time = 0;
}

// False during green, when ChangeLight has switched the area's object off, and also when there is
// no area.
bool TrafficLight::StopAreaEnabled() const {
  const platform::BoxCollider* area = Collider_StopArea.get();
  return area && area->is_active_and_enabled();
}

// At most one change happens per frame, and time past the limit is dropped. Red and green share a
// duration: 20 and 3 seconds make a cycle of 20 + 3 + 20 = 43.
void TrafficLight::on_update() {
  if (!isWork) return;
  _time += platform::Engine::current().delta_time();
  if (_lightType == LightType::Red && _time >= red_and_green_time) {
    ChangeLight(LightType::Yellow);
  } else if (_lightType == LightType::Yellow && _time >= yellow_time) {
    ChangeLight(LightType::Green);
  } else if (_lightType == LightType::Green && _time >= red_and_green_time) {
    ChangeLight(LightType::Red);
  }
}

}  // namespace traffic
