/*
 * Switches the panels of the tuning screen by event name. `ButtonEvents` compares the name with
 * each known one and turns objects on or off, leaving the tabs to `ShowCategory`. The only state
 * it stores is a plain preference marking that tuning was opened, which `on_start` reads.
 */
#include "garage/tuning_select.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace garage {

namespace {

void set_active(const TuningSelect::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

void TuningSelect::on_start() {
  // "TuningEnable" writes this flag, so later starts leave the arrow as the scene has it.
  if (platform::PlainPrefs::GetInt(foundation::keys::ArrowCindir) != 1) set_active(arrow, true);
}

void TuningSelect::ShowCategory(const ObjectRef& shown) {
  for (const ObjectRef* panel : {&Engine, &Transmission, &Suspensions, &Brakes, &Tires, &Body}) {
    // Compared by address, so pressing the open tab again does not switch its panel off and on.
    if (panel != &shown) set_active(*panel, false);
  }
  set_active(shown, true);
}

void TuningSelect::ButtonEvents(const std::string& EVENT) {
  if (EVENT == "TuningEnable") {
    set_active(TuningPanel, true);
    set_active(GaragePanel, false);
    set_active(Banner, false);
    platform::PlainPrefs::SetInt(foundation::keys::ArrowCindir, 1);
  } else if (EVENT == "TuningFalse") {
    set_active(GaragePanel, true);
    set_active(TuningPanel, false);
  } else if (EVENT == "EngineEnable") {
    ShowCategory(Engine);
  } else if (EVENT == "TransmissionEnable") {
    ShowCategory(Transmission);
  } else if (EVENT == "BrakesEnable") {
    ShowCategory(Brakes);
  } else if (EVENT == "TiresEnable") {
    ShowCategory(Tires);
  } else if (EVENT == "SuspensionsEnable") {
    ShowCategory(Suspensions);
    // The tab reopens with both small views, whichever large one was left open.
    set_active(SuspensionsMini, true);
    set_active(CamberMini, true);
    set_active(SuspensionsBig, false);
    set_active(CamberBig, false);
  } else if (EVENT == "BodyEnable") {
    ShowCategory(Body);
  } else if (EVENT == "SusBigPanel") {
    set_active(SuspensionsBig, true);
    set_active(SuspensionsMini, false);
    set_active(CamberBig, false);
    set_active(CamberMini, false);
  } else if (EVENT == "CamberBigPanel") {
    set_active(CamberBig, true);
    set_active(CamberMini, false);
    set_active(SuspensionsBig, false);
    set_active(SuspensionsMini, false);
  }
}

}  // namespace garage
