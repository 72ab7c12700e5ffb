#pragma once
// Shows the flag of the device's language, when it is one of seven; never hides a flag and never
// changes the game's language.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace foundation {

class Flag : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Brazil;
  platform::Ref<platform::GameObject> Germany;
  platform::Ref<platform::GameObject> Turkey;
  platform::Ref<platform::GameObject> United_States;
  platform::Ref<platform::GameObject> Russian;
  platform::Ref<platform::GameObject> Ukrainian;
  platform::Ref<platform::GameObject> Belarusian;

  void on_start() override;

  // The device's language as a lower-case code ("de"): from the first of LC_ALL, LC_MESSAGES and
  // LANG that is set, else the process's message locale; empty for "C", "POSIX" or none.
  static std::string DeviceLanguage();
  // The flag object for a language code, or null for a language without a flag.
  platform::GameObject* FlagFor(const std::string& language) const;
};

}  // namespace foundation
