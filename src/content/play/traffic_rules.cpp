/*
 * Attaches the rule components to city and car objects that already exist and copies the scene's
 * chapter and challenge flags into them. Each light post gets its components first and is then put
 * into the red state; the cars follow, with empty references skipped. Light volumes and HUD
 * widgets are tested for null, so an absent one costs only the rule that needs it.
 */
#include "content/play/traffic_rules.hpp"

#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "taxi/crash_event.hpp"
#include "taxi/criminal_crash.hpp"
#include "taxi/criminal_green_light.hpp"
#include "taxi/criminal_red_light.hpp"
#include "taxi/red_aniamtion.hpp"

namespace content {

namespace {

using platform::GameObject;

constexpr platform::Color kLitRed = platform::Color::rgba8(255, 30, 20);

// The sensor is a child object, so it moves with the car. Its box reaches from 0.6 to 1.6 above
// the car's origin (1.1 plus or minus 0.5), 0.8 to each side, and 2 to the front and back.
void add_red_sensor(GameObject& car, bool isChallanceMod) {
  GameObject& sensor = platform::create_object("RedAniamtion", &car.transform());
  sensor.set_layer(foundation::layers::Trigger);
  auto& box = sensor.add_component<platform::BoxCollider>();
  box.set_center(kRedSensorCentre);
  box.set_size(kRedSensorSize);
  box.set_trigger(true);
  sensor.add_component<taxi::RedAniamtion>().isChallanceMod = isChallanceMod;
}

// The two parts are independent: a post without a lamp or a material still has its green-light
// volume switched off.
void hold_at_red(const CityLightPostObjects& post) {
  if (post.red) {
    if (auto lamp = post.red->material()) lamp->set_color(kLitRed);
  }
  if (post.green_light_area) post.green_light_area->set_active(false);
}

}  // namespace

void build_traffic_rules(const CityObjects& city, const PlayHud& hud,
                         const std::vector<platform::Ref<GameObject>>& cars, const PlaySceneSettings& settings) {
  for (const CityLightGroupObjects& group : city.light_groups) {
    for (const CityLightPostObjects& post : group.posts) {
      if (post.red_light_area) {
        post.red_light_area->add_component<taxi::Criminal_RedLight>().isChaptter = settings.isChaptter;
      }
      if (post.green_light_area) post.green_light_area->add_component<taxi::Criminal_GreenLight>();
      hold_at_red(post);
    }
  }
  for (const platform::Ref<GameObject>& ref : cars) {
    GameObject* car = ref.get();
    if (!car) continue;
    car->add_component<taxi::CrashEvent>();
    add_red_sensor(*car, settings.isChallanceMod);
  }
  if (hud.crash) hud.crash->isChaptter = settings.isChaptter;
  // The second chance is offered in standard and chapter plays; a challenge race ends for good.
  if (hud.secondChanceButton && settings.isChallanceMod) hud.secondChanceButton->game_object().set_active(false);
}

}  // namespace content
