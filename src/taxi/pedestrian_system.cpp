/*
 * Runs a taxi ride whose state sits in two fields: while `Pedestrian_Model` refers to a figure,
 * the taxi has to reach the customer, and once `MusteriAlindimi` is set it has to reach
 * `Pedestrian_Place`. `on_update` derives the target from them, and a stop close to it makes
 * `UpdateStop` start the loading that `UpdateLoading` turns into a pick-up or a drop-off. A
 * drop-off books the ride and calls `ChooseCustomer` for the next one. Beside this runs the
 * countdown, which can end in `GameOver` and be revived by `SecondChance`. The taxi must be known
 * before `on_start`, or no customer is placed.
 */
#include "taxi/pedestrian_system.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/advert_bridge.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/arrow.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "navigation/navigation_builders.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "taxi/chapter_goals.hpp"
#include "taxi/pedestrian_type.hpp"
#include "taxi/save_position.hpp"
#include "taxi/taximeter.hpp"

namespace taxi {

namespace {

// The waiting customer on the minimap: green like the guide arrow, a little smaller than the
// destination's mark.
constexpr platform::Color kCustomerMapColour{0.3f, 0.95f, 0.3f, 1};
constexpr float kCustomerMapRadius = 7;

namespace keys = foundation::keys;
using foundation::MobileButtons;
using platform::GameObject;
using platform::PlainPrefs;
using platform::SecurePrefs;
using platform::Vec3;

constexpr const char* kWave = "isWave";

// Can be null, so the callers test the result before they touch a HUD field.
MobileButtons* hud() { return MobileButtons::instance; }

void set_active(const PedestrianSystem::ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}

void set_scale(const PedestrianSystem::ObjectRef& o, float s) {
  if (GameObject* g = o.get()) g->transform().set_local_scale(Vec3::one() * s);
}

platform::Text* text_of(const PedestrianSystem::ObjectRef& o) {
  GameObject* g = o.get();
  return g ? g->get_component_in_children<platform::Text>(true) : nullptr;
}

void set_text(const platform::Ref<platform::Text>& t, const std::string& s) {
  if (platform::Text* text = t.get()) text->text = s;
}

// The element's rectangle takes exactly this size, whatever its anchors.
void set_rect_size(platform::RectTransform& rect, platform::Vec2 size) {
  // Stretched anchors add their own span to `size_delta`, so the difference between wanted and
  // actual size is added instead of the size being assigned. With a delta of 100 and an actual
  // width of 400, a wanted 200 gives 100 + (200 - 400) = -100.
  rect.size_delta = rect.size_delta + (size - rect.size());
}

platform::RectTransform* loading_bar() {
  MobileButtons* mb = hud();
  GameObject* bar = mb ? mb->LoadingBar.get() : nullptr;
  return bar ? bar->get_component<platform::RectTransform>() : nullptr;
}

int language() {
  return foundation::LanguageManager::instance ? foundation::LanguageManager::instance->CurLanguage : 0;
}

// The fare's prefix in the language of that index; none (the text stays) above 4.
const char* TaximeterPrefix(int language) {
  switch (language) {
    case 1:
      return "Fiyat: ";
    case 4:
      return "价钱: ";
    case 0:
    case 2:
    case 3:
      return "Price: ";
    default:
      return nullptr;
  }
}

// Despite its name, the field is read here as the experience earned by a delivery; 450 stands in
// when there is no `NewFeaturesState`.
int experience_per_delivery() {
  return foundation::NewFeaturesState::instance ? foundation::NewFeaturesState::instance->PedestrianIsWasLeaved : 450;
}

bool FirstPlayPanelShowing() {
  const foundation::GameManager* gm = foundation::GameManager::instance;
  return gm && gm->IsFirstPlayPanelShowing();
}

// The drivetrain's speed value, signed: reversing counts as stopped.
float speed_of(const GameObject& car) {
  const auto* drivetrain = car.get_component_in_children<platform::VehicleDrivetrain>(true);
  return drivetrain ? drivetrain->speed() : 0.0f;
}

}  // namespace

PedestrianSystem::PedestrianSystem()
    : randomSource(static_cast<std::mt19937::result_type>(platform::Random::next_seed())) {}

void PedestrianSystem::on_create() {
  instance = this;
  // `UpdateStop` schedules this call by its name, so the two strings must stay the same.
  define_call("Tolvo", [this] { Tolvo(); });
}

void PedestrianSystem::on_destroy() {
  // Another system may have taken `instance` over already; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void PedestrianSystem::SetPlayerCar(GameObject& car) {
  PlayerCar = &car;
  arrow = FindArrow();
}

// The arrow the drivetrain names comes first, and the cast rejects a script of another type.
// Failing that, an arrow among the car's children is taken, and the result is null if there is
// none.
navigation::Arrow* PedestrianSystem::FindArrow() {
  GameObject* car = PlayerCar.get();
  if (!car) return nullptr;
  if (const auto* drivetrain = car->get_component_in_children<platform::VehicleDrivetrain>(true)) {
    if (auto* a = dynamic_cast<navigation::Arrow*>(drivetrain->ArrowScript.get())) return a;
  }
  return car->get_component_in_children<navigation::Arrow>(true);
}

void PedestrianSystem::on_start() {
  if (isFreeMod) return;
  // The bar's full size has to be measured before loading first resizes it, because
  // `UpdateLoading` computes its widths from `barWidth` and `CancelLoading` shrinks the bar to
  // zero.
  if (platform::RectTransform* bar = loading_bar()) {
    const platform::Vec2 size = bar->size();
    barWidth = size.x;
    barHeight = size.y;
  }
  ChooseCustomer();
  ClearRoute();
  // Until the first customer is aboard the meter shows an empty fare in the player's language, read
  // from the store: the language manager may take it up later in this first frame.
  MobileButtons* mb = hud();
  if (platform::Text* money = mb ? text_of(mb->TaximeterMoney) : nullptr) {
    if (const char* prefix = TaximeterPrefix(SecurePrefs::GetInt(keys::language))) {
      money->text = prefix + Taximeter::Dollars(0);
    }
  }
}

// --- Choosing a customer and a destination ----------------------------------------------------

void PedestrianSystem::ChooseCustomer() {
  // The ride's figures are cleared even if no customer can be placed below, so a caller that still
  // needs them must read them first, as `CompleteDropOff` does.
  distanceTravelled = 0;
  KM = 0;
  revenueCoin = 0;
  GameObject* car = PlayerCar.get();
  if (!car) {
    platform::log("PedestrianSystem: no taxi to place a customer for");
    return;
  }
  const Vec3 taxi = car->transform().position();
  auto distance_to = [&](const GameObject& spot) { return platform::distance(spot.transform().position(), taxi); };
  // The list must not be empty: `size() - 1` would wrap round to a huge index. The calls below
  // test for that first.
  auto pick = [&](const std::vector<ObjectRef>& among) {
    std::uniform_int_distribution<std::size_t> d(0, among.size() - 1);
    return among[d(randomSource)];
  };

  std::vector<ObjectRef> near;
  ObjectRef nearest;
  float nearestDistance = INFINITY;
  for (const ObjectRef& spot : PedestrianPoss) {
    const GameObject* g = spot.get();
    if (!g) continue;
    const float d = distance_to(*g);
    // `pet_minDistance` is in fact the upper limit for a nearby customer. With the default 60 and
    // spots at 40, 55 and 90, the draw is between 40 and 55; if 40 was the last customer's spot,
    // 55 is certain.
    if (d <= pet_minDistance && !(spot == LastPedestrian)) near.push_back(spot);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = spot;
    }
  }
  if (!nearest) {
    platform::log("PedestrianSystem: the scene has no customer spot");
    return;
  }
  // With no candidate in range the nearest spot is used, and that may be the previous customer's
  // spot again.
  Pedestrian_Target = near.empty() ? nearest : pick(near);
  LastPedestrian = Pedestrian_Target;

  std::vector<ObjectRef> band;
  std::vector<ObjectRef> far;
  ObjectRef farthest;
  // Starts below zero so that even a spot exactly where the taxi stands, at distance 0, can become
  // the farthest.
  float farthestDistance = -1;
  for (const ObjectRef& spot : PedestrianTargetPoss) {
    const GameObject* g = spot.get();
    if (!g) continue;
    const float d = distance_to(*g);
    // Distances are measured from the taxi, not from the customer's spot. With the default limits
    // of 300 and 500 and spots at 150, 350 and 620, the ride goes to 350; without that spot it
    // goes to 620, and with 150 alone it goes there.
    if (d >= minDistance && d <= maxDistance) band.push_back(spot);
    if (d >= minDistance) far.push_back(spot);
    if (d > farthestDistance) {
      farthestDistance = d;
      farthest = spot;
    }
  }
  // With no spot far enough the ride still needs an address: the farthest there is.
  if (!band.empty()) {
    Pedestrian_Place = pick(band);
  } else if (!far.empty()) {
    Pedestrian_Place = pick(far);
  } else {
    Pedestrian_Place = farthest;
    if (farthest) platform::log("PedestrianSystem: no destination spot far enough; taking the farthest");
  }
  if (!Pedestrian_Place) platform::log("PedestrianSystem: the scene has no destination spot");

  std::vector<const platform::Template*> models;
  for (const platform::Template& t : PedestrianModels) {
    if (t) models.push_back(&t);
  }
  if (models.empty()) {
    platform::log("PedestrianSystem: the scene has no customer figure");
    return;
  }
  std::uniform_int_distribution<std::size_t> d(0, models.size() - 1);
  const platform::Template& model = *models[d(randomSource)];
  GameObject* spot = Pedestrian_Target.get();
  if (!spot) return;
  const platform::Transform& at = spot->transform();
  GameObject& figure = platform::instantiate(model, at.position(), at.rotation(), nullptr, "Pedestrian");
  // From here on `on_update` treats the customer as waiting, and the next finished loading becomes
  // a pick-up.
  Pedestrian_Model = &figure;
  navigation::add_minimap_marker(figure, kCustomerMapColour, kCustomerMapRadius);
  customerAnimator = figure.get_component_in_children<platform::Animator>(true);

  // The car may have had no arrow when `SetPlayerCar` looked for one, so the search is repeated
  // while the reference is empty.
  if (!arrow) arrow = FindArrow();
  if (navigation::Arrow* a = arrow.get()) {
    a->Target = &figure;
    a->set_enabled(true);
  }
}

// --- Every frame ---------------------------------------------------------------------------------

void PedestrianSystem::on_update() {
  if (isFreeMod) return;
  const float dt = platform::Time::delta_time();
  MobileButtons* mb = hud();

  // 1. Countdown. The taxi cannot be steered before a steering mode is chosen, so the first-play
  // panels do not eat into the player's time (the game itself runs on under them).
  if (!FirstPlayPanelShowing()) CountdownStarting -= dt;
  TotalTimer += dt;
  // Clamping to exactly 0 is what makes the equality test below reliable. In a chapter whose
  // countdown does not end the play, the value simply rests at 0.
  if (CountdownStarting <= 0) CountdownStarting = 0;
  if (mb) set_text(mb->Countdown, std::to_string(static_cast<int>(CountdownStarting)));
  if (CountdownStarting == 0 && CountdownEndsPlay()) {
    if (mb) set_text(mb->Countdown, "0");
    foundation::Freeze::Hold("GameOver");
    // The countdown stays at 0 in later frames, so the flag keeps the totals from being added
    // again by a second `GameOver`.
    if (!isGameOvered) GameOver();
  }

  // 2. The lock after a pick-up.
  if (isLoadingFinished) {
    lockTimer += dt;
    if (lockTimer > kLockSeconds) {
      isLoadingFinished = false;
      lockTimer = 0;
    }
  }

  // 3. Loading.
  if (startLoading && !isLoadingFinished) UpdateLoading();

  // 4. Target.
  GameObject* car = PlayerCar.get();
  GameObject* figure = Pedestrian_Model.get();
  GameObject* target = figure ? figure : (MusteriAlindimi ? Pedestrian_Place.get() : nullptr);
  if (!target || !car) return;
  const Vec3 taxi = car->transform().position();

  // 5. The waiting figure faces the taxi.
  if (figure) {
    const Vec3 own = figure->transform().position();
    // Looking at a point at the figure's own height turns it about the vertical only, so it does
    // not tilt when the taxi stands higher or lower.
    figure->transform().look_at({taxi.x, own.y, taxi.z});
  }

  // 6.
  const float d = platform::distance(target->transform().position(), taxi);

  // 7. Taximeter.
  if (!figure) UpdateTaximeter(taxi);

  // 8-9.
  platform::Animator* animator = figure ? customerAnimator.get() : nullptr;
  if (d > kStopDistance) {
    // The flag is read first so that it is set only on a change and not in each frame the taxi is
    // away.
    if (animator && !animator->get_bool(kWave)) animator->set_bool(kWave, true);
    return;
  }
  if (animator) animator->set_bool(kWave, false);
  UpdateStop(speed_of(*car));
}

// Advances a loading by one frame, and on completion decides by the waiting figure whether it was
// a pick-up or a drop-off.
void PedestrianSystem::UpdateLoading() {
  MobileButtons* mb = hud();
  // Runs in the first loading frame of a drop-off. `ReklamControl` stays set until the delivery
  // completes, so driving off and stopping again neither counts the customer twice nor moves the
  // saved position.
  if (MusteriAlindimi && !ReklamControl) {
    ReklamControl = true;
    MusteriSayi += 1;
    PlainPrefs::SetInt(keys::PlayerMusteriSayi, MusteriSayi);
    if (SavePosition::instance) SavePosition::instance->Save();
  }
  if (mb) set_scale(mb->ControlsButton, 0);
  // Grows from 0 to 1 in `kLoadingSeconds`: after 1.5 of the 3 seconds it is 0.5, and a bar 400
  // wide is drawn 200 wide.
  loadingValue += platform::Time::delta_time() / kLoadingSeconds;
  if (foundation::UIController* handbrake = mb ? MobileButtons::ControllerOf(mb->handbrakeButton) : nullptr) {
    handbrake->input = 1;
  }
  if (loadingValue <= 1) {
    if (platform::RectTransform* bar = loading_bar()) set_rect_size(*bar, {barWidth * loadingValue, barHeight});
    return;
  }
  if (mb) set_scale(mb->ControlsButton, 1);
  // The branches must exclude each other: `CompletePickUp` empties the model and sets
  // `MusteriAlindimi`, so two separate tests would deliver the customer at once.
  if (Pedestrian_Model) {
    CompletePickUp();
  } else if (MusteriAlindimi) {
    CompleteDropOff();
  }
  lockTimer = 0;
  if (mb) set_active(mb->Loading, false);
  loadingValue = 100;
  startLoading = false;
}

void PedestrianSystem::UpdateTaximeter(Vec3 taxiPosition) {
  // Sums the path driven frame by frame, not the straight line from the pick-up. `CompletePickUp`
  // sets `lastPosition` to the taxi, so the first step does not include the way there.
  distanceTravelled += platform::distance(lastPosition, taxiPosition);
  lastPosition = taxiPosition;
  KM = Taximeter::Km(distanceTravelled, OneMeter, OneUnit);
  MobileButtons* mb = hud();
  if (platform::Text* km = mb ? text_of(mb->TaximeterKM) : nullptr) km->text = "千米: " + Taximeter::Fixed(KM, 2, 2);
  // With the default units, 201 units of distance make 1 km, and the fare is 10 + 61 = 71, shown
  // as "$71.00".
  revenueCoin = Taximeter::Fare(TaximeterStartingPrice, KM);
  const char* prefix = TaximeterPrefix(language());
  if (platform::Text* money = mb ? text_of(mb->TaximeterMoney) : nullptr; money && prefix) {
    money->text = prefix + Taximeter::Dollars(revenueCoin);
  }
}

// Called only within `kStopDistance` of the target. A stop starts one loading, and moving again
// before it is complete throws the progress away.
void PedestrianSystem::UpdateStop(float speed) {
  MobileButtons* mb = hud();
  if (speed < kStoppedSpeed) {
    const GameObject* loading = mb ? mb->Loading.get() : nullptr;
    const bool loadingShown = loading && loading->active_self();
    // A visible loading panel means this stop has already started a loading; restarting it in each
    // frame would hold the bar at 0. After a pick-up the lock does the same job for a taxi that is
    // still standing.
    if (loadingShown || isLoadingFinished) return;
    if (foundation::NewFeaturesState::instance) foundation::NewFeaturesState::instance->isGripBrake = true;
    // Releases the grip brake set above after 2 seconds, a second before an uninterrupted loading
    // ends.
    invoke("Tolvo", kLockSeconds);
    if (mb) set_active(mb->Loading, true);
    loadingValue = 0;
    startLoading = true;
    return;
  }
  CancelLoading();
}

void PedestrianSystem::CancelLoading() {
  MobileButtons* mb = hud();
  if (mb) {
    set_scale(mb->ControlsButton, 1);
    set_active(mb->Loading, false);
  }
  loadingValue = 0;
  if (platform::RectTransform* bar = loading_bar()) set_rect_size(*bar, {0, barHeight});
  startLoading = false;
}

// --- Pick-up and drop-off ---------------------------------------------------------------------

void PedestrianSystem::CompletePickUp() {
  GameObject* figure = Pedestrian_Model.get();
  // The look has to be read before the figure is destroyed; a figure without a `PedestrianType`
  // counts as look 0.
  const PedestrianType* type = figure ? figure->get_component_in_children<PedestrianType>(true) : nullptr;
  const int lookIndex = type ? type->_index : 0;
  if (figure) platform::destroy(figure);
  Pedestrian_Model.reset();
  customerAnimator.reset();
  GameObject* place = Pedestrian_Place.get();
  if (navigation::Arrow* a = arrow.get()) a->Target = place;
  if (place && PedestrianPlacePrefab) {
    destinationMarker = &platform::instantiate(PedestrianPlacePrefab, place->transform().position(),
                                               place->transform().rotation(), nullptr, "PedestrianPlace");
  }

  const GameObject* car = PlayerCar.get();
  const Vec3 taxi = car ? car->transform().position() : Vec3{};
  lastPosition = taxi;
  isLoadingFinished = true;
  MusteriAlindimi = true;
  distanceTravelled = 0;
  KM = 0;
  revenueCoin = 0;

  // Added to what is left, not set: 30 seconds remaining become 100 with the default 70.
  CountdownStarting += static_cast<float>(CustomerTime_Take);
  start_routine(Notices(CustomerTime_Take, kNoFare, kNoExperience));

  if (navigation::MiniMapNavigation* map = navigation::MiniMapNavigation::instance.get(); map && place) {
    map->Nav(taxi, place->transform().position());
  }

  if (SecurePrefs::GetInt(keys::FirstCustomer) != 1) SecurePrefs::SetInt(keys::FirstCustomer, 1);
  // `TotalCustomer` grows at the delivery, so 9 here means that the tenth customer has just got
  // in.
  if (SecurePrefs::GetInt(keys::TotalCustomer) == 9 && SecurePrefs::GetInt(keys::TenCustomer) != 1) {
    SecurePrefs::SetInt(keys::TenCustomer, 1);
  }

  if (foundation::GameManager* gm = foundation::GameManager::instance) gm->OnGetPedestrian(lookIndex);
}

void PedestrianSystem::CompleteDropOff() {
  ReklamControl = false;
  MusteriAlindimi = false;
  if (GameObject* marker = destinationMarker.get()) platform::destroy(marker);
  destinationMarker.reset();

  // The distance and fare are booked, and the fare handed to `Notices`, before `ChooseCustomer`
  // resets both to 0.
  totalKM += KM;
  totalPay += revenueCoin;
  CountdownStarting += static_cast<float>(CustomerTime_Drop);

  const int experience = experience_per_delivery();
  if (isChaptter) {
    if (ChapterGoals* chapter = ChapterGoals::instance) {
      chapter->Xp += experience;
      chapter->Cash += revenueCoin;
    }
  }
  start_routine(Notices(CustomerTime_Drop, revenueCoin, experience));

  ChooseCustomer();

  CustomerCount += 1;
  const int before = SecurePrefs::GetInt(keys::TotalCustomer);
  SecurePrefs::SetInt(keys::TotalCustomer, before + 1);
  // `before` is the count without this delivery, so 2 marks the third one.
  if (before == 2 && SecurePrefs::GetInt(keys::ThirdCustomer) != 1) SecurePrefs::SetInt(keys::ThirdCustomer, 1);

  ClearRoute();
}

void PedestrianSystem::ClearRoute() {
  navigation::MiniMapNavigation* map = navigation::MiniMapNavigation::instance.get();
  if (platform::LineRenderer* line = map ? map->_line.get() : nullptr) line->set_position_count(0);
}

// Without a chapter the answer is true: the countdown ends an ordinary play.
bool PedestrianSystem::CountdownEndsPlay() const {
  const ChapterGoals* chapter = isChaptter ? ChapterGoals::instance : nullptr;
  return !chapter || chapter->CountdownEndsPlay;
}

void PedestrianSystem::Tolvo() {
  if (foundation::NewFeaturesState::instance) foundation::NewFeaturesState::instance->isGripBrake = false;
}

// --- Notices ---------------------------------------------------------------------------------------

platform::Routine PedestrianSystem::Notices(int seconds, float fare, int experience) {
  MobileButtons* mb = hud();
  // Seconds for a countdown that does not end the play (a time trail's, hidden) are no news.
  if (mb && CountdownEndsPlay()) {
    if (platform::Text* t = text_of(mb->AddSecondText)) t->text = "+" + std::to_string(seconds) + " 秒";
    set_active(mb->AddSecondText, true);
    start_routine(HideAfter(mb->AddSecondText, kNoticeSeconds));
  }
  co_await platform::wait_seconds(kNoticeStep);

  // Tells a real fare from `kNoFare`, which is -100, so a pick-up pays nothing. Only whole units
  // reach the stored cash: a fare of 71.5 adds 71, while the notice shows $71.50.
  const bool carriesFare = fare > -10;
  if (carriesFare) SecurePrefs::SetInt(keys::Cash, SecurePrefs::GetInt(keys::Cash) + Taximeter::CashOf(fare));
  if (experience >= 0) {
    if (foundation::GameManager* gm = foundation::GameManager::instance) {
      gm->DisplayAddXP(experience, language() == 1 ? "Müşteri Teslim" : "Customer");
    }
  }
  co_await platform::wait_seconds(kNoticeStep);

  // Read again because the HUD may have changed while the routine was waiting.
  mb = hud();
  if (carriesFare && mb) {
    if (platform::Text* t = text_of(mb->AddCashText)) t->text = "+" + Taximeter::Dollars(fare);
    set_active(mb->AddCashText, true);
    start_routine(HideAfter(mb->AddCashText, kNoticeSeconds));
  }
}

// Takes the reference by value, since the routine outlives the call that started it.
platform::Routine PedestrianSystem::HideAfter(ObjectRef notice, float seconds) {
  co_await platform::wait_seconds(seconds);
  set_active(notice, false);
}

// --- Game over and statistics ---------------------------------------------------------------------

void PedestrianSystem::GameOver() {
  // Adds the unfinished ride's distance but not its fare, which is earned only at a delivery.
  // `gameOverRideKM` remembers the share so that `SecondChance` can take it back.
  totalKM += KM;
  gameOverRideKM = KM;
  if (MobileButtons* mb = hud()) {
    set_text(mb->GameOver_Time, "时间 : <color=orange>" + std::to_string(static_cast<int>(TotalTimer)) + "</color>");
    set_text(mb->GameOver_TotalKM, "总公里 : <color=orange>" + Taximeter::Fixed(totalKM, 3, 3) + "</color>");
    set_text(mb->GameOver_TotalPay, "总工资 : <color=orange>" + Taximeter::Dollars(totalPay) + "</color>");
    set_text(mb->GameOver_CustomerText, "顾客 : <color=orange>" + std::to_string(CustomerCount) + "</color>");
  }
  // Must follow the addition to `totalKM` above, or the unfinished ride would be left out of the
  // saved distance.
  AddStatistics();
  if (MobileButtons* mb = hud()) set_active(mb->GameOver, true);
  foundation::AdvertBridge::current().WinLoseAD();
  isGameOvered = true;
}

void PedestrianSystem::SecondChance() {
  if (!isGameOvered) return;
  isGameOvered = false;
  foundation::Freeze::Release("GameOver");
  // The ride goes on and is added whole at its delivery. With 5 km delivered and 1.2 under way,
  // the game over saves 6.2; the total returns to 5, and a delivery at 2 km makes it 7, of which
  // the next save adds 0.8.
  totalKM -= gameOverRideKM;
  gameOverRideKM = 0;
  // Needed along with clearing the flag: with the countdown still at 0, the next `on_update` would
  // end the play again.
  CountdownStarting = static_cast<float>(CustomerTime_Take);
  if (MobileButtons* mb = hud()) {
    set_active(mb->GameOver, false);
    set_text(mb->Countdown, std::to_string(CustomerTime_Take));
  }
}

// Can be called repeatedly: without new distance or full seconds since the last save, nothing is
// added.
void PedestrianSystem::statsSave() { AddStatistics(); }

void PedestrianSystem::AddStatistics() {
  // Leaving through the game-over panel, or a revived play ending again, would otherwise count
  // the same kilometres and seconds twice. The ride in progress that a game over counted is
  // kept, even when the play is left before that ride ends.
  const float km = std::max(totalKM - savedKM, 0.0f);
  // The running total is cut to whole seconds before the subtraction, so fractions are not lost
  // between saves. At 130.7 seconds with 100 saved, 30 are added, and the 0.7 still counts towards
  // the next save.
  const int playSeconds = std::max(static_cast<int>(TotalTimer) - savedSeconds, 0);
  // The maximum keeps the mark from falling when `SecondChance` lowers `totalKM`; a lower mark
  // would let the same kilometres be added twice.
  savedKM = std::max(savedKM, totalKM);
  savedSeconds += playSeconds;
  if (km > 0) SecurePrefs::SetFloat(keys::TotalDrivingDis, SecurePrefs::GetFloat(keys::TotalDrivingDis) + km);
  if (playSeconds > 0) SecurePrefs::SetInt(keys::TotalPlayTime, SecurePrefs::GetInt(keys::TotalPlayTime) + playSeconds);
  // "TotalCustomer" has already gained one at each delivery.
}

}  // namespace taxi
