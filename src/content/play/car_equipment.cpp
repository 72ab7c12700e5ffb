/*
 * Connects the taxi's equipment to the play HUD. Each car first gets a companion component that
 * refers to its own lamps, signals and sensors. A single NewFeatures object then receives the
 * button images, sprites, sounds and sensor bars, and the HUD buttons are bound to its methods
 * last. Absent cars and buttons are skipped, and car parts that are not found leave empty
 * references.
 */
#include "content/play/car_equipment.hpp"

#include <functional>
#include <string>

#include "content/cars/car_model.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "driving/new_features.hpp"
#include "foundation/layers.hpp"
#include "foundation/load_break.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/light.hpp"

namespace content {

using driving::NewFeatures;
using platform::GameObject;

namespace {

constexpr platform::Color32 kHighlighted{222, 138, 0, 245};
constexpr float kHeadLampDip = 12;  // degrees below the car's level

// A button the HUD lacks gives an empty reference, so the assignments below need no checks of
// their own.
NewFeatures::ImageRef image_of(platform::Button* b) {
  return b ? b->game_object().get_component<platform::Image>() : nullptr;
}

NewFeatures::ObjectRef part(GameObject& car, const char* name) {
  platform::Transform* t = car.transform().find(name);
  return t ? &t->game_object() : nullptr;
}

// Calls the given member function when the button is clicked. The Ref keeps a click harmless after
// the NewFeatures component is destroyed.
void bind(platform::Button* b, NewFeatures& features, void (NewFeatures::*method)()) {
  if (!b) return;
  platform::Ref<NewFeatures> ref = &features;
  b->on_click.add_listener([ref, method] {
    if (NewFeatures* f = ref.get()) (f->*method)();
  });
}

// The head lamps light the road ahead: a spot lamp at each, dipped a little, shown and hidden
// with the rest of "FrontLights".
void add_head_lamp_light(GameObject& car, const NewFeatures::ObjectRef& front_lights) {
  // Without a "FrontLights" object there is nothing to switch the beams, so none are made.
  GameObject* beams = front_lights.get();
  if (!beams) return;
  for (const char* name : {car_parts::FrontLeftLight, car_parts::FrontRightLight}) {
    platform::Transform* lamp = car.transform().find(name);
    if (!lamp) continue;
    // Being children of "FrontLights", the spots go dark when that object is deactivated and need
    // no switching code.
    GameObject& o = platform::create_object(std::string(name) + "_Spot", &beams->transform());
    // The lamp's local position is reused unchanged under another parent. It lands on the lamp
    // only while the lamp's parent and "FrontLights" share the same origin, rotation and scale.
    o.transform().set_local_position(lamp->local_position());
    // At 12 degrees the middle of the beam meets level road about 4.7 times the lamp's height
    // ahead: a lamp 0.7 up lights the road centred some 3.3 in front.
    o.transform().set_local_rotation(platform::Quat::euler(kHeadLampDip, 0, 0));
    auto& light = o.add_component<platform::Light>();
    light.set_type(platform::Light::Type::Spot);
    light.set_color(platform::Color{1.0f, 0.93f, 0.78f, 1});
    light.set_intensity(3);
    light.set_range(28);
    light.set_spot_angle(55);
    light.set_shadows(false);
  }
}

void add_car_companion(GameObject& car) {
  auto& c = car.add_component<driving::NewFeatures_Car>();
  c.FrontLights = part(car, car_parts::FrontLights);
  c.BackBrakeLights = part(car, car_parts::BackBrakeLights);
  c.Front_RightSignal = part(car, car_parts::FrontRightSignal);
  c.Front_LeftSignal = part(car, car_parts::FrontLeftSignal);
  c.Back_RightSignal = part(car, car_parts::BackRightSignal);
  c.Back_LeftSignal = part(car, car_parts::BackLeftSignal);
  c.FrontSensor = part(car, car_parts::FrontSensor);
  c.BackSensor = part(car, car_parts::BackSensor);
  // This must follow the assignment of FrontLights, which is passed in as the parent of the beams.
  add_head_lamp_light(car, c.FrontLights);
}

}  // namespace

// Call this once the HUD and the cars exist. Every live car in the list gets its own companion,
// but the controls go to one shared NewFeatures.
void wire_car_equipment(const PlayHud& hud, const foundation::MobileButtons& buttons,
                        const std::vector<platform::Ref<GameObject>>& cars) {
  for (const platform::Ref<GameObject>& car : cars) {
    if (GameObject* c = car.get()) add_car_companion(*c);
  }

  GameObject& object = platform::create_object("NewFeatures");
  auto& f = object.add_component<NewFeatures>();
  object.add_component<foundation::LoadBreak>();

  // One normal and one highlighted sprite serve all eight buttons, so a change of size or colour
  // here alters them together.
  auto normal = HudIcons::RoundedRect(76, 76, 14, hud::kButtonGrey);
  auto high = HudIcons::RoundedRect(76, 76, 14, kHighlighted);
  f.TurnCarButton = image_of(hud.engineButton);
  f.FrontLightButton = image_of(hud.lightsButton);
  f.LeftSignalBtn = image_of(hud.leftSignalButton);
  f.RightSignalBtn = image_of(hud.rightSignalButton);
  f.QuadSignalBtn = image_of(hud.hazardButton);
  f.GripBrakeButton = image_of(hud.gripBrakeButton);
  f.ArcadeButton = image_of(hud.arcadeButton);
  f.ParkSensorButton = image_of(hud.parkingSensorButton);
  f.TurnCarButton_Normal = f.FrontLightButton_Normal = f.LeftSignalButton_Normal = f.RightSignalButton_Normal =
      f.QuadSignalButton_Normal = f.GripBrakeButton_Normal = f.ArcadeButton_Normal = f.ParkSensorButton_Normal = normal;
  f.TurnCarButton_High = f.FrontLightButton_High = f.LeftSignalButton_Highlighted = f.RightSignalButton_Highlighted =
      f.QuadSignalButton_Highlighted = f.GripBrakeButton_High = f.ArcadeButton_Highlighted = f.ParkSensorButton_High =
          high;
  // The horn and handbrake are handed over as buttons and get no click listener below, unlike the
  // others. How they are read is up to NewFeatures.
  f.HornButton = hud.hornButton;
  f.HandBrakeButton = buttons.handbrakeButton;
  // The seat belt passes its whole object instead of an image, so it has no pair of sprites.
  // Without that button the field is left untouched.
  if (hud.seatBeltButton) f.SafetyBelt = &hud.seatBeltButton->game_object();

  f.TurnOnCarSound = platform::AudioSynth::engine_start();
  f.TurnOffCarSound = platform::AudioSynth::engine_stop();
  f.HornSound = platform::AudioSynth::horn();
  f.SignalSound = platform::AudioSynth::indicator_tick_tock();
  f.SafetyBeltSound = platform::AudioSynth::chime();
  f.ParkSensorSound = platform::AudioSynth::parking_beep();

  f.ParkSensorObject = hud.parkSensorObject;
  // Front and rear each have five bars, and the HUD's order is kept, so an index means the same
  // bar on both sides.
  for (int i = 0; i < 5; ++i) {
    f.Front[i] = hud.frontBars[i];
    f.Back[i] = hud.backBars[i];
  }
  // The sensor sees walls, buildings, traffic and people, never the taxi itself.
  f.SensorLayers =
      foundation::layer_bit(foundation::layers::Default) | foundation::layer_bit(foundation::layers::Building) |
      foundation::layer_bit(foundation::layers::Traffic) | foundation::layer_bit(foundation::layers::Pedestrian);

  // The buttons are bound after the fields are filled, so a click finds the images, sounds and
  // sensor setup in place. The indicators and hazard lights have separate methods on the same
  // object, which therefore sees all three buttons.
  bind(hud.engineButton, f, &NewFeatures::TurnCar);
  bind(hud.lightsButton, f, &NewFeatures::FrontLightsButton);
  bind(hud.leftSignalButton, f, &NewFeatures::LeftSignalButton);
  bind(hud.rightSignalButton, f, &NewFeatures::RightSignalButton);
  bind(hud.hazardButton, f, &NewFeatures::QuadSignalButton);
  bind(hud.seatBeltButton, f, &NewFeatures::SafetyBeltButtonClick);
  bind(hud.gripBrakeButton, f, &NewFeatures::GripBrakeButttonClick);
  bind(hud.arcadeButton, f, &NewFeatures::AracadeButton);
  bind(hud.parkingSensorButton, f, &NewFeatures::ParkingSensorButtonClick);
}

}  // namespace content
