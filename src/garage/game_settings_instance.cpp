/*
 * Runs the garage's upgrade shop on one record of `Cars`, picked by `Car_ID`. At start it writes
 * the first-run values once, then `CarPerformance` takes the selected car from the store and puts
 * its saved tuning on the record and the vehicle. From then on the UI drives it through numbers
 * and event names: previews change the record or the vehicle for free, while purchases check the
 * cash, charge and then write the key. The engine purchase takes two calls, `PurCheck` and then
 * `EngineUpdate`, linked by `CaseInt`.
 */
#include "garage/game_settings_instance.hpp"

#include "foundation/game_settings_instance_org.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace garage {

namespace {

using platform::PlainPrefs;
using platform::SecurePrefs;
using platform::VehicleAxle;
namespace keys = foundation::keys;

// Skips a reference that yields no object, so a record may leave some of its buttons or dialogs
// unset.
void set_active(const GameSettingsInstance::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

// The callers pass the record's own field as `fallback`, so a missing slider leaves that setting
// as it was.
float value_of(const GameSettingsInstance::SliderRef& s, float fallback) {
  const platform::Slider* slider = s.get();
  return slider ? slider->value() : fallback;
}

// Asks the settings object for the cash while one exists and reads the stored figure otherwise.
int cash() {
  auto* settings = foundation::GameSettingsInstanceOrg::instance;
  return settings ? settings->GetCash() : SecurePrefs::GetInt(keys::Cash);
}

}  // namespace

void GameSettingsInstance::on_create() {
  // The first instance keeps the slot; one created while it is still registered does not replace
  // it.
  if (!_instance) _instance = this;
}

void GameSettingsInstance::on_destroy() {
  // Only the registered instance clears the slot, so destroying a second one leaves the first
  // reachable.
  if (_instance == this) _instance = nullptr;
}

void GameSettingsInstance::on_start() {
  // The flag is written after the set-up, so the values are laid down once and an interrupted
  // set-up runs again at the next start. This comes before `CarPerformance`, which reads those
  // keys back.
  if (PlainPrefs::GetInt(keys::CarPerCheck) != 1) {
    Upragade(kFirstRunSetUp);
    PlainPrefs::SetInt(keys::CarPerCheck, 1);
  }
  CarPerformance();
}

// Gives null for an id without a record, which the event handlers treat as nothing to do. The
// pointer leads into `Cars`, so it must not be kept across a change to that vector's size.
GameSettingsInstance::Car_Features* GameSettingsInstance::car() {
  if (Car_ID < 0 || static_cast<std::size_t>(Car_ID) >= Cars.size()) return nullptr;
  return &Cars[static_cast<std::size_t>(Car_ID)];
}

// --- Engine stages -----------------------------------------------------------------------------

void GameSettingsInstance::ButtonCheckClose() {
  // Hides both rows of stage buttons at once; `ButtonCheck` brings the right ones back a second
  // later.
  if (Car_Features* c = car()) {
    for (int k = 0; k < kStages; ++k) {
      set_active(c->Engine[static_cast<std::size_t>(k)], false);
      set_active(c->SelectEngine[static_cast<std::size_t>(k)], false);
    }
  }
  start_routine(CheckAfterASecond());
}

platform::Routine GameSettingsInstance::CheckAfterASecond() {
  co_await platform::wait_seconds(1);
  // The car is looked up again after the wait, so if `Car_ID` changed meanwhile the buttons shown
  // are those of the new car.
  ButtonCheck();
}

void GameSettingsInstance::ButtonCheck() {
  platform::log("ButtonCheck Obnovit");
  Car_Features* c = car();
  if (!c || Car_ID > 9) return;
  // Goes upwards because each bought stage reveals the next buy button, which the next pass hides
  // again if that stage is bought too. With indices 0 and 1 bought, pass 0 shows `Engine[1]`, pass
  // 1 hides it and shows `Engine[2]`, and pass 2 changes nothing, so `Engine[2]` is the one left
  // on sale.
  for (int k = 0; k < kStages; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool bought = SecurePrefs::GetInt(keys::CarButton(Car_ID, k)) == 1;
    if (bought) {
      set_active(c->SelectEngine[i], true);
      set_active(c->Engine[i], false);
      if (k + 1 < kStages) set_active(c->Engine[i + 1], true);
    } else if (k == 0) {
      set_active(c->Engine[0], true);
    }
  }
}

// Only notes the stage, 1-5, and opens the confirmation dialog. Nothing is charged until
// `EngineUpdate`.
void GameSettingsInstance::PurCheck(int Check) {
  Car_Features* c = car();
  if (!c || Check < 1 || Check > kStages) return;
  CaseInt = Check;
  set_active(c->Dialogs[2], true);
}

// Buys the stage noted by `PurCheck`. It records the ownership but leaves the power alone:
// choosing a bought stage goes through `Upragade`.
void GameSettingsInstance::EngineUpdate() {
  Car_Features* c = car();
  if (!c || !tuned()) return;
  const int stage = CaseInt;
  // Cleared before any check, so a second confirmation without a new `PurCheck` finds stage 0 and
  // is refused instead of charging again.
  CaseInt = 0;
  // Refused without a charge: no stage chosen, a stage bought already, or one that skips a stage.
  const bool valid = stage >= 1 && stage <= kStages;
  // Stages count from 1 and button keys from 0: for stage 3, index 2 tells whether it is bought
  // and index 1 whether the stage before it is. Testing `valid` first keeps keys from being built
  // for a stage out of range.
  const bool bought = valid && SecurePrefs::GetInt(keys::CarButton(Car_ID, stage - 1)) == 1;
  const bool skips = valid && stage > 1 && SecurePrefs::GetInt(keys::CarButton(Car_ID, stage - 2)) != 1;
  if (!valid || bought || skips) {
    set_active(c->Dialogs[2], false);
    platform::log("Engine stage refused: " + std::string(!valid   ? "no stage chosen"
                                                         : bought ? "bought already"
                                                                  : "the stage before it is not bought"));
    return;
  }
  // The stage is 1-5 by now, so the index is 0-4; stage 2 costs 4500. Cash equal to the price is
  // enough and leaves 0.
  const int price = enginePurcahse[static_cast<std::size_t>(stage - 1)];
  if (cash() < price) {
    set_active(c->Dialogs[2], false);
    set_active(c->Dialogs[1], true);
    platform::log("Pul Yoxdu");
    return;
  }
  SecurePrefs::SetInt(keys::Cash, cash() - price);
  platform::log("Satin Alma Gerceklesti");
  set_active(c->Dialogs[0], true);
  set_active(c->Dialogs[2], false);
  // Has to be written before `ButtonCheck`, which reads this key to swap the buy button for the
  // select button.
  SecurePrefs::SetInt(keys::CarButton(Car_ID, stage - 1), 1);
  ButtonCheck();
  if (cash_changed) cash_changed();
}

// Stages 1-5 set the power of the current car, for example 1.6 for stage 3, in the record and the
// store; the vehicle gets it when the tuning is next applied. Any other number rewrites the
// first-run values of the tuned cars, so callers must not pass one by chance.
void GameSettingsInstance::Upragade(int UpNumber) {
  if (UpNumber >= 1 && UpNumber <= kStages) {
    Car_Features* c = car();
    if (!c || !tuned()) return;
    c->Power = kStagePower[static_cast<std::size_t>(UpNumber - 1)];
    SecurePrefs::SetFloat(keys::Power(Car_ID), c->Power);
    return;
  }
  FirstRunSetUp();
}

// Power restarts at 1, while the other eight values come from the sliders, or from the record
// where a slider is missing. Apart from `Power` the records are not changed here.
void GameSettingsInstance::FirstRunSetUp() {
  // A scene with fewer tuning records than tuned cars sets up the records it has.
  for (int i = 0; i < kTunedCars && static_cast<std::size_t>(i) < Cars.size(); ++i) {
    Car_Features& c = Cars[static_cast<std::size_t>(i)];
    c.Power = 1;
    SecurePrefs::SetFloat(keys::Power(i), 1);
    SecurePrefs::SetFloat(keys::SuspensionFront(i), value_of(c.FrontSuspen, c.SuspensionFront));
    SecurePrefs::SetFloat(keys::SuspensionRear(i), value_of(c.RearSuspen, c.SuspensionRear));
    SecurePrefs::SetFloat(keys::CamberFront(i), value_of(c.FrontCambar, c.CamberFront));
    SecurePrefs::SetFloat(keys::CamberRear(i), value_of(c.RearCambar, c.CamberRear));
    platform::log("Save Supension");
    SecurePrefs::SetFloat(keys::BrakesFront(i), value_of(c.FrontBrake, c.FrontMaximumBreakTorque));
    SecurePrefs::SetFloat(keys::BrakesRear(i), value_of(c.RearBrake, c.RearMaximumBreakTorque));
    SecurePrefs::SetFloat(keys::HandbreakFront(i), value_of(c.FrontHandBrake, c.FrontMaximumHandbreakBreakTorque));
    SecurePrefs::SetFloat(keys::HandbreakRear(i), value_of(c.RearHandBrake, c.RearMaximumHandbreakBreakTorque));
  }
}

// --- Sliders and paid saves --------------------------------------------------------------------

void GameSettingsInstance::SetAxle(Car_Features& c, bool front, float VehicleAxle::*field, float value) {
  platform::GameObject* vehicle = c.Vehicle.get();
  if (!vehicle) return;
  if (auto* axles = vehicle->get_component<platform::VehicleAxles>()) {
    VehicleAxle& axle = front ? axles->frontAxle : axles->rearAxle;
    // The member pointer lets one function serve suspension, camber, brakes and handbrakes on
    // either axle.
    axle.*field = value;
  }
  // Runs after the axle is written, so that the wheels take up the new value.
  if (auto* dynamics = vehicle->get_component<platform::VehicleDynamics>()) dynamics->ApplyWheelParams();
}

bool GameSettingsInstance::Pay(Car_Features& c, int price, bool hide_refusal) {
  if (cash() < price) {
    set_active(c.Dialogs[1], true);
    return false;
  }
  // The new cash is stored before `cash_changed` runs, so a callback that reads the store finds
  // the reduced figure.
  SecurePrefs::SetInt(keys::Cash, cash() - price);
  if (cash_changed) cash_changed();
  set_active(c.Dialogs[0], true);
  // Closes the not-enough-cash dialog that an earlier refused attempt may have left open.
  if (hide_refusal) set_active(c.Dialogs[1], false);
  return true;
}

void GameSettingsInstance::SaveSliders(const SliderRef& front, const SliderRef& rear, float Car_Features::*front_field,
                                       float Car_Features::*rear_field, const std::string& front_key,
                                       const std::string& rear_key, int price) {
  Car_Features* c = car();
  // Only cars with tuning keys can keep a setting: the others are refused before any charge.
  if (!c || !tuned()) return;
  // Payment comes first: a refusal leaves the record and both keys as they were.
  if (!Pay(*c, price, true)) return;
  c->*front_field = value_of(front, c->*front_field);
  c->*rear_field = value_of(rear, c->*rear_field);
  SecurePrefs::SetFloat(front_key, c->*front_field);
  SecurePrefs::SetFloat(rear_key, c->*rear_field);
}

// The four axle names copy one slider to the record and the vehicle, free and unsaved. The two
// save names charge once for the front and rear pair together, 1500 for either.
void GameSettingsInstance::SuspensionEvents(const std::string& SUSPENSION) {
  Car_Features* c = car();
  if (!c) return;
  const int i = Car_ID;
  if (SUSPENSION == "SuspensiyonFront") {
    c->SuspensionFront = value_of(c->FrontSuspen, c->SuspensionFront);
    SetAxle(*c, true, &VehicleAxle::suspensionRate, c->SuspensionFront);
  } else if (SUSPENSION == "SuspensiyonBack") {
    c->SuspensionRear = value_of(c->RearSuspen, c->SuspensionRear);
    SetAxle(*c, false, &VehicleAxle::suspensionRate, c->SuspensionRear);
  } else if (SUSPENSION == "CamperFront") {
    c->CamberFront = value_of(c->FrontCambar, c->CamberFront);
    SetAxle(*c, true, &VehicleAxle::camber, c->CamberFront);
  } else if (SUSPENSION == "CamperBack") {
    c->CamberRear = value_of(c->RearCambar, c->CamberRear);
    SetAxle(*c, false, &VehicleAxle::camber, c->CamberRear);
  } else if (SUSPENSION == "SuspensiyonSave") {
    SaveSliders(c->FrontSuspen, c->RearSuspen, &Car_Features::SuspensionFront, &Car_Features::SuspensionRear,
                keys::SuspensionFront(i), keys::SuspensionRear(i), SuspensionPurcahse[0]);
  } else if (SUSPENSION == "CamperSave") {
    SaveSliders(c->FrontCambar, c->RearCambar, &Car_Features::CamberFront, &Car_Features::CamberRear,
                keys::CamberFront(i), keys::CamberRear(i), SuspensionPurcahse[1]);
  }
}

// Works like `SuspensionEvents`, for the brake and handbrake torques: four live previews, and two
// saves that each cover a front and rear pair.
void GameSettingsInstance::BrakesEvents(const std::string& Brakes) {
  Car_Features* c = car();
  if (!c) return;
  const int i = Car_ID;
  if (Brakes == "BrakesFront") {
    c->FrontMaximumBreakTorque = value_of(c->FrontBrake, c->FrontMaximumBreakTorque);
    SetAxle(*c, true, &VehicleAxle::brakeFrictionTorque, c->FrontMaximumBreakTorque);
  } else if (Brakes == "BrakesBack") {
    c->RearMaximumBreakTorque = value_of(c->RearBrake, c->RearMaximumBreakTorque);
    SetAxle(*c, false, &VehicleAxle::brakeFrictionTorque, c->RearMaximumBreakTorque);
  } else if (Brakes == "HandbreakFront") {
    c->FrontMaximumHandbreakBreakTorque = value_of(c->FrontHandBrake, c->FrontMaximumHandbreakBreakTorque);
    SetAxle(*c, true, &VehicleAxle::handbrakeFrictionTorque, c->FrontMaximumHandbreakBreakTorque);
  } else if (Brakes == "HandbreakBack") {
    c->RearMaximumHandbreakBreakTorque = value_of(c->RearHandBrake, c->RearMaximumHandbreakBreakTorque);
    SetAxle(*c, false, &VehicleAxle::handbrakeFrictionTorque, c->RearMaximumHandbreakBreakTorque);
  } else if (Brakes == "BrakesSave") {
    SaveSliders(c->FrontBrake, c->RearBrake, &Car_Features::FrontMaximumBreakTorque,
                &Car_Features::RearMaximumBreakTorque, keys::BrakesFront(i), keys::BrakesRear(i), BrakePurcahse[0]);
  } else if (Brakes == "HandbreakSave") {
    SaveSliders(c->FrontHandBrake, c->RearHandBrake, &Car_Features::FrontMaximumHandbreakBreakTorque,
                &Car_Features::RearMaximumHandbreakBreakTorque, keys::HandbreakFront(i), keys::HandbreakRear(i),
                BrakePurcahse[2]);
  }
}

// --- Wheels ------------------------------------------------------------------------------------

void GameSettingsInstance::ShowWheels(Car_Features& c, int design) {
  const auto d = static_cast<std::size_t>(design >= 0 && design < kWheelDesigns ? design : 0);
  for (const ObjectRef& wheel : c.MeshStatic) {
    const platform::GameObject* o = wheel.get();
    auto* r = o ? o->get_component<platform::MeshRenderer>() : nullptr;
    if (!r) continue;
    // A design without a mesh or material leaves the wheel wearing its current one.
    if (c.MeshReplace[d]) r->set_mesh(c.MeshReplace[d]);
    if (c.MaterialReplace[d]) r->set_shared_material(c.MaterialReplace[d]);
  }
}

void GameSettingsInstance::WheelEvents(const std::string& Wheel) {
  Car_Features* c = car();
  if (!c) return;
  // A bare digit previews a design and the "WheelBuy" prefix, eight characters long, buys it: "7"
  // shows design 7, "WheelBuy7" charges for it. Accepting exactly one digit keeps the design
  // within 0-9 and the price index within its table.
  const bool buy = Wheel.rfind("WheelBuy", 0) == 0;
  const std::string digits = buy ? Wheel.substr(8) : Wheel;
  if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return;
  const int design = digits[0] - '0';
  if (!buy) {
    ShowWheels(*c, design);
    return;
  }
  // Only cars with tuning keys keep a design; buying the design already fitted only shows it.
  if (!tuned()) return;
  // `HasKey` tells a car that has design 0 stored from one with nothing stored yet; the latter
  // goes on to the purchase.
  if (SecurePrefs::HasKey(keys::WheelInt(Car_ID)) && SecurePrefs::GetInt(keys::WheelInt(Car_ID)) == design) {
    ShowWheels(*c, design);
    return;
  }
  // The table starts at design 1, so design 1 costs entry 0, 1500, and design 9 entry 8, 5500.
  // Design 0 is free but still passes through `Pay`, which shows the success dialog.
  const int price = design == 0 ? 0 : WheelPurcahse[static_cast<std::size_t>(design - 1)];
  if (!Pay(*c, price, true)) return;
  ShowWheels(*c, design);
  SecurePrefs::SetInt(keys::WheelInt(Car_ID), design);
}

// --- Saved tuning on the selected car ---------------------------------------------------------

void GameSettingsInstance::CarPerformance() {
  // Sets the car that the other handlers work on from here on.
  Car_ID = SecurePrefs::GetInt(keys::SelectedCar);
  Car_Features* c = car();
  if (!c) {
    platform::log("CarPerformance: no tuning record for car " + std::to_string(Car_ID));
    return;
  }
  if (tuned()) {
    // The record's own values go in as the fallback, so a key never written leaves its field as it
    // was. A car above id 7 skips this and uses its record and the current `WheelInt`.
    saved_tuning(Car_ID, CarTuning::of(*c)).into(*c);
    WheelInt = saved_wheel_design(Car_ID);
  }
  platform::log("CarPerformance");
  ShowWheels(*c, WheelInt);
  platform::GameObject* vehicle = c->Vehicle.get();
  if (vehicle) apply_tuning(*vehicle, CarTuning::of(*c), c->Weight);
  platform::log(std::to_string(Car_ID));
  // Must follow `apply_tuning`, which writes the axles without refreshing the wheels.
  if (vehicle) apply_wheel_params(*vehicle);
}

}  // namespace garage
