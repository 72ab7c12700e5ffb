#include "foundation/flag.hpp"

#include <clocale>
#include <cstdlib>

namespace foundation {

namespace {

// "de_DE.UTF-8" or "de-DE" or "de@euro" -> "de"; "C" and "POSIX" say nothing of a language.
std::string language_of(const char* locale) {
  if (!locale) return {};
  std::string s(locale);
  std::size_t cut = s.find_first_of("_.@-");
  std::string code = s.substr(0, cut);
  if (code.empty() || code == "C" || code == "POSIX") return {};
  for (char& c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return code;
}

}  // namespace

std::string Flag::DeviceLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set decides, as it does for the C library's own messages.
    if (value && *value) return language_of(value);
  }
  return language_of(std::setlocale(LC_MESSAGES, nullptr));
}

platform::GameObject* Flag::FlagFor(const std::string& language) const {
  if (language == "be") return Belarusian.get();
  if (language == "en") return United_States.get();
  if (language == "de") return Germany.get();
  if (language == "pt") return Brazil.get();
  if (language == "ru") return Russian.get();
  if (language == "tr") return Turkey.get();
  if (language == "uk") return Ukrainian.get();
  return nullptr;
}

void Flag::on_start() {
  if (platform::GameObject* flag = FlagFor(DeviceLanguage())) flag->set_active(true);
}

}  // namespace foundation
