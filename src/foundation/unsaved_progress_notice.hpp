#pragma once
// A small line under the countdown, "Progress is not being saved", shown in the player's language
// while the saved-state file cannot take the player's changes (read-only, unusable or full). It
// sits on a canvas of its own above the HUD, clear of every control, and catches no touches.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace foundation {

class UnsavedProgressNotice : public platform::Component {
 public:
  // The line's box; shown and hidden as the saving state changes.
  platform::Ref<platform::GameObject> Box;
  platform::Ref<platform::Text> Label;

  void on_update() override;

  // The line in a language (0 English, 1 Turkish, 2 Russian, 3 German, 4 Chinese); English for
  // any other index.
  static const char* TextFor(int language);
};

// The notice's canvas and line, hidden until progress stops being saved. `fit` is given the frame
// the line is laid out in, to fit it to the screen as the scene fits its HUD.
using FitFrame = std::function<void(platform::GameObject&)>;
platform::GameObject& build_unsaved_progress_notice(const FitFrame& fit = {});

}  // namespace foundation
