#pragma once
// A stored preference: a 32-bit integer, a 32-bit float or a string. The alternative held is the type
// the value was last set with.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace platform {

using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefMap = std::unordered_map<std::string, PrefValue>;

// A key stored with another type than asked for reads as the fallback, like an absent key: a stale
// value of the wrong kind must not turn into a surprising number.
template <class T>
T pref_value_or(const PrefMap& values, const std::string& key, T fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

}  // namespace platform
