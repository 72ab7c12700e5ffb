/*
 * Keeps a list of holder names: a hold sets the time scale to 0, and emptying the list sets it
 * back to 1.
 */
#include "foundation/freeze.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/time.hpp"

namespace foundation {
namespace {

std::vector<std::string>& holders() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void Freeze::Hold(std::string_view holder) {
  // A name is listed once, so two holds of "Pause" end with one release.
  if (!IsHeld(holder)) holders().emplace_back(holder);
  platform::Time::set_time_scale(0);
}

void Freeze::Release(std::string_view holder) {
  auto& list = holders();
  std::erase(list, holder);
  if (list.empty()) platform::Time::set_time_scale(1);
}

bool Freeze::IsHeld(std::string_view holder) {
  const auto& list = holders();
  return std::find(list.begin(), list.end(), holder) != list.end();
}

bool Freeze::Any() { return !holders().empty(); }

void Freeze::Clear() {
  holders().clear();
  platform::Time::set_time_scale(1);
}

}  // namespace foundation
