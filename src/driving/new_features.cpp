/*
 * Runs the equipment from two sides: button handlers change state and pictures, while on_update
 * and on_late_update act only when Ready() holds, that is, with the engine on and no switch under
 * way. on_create registers the delayed call, on_start picks the car and builds the sound sources,
 * and ReadyCarForInit then unlocks TurnCar. Timed work runs in routines; the blinking and sensor
 * ones loop until they are stopped through their saved handles. The sensor's routines work
 * together through ParkSensorSoundDuration, which one writes and another reads.
 */
#include "driving/new_features.hpp"

#include <string>

#include "driving/dr_object.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "taxi/criminal_max_speed.hpp"
#include "taxi/criminal_saffety.hpp"

namespace driving {

namespace {

constexpr float kReadyDelaySeconds = 0.0001f;

bool held(const platform::Ref<platform::GameObject>& button) {
  foundation::UIController* c = foundation::MobileButtons::ControllerOf(button);
  return c && c->pressing;
}

template <class T>
T* component_on(const platform::Ref<platform::GameObject>& o) {
  platform::GameObject* g = o.get();
  return g ? g->get_component<T>() : nullptr;
}

// The selected car of the scene, or car 0 when the saved selection is not among its cars.
NewFeatures_Car* selected_car() {
  foundation::GameManager* gm = foundation::GameManager::instance;
  if (!gm) return nullptr;
  auto car_at = [gm](int index) -> NewFeatures_Car* {
    // The negative test must come first: cast to size_t, -1 would become a huge index. An empty
    // list fails here for index 0 too, so the fallback to car 0 can still give null.
    if (index < 0 || static_cast<std::size_t>(index) >= gm->Vehicles.size()) return nullptr;
    platform::GameObject* o = gm->Vehicles[static_cast<std::size_t>(index)].get();
    return o ? o->get_component<NewFeatures_Car>() : nullptr;
  };
  int selected = platform::SecurePrefs::GetInt(foundation::keys::SelectedCar);
  if (NewFeatures_Car* car = car_at(selected)) return car;
  platform::log("NewFeatures: selected car " + std::to_string(selected) + " is not in this scene; using car 0");
  return car_at(0);
}

}  // namespace

void NewFeatures::on_create() {
  NewFeaturesState::on_create();
  instance = this;
  // Silence while the scene assembles; the player's sound setting comes back once the car is ready.
  platform::AudioListener::set_volume(0);
  Show(TurnCarButton, TurnCarButton_Normal);
  define_call("ReadyCarForInit", [this] { ReadyCarForInit(); });
}

void NewFeatures::on_destroy() {
  // Cleared only while it still points here, so a successor that has already registered itself is
  // kept.
  if (instance == this) instance = nullptr;
  NewFeaturesState::on_destroy();
}

void NewFeatures::on_start() {
  // Without a manager or a usable car, `_car` keeps whatever the scene assigned.
  if (NewFeatures_Car* car = selected_car()) _car = car;
  NewFeatures_Car* car = _car.get();
  if (car) SetActive(car->FrontLights, false);

  // The lit colours must be read before PaintBars first runs, because it overwrites the bars with
  // DefaultColor.
  for (int i = 0; i < 5; ++i) {
    if (platform::Image* bar = Front[i].get()) FrontColor[i] = bar->color;
    if (platform::Image* bar = Back[i].get()) BackColor[i] = bar->color;
  }
  SetActive(ParkSensorObject, false);

  LightSignals(2, false);

  signals_source = &CreateAudioSource(true, false);
  signals_source->clip = SignalSound;
  horn_source = &CreateAudioSource(true, false);
  ParkSensor_source = &CreateAudioSource(false, false);
  ParkSensor_source->clip = ParkSensorSound;
  turnCar_source = &CreateAudioSource(false, false);
  horn_source->clip = HornSound;
  SafetyBelt_source = &CreateAudioSource(true, false);
  SafetyBelt_source->clip = SafetyBeltSound;

  SetArcadeAssist(true);
  isArcade = true;
  Show(ArcadeButton, ArcadeButton_Highlighted);

  // After the car's own first frame, which lists its driving components.
  invoke("ReadyCarForInit", kReadyDelaySeconds);
}

// Relies on the car's on_start having filled its component list; with an empty list nothing would
// be switched off. Setting carReady_ last is what lets TurnCar through.
void NewFeatures::ReadyCarForInit() {
  if (NewFeatures_Car* car = _car.get()) {
    car->ActiveOrDeacriveControls(false);
    car->MuteSounds(true);
  }
  // The player's sound-off setting stands.
  const bool sound_off = platform::PlainPrefs::GetInt(foundation::keys::sounds) == 1;
  platform::AudioListener::set_volume(sound_off ? 0.0f : 1.0f);
  carReady_ = true;
}

// Each source gets a child object of its own, named after the current child count. That lets
// SafetyBeltButtonClick destroy the chime's whole object without touching the other sounds.
platform::AudioSource& NewFeatures::CreateAudioSource(bool isLoop, bool playOnAwake) {
  platform::Transform& self = game_object().transform();
  platform::GameObject& o = platform::create_object(std::to_string(self.child_count()), &self);
  o.transform().set_local_position({0, 0, 0});
  auto& source = o.add_component<platform::AudioSource>();
  source.loop = isLoop;
  source.play_on_awake = playOnAwake;
  return source;
}

void NewFeatures::TurnCar() {
  if (isBusyIE || !carReady_) return;
  isBusyIE = true;
  // isCarTurned still holds the old state here, so its negation is the state to reach; TurnCarIE
  // does the flip.
  start_routine(TurnCarIE(!isCarTurned));
}

// Stopping cuts the controls and engine sound before the switch-off clip plays, while starting
// gives them back only after the switch-on clip has ended. isCarTurned flips before the wait, but
// isBusyIE keeps Ready() false until the wait is over.
platform::Routine NewFeatures::TurnCarIE(bool _isTurn) {
  NewFeatures_Car* car = _car.get();
  if (!_isTurn && car) {
    car->ActiveOrDeacriveControls(false);
    car->MuteSounds(true);
  }
  isCarTurned = !isCarTurned;
  float wait = 0;
  if (platform::AudioSource* source = turnCar_source.get()) {
    const ClipRef& clip = _isTurn ? TurnOnCarSound : TurnOffCarSound;
    // A missing clip waits nothing.
    if (clip) {
      source->play_one_shot(clip);
      wait = clip->length();
    }
  }
  co_await platform::wait_seconds(wait);
  // Must be cleared before FrontLightsButton below, which returns at once while Ready() is false.
  isBusyIE = false;
  // Looked up again because the car may have been destroyed during the wait.
  car = _car.get();
  if (_isTurn) {
    if (car) {
      // This enables every listed component, the arcade assist included, so the assist's own
      // setting has to be applied afterwards.
      car->ActiveOrDeacriveControls(true);
      // The assist follows its button across an engine restart.
      SetArcadeAssist(isArcade);
      car->MuteSounds(false);
    }
    // This is a toggle: the headlights were put out at scene start or at the last shutdown, so it
    // lights them and highlights their button.
    FrontLightsButton();
    Show(TurnCarButton, TurnCarButton_High);
    if (car) {
      SetActive(car->FrontLights, true);
      SetActive(car->BackBrakeLights, false);
    }
    co_return;
  }
  // on_update, which normally stops the horn on release, returns early once the engine is off, so
  // a horn still sounding has to be stopped here.
  if (platform::AudioSource* horn = horn_source.get(); horn && horn->is_playing()) horn->stop();
  if (car) {
    SetActive(car->BackBrakeLights, false);
    SetActive(car->FrontLights, false);
  }
  // The flag is cleared along with the component, so after a restart the assist stays off until
  // its button is pressed. Only the first start finds it on, from on_start.
  if (isArcade) {
    isArcade = false;
    Show(ArcadeButton, ArcadeButton_Normal);
    SetArcadeAssist(false);
  }
  Show(TurnCarButton, TurnCarButton_Normal);
  Show(FrontLightButton, FrontLightButton_Normal);
  StopSignals();
}

void NewFeatures::FrontLightsButton() {
  if (!Ready()) return;
  NewFeatures_Car* car = _car.get();
  const bool lit = car && car->FrontLights && car->FrontLights->active_self();
  if (car) SetActive(car->FrontLights, !lit);
  Show(FrontLightButton, lit ? FrontLightButton_Normal : FrontLightButton_High);
}

void NewFeatures::LeftSignalButton() {
  if (Ready()) SelectSignal(0);
}
void NewFeatures::RightSignalButton() {
  if (Ready()) SelectSignal(1);
}
void NewFeatures::QuadSignalButton() {
  if (Ready()) SelectSignal(2);
}

// Codes are 0 for left, 1 for right and 2 for both, and they index the tables below. Pressing the
// active signal turns it off; pressing another replaces it. With left on, code 1 leaves the flags
// false, true, false and highlights only the right button.
void NewFeatures::SelectSignal(int code) {
  bool* flags[3] = {&isLeftSignal, &isRightSignal, &isQuadSignal};
  const ImageRef* buttons[3] = {&LeftSignalBtn, &RightSignalBtn, &QuadSignalBtn};
  const SpriteRef* normal[3] = {&LeftSignalButton_Normal, &RightSignalButton_Normal, &QuadSignalButton_Normal};
  const SpriteRef* high[3] = {&LeftSignalButton_Highlighted, &RightSignalButton_Highlighted,
                              &QuadSignalButton_Highlighted};
  if (*flags[code]) {
    if (platform::AudioSource* s = signals_source.get()) s->stop();
    stop_routine(SignalIE);
    SignalIE = {};
    Show(*buttons[code], *normal[code]);
    *flags[code] = false;
    LightSignals(2, false);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    *flags[i] = i == code;
    Show(*buttons[i], i == code ? *high[i] : *normal[i]);
  }
  stop_routine(SignalIE);
  // The stopped routine may have left its lamps lit in mid-blink; without this a left lamp could
  // stay on while the right one blinks.
  LightSignals(2, false);
  SignalIE = start_routine(Signals(code));
}

void NewFeatures::StopSignals() {
  stop_routine(SignalIE);
  SignalIE = {};
  if (platform::AudioSource* s = signals_source.get()) s->stop();
  Show(LeftSignalBtn, LeftSignalButton_Normal);
  Show(RightSignalBtn, RightSignalButton_Normal);
  Show(QuadSignalBtn, QuadSignalButton_Normal);
  LightSignals(2, false);
  isLeftSignal = isRightSignal = isQuadSignal = false;
}

// Code 2 passes both tests and so drives both sides; 0 fails the second and 1 the first.
void NewFeatures::LightSignals(int code, bool on) {
  NewFeatures_Car* car = _car.get();
  if (!car) return;
  if (code != 1) {
    SetActive(car->Back_LeftSignal, on);
    SetActive(car->Front_LeftSignal, on);
  }
  if (code != 0) {
    SetActive(car->Back_RightSignal, on);
    SetActive(car->Front_RightSignal, on);
  }
}

// Starts with the lamps lit and swaps them with the button picture every SignalSpeed seconds, so
// the default 0.3 gives a full cycle of 0.6 s. The references name members of this component, not
// temporaries, so they stay usable across each wait.
platform::Routine NewFeatures::Signals(int lightCode) {
  const ImageRef& button = lightCode == 0 ? LeftSignalBtn : lightCode == 1 ? RightSignalBtn : QuadSignalBtn;
  const SpriteRef& normal = lightCode == 0   ? LeftSignalButton_Normal
                            : lightCode == 1 ? RightSignalButton_Normal
                                             : QuadSignalButton_Normal;
  const SpriteRef& high = lightCode == 0   ? LeftSignalButton_Highlighted
                          : lightCode == 1 ? RightSignalButton_Highlighted
                                           : QuadSignalButton_Highlighted;
  isLightOpen = true;
  if (platform::AudioSource* s = signals_source.get()) s->play();
  while (true) {
    LightSignals(lightCode, isLightOpen);
    Show(button, isLightOpen ? high : normal);
    isLightOpen = !isLightOpen;
    co_await platform::wait_seconds(SignalSpeed);
  }
}

void NewFeatures::SafetyBeltButtonClick() {
  isSeatBelt = true;
  SetActive(SafetyBelt, false);
  // The chime can never sound again.
  if (platform::AudioSource* s = SafetyBelt_source.get()) platform::destroy(&s->game_object());
  SafetyBelt_source = nullptr;
}

// Does not ask for Ready(), so the grip brake can be set or released with the engine off. The old
// blink is stopped before the normal picture is shown, or it could highlight the button again.
void NewFeatures::GripBrakeButttonClick() {
  isGripBrake = !isGripBrake;
  stop_routine(GripBrakeIE);
  GripBrakeIE = {};
  if (!isGripBrake) {
    Show(GripBrakeButton, GripBrakeButton_Normal);
    return;
  }
  GripBrakeIE = start_routine(GripBrakeAnim());
  Show(GripBrakeButton, GripBrakeButton_High);
}

platform::Routine NewFeatures::GripBrakeAnim() {
  bool high = true;
  while (true) {
    Show(GripBrakeButton, high ? GripBrakeButton_High : GripBrakeButton_Normal);
    high = !high;
    co_await platform::wait_seconds(kGripBrakeBlinkSeconds);
  }
}

void NewFeatures::AracadeButton() {
  if (!Ready()) return;
  isArcade = !isArcade;
  Show(ArcadeButton, isArcade ? ArcadeButton_Highlighted : ArcadeButton_Normal);
  SetArcadeAssist(isArcade);
}

void NewFeatures::SetArcadeAssist(bool on) {
  NewFeatures_Car* car = _car.get();
  auto* assist = car ? car->game_object().get_component<platform::VehicleArcadeAssist>() : nullptr;
  if (assist) assist->set_enabled(on);
}

void NewFeatures::on_update() {
  if (!Ready()) return;
  NewFeatures_Car* car = _car.get();
  foundation::MobileButtons* hud = foundation::MobileButtons::instance;

  const float speed = car ? car->GetSpeed() : 0.0f;
  // The flag gives one report per spell of speeding: 36 then 40 m/s reports once, and falling to
  // 35 or below arms it again. Speed is signed, so rolling backwards never counts.
  if (speed > kMaxSpeed && !isShowedMaxSpeed) {
    if (auto* r = component_on<taxi::Criminal_MaxSpeed>(hud ? hud->MaxSpeedScript : nullptr)) r->SpeedInstance();
    isShowedMaxSpeed = true;
  } else if (speed <= kMaxSpeed) {
    isShowedMaxSpeed = false;
  }

  platform::AudioSource* chime = SafetyBelt_source.get();
  // isPressedGas is set further down, so this block first runs in a later frame than the press.
  // The report is made at once, while the chime waits for the time set there.
  if (!isSeatBelt && chime && isPressedGas) {
    if (!isSafetyBeltAddedXP) {
      if (auto* r = component_on<taxi::Criminal_Saffety>(hud ? hud->SaffetyPanel : nullptr)) r->SaffetyInstance();
      isSafetyBeltAddedXP = true;
    }
    if (!chime->is_playing() && platform::Time::time() > SafetyBeltXPDuration) chime->play();
  }

  if (hud && held(hud->gasButton) && !isPressedGas) {
    isPressedGas = true;
    // Turns the field from a delay into a point in time: gas first pressed at 10 s with the
    // default 2 gives 12, and the chime may sound after that. isPressedGas keeps this from being
    // added twice.
    SafetyBeltXPDuration = static_cast<float>(platform::Time::time()) + SafetyBeltXPDuration;
  }

  if (platform::AudioSource* horn = horn_source.get()) {
    if (held(HornButton)) {
      if (!horn->is_playing()) horn->play();
    } else if (horn->is_playing()) {
      horn->stop();
    }
  }
}

void NewFeatures::on_late_update() {
  // After the car's own brake-light component, so that the lamps show exactly in reverse or
  // while the handbrake button is held.
  if (!Ready()) return;
  NewFeatures_Car* car = _car.get();
  if (!car) return;
  const bool rear = DR_Object::instance && DR_Object::instance->isRear;
  SetActive(car->BackBrakeLights, rear || held(HandBrakeButton));
}

// Works without the engine, as Ready() is not asked. Switching on clears the bars and the interval
// before the routines start, so no old reading shows or beeps; switching off stops all three and
// silences the source.
void NewFeatures::ParkingSensorButtonClick() {
  if (!isParking) {
    isParking = true;
    stop_routine(ParkSensorIE);
    stop_routine(ParkSensorIEPlaySound);
    SetActive(ParkSensorObject, true);
    PaintBars(Front, FrontColor, 6);
    PaintBars(Back, BackColor, 6);
    ParkSensorSoundDuration = 0;
    ParkSensorIE = start_routine(ParkSensorCoroutine());
    ParkSensorIEPlaySound = start_routine(ParkSensorIEPlaySoundCoroutine());
    ParkSensorIEImageChangator = start_routine(ParkSensorIEImageChangatorCoroutine());
    return;
  }
  isParking = false;
  stop_routine(ParkSensorIE);
  stop_routine(ParkSensorIEPlaySound);
  stop_routine(ParkSensorIEImageChangator);
  ParkSensorIE = ParkSensorIEPlaySound = ParkSensorIEImageChangator = {};
  SetActive(ParkSensorObject, false);
  Show(ParkSensorButton, ParkSensorButton_Normal);
  if (platform::AudioSource* s = ParkSensor_source.get()) s->stop();
  ParkSensorSoundDuration = 0;
}

// The limits are inclusive and tested from nearest to farthest, so dis1 to dis4 must rise. By
// default 0.5 m misses 0.4 but fits 0.7, giving bar 2 and a beep every 0.1 s; 1.8 m passes all
// four and gives bar 5 and 0.7 s.
NewFeatures::SensorBand NewFeatures::BandFor(float d) const {
  if (d < 0) return {6, 0};
  if (d <= dis1) return {1, duration1};
  if (d <= dis2) return {2, duration2};
  if (d <= dis3) return {3, duration3};
  if (d <= dis4) return {4, duration4};
  return {5, duration5};
}

// Measures only on the side of travel and paints the other side unlit. Distance stays at -1 when
// there is no car, sensor, physics world or hit, which BandFor turns into no bars and silence.
void NewFeatures::ParkingSensorStep() {
  NewFeatures_Car* car = _car.get();
  const bool forward = parking_isForward;
  PaintBars(forward ? Back : Front, forward ? BackColor : FrontColor, 6);
  platform::GameObject* origin = car ? (forward ? car->FrontSensor : car->BackSensor).get() : nullptr;
  float distance = -1;
  platform::PhysicsWorld* world = platform::PhysicsWorld::current();
  if (origin && world) {
    platform::RaycastHit hit;
    const platform::Vec3 from = origin->transform().position();
    // Trigger volumes are ignored, so entering a zone does not read as an obstacle.
    if (world->raycast(from, origin->transform().forward(), SensorLength, SensorLayers, hit,
                       platform::QueryTriggers::Ignore)) {
      distance = (hit.point - from).length();
    }
  }
  const SensorBand band = BandFor(distance);
  PaintBars(forward ? Front : Back, forward ? FrontColor : BackColor, band.firstLitBar);
  ParkSensorSoundDuration = band.interval;
}

platform::Routine NewFeatures::ParkSensorCoroutine() {
  while (true) {
    ParkingSensorStep();
    co_await platform::next_frame();
  }
}

// The interval is read anew after each beep, so a closer obstacle quickens the beeps only once the
// current wait ends. At 0 it checks again every frame, since a zero wait must not start a beep.
platform::Routine NewFeatures::ParkSensorIEPlaySoundCoroutine() {
  while (true) {
    if (ParkSensorSoundDuration != 0) {
      if (platform::AudioSource* s = ParkSensor_source.get()) s->play();
      co_await platform::wait_seconds(ParkSensorSoundDuration);
    } else {
      co_await platform::next_frame();
    }
  }
}

platform::Routine NewFeatures::ParkSensorIEImageChangatorCoroutine() {
  while (true) {
    co_await platform::wait_seconds(kParkSensorBlinkSeconds);
    const platform::Image* button = ParkSensorButton.get();
    // The next picture is chosen from the one now shown, so no separate blink flag has to be kept
    // in step.
    const bool showing_normal = button && button->sprite == ParkSensorButton_Normal;
    Show(ParkSensorButton, showing_normal ? ParkSensorButton_High : ParkSensorButton_Normal);
  }
}

// Lights bar firstLitBar and every farther one: 3 leaves bars 1 and 2 in DefaultColor and lights 3
// to 5. With 6 no bar qualifies, which is how callers clear a side.
void NewFeatures::PaintBars(ImageRef (&bars)[5], const platform::Color (&lit)[5], int firstLitBar) {
  for (int i = 0; i < 5; ++i) {
    if (platform::Image* bar = bars[i].get()) bar->color = i + 1 >= firstLitBar ? lit[i] : DefaultColor;
  }
}

// A missing image or sprite changes nothing, so a button without a highlighted picture keeps the
// one it has.
void NewFeatures::Show(const ImageRef& image, const SpriteRef& sprite) {
  if (platform::Image* i = image.get(); i && sprite) i->sprite = sprite;
}

void NewFeatures::SetActive(const ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace driving
