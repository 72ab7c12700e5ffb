#include "taxi/taximeter.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace taxi {

float Taximeter::Km(float distance, float oneMeter, float oneUnit) { return distance * oneMeter / oneUnit / 100.0f; }

float Taximeter::Fare(float startingPrice, float km) {
  // nearbyint follows the default rounding mode, round-to-nearest-even.
  return startingPrice + std::nearbyint(km * 61.0f * 10.0f) / 10.0f;
}

int Taximeter::CashOf(float fare) { return static_cast<int>(std::trunc(fare)); }

std::string Taximeter::Fixed(float value, int intDigits, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Seven significant digits of the float, as a digit string and a decimal exponent.
  char sci[32];
  std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(std::fabs(value)));
  std::string digits;
  const char* p = sci;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // digits[k] has the place value 10^(exponent - k). Keep places down to 10^-decimals.
  int keep = exponent + 1 + decimals;
  bool roundUp = false;
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
  }
  // Integer count of units of 10^-decimals, as a decimal string without leading zeros.
  std::string units = digits;
  const int padding = keep - static_cast<int>(digits.size());
  if (padding > 0) units.append(static_cast<std::size_t>(padding), '0');
  if (roundUp) {
    int i = static_cast<int>(units.size()) - 1;
    for (; i >= 0; --i) {
      char& c = units[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) units.insert(units.begin(), '1');
  }
  const std::size_t needed = static_cast<std::size_t>(intDigits) + static_cast<std::size_t>(decimals);
  if (units.size() < needed) units.insert(0, needed - units.size(), '0');
  std::string out = units.substr(0, units.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += "." + units.substr(units.size() - static_cast<std::size_t>(decimals));
  const bool allZero = units.find_first_not_of('0') == std::string::npos;
  if (std::signbit(value) && !allZero) out.insert(out.begin(), '-');
  return out;
}

std::string Taximeter::Dollars(float value) {
  std::string body = Fixed(value, 1, 2);
  if (!body.empty() && body[0] == '-') return "-$" + body.substr(1);
  return "$" + body;
}

}  // namespace taxi
