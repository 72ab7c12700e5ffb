/*
 * Pins the taximeter's arithmetic and text with fixed numbers, without an engine or scene. The
 * ride table follows one value through the whole chain, from distance to kilometres to fare to
 * cash, while the other tests take rounding, truncation and number patterns one at a time. The
 * calls are static and share no state, so the tests can run in any order.
 */
#include "taxi/taximeter.hpp"

#include <gtest/gtest.h>

namespace {

using taxi::Taximeter;

struct RideRow {
  float units;
  const char* kmText;  // "00.00"
  float fare;
  const char* fareText;  // "$0.00"
  int cash;
};

class TaximeterRide : public ::testing::TestWithParam<RideRow> {};

TEST_P(TaximeterRide, DistanceGivesKilometresFareAndCash) {
  const RideRow& row = GetParam();
  const float km = Taximeter::Km(row.units, 1.0f, 2.01f);
  const float fare = Taximeter::Fare(10.0f, km);
  EXPECT_EQ(Taximeter::Fixed(km, 2, 2), row.kmText);
  EXPECT_FLOAT_EQ(fare, row.fare);
  EXPECT_EQ(Taximeter::Dollars(fare), row.fareText);
  EXPECT_EQ(Taximeter::CashOf(fare), row.cash);
}

INSTANTIATE_TEST_SUITE_P(Rides, TaximeterRide,
                         ::testing::Values(RideRow{402, "02.00", 132.0f, "$132.00", 132},
                                           RideRow{100, "00.50", 40.3f, "$40.30", 40},
                                           RideRow{0, "00.00", 10.0f, "$10.00", 10},
                                           RideRow{2010, "10.00", 620.0f, "$620.00", 620}));

TEST(Taximeter, FareRoundsTiesToTheEvenTenth) {
  // km × 610 landing exactly on .5: 0.25 km → 152.5 → 152; 0.75 km → 457.5 → 458.
  EXPECT_FLOAT_EQ(Taximeter::Fare(10, 0.25f), 10 + 15.2f);
  // Both distances are exact in binary, so the products are true ties. One goes down and the other
  // up, which rules out a rule that rounds every tie the same way.
  EXPECT_FLOAT_EQ(Taximeter::Fare(10, 0.75f), 10 + 45.8f);
  EXPECT_FLOAT_EQ(Taximeter::Fare(10, 0.4975124f), 40.3f);
}

// 40.99 giving 40 rules out rounding, and -3.7 giving -3 rules out rounding down, which would give
// -4.
TEST(Taximeter, CashTruncatesTowardZero) {
  EXPECT_EQ(Taximeter::CashOf(40.99f), 40);
  EXPECT_EQ(Taximeter::CashOf(-100.0f), -100);
  EXPECT_EQ(Taximeter::CashOf(-3.7f), -3);
}

// intDigits is a minimum: short numbers are padded with zeros, but 123.456 with two digits keeps
// all three and becomes 123.46.
struct FormatRow {
  float value;
  int intDigits;
  int decimals;
  const char* text;
};

class TaximeterFormat : public ::testing::TestWithParam<FormatRow> {};

TEST_P(TaximeterFormat, Pattern) {
  const FormatRow& row = GetParam();
  EXPECT_EQ(Taximeter::Fixed(row.value, row.intDigits, row.decimals), row.text);
}

// Rounding may carry into a new digit, as 99.996 becomes 100.00. A negative value that rounds to
// zero loses its sign, so -0.001 shows as 00.00.
INSTANTIATE_TEST_SUITE_P(Patterns, TaximeterFormat,
                         ::testing::Values(FormatRow{0.4975124f, 2, 2, "00.50"}, FormatRow{123.456f, 2, 2, "123.46"},
                                           FormatRow{2.005f, 2, 2,
                                                     "02.01"},  // the shown digits round half away from zero
                                           FormatRow{9.999f, 2, 2, "10.00"}, FormatRow{99.996f, 2, 2, "100.00"},
                                           FormatRow{0.0004f, 3, 3, "000.000"}, FormatRow{0.0005f, 3, 3, "000.001"},
                                           FormatRow{2.4975f, 3, 3, "002.498"}, FormatRow{1234.5678f, 3, 3, "1234.568"},
                                           FormatRow{-0.001f, 2, 2, "00.00"}, FormatRow{-1.5f, 1, 2, "-1.50"},
                                           FormatRow{1e9f, 1, 2, "1000000000.00"}));

// The minus sign stands before the dollar sign, and thousands are not separated.
TEST(Taximeter, Dollars) {
  EXPECT_EQ(Taximeter::Dollars(40.3f), "$40.30");
  EXPECT_EQ(Taximeter::Dollars(0), "$0.00");
  EXPECT_EQ(Taximeter::Dollars(-1), "-$1.00");
  EXPECT_EQ(Taximeter::Dollars(1234.5f), "$1234.50");
}

}  // namespace
