#pragma once
// The taximeter's arithmetic and the number formats of the taxi loop's texts.
#include <string>

namespace taxi {

class Taximeter {
 public:
  // Kilometres shown for `distance` scene units driven: distance × oneMeter ÷ oneUnit ÷ 100.
  static float Km(float distance, float oneMeter, float oneUnit);
  // Flag fall plus 61 dollars a kilometre, to the nearest ten cents (a tie goes to the even tenth).
  static float Fare(float startingPrice, float km);
  // The whole dollars a fare pays into the player's money: truncated toward zero.
  static int CashOf(float fare);

  // `value` with at least `intDigits` integer digits and exactly `decimals` decimals, e.g.
  // (2, 2) for "00.00" and (3, 3) for "000.000". The float is first taken to its seven
  // significant digits, then rounded half away from zero at the last decimal.
  static std::string Fixed(float value, int intDigits, int decimals);
  // "$0.00": a dollar sign, the amount with two decimals; a negative amount reads "-$1.00".
  static std::string Dollars(float value);
};

}  // namespace taxi
