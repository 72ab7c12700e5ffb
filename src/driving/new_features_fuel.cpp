// The fuel tank of NewFeatures: its level, gauge, saving and the petrol panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "driving/dr_object.hpp"
#include "driving/new_features.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace driving {

namespace {

constexpr int kFuelInitialised = 10;  // "isfirst0" once "fuel_" holds a level
constexpr float kReverseDrainShare = 1.0f / 5;
// The price line reads the same in every language.
constexpr const char* kPricePrefix = "充满 ";

struct FuelTexts {
  const char* full;    // the tank was full already
  const char* filled;  // the tank has been filled
  const char* xp;      // the experience caption
};

constexpr FuelTexts kFuelTexts[] = {
    {"Fuel tank is full", "Fuel tank was filled", "Fuel Full"},
    {"Benzin deposu full", "Benzin deposu fullendi", "Benzin Fullendi"},
    {"Топливный бак заполнен", "Топливный бак заполнен", "Топливный бак заполнен"},
    {"Kraftstofftank ist voll", "Kraftstofftank wurde gefüllt", "Kraftstofftank voll"},
    {"油箱已满", "油箱已加满", "燃油箱已满"},
};

// The texts of the current language, or none for a language index outside the table.
const FuelTexts* fuel_texts() {
  const int language = foundation::LanguageManager::instance ? foundation::LanguageManager::instance->CurLanguage : 0;
  if (language < 0 || language >= static_cast<int>(std::size(kFuelTexts))) return nullptr;
  return &kFuelTexts[language];
}

void set_text(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->text = text;
}

std::string price_line(int price) { return kPricePrefix + std::to_string(price) + "$"; }

}  // namespace

float NewFeatures::GetFuel() {
  if (platform::PlainPrefs::GetInt(foundation::keys::isfirst0) == kFuelInitialised) {
    const float saved = platform::PlainPrefs::GetFloat(foundation::keys::fuel_);
    // A level from the store that is no level at all starts the drive with a full tank.
    if (std::isfinite(saved)) return std::clamp(saved, 0.0f, FuelMax);
    platform::log("NewFeatures: the saved fuel level is not a number; starting full");
    return FuelMax;
  }
  platform::PlainPrefs::SetInt(foundation::keys::isfirst0, kFuelInitialised);
  SaveFuel(FuelMax);
  return FuelMax;
}

void NewFeatures::SaveFuel(float _fuel) {
  platform::PlainPrefs::SetFloat(foundation::keys::fuel_, _fuel);
  savedFuel_ = _fuel;
}

// Each save is a synced write to the store: a level already saved is not written again.
void NewFeatures::SaveFuel2() {
  if (cur_fuel != savedFuel_) SaveFuel(cur_fuel);
}

int NewFeatures::GetFuelPrice() const {
  return static_cast<int>(static_cast<float>(PriceOfOneLiterFuel) * (FuelMax - cur_fuel));
}

void NewFeatures::FuelStep(bool gas_held) {
  if (gas_held) {
    const bool rear = DR_Object::instance && DR_Object::instance->isRear;
    const float drain = FuelDecreaseSpeed * platform::Time::delta_time();
    cur_fuel -= rear ? drain * kReverseDrainShare : drain;
  }
  cur_fuel = std::clamp(cur_fuel, 0.0f, FuelMax);
  ShowFuelLevel();
  if (cur_fuel <= 0 && !isShowedFuelPanel) {
    SaveFuel(0);
    ShowFuelPanel();
  }
}

void NewFeatures::ShowFuelLevel() {
  if (platform::RectTransform* needle = FuelNeedle.get()) {
    needle->transform().set_local_euler_angles({0, 0, -cur_fuel * 90 / FuelMax + Fuel_NeedleExtraAngle});
  }
}

void NewFeatures::ShowFuelPanel() {
  foundation::Freeze::Hold(kFuelFreeze);
  SetActive(FuelPanel, true);
  isShowedFuelPanel = true;
  set_text(Fuel_StatusText, "");
  set_text(Fuel_PriceText, price_line(GetFuelPrice()));
}

void NewFeatures::FuelPanel_Buy() {
  const FuelTexts* texts = fuel_texts();
  const int price = GetFuelPrice();
  if (cur_fuel == FuelMax || price == 0) {
    if (texts) set_text(Fuel_StatusText, texts->full);
    return;
  }
  const int cash = platform::SecurePrefs::GetInt(foundation::keys::Cash);
  cur_fuel = FuelMax;
  SaveFuel(cur_fuel);
  if (texts) set_text(Fuel_StatusText, texts->filled);
  set_text(Fuel_PriceText, price_line(0));
  if (cash < price) return;  // filled without charge: a dry tank must never hold the game for good
  platform::SecurePrefs::SetInt(foundation::keys::Cash, cash - price);
  if (foundation::GameManager* gm = foundation::GameManager::instance)
    gm->DisplayAddXP(FuelFull, texts ? texts->xp : "");
  if (platform::SecurePrefs::GetInt(foundation::keys::FirstFuel) != 1) {
    platform::SecurePrefs::SetInt(foundation::keys::FirstFuel, 1);
  }
}

void NewFeatures::FuelPanel_Close() {
  isShowedFuelPanel = false;
  SetActive(FuelPanel, false);
  foundation::Freeze::Release(kFuelFreeze);
}

void NewFeatures::CarInPetrol(PetrolArea&) { ShowFuelPanel(); }

}  // namespace driving
