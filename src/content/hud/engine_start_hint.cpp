/*
 * Polls the car's state on each update and turns it into two cues, a pulsing glow and a timed line
 * of text. One flag, waiting, gates both: when it drops, the pulse phase and the line's timer
 * return to zero in that same update. Scene references are tested before use, so a missing one is
 * skipped.
 */
#include "content/hud/engine_start_hint.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/time.hpp"

namespace content {

namespace {

constexpr const char* kLines[] = {
    "Start the engine: ENGINE or E", "Motoru çalıştırın: ENGINE veya E", "Заведите двигатель: ENGINE или E",
    "Motor starten: ENGINE oder E",  "请启动引擎：ENGINE 或 E",
};

bool gas_pressed(platform::GameObject* gas) {
  const auto* pedal = gas ? gas->get_component<foundation::UIController>() : nullptr;
  return pedal && (pedal->pressing || pedal->input > 0);
}

}  // namespace

// Falls back to the first entry for a negative index or one past the table, such as 5.
const char* EngineStartHint::TextFor(int language) {
  return language >= 0 && language < static_cast<int>(std::size(kLines)) ? kLines[language] : kLines[0];
}

void EngineStartHint::on_update() {
  const foundation::NewFeaturesState* features = foundation::NewFeaturesState::instance;
  const foundation::GameManager* gm = foundation::GameManager::instance;
  // A scene without the car's equipment has no engine to start.
  const bool waiting = features && !features->isCarTurned && !(gm && gm->IsFirstPlayPanelShowing());
  const float dt = platform::Time::delta_time();

  if (platform::Image* glow = Glow.get()) {
    // The phase wraps at 1. The cosine below maps phase 0 to alpha 0 and 0.5 to alpha 1, so a
    // cycle starts dark.
    pulse_ = waiting ? std::fmod(pulse_ + dt * kPulseHz, 1.0f) : 0;
    const float strength = waiting ? 0.5f - 0.5f * std::cos(pulse_ * 6.2831853f) : 0;
    glow->color.a = strength;
  }

  // Gas held down refills the timer to 3 seconds; once released it counts down and stops at zero.
  shown_for_ = waiting && gas_pressed(Gas.get()) ? kShowSeconds : (waiting ? std::max(0.0f, shown_for_ - dt) : 0);
  const bool show = shown_for_ > 0;
  if (platform::Text* line = Line.get(); line && show) {
    line->text =
        TextFor(foundation::LanguageManager::instance ? foundation::LanguageManager::instance->CurLanguage : 0);
  }
  if (platform::GameObject* box = LineBox.get(); box && box->active_self() != show) box->set_active(show);
}

}  // namespace content
