/*
 * Reads a names file into two lists at the start, then draws from them on request. Loading only
 * appends to the lists, so entries already there stay in the draw. Without names in both lists no
 * name is made, and the label and the saved opponent name are left alone.
 */
#include "career/name_generator.hpp"

#include <fstream>
#include <sstream>

#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

namespace {

constexpr char kSeparator = '\n';

// Spaces, tabs and a line end's carriage return around an entry are not part of it.
std::string_view trimmed(std::string_view s) {
  // For " Ann\r" the first kept index is 1 and the last is 3, giving 3 characters.
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The list must not be empty: the draw's upper bound is exclusive, so an empty list would have no
// valid index.
const std::string& any_of(const std::vector<std::string>& list) {
  return list[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(list.size())))];
}

}  // namespace

void nameGenerator::on_start() {
  std::ifstream file(NamesResource, std::ios::binary);
  if (!file) {
    platform::log("nameGenerator: no names resource at \"" + NamesResource + "\"; the lists stay as they are");
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  ReadNames(text.str());
}

void nameGenerator::ReadNames(std::string_view text) {
  std::vector<std::string>* into = &firstnames;
  while (!text.empty()) {
    const std::size_t end = text.find(kSeparator);
    const std::string_view entry = trimmed(text.substr(0, end));
    // A last line without a newline is taken whole, and emptying the text then ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (entry == "FirstNames:") {
      into = &firstnames;
    } else if (entry == "SurNames:") {
      into = &surnames;
    } else if (!entry.empty()) {
      into->emplace_back(entry);
    }
  }
}

std::string nameGenerator::generateName() {
  if (firstnames.empty() || surnames.empty()) return {};
  // Drawn in its own statement so that the first name always uses the random sequence before the
  // surname.
  const std::string& first = any_of(firstnames);
  return first + " " + any_of(surnames);
}

void nameGenerator::NameScreen() {
  const std::string name = generateName();
  if (name.empty()) return;
  platform::Text* label = NameText.get();
  if (label) label->text = name;
  platform::PlainPrefs::SetString(foundation::keys::ChallOpName, label ? label->text : name);
}

}  // namespace career
