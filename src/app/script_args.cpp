/*
 * Converts script words to numbers and reports by its result whether that worked; callers should
 * use the output only on success, since the whole-number overloads may already have written the 12
 * of "12x".
 */
#include "app/script_args.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

template <class T>
bool parse_whole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

bool parse_number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // Overflow such as "1e999" comes back from strtod as infinity and is refused here.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
  out = d;
  return true;
}

bool parse_number(const std::string& s, float& out) {
  double d = 0;
  // Checked before the cast, because converting a double beyond float's range is undefined.
  if (!parse_number(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool parse_number(const std::string& s, long& out) { return parse_whole(s, out); }

bool parse_number(const std::string& s, int& out) { return parse_whole(s, out); }

}  // namespace app
