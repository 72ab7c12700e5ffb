/*
 * Runs a play scene from saved preferences. Creation clears old freezes and reads the player's
 * name before LoadCar places, names and paints the selected car; the first frame then applies
 * language, steering mode and experience. Steering and sound choices are written to PlainPrefs
 * first and read back by UpdateSteerMode and RefreshPauseMenu, so the stored value drives both the
 * controls and the menu. Experience passes through lastXP, a cached copy of the saved total. The
 * experience notice and the customer conversation are routines whose handles let a new one replace
 * the one still running.
 */
#include "foundation/game_manager.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "foundation/advert_bridge.hpp"
#include "foundation/car_paint.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/driving_camera.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/player_name.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace foundation {

namespace {

using platform::Color;
using platform::GameObject;
using platform::PlainPrefs;
using platform::SecurePrefs;

constexpr Color kSteerChosen = Color::rgba8(25, 192, 255, 255);
constexpr Color kSoundOff = Color::rgba8(255, 43, 43, 255);
constexpr Color kSoundOn = Color::rgba8(9, 255, 42, 255);
// Indexed by LanguageManager's CurLanguage, so both word lists must keep the same language order.
// Raising kLanguageCount without adding a word here would leave a null entry.
constexpr std::array<const char*, kLanguageCount> kOffWord{"Off", "Kapalı", "выключено", "aus", "关"};
constexpr std::array<const char*, kLanguageCount> kOnWord{"On", "Açık", "включен", "aktiviert", "开"};
constexpr const char* kXPSuffix = " 经验";

// Skips an empty reference, so a scene may leave out panels or controls it does not use.
void set_active(const GameManager::ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}

bool is_showing(const GameManager::ObjectRef& o) {
  const GameObject* g = o.get();
  return g && g->active_self();
}

// Falls back to a search because LoadCar can run before the buttons have set their instance. The
// result may still be null, and callers check it.
MobileButtons* hud() {
  if (MobileButtons::instance) return MobileButtons::instance;
  return platform::Engine::current().find_object_of_type<MobileButtons>(true);
}

// One pass over the source text: what is inserted is not scanned again, so a name that itself
// contains the searched character cannot cause repeated replacement.
std::string replace_all(std::string s, char what, const std::string& with) {
  std::string out;
  for (char c : s) {
    if (c == what) {
      out += with;
    } else {
      out += c;
    }
  }
  return out;
}

using Line = std::string GameManager::*;
// Entry k - 1 here and in kAnswers form one pair, so both tables must keep the same order.
constexpr std::array<Line, 15> kQuestions{&GameManager::Question1,  &GameManager::Question2,  &GameManager::Question3,
                                          &GameManager::Question4,  &GameManager::Question5,  &GameManager::Question6,
                                          &GameManager::Question7,  &GameManager::Question8,  &GameManager::Question9,
                                          &GameManager::Question10, &GameManager::Question11, &GameManager::Question12,
                                          &GameManager::Question13, &GameManager::Question14, &GameManager::Question15};
constexpr std::array<Line, 15> kAnswers{&GameManager::Answer1,  &GameManager::Answer2,  &GameManager::Answer3,
                                        &GameManager::Answer4,  &GameManager::Answer5,  &GameManager::Answer6,
                                        &GameManager::Answer7,  &GameManager::Answer8,  &GameManager::Answer9,
                                        &GameManager::Answer10, &GameManager::Answer11, &GameManager::Answer12,
                                        &GameManager::Answer13, &GameManager::Answer14, &GameManager::Answer15};

}  // namespace

// --- Creation ----------------------------------------------------------------------------------

void GameManager::on_create() {
  instance = this;
  // The holds are static and outlive a scene. Leaving through "MainMenu" while paused does not
  // release "Pause", so without this the next play would start with time stopped.
  Freeze::Clear();
  SecureStore::Init();
  // The class is written with its namespace because the member PlayerName hides it here. The name
  // must be read before LoadCar, which puts it on the plates.
  PlayerName = foundation::PlayerName::Clean(SecurePrefs::GetString(keys::PlayerName));
  set_active(FirstDiaglog, false);
  // Comes before LoadCar because PaintCar takes its colours from the settings instance, and the
  // built-in constants when there is none.
  if (!GameSettingsInstanceOrg::instance) {
    if (Test_GameSettingsInstancePrefab) {
      platform::instantiate(Test_GameSettingsInstancePrefab, {}, {}, nullptr, "GameSettingsInstanceOrg");
    } else {
      platform::log("GameManager: no settings object and no template to create one");
    }
  }
  set_active(PedestrianDialog, false);
  LoadCar();
}

void GameManager::on_destroy() {
  // A newer manager may already have put itself here at its creation; the check keeps an older one
  // from clearing that pointer.
  if (instance == this) instance = nullptr;
}

void GameManager::LoadCar() {
  for (const ObjectRef& v : Vehicles) set_active(v, false);
  int d = SecurePrefs::GetInt(keys::SelectedCar);
  // The range test must come before the subscript. With three vehicles, -1 and 3 fail, and so does
  // an index whose slot is an empty reference.
  auto in_scene = [this](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < Vehicles.size() && Vehicles[static_cast<std::size_t>(index)];
  };
  // A saved index from outside the catalogue would leave the play without a car: the starter
  // car drives instead.
  if (!in_scene(d)) {
    platform::log("GameManager: selected car " + std::to_string(d) + " is not in this scene; placing car 0");
    d = 0;
  }
  // Catches an empty list or an empty first slot. Returning here leaves all vehicles hidden and
  // PlayerCar unassigned.
  if (!in_scene(d)) {
    platform::log("GameManager: the scene has no car 0 either");
    return;
  }
  GameObject& car = *Vehicles[static_cast<std::size_t>(d)].get();

  PlayerCar = &car;
  if (PlayStats* ps = PS.get()) ps->SetPlayerCar(car);
  // The camera rig may come later in the scene than this manager, so it is looked up, not
  // waited for.
  if (DrivingCamera* cam = platform::Engine::current().find_object_of_type<DrivingCamera>(true)) {
    cam->SetPlayerCar(car);
  }
  if (MobileButtons* mb = hud()) mb->CurrentVehicle = &car;
  CarPlate* plate = car.get_component<CarPlate>();
  if (!plate) plate = car.get_component_in_children<CarPlate>(true);
  if (plate) plate->SetPlateText(PlayerName);

  PaintCar(car, d);
  // Switched on last, once the camera, buttons, plates and paint have been given this car.
  car.set_active(true);
}

// Paint is saved per car index, so each car keeps its own colour, while the reflection and
// specular colours are shared by all cars.
void GameManager::PaintCar(GameObject& car, int index) {
  const GameSettingsInstanceOrg* settings = GameSettingsInstanceOrg::instance;
  const Color reflect = settings ? settings->ReflectionColor : GameSettingsInstanceOrg::kReflectionColor;
  const Color specular = settings ? settings->SpecularColor : GameSettingsInstanceOrg::kSpecularColor;
  const Color fallback = settings ? settings->Default_CarColor : GameSettingsInstanceOrg::kDefaultCarColor;
  const Color paint = CarPaint::ColorFor(SecurePrefs::GetString(keys::Color_Car(index)), fallback);
  for (const char* part : {"Body", "Taxi_Logo"}) {
    GameObject* child = car.find_child(part);
    platform::MeshRenderer* renderer = child ? child->get_component<platform::MeshRenderer>() : nullptr;
    std::shared_ptr<platform::Material> material = renderer ? renderer->material() : nullptr;
    // A missing child, renderer or material ends up here; the loop goes on, so the other part is
    // still painted.
    if (!material) {
      platform::log(std::string("GameManager: car ") + std::to_string(index) + " has no \"" + part +
                    "\" material to paint");
      continue;
    }
    material->set_color("_ReflectColor", reflect);
    material->set_color("_SpecColor", specular);
    material->set_color("_Color", paint);
  }
}

// --- First frame and every frame ---------------------------------------------------------------

void GameManager::on_start() {
  if (LanguageManager* lm = LanguageManager::instance) {
    lm->CurLanguage = SecurePrefs::GetInt(keys::language);
    lm->SetTexts(false);
  }
  // 0 means no steering choice is stored, so the selection panel opens. UpdateSteerMode then
  // returns early and leaves the separate controls as the scene set them.
  set_active(FirstSelectSteerPanel, PlainPrefs::GetInt(keys::SteerMode) == 0);
  UpdateSteerMode();
  set_active(PausePanel, false);
  RefreshXP();
}

void GameManager::on_update() {
  // Pause toggles, so the same key opens and closes the menu.
  if (platform::Engine::current().input().back_pressed()) Pause();
}

// --- Steering mode -----------------------------------------------------------------------------

void GameManager::UpdateSteerMode() {
  const int stored = PlainPrefs::GetInt(keys::SteerMode);
  set_active(Controls, true);
  // All start off and each case names what it shows, so switching modes also hides the previous
  // set. A stored 2 shows the left and right buttons and the handbrake, and hides the wheel and
  // the tilt handbrake.
  bool buttons = false, wheel = false, handbrake = false, handbrakeTilt = false;
  switch (stored) {
    case 1:
      _SteerMode = SteerMode::Steer;
      wheel = handbrake = true;
      break;
    case 2:
      _SteerMode = SteerMode::Button;
      buttons = handbrake = true;
      break;
    case 3:
      _SteerMode = SteerMode::Tilt;
      handbrakeTilt = true;
      break;
    default:
      return;
  }
  set_active(Control_Right, buttons);
  set_active(Control_Left, buttons);
  set_active(Control_SteeringWheel, wheel);
  set_active(Control_Handbrake, handbrake);
  set_active(Control_HandbrakeLeft, handbrakeTilt);
}

void GameManager::SelectControl(const std::string& _cntrl) {
  if (_cntrl == "steer") {
    PlainPrefs::SetInt(keys::SteerMode, 1);
  } else if (_cntrl == "button") {
    PlainPrefs::SetInt(keys::SteerMode, 2);
  } else if (_cntrl == "tilt") {
    PlainPrefs::SetInt(keys::SteerMode, 3);
  }
  PlainPrefs::Save();
  // From the pause menu the choice is just stored and recoloured; the controls change when Pause
  // closes the menu and calls UpdateSteerMode.
  if (is_showing(PausePanel)) {
    RefreshPauseMenu();
    return;
  }
  UpdateSteerMode();
  set_active(FirstSelectSteerPanel, false);
  // The hint takes the panel's place, so IsFirstPlayPanelShowing stays true after this call, until
  // "FirstDiaglog_okay" closes the hint.
  set_active(FirstDiaglog, true);
}

// --- Pause -------------------------------------------------------------------------------------

bool GameManager::IsFirstPlayPanelShowing() const {
  return is_showing(FirstSelectSteerPanel) || is_showing(FirstDiaglog);
}

void GameManager::Pause() {
  AdvertBridge::current().PauseAD();
  if (IsFirstPlayPanelShowing()) return;
  if (is_showing(PausePanel)) {
    set_active(PausePanel, false);
    // Drops this menu's own hold; time stays stopped if another panel still has one.
    Freeze::Release("Pause");
    // Applies a steering choice made while the menu was open.
    UpdateSteerMode();
  } else {
    set_active(PausePanel, true);
    Freeze::Hold("Pause");
    RefreshPauseMenu();
  }
}

void GameManager::RefreshPauseMenu() {
  const int stored = PlainPrefs::GetInt(keys::SteerMode);
  if (stored != 0) {
    // The order must follow the stored values: choice i stands for i + 1, so a stored 2 colours
    // Pause_Control2 and turns the other two white.
    const std::array<platform::Ref<platform::Image>*, 3> choices{&Pause_Control1, &Pause_Control2, &Pause_Control3};
    for (int i = 0; i < 3; ++i) {
      if (platform::Image* image = choices[static_cast<std::size_t>(i)]->get()) {
        image->color = (stored == i + 1) ? kSteerChosen : Color::white();
      }
    }
  }
  // 1 means muted; 0 or another value means sound on.
  const bool off = PlainPrefs::GetInt(keys::sounds) == 1;
  if (platform::Image* button = Pause_Sound.get()) button->color = off ? kSoundOff : kSoundOn;
  // Without a language manager the index is -1, which fails the range check and leaves the caption
  // as it was.
  const int language = LanguageManager::instance ? LanguageManager::instance->CurLanguage : -1;
  if (language >= 0 && language < kLanguageCount) {
    if (platform::Text* caption = Pause_SoundText.get()) {
      caption->text = (off ? kOffWord : kOnWord)[static_cast<std::size_t>(language)];
    }
  }
  // The volume is set here as well as the button's look, so the "PauseSound" event needs no more
  // than storing the value and calling this method.
  platform::AudioListener::set_volume(off ? 0.0f : 1.0f);
}

// --- Buttons -----------------------------------------------------------------------------------

void GameManager::ButtonEvents(const std::string& EVENT) {
  if (EVENT == "FirstDiaglog_okay") {
    set_active(FirstDiaglog, false);
  } else if (EVENT == "PauseSound") {
    PlainPrefs::SetInt(keys::sounds, PlainPrefs::GetInt(keys::sounds) == 1 ? 0 : 1);
    RefreshPauseMenu();
  } else if (EVENT == "MainMenu") {
    AdvertBridge::current().ButtonClickAD();
    // The lines below still use this scene's objects, so the scene must outlive this handler.
    platform::SceneManager::load("Garage");
    set_active(LoadingMenu, true);
    if (PlayStats* ps = PS.get()) ps->statsSave();
  }
}

// --- Experience --------------------------------------------------------------------------------

void GameManager::DisplayAddXP(int _xp, const std::string& _comment) {
  // Read on first use, since a gain may be reported before on_start has filled the cache.
  if (lastXP == -1) lastXP = SecurePrefs::GetInt(keys::XP);
  // Summed in 64 bits and then clamped: 30 with -50 gives -20 and is stored as 0, and a gain at
  // INT32_MAX stays there instead of overflowing. The lower bound also keeps lastXP from landing
  // on -1, its "not read yet" mark.
  const std::int64_t sum = static_cast<std::int64_t>(lastXP) + _xp;
  lastXP = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
  SecurePrefs::SetInt(keys::XP, lastXP);

  MobileButtons* mb = hud();
  GameObject* notice = mb ? mb->AddXPText.get() : nullptr;
  // The earlier notice's two-second timer must be stopped, or it would hide the new message too
  // soon.
  if (is_routine_running(xpNotice)) {
    stop_routine(xpNotice);
    if (notice) notice->set_active(false);
  }
  xpNotice = {};
  platform::Transform* first = notice ? notice->transform().child(0) : nullptr;
  if (platform::Text* text = first ? first->game_object().get_component<platform::Text>() : nullptr) {
    text->color = _xp < 0 ? Color::red() : Color::white();
    // The sign is written separately, so the magnitude is taken in a wider type, where even the
    // lowest int has a positive counterpart. A loss of 50 reads "-50 经验" with the comment on the
    // next line.
    const std::int64_t magnitude = std::llabs(static_cast<long long>(_xp));
    text->text = std::string(_xp < 0 ? "-" : "+") + std::to_string(magnitude) + kXPSuffix + "\n" + _comment;
  }
  RefreshXP();
  if (notice) {
    notice->set_active(true);
    xpNotice = start_routine(HideXPNotice());
  }
}

platform::Routine GameManager::HideXPNotice() {
  co_await platform::wait_seconds(2);
  // Looked up again after the wait instead of keeping a pointer across it, as the buttons may have
  // gone in the meantime.
  MobileButtons* mb = hud();
  if (GameObject* notice = mb ? mb->AddXPText.get() : nullptr) notice->set_active(false);
  xpNotice = {};
}

void GameManager::RefreshXP() {
  if (lastXP == -1) lastXP = SecurePrefs::GetInt(keys::XP);
  if (platform::Text* text = XPText.get()) text->text = std::to_string(lastXP) + kXPSuffix;
}

// --- Customer conversation ---------------------------------------------------------------------

const std::string& GameManager::Question(int k) const { return this->*kQuestions[static_cast<std::size_t>(k - 1)]; }
// Callers must pass 1 to 15, as for Question: k - 1 indexes the table directly.
const std::string& GameManager::Answer(int k) const { return this->*kAnswers[static_cast<std::size_t>(k - 1)]; }

void GameManager::OnGetPedestrian(int /*_index*/) {
  // A new customer cuts off the conversation in progress; two routines would otherwise move the
  // same box and overwrite each other's text.
  if (conversation) stop_routine(conversation);
  conversation = {};
  if (!PedestrianDialog) {
    platform::log("GameManager: no conversation box");
    return;
  }
  conversation = start_routine(Conversation());
}

platform::Routine GameManager::SlideDialog(platform::Vec3 target) {
  GameObject* box = PedestrianDialog.get();
  if (!box) co_return;
  // Starts from wherever the box is, so the same routine serves both directions.
  const platform::Vec3 from = box->transform().local_position();
  float t = 0;
  while (t < 1) {
    // Progress is a fraction of the slide time: a frame of 0.017 s adds 0.1. The last step may
    // pass 1, and the clamp then lands the box exactly on the target.
    t += platform::Time::delta_time() / kDialogSlideSeconds;
    box->transform().set_local_position(platform::lerp(from, target, platform::clamp01(t)));
    co_await platform::next_frame();
  }
}

platform::Routine GameManager::Conversation() {
  // Drawn once and kept in k, so the question and the answer come from the same pair. With four
  // slides of 0.17 s, two waits of 3 s and one of 0.1 s, the whole exchange takes about 6.8 s.
  const int k = platform::Random::range(1, 15);
  if (GameObject* box = PedestrianDialog.get()) {
    // An interrupted conversation can leave the box anywhere, so it is moved back before it is
    // shown.
    box->transform().set_local_position(kDialogHidden);
    box->set_active(true);
  }
  if (platform::Text* text = PedestrianText.get()) text->text = replace_all(Question(k), '*', PlayerName);
  co_await SlideDialog(kDialogShown);
  co_await platform::wait_seconds(3);
  co_await SlideDialog(kDialogHidden);
  co_await platform::wait_seconds(0.1f);
  if (platform::Image* image = PedestrianImage.get()) image->sprite = PedestrianAvatarSpritePlayer;
  // Set after the box has slid away, so the text does not change in view.
  if (platform::Text* text = PedestrianText.get()) text->text = Answer(k);
  co_await SlideDialog(kDialogShown);
  co_await platform::wait_seconds(3);
  co_await SlideDialog(kDialogHidden);
  set_active(PedestrianDialog, false);
  // Clears the handle so that the next OnGetPedestrian does not try to stop a finished routine.
  conversation = {};
}

// --- Gear --------------------------------------------------------------------------------------

void GameManager::OnChangedGear(bool _status) {
  // Kept here even when there is no NewFeaturesState, whose flag has the opposite sense: true for
  // reverse becomes false for forward.
  reverseSelected = _status;
  if (NewFeaturesState::instance) NewFeaturesState::instance->parking_isForward = !_status;
}

}  // namespace foundation
