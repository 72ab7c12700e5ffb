/*
 * Runs the menu scene from stored preferences: the screens are drawn from saved cash, ownership,
 * selection, name and settings, and most handlers write the store first and redraw from it
 * afterwards. Button names enter through ButtonEvents, which offers them to the garage handler
 * before its own chain. Anything that takes several frames, such as dialog scaling, cross-fades,
 * scene loading and the installation report, runs as a routine, so the handler that started it
 * does not wait. The garage keeps the car on show in CurrentCarId, and one method redraws model,
 * plate, figures, button and paint whenever the car, its ownership or its colour changes.
 */
#include "career/main_menu_manager.hpp"

#include <algorithm>
#include <cctype>
#include <regex>
#include <stdexcept>

#include "career/menu_texts.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/car_paint.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/player_name.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "garage/game_settings_instance.hpp"
#include "host/network_addresses.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/net/base64.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace career {

namespace {

using foundation::GraphicType;
using platform::Color;
using platform::GameObject;
using platform::PlainPrefs;
using platform::SecurePrefs;
namespace keys = foundation::keys;

constexpr Color kSoundOffTint = Color::rgba8(255, 41, 41, 255);
constexpr Color kSoundOnTint = Color::rgba8(57, 255, 41, 255);
constexpr int kChinese = 4;

// This helper and the two below skip a reference that resolves to null, so an unassigned or
// missing widget loses only its own update and the rest of the screen is still drawn.
void set_active(const MainMenuManager::ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}

void set_text(const MainMenuManager::TextRef& t, const std::string& words) {
  if (platform::Text* text = t.get()) text->text = words;
}

void show_group(const MainMenuManager::GroupRef& g, bool on) {
  if (platform::CanvasGroup* group = g.get()) group->game_object().set_active(on);
}

// Without a language manager the answer is -1, which lies outside 0-4: the settings and select
// labels then stay as they were, while the purchase label falls back to English.
int current_language() {
  return foundation::LanguageManager::instance ? foundation::LanguageManager::instance->CurLanguage : -1;
}

// The empty list is static because a reference is returned: it must outlive the call. Callers can
// therefore read a size of 0 instead of testing for missing settings.
const std::vector<foundation::Car_Features>& catalogue() {
  static const std::vector<foundation::Car_Features> kNone;
  auto* settings = foundation::GameSettingsInstanceOrg::instance;
  return settings ? settings->Cars : kNone;
}

// Converted to int so that "count - 1" on an empty catalogue gives -1; with the unsigned size it
// would wrap round to a huge number.
int catalogue_count() { return static_cast<int>(catalogue().size()); }

bool owned(int id) { return SecurePrefs::GetInt(keys::PurchasedCar(id)) == 1; }

constexpr Color kSelectedTint = Color::rgba8(154, 154, 154);
constexpr Color kSelectTint = Color::rgba8(60, 60, 60);
constexpr Color kPurchaseTint = Color::rgba8(43, 255, 36);

// The stored value 1 means off; anything else counts as on.
bool sound_off() { return PlainPrefs::GetInt(keys::sounds) == 1; }

// The service's answer counts only as a whole word: "unsuccessful" is not "success".
bool says_success(const std::string& body) {
  // The characters around the word must be non-letters or the ends of the text, so
  // {"status":"success"} matches through its quotes. Case matters: "Success" does not match. Being
  // static, the expression is compiled once and not for every answer.
  static const std::regex kWord("(^|[^A-Za-z])success([^A-Za-z]|$)");
  return std::regex_search(body, kWord);
}

}  // namespace

// --- Creation and first frame ------------------------------------------------------------------

void MainMenuManager::on_create() {
  instance = this;
  foundation::SecureStore::Init();
  // This block runs until its marker is stored, so later menus leave cash and cars alone. Car 0 is
  // given and selected here, which is why GrantFreeCar can start at car 1.
  if (SecurePrefs::GetInt(keys::IsFirstEnered) != 1) {
    SecurePrefs::SetInt(keys::PurchasedCar(0), 1);
    SecurePrefs::SetInt(keys::SelectedCar, 0);
    SecurePrefs::SetInt(keys::IsFirstEnered, 1);
    SecurePrefs::SetInt(keys::Cash, 0);
  }
  // Kept outside the first-run block, so a state that is already set up but has an empty name gets
  // one too.
  if (SecurePrefs::GetString(keys::PlayerName).empty()) SecurePrefs::SetString(keys::PlayerName, kFirstRunName);
  if (platform::InputField* field = NameText.get()) {
    field->set_text_without_notify(foundation::PlayerName::Clean(SecurePrefs::GetString(keys::PlayerName)));
  }
  foundation::Freeze::Clear();
  // Every creation of the menu stores Chinese; the language button changes it until the next.
  SecurePrefs::SetInt(keys::language, kChinese);
}

void MainMenuManager::on_destroy() {
  // Another menu may already have registered itself by the time this one goes; clearing the
  // pointer without the test would drop the newer one.
  if (instance == this) instance = nullptr;
}

void MainMenuManager::on_start() {
  // The manager gets the language that on_create stored before any label is written, because the
  // label code asks the manager and not the store.
  if (foundation::LanguageManager* lm = foundation::LanguageManager::instance) {
    lm->CurLanguage = SecurePrefs::GetInt(keys::language);
    lm->SetTexts(true);
  }
  // A one-time mark: it is set when a menu start finds at least 1000 in cash, and nothing here
  // removes it when the cash is spent later.
  if (SecurePrefs::GetInt(keys::Cash) >= 1000 && SecurePrefs::GetInt(keys::FirstCash) != 1) {
    SecurePrefs::SetInt(keys::FirstCash, 1);
  }
  XpRefresh();
  for (const ObjectRef* d : {&Diaglog_Exit, &Diaglog_Settings, &Diaglog_Multiplayer, &Diaglog_Stats}) {
    set_active(*d, false);
  }
  show_group(Loading, false);
  show_group(Main, true);
  set_active(Main_Obstacle, false);
  show_group(GarageArea_CG, false);
  show_group(MainArea_CG, true);
  set_active(GarageModel, false);
  for (const ObjectRef* d : {&Diaglog_Garage_Purchase, &Diaglog_Garage_NotEnoughCash, &Diaglog_Garage_Purchased}) {
    set_active(*d, false);
  }
  set_active(RepotingScorePanel, false);
  // The stored sound setting has to be applied here as well, since SettingsProperties, which also
  // sets the volume, runs only once the player uses the settings.
  platform::AudioListener::set_volume(sound_off() ? 0.0f : 1.0f);
  start_routine(DownloadCounter());
  if (GameCount == 0) {
    PlainPrefs::SetInt(keys::GameCount, PlainPrefs::GetInt(keys::GameCount) + 1);
    GameCount = 1;
  }
  for (const ObjectRef& car : CarModels) set_active(car, false);
  RefreshCash();
}

// --- Buttons -----------------------------------------------------------------------------------

void MainMenuManager::ButtonEvents(const std::string& EVENT) {
  // Called for every event name, before it is known whether any branch below handles it. A name
  // that neither chain knows has no other effect.
  foundation::AdvertBridge::current().ButtonClickAD();
  // The garage chain reports whether it consumed the name; only then is the chain below skipped.
  if (GarageEvents(EVENT)) return;
  if (EVENT == "Career") {
    Load(PlayGame());
  } else if (EVENT == "ChaptterGame") {
    Load(ChaptterGame());
  } else if (EVENT == "FreeMod") {
    Load(PlayFreeGame());
  } else if (EVENT == "ChallanceGame") {
    Load(PlayChallanceGame());
  } else if (EVENT == "Exit") {
    Open(Diaglog_Exit, true);
  } else if (EVENT == "ExitDiaglog_No") {
    Open(Diaglog_Exit, false);
  } else if (EVENT == "ExitDiaglog_Yes") {
    // Confirming the exit loads scene 0; it does not end the application.
    platform::SceneManager::load(0);
  } else if (EVENT == "Settings") {
    Open(Diaglog_Settings, true);
    SettingsProperties();
  } else if (EVENT == "Settings_SaveClose") {
    Open(Diaglog_Settings, false);
  } else if (EVENT == "Settings_SoundButton") {
    PlainPrefs::SetInt(keys::sounds, sound_off() ? 0 : 1);
    // The button only flips the stored value. This call makes it take effect, as it sets the
    // volume as well as the label and tint.
    SettingsProperties();
  } else if (EVENT == "Settings_GraphicButton") {
    if (auto* settings = foundation::GameSettingsInstanceOrg::instance) {
      const GraphicType now = settings->GetGraphicLevel();
      // Steps Low, Medium, High and back to Low; any level other than Low or Medium leads to Low.
      settings->ChangeGraphicLevel(now == GraphicType::Low      ? GraphicType::Medium
                                   : now == GraphicType::Medium ? GraphicType::High
                                                                : GraphicType::Low);
    }
    SettingsProperties();
  } else if (EVENT == "Stats") {
    Open(Diaglog_Stats, true);
    StatsProperties();
  } else if (EVENT == "Stats_Okey") {
    Open(Diaglog_Stats, false);
  } else if (EVENT == "Multiplayer") {
    Open(Diaglog_Multiplayer, true);
  } else if (EVENT == "Multiplayer_Okey") {
    Open(Diaglog_Multiplayer, false);
  } else if (EVENT == "Rating_Close") {
    // Only the stored run count goes back to 0. The static GameCount keeps its 1, so returning to
    // the menu in the same run does not count that run again.
    PlainPrefs::SetInt(keys::GameCount, 0);
  } else if (EVENT == "Rating_Rate") {
    PlainPrefs::SetInt(keys::GameCount, 20);
    OpenStorePage();
    SecurePrefs::SetInt(keys::Cash, SecurePrefs::GetInt(keys::Cash) + 1000);
    RefreshCash();
    GrantFreeCar();
  }
}

// The scaling takes several frames; the caller carries on at once, so texts filled in right after
// this call are written while the dialog is still growing.
void MainMenuManager::Open(const ObjectRef& dialog, bool status) { start_routine(OpenCloseDiaglog(dialog, status)); }

void MainMenuManager::Load(platform::Routine transition) { start_routine(std::move(transition)); }

void MainMenuManager::OpenStorePage() { platform::open_link(host::NetworkAddresses::current().store_page); }

// --- Name, rating, labels ----------------------------------------------------------------------

void MainMenuManager::OnNameTextChanged() {
  // The cleaned text goes back into the field first, and store and plate are then fed from the
  // field, so all three agree. If cleaning leaves nothing, "Player" goes to all three. Without a
  // field nothing is stored.
  platform::InputField* field = NameText.get();
  if (!field) return;
  // The name goes into rich-text labels and onto plates: it is kept as the cleaning leaves it.
  field->set_text_without_notify(foundation::PlayerName::Clean(field->text()));
  if (!field->text().empty()) {
    SecurePrefs::SetString(keys::PlayerName, field->text());
  } else {
    SecurePrefs::SetString(keys::PlayerName, kEmptiedName);
    field->set_text_without_notify(kEmptiedName);
  }
  RefreshPlate(field->text());
}

void MainMenuManager::RateButton() {
  GrantFreeCar();
  SecurePrefs::SetInt(keys::Ratebtn, 1);
  OpenStorePage();
}

void MainMenuManager::GrantFreeCar() {
  // Bounded by both 9 and the catalogue: with 5 cars the loop covers ids 1 to 4, and with an empty
  // catalogue the bound is -1 and the loop never starts. The return after the first grant limits
  // each call to one car.
  const int last = std::min(9, catalogue_count() - 1);
  for (int id = 1; id <= last; ++id) {
    if (SecurePrefs::GetInt(keys::PurchasedCar(id)) == 0) {
      SecurePrefs::SetInt(keys::PurchasedCar(id), 1);
      return;
    }
  }
}

void MainMenuManager::XpRefresh() { set_text(XPText, std::to_string(SecurePrefs::GetInt(keys::XP))); }

// Both labels are read from the store, so new cash has to be stored before this is called.
void MainMenuManager::RefreshCash() {
  const std::string cash = "$" + std::to_string(SecurePrefs::GetInt(keys::Cash));
  set_text(CashText, cash);
  set_text(CashTextTop, cash);
}

void MainMenuManager::RefreshPlate(const std::string& _text) {
  // Until the garage has shown a car, CurrentCarId is -1 and a name change is only stored. The
  // plate catches up later, because Garage_GetFeaturesOfCar writes the stored name each time it
  // shows a car.
  if (CurrentCarId < 0 || static_cast<std::size_t>(CurrentCarId) >= CarModels.size()) return;
  GameObject* car = CarModels[static_cast<std::size_t>(CurrentCarId)].get();
  if (auto* plate = car ? car->get_component_in_children<foundation::CarPlate>(true) : nullptr) {
    plate->SetPlateText(_text);
  }
}

// --- Garage -----------------------------------------------------------------------------------

bool MainMenuManager::GarageEvents(const std::string& EVENT) {
  const int count = catalogue_count();
  if (EVENT == "Garage") {
    start_routine(OpenGarage());
  } else if (EVENT == "Garage_Back") {
    start_routine(CloseGarage());
  } else if (EVENT == "Garage_Right") {
    // Browsing wraps at both ends: with 5 cars, right from car 4 shows car 0 and left from car 0
    // shows car 4. An empty catalogue leaves the display alone.
    if (count > 0) Garage_GetFeaturesOfCar(CurrentCarId + 1 >= count ? 0 : CurrentCarId + 1);
  } else if (EVENT == "Garage_Left") {
    if (count > 0) Garage_GetFeaturesOfCar(CurrentCarId - 1 < 0 ? count - 1 : CurrentCarId - 1);
  } else if (EVENT == "Garage_Purchase") {
    Garage_Purchase();
  } else if (EVENT == "Garage_PurchaseDiaglog_Yes") {
    Garage_PurchaseYes();
  } else if (EVENT == "Garage_PurchaseDiaglog_No") {
    pending_purchase_ = -1;
    Open(Diaglog_Garage_Purchase, false);
    ActiveOrDeactiveCarLights(true);
  } else if (EVENT == "Garage_NonPurchasedDiaglog_Okey") {
    Open(Diaglog_Garage_NotEnoughCash, false);
    ActiveOrDeactiveCarLights(true);
  } else if (EVENT == "Garage_PurchasedDiaglog_Okey") {
    Open(Diaglog_Garage_Purchased, false);
    ActiveOrDeactiveCarLights(true);
  } else {
    return false;
  }
  return true;
}

// One button, two meanings. On an owned car it selects, and does nothing if that car is already
// selected. On any other car it only notes the id and asks; no cash moves until
// Garage_PurchaseYes. Because the id is noted, browsing on while the dialog is open does not
// change which car is bought.
void MainMenuManager::Garage_Purchase() {
  if (CurrentCarId < 0 || CurrentCarId >= catalogue_count()) return;
  if (owned(CurrentCarId)) {
    if (SecurePrefs::GetInt(keys::SelectedCar) != CurrentCarId) {
      SecurePrefs::SetInt(keys::SelectedCar, CurrentCarId);
      Garage_GetFeaturesOfCar(CurrentCarId);
    }
    return;
  }
  pending_purchase_ = CurrentCarId;
  Open(Diaglog_Garage_Purchase, true);
  ActiveOrDeactiveCarLights(false);
}

void MainMenuManager::Garage_PurchaseYes() {
  Open(Diaglog_Garage_Purchase, false);
  // The pending id is taken and cleared before any check, so the request is used up whatever the
  // outcome. After a refusal for lack of cash the player has to press the purchase button again.
  const int id = pending_purchase_;
  pending_purchase_ = -1;
  if (id < 0 || id >= catalogue_count() || owned(id)) return;
  const int price = catalogue()[static_cast<std::size_t>(id)].Price;
  const auto* settings = foundation::GameSettingsInstanceOrg::instance;
  const int cash = settings ? settings->GetCash() : SecurePrefs::GetInt(keys::Cash);
  // Exact cash is enough: 1200 buys a car priced 1200 and leaves 0, while 1199 opens the refusal
  // dialog and changes nothing in the store.
  if (cash < price) {
    Open(Diaglog_Garage_NotEnoughCash, true);
    return;
  }
  SecurePrefs::SetInt(keys::Cash, cash - price);
  SecurePrefs::SetInt(keys::PurchasedCar(id), 1);
  // Has to follow the ownership write, because it reads ownership back to choose the button and
  // paint. Buying does not select: SelectedCar is untouched, so the button now offers "Select".
  Garage_GetFeaturesOfCar(id);
  Open(Diaglog_Garage_Purchased, true);
  RefreshCash();
}

// The single redraw of the garage, called for browsing, selecting, buying and painting.
// CurrentCarId is set first because RefreshPlate works on it. An id outside the catalogue returns
// before anything changes, leaving the previous car on show. A catalogue car without a showroom
// model still gets its figures and button.
void MainMenuManager::Garage_GetFeaturesOfCar(int CarId) {
  if (CarId < 0 || CarId >= catalogue_count()) return;
  CurrentCarId = CarId;
  for (const ObjectRef& car : CarModels) set_active(car, false);
  if (static_cast<std::size_t>(CarId) < CarModels.size()) set_active(CarModels[static_cast<std::size_t>(CarId)], true);
  if (garage::GameSettingsInstance* shop = garage::GameSettingsInstance::instance()) {
    shop->ButtonCheckClose();
    shop->CarPerformance();
    shop->Car_ID = CarId;
  }
  RefreshPlate(SecurePrefs::GetString(keys::PlayerName));

  const foundation::Car_Features& car = catalogue()[static_cast<std::size_t>(CarId)];
  set_text(Features_PowerText, std::to_string(car.Power) + " HP");
  set_text(Features_WeightText, std::to_string(car.Weight) + " KG");
  set_text(Features_MaxSpeedText, std::to_string(car.MaxSpeed) + " km/h");

  const bool is_owned = owned(CarId);
  platform::Image* tint = PurchaseButtonImage.get();
  if (is_owned) {
    const bool selected = SecurePrefs::GetInt(keys::SelectedCar) == CarId;
    if (auto label = GarageSelectLabel(current_language(), selected)) set_text(PurchaseButtonText, *label);
    if (tint) tint->color = selected ? kSelectedTint : kSelectTint;
  } else {
    // The select label may be absent and then leaves the old words, but this one always has a
    // value, so the price is shown in any language.
    set_text(PurchaseButtonText, GaragePurchaseLabel(current_language(), car.Price));
    if (tint) tint->color = kPurchaseTint;
    set_active(ColorPalet, false);
  }
  ShowCarPaint(CarId, is_owned);
}

// Finds the paintwork among the model's direct children: the name, in lower case, must contain
// "body" and the child must have a mesh renderer. The loop does not stop at a match, so the last
// fitting child wins. The logo is looked up only once a body is found. Both members are cleared
// first; otherwise a car without a body would leave the previous car's materials in them and
// recolour those.
void MainMenuManager::ShowCarPaint(int CarId, bool is_owned) {
  Body = nullptr;
  Taxi_Logo = nullptr;
  GameObject* model =
      static_cast<std::size_t>(CarId) < CarModels.size() ? CarModels[static_cast<std::size_t>(CarId)].get() : nullptr;
  if (model) {
    for (platform::Transform* child : model->transform().children()) {
      std::string name = child->game_object().name();
      // The lambda takes unsigned char because tolower is undefined for negative values, which a
      // plain char can hold for bytes above 127.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find("body") == std::string::npos) continue;
      auto* body = child->game_object().get_component<platform::MeshRenderer>();
      if (!body) continue;
      Body = body->material();
      GameObject* logo = model->find_child("Taxi_Logo");
      auto* logo_renderer = logo ? logo->get_component<platform::MeshRenderer>() : nullptr;
      Taxi_Logo = logo_renderer ? logo_renderer->material() : nullptr;
    }
  }
  if (!Body) {
    platform::log("HATAAAA");
    return;
  }
  const auto* settings = foundation::GameSettingsInstanceOrg::instance;
  using Org = foundation::GameSettingsInstanceOrg;
  const std::string stored = SecurePrefs::GetString(keys::Color_Car(CarId));
  // A stored colour counts only for an owned car and only if its text is longer than two
  // characters; an empty or shorter text means the default colour. The built-in constants step in
  // when there is no settings object.
  const Color paint = is_owned && stored.size() > 2 ? foundation::CarPaint::TableColor(stored)
                      : settings                    ? settings->Default_CarColor
                                                    : Org::kDefaultCarColor;
  for (const std::shared_ptr<platform::Material>& m : {Body, Taxi_Logo}) {
    // The logo is optional, so its material may be null here even though a body was found.
    if (!m) continue;
    m->set_color("_ReflectColor", settings ? settings->ReflectionColor : Org::kReflectionColor);
    m->set_color("_SpecColor", settings ? settings->SpecularColor : Org::kSpecularColor);
    m->set_color("_Color", paint);
  }
}

// Stores the colour and shows the car again, which makes ShowCarPaint read it back. Cars not owned
// are refused, as their stored colour would be ignored anyway.
void MainMenuManager::Garage_ColorClick(const std::string& _Color) {
  if (CurrentCarId < 0 || !owned(CurrentCarId)) return;
  SecurePrefs::SetString(keys::Color_Car(CurrentCarId), _Color);
  Garage_GetFeaturesOfCar(CurrentCarId);
}

// Switches only direct children named exactly "FR" or "FL" of the car on show. The purchase button
// turns them off while its dialog is open, and the buttons that close the garage dialogs turn them
// on again.
void MainMenuManager::ActiveOrDeactiveCarLights(bool status) {
  if (CurrentCarId < 0 || static_cast<std::size_t>(CurrentCarId) >= CarModels.size()) return;
  GameObject* car = CarModels[static_cast<std::size_t>(CurrentCarId)].get();
  if (!car) return;
  for (platform::Transform* child : car->transform().children()) {
    const std::string& name = child->game_object().name();
    if (name == "FR" || name == "FL") child->game_object().set_active(status);
  }
}

platform::Routine MainMenuManager::OpenGarage() {
  // The garage is made transparent before it is activated, so it cannot appear at full strength
  // before the fade begins.
  if (platform::CanvasGroup* g = GarageArea_CG.get()) g->alpha = 0;
  if (platform::CanvasGroup* m = MainArea_CG.get()) m->alpha = 1;
  show_group(GarageArea_CG, true);
  set_active(GarageModel, true);
  Garage_GetFeaturesOfCar(SecurePrefs::GetInt(keys::SelectedCar));
  float alpha = 0;
  while (true) {
    // The alpha moves by 2 per second, so the cross-fade lasts half a second at any frame rate: 30
    // steps at 60 frames per second. The test for exactly 1 relies on move_towards stopping on its
    // target.
    alpha = platform::move_towards(alpha, 1, platform::Time::delta_time() * 2);
    if (platform::CanvasGroup* g = GarageArea_CG.get()) g->alpha = alpha;
    if (platform::CanvasGroup* m = MainArea_CG.get()) m->alpha = 1 - alpha;
    if (alpha == 1) break;
    co_await platform::next_frame();
  }
  show_group(MainArea_CG, false);
}

platform::Routine MainMenuManager::CloseGarage() {
  if (platform::CanvasGroup* g = GarageArea_CG.get()) g->alpha = 1;
  if (platform::CanvasGroup* m = MainArea_CG.get()) m->alpha = 0;
  show_group(MainArea_CG, true);
  const float first = platform::Time::delta_time();
  // The speed is fixed by the first frame: 1/60 s gives 120/60 = 2 per second and a fade of half a
  // second, while 1/30 s gives 4 and a quarter of a second.
  const float speed = kFadeFactor * (first > 0 ? first : kFallbackFrameTime);
  float alpha = 0;
  while (true) {
    // Fetched anew in each pass, because the object may be gone after the wait for the next frame.
    // A pointer kept across co_await could dangle.
    platform::CanvasGroup* g = GarageArea_CG.get();
    if (!g || g->alpha == 0) break;
    alpha = platform::move_towards(alpha, 1, platform::Time::delta_time() * speed);
    if (platform::CanvasGroup* m = MainArea_CG.get()) m->alpha = alpha;
    g->alpha = 1 - alpha;
    if (alpha == 1) break;
    co_await platform::next_frame();
  }
  // Switched off only after the loop; doing it earlier would make the garage vanish instead of
  // fading.
  set_active(GarageModel, false);
  show_group(GarageArea_CG, false);
}

// --- Settings and statistics -------------------------------------------------------------------

void MainMenuManager::Settings_LanguageClick() {
  const int a = SecurePrefs::GetInt(keys::language);
  // Goes 0, 1, 2, 3, 4 and back to 0; a stored value above 4 also returns to 0. Store and manager
  // must both be updated before SettingsProperties below, which takes its labels from the manager
  // and the language button's name from the store.
  const int next = a >= 4 ? 0 : a + 1;
  set_text(Settings_LanguageButtonText, LanguageButtonName(next));
  SecurePrefs::SetInt(keys::language, next);
  if (foundation::LanguageManager* lm = foundation::LanguageManager::instance) {
    lm->CurLanguage = next;
    lm->SetTexts(true);
  }
  // The settings buttons' own words follow the new language at once.
  SettingsProperties();
}

// Redraws the whole settings dialog from the stored state and applies the volume, so it can be
// called after any single change and repeating it does no harm.
void MainMenuManager::SettingsProperties() {
  const int language = current_language();
  const bool off = sound_off();
  if (platform::Image* image = Settings_SoundsButtonImage.get()) image->color = off ? kSoundOffTint : kSoundOnTint;
  if (auto label = SoundLabel(language, off)) set_text(Settings_SoundsButtonText, *label);
  platform::AudioListener::set_volume(off ? 0.0f : 1.0f);
  if (auto* settings = foundation::GameSettingsInstanceOrg::instance) {
    if (auto label = GraphicLabel(language, settings->GetGraphicLevel())) set_text(Settings_GraphicButtonText, *label);
  }
  set_text(Settings_LanguageButtonText, LanguageButtonName(SecurePrefs::GetInt(keys::language)));
}

void MainMenuManager::StatsProperties() {
  auto lines = StatsTexts(current_language(), SecurePrefs::GetInt(keys::TotalCustomer),
                          SecurePrefs::GetFloat(keys::TotalDrivingDis), SecurePrefs::GetInt(keys::TotalPlayTime));
  if (!lines) return;
  set_text(Stats_TotalCustomerText, lines->customers);
  set_text(Stats_TotalDrivingDistanceText, lines->distance);
  set_text(Stats_TotalPlayTimeText, lines->play_time);
}

// --- Loading transition ------------------------------------------------------------------------

platform::Routine MainMenuManager::PlayGame() {
  // These four only build the routine for their scene; it takes a caller such as Load to start it.
  return LoadingTransition("PlayScenes", Loading, Main, Main_Obstacle, Loading_Value);
}
platform::Routine MainMenuManager::PlayFreeGame() {
  return LoadingTransition("PlayScenesFree", Loading, Main, Main_Obstacle, Loading_Value);
}
platform::Routine MainMenuManager::PlayChallanceGame() {
  return LoadingTransition("PlayScenesChallance", Loading, Main, Main_Obstacle, Loading_Value);
}
platform::Routine MainMenuManager::ChaptterGame() {
  platform::log("ChapterPanel");
  return LoadingTransition("PlayScenesMission", Loading, Main, Main_Obstacle, Loading_Value);
}

// The parameters are taken by value because a coroutine copies them into its own frame: they stay
// valid after the caller has returned, where references to temporaries such as the scene name
// would dangle. No member is used, so another screen can pass its own widgets.
platform::Routine MainMenuManager::LoadingTransition(std::string scene, GroupRef loading, GroupRef main,
                                                     ObjectRef obstacle, platform::Ref<platform::Image> bar) {
  const float first = platform::Time::delta_time();
  const float speed = kFadeFactor * (first > 0 ? first : kFallbackFrameTime);
  if (platform::CanvasGroup* l = loading.get()) l->alpha = 0;
  if (platform::CanvasGroup* m = main.get()) m->alpha = 1;
  // Stays on for the whole transition; on_start switches it off when the menu is next started.
  set_active(obstacle, true);
  show_group(loading, true);
  if (platform::Image* b = bar.get()) b->set_fill_amount(0);
  float fade = 0;
  while (fade != 1) {
    fade = platform::move_towards(fade, 1, platform::Time::delta_time() * speed);
    if (platform::CanvasGroup* l = loading.get()) l->alpha = fade;
    if (platform::CanvasGroup* m = main.get()) m->alpha = 1 - fade;
    co_await platform::next_frame();
  }
  show_group(main, false);
  std::shared_ptr<platform::AsyncLoad> load = platform::SceneManager::load_async(scene);
  if (!load) {
    platform::log("Loading transition: no scene named " + scene);
    co_return;
  }
  // Held back so that the new scene cannot replace this one before the bar has been finished
  // below.
  load->allow_scene_activation = false;
  while (!load->is_done()) {
    // With activation held back, the loop expects loading to halt at 0.9, so progress is scaled to
    // that: 0.45 shows a half-full bar. The clamp covers the values above 0.9 that follow
    // activation.
    if (platform::Image* b = bar.get()) b->set_fill_amount(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
    if (load->progress() == 0.9f) {
      // The two waits keep the finished bar visible for at least 0.2 s before the scene is let in.
      co_await platform::wait_seconds(0.1f);
      if (platform::Image* b = bar.get()) b->set_fill_amount(0.95f);
      co_await platform::wait_seconds(0.1f);
      load->allow_scene_activation = true;
    }
    co_await platform::next_frame();
  }
}

// --- Dialogs -----------------------------------------------------------------------------------

platform::Routine MainMenuManager::OpenCloseDiaglog(ObjectRef t, bool status) {
  GameObject* dialog = t.get();
  if (!dialog) co_return;
  const platform::Vec3 target = status ? platform::Vec3::one() : platform::Vec3{};
  // Each run starts from the opposite end, whatever scale the dialog had. When opening, zero is
  // set before the dialog is activated, so it is not seen at full size first.
  dialog->transform().set_local_scale(status ? platform::Vec3{} : platform::Vec3::one());
  if (status) dialog->set_active(true);
  while (true) {
    dialog = t.get();
    if (!dialog) co_return;
    const platform::Vec3 now = dialog->transform().local_scale();
    const platform::Vec3 gap = target - now;
    // The step is measured along the diagonal of the three axes: from 0 to 1 that is about 1.73
    // units, so at 13 units per second a dialog takes about 0.13 s. At 60 frames per second the
    // step is about 0.217, which makes 8 steps.
    const float step = platform::Time::delta_time() * kDialogSpeed;
    const float left = gap.length();
    // Once the gap is no larger than the step, the target itself is set, so the scale never
    // overshoots. The same test avoids dividing by a zero gap.
    dialog->transform().set_local_scale(left <= step ? target : now + gap * (step / left));
    if (left <= step) break;
    co_await platform::next_frame();
  }
  // Deactivated only after shrinking, or the closing movement would not be seen.
  if (!status) dialog->set_active(false);
}

// --- Installation report -----------------------------------------------------------------------

platform::Routine MainMenuManager::DownloadCounter() {
  // Started at every menu start, but it ends here once a report has been accepted.
  if (SecurePrefs::GetInt(keys::SendedDownloadEvent) == 1) co_return;
  const std::string address = _Dtcrla(host::NetworkAddresses::current().download_counter_base64);
  std::shared_ptr<platform::HttpRequest> request = platform::http_post(address);
  while (!request->done()) co_await platform::next_frame();
  const platform::HttpResponse& r = request->response();
  // Both are needed: a success status whose body lacks the word leaves the flag unset, and so does
  // the word in an error answer.
  if (r.success_status() && says_success(r.body)) {
    SecurePrefs::SetInt(keys::SendedDownloadEvent, 1);
    SecurePrefs::Save();
    co_return;
  }
  platform::log("Installation report not accepted (" +
                (r.completed() ? "status " + std::to_string(r.status) : r.error) +
                "); it is sent again at the next menu start");
}

// --- Conversions -------------------------------------------------------------------------------

std::string MainMenuManager::_Dtcrla(const std::string& _value) {
  std::optional<std::string> bytes = platform::base64_decode(_value);
  if (!bytes) {
    platform::log("_Dtcrla: the text is not Base64");
    return {};
  }
  // Read as ASCII text: a byte outside it reads as "?".
  for (char& c : *bytes) {
    // The cast matters where char is signed: bytes above 127 would be negative there and pass the
    // comparison unnoticed.
    if (static_cast<unsigned char>(c) > 127) c = '?';
  }
  return *bytes;
}

std::string MainMenuManager::_Egcwypn(const std::string& _data) {
  std::string ascii = _data;
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) > 127) c = '?';
  }
  return platform::base64_encode(ascii);
}

// Pads on the right to three characters so that short versions compare with long ones: "2" becomes
// 200, "21" becomes 210 and "213" stays 213. Empty text or more than three characters gives -1.
int MainMenuManager::ConvertVersionToInt(const std::string& _version) {
  if (_version.empty() || _version.size() > 3) return -1;
  std::string padded = _version;
  if (padded.size() == 1) padded += "00";
  if (padded.size() == 2) padded += "0";
  std::size_t used = 0;
  const int value = std::stoi(padded, &used);
  // stoi stops quietly at the first character it cannot read: "1.2" would pass as 1 with one
  // character used. Comparing the count with the length turns that into the same exception stoi
  // itself throws for "abc".
  if (used != padded.size()) throw std::invalid_argument("not a decimal number: " + _version);
  return value;
}

}  // namespace career
