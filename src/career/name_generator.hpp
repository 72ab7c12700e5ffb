#pragma once
// Random names of a first name and a surname, for the challenge opponent and the reward screens.
// The lists come from the "Names" text resource: one entry a line; "FirstNames:" starts the first
// names and "SurNames:" the surnames, entries before any header are first names, empty entries
// are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace career {

class nameGenerator : public platform::Component {  // NOLINT(readability-identifier-naming)
 public:
  static inline nameGenerator* instance = nullptr;  // not set by any operation

  std::vector<std::string> firstnames;
  std::vector<std::string> surnames;
  platform::Ref<platform::Text> NameText;
  // Where the "Names" resource is read from; a scene setting.
  std::string NamesResource;

  void on_start() override;

  // A random first name, one space and a random surname; empty when either list is empty.
  std::string generateName();
  // Shows a new name and stores it under "ChallOpName"; with nothing drawn, both stay as they are.
  void NameScreen();

  // Adds the entries of a "Names" text to the lists.
  void ReadNames(std::string_view text);
};

}  // namespace career
