/*
 * Tests the reading of the car list from text: the shipped file, the row format, the refusal of
 * bad data and the fallback when the file cannot be opened. Parsing yields either a complete list
 * or an error with no cars, and the fallback loader turns such an error into a log line and one
 * starter car.
 */
#include "foundation/car_catalogue.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace {

using foundation::load_car_catalogue;
using foundation::parse_car_catalogue;

// Without the environment variable the path is relative to the working directory, so the tests
// must then be run from the source root.
std::string asset(const std::string& name) {
  const char* root = std::getenv("TAXISHIFT_SOURCE_DIR");
  return std::string(root ? root : ".") + "/assets/" + name;
}

TEST(CarCatalogue, ShippedFileHoldsTenCarsWithAFreeStarterAndRisingPrices) {
  auto result = load_car_catalogue(asset("cars.txt"));
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.cars.size(), 10u);
  EXPECT_EQ(result.cars[0].Price, 0);
  for (std::size_t i = 0; i < result.cars.size(); ++i) {
    const auto& car = result.cars[i];
    // A car's id must equal its position in the list.
    EXPECT_EQ(car.id, static_cast<int>(i));
    EXPECT_GE(car.Power, 100);
    EXPECT_LE(car.Power, 450);
    EXPECT_GE(car.Weight, 900);
    EXPECT_LE(car.Weight, 2000);
    EXPECT_GE(car.MaxSpeed, 140);
    EXPECT_LE(car.MaxSpeed, 270);
    // The first car has no predecessor to compare with. Prices must rise strictly, so two equal
    // prices fail.
    if (i > 0) {
      EXPECT_GT(car.Price, result.cars[i - 1].Price) << "car " << i;
    }
  }
}

TEST(CarCatalogue, ReadsEveryFieldInOrderAndSkipsCommentsAndBlankLines) {
  // Besides the comment and blank lines, the row has a leading space, a trailing comment and a
  // carriage return, none of which may upset the nine fields.
  auto result = parse_car_catalogue("# header\n\n 0 110 1000 150 0 2600 5000 1.25 1500  # starter\r\n", "t");
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.cars.size(), 1u);
  EXPECT_EQ(result.cars[0], (foundation::Car_Features{0, 110, 1000, 150, 0, 2600, 5000.0f, 1.25f, 1500}));
}

struct BadCase {
  const char* text;
  const char* expected_in_error;
};

class CarCatalogueBadData : public ::testing::TestWithParam<BadCase> {};

// A bad row discards the good ones before it: in the case with '12x', car 0 is valid and the list
// must still be empty.
TEST_P(CarCatalogueBadData, IsRefusedWholeWithTheLineAndReason) {
  auto result = parse_car_catalogue(GetParam().text, "cars.txt");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.cars.empty());
  EXPECT_NE(result.error.find(GetParam().expected_in_error), std::string::npos) << result.error;
}

// 1.5e2 equals 150 but is refused, because whole number fields do not accept exponent notation.
INSTANTIATE_TEST_SUITE_P(
    Rows, CarCatalogueBadData,
    ::testing::Values(BadCase{"", "no cars"}, BadCase{"# only a comment\n", "no cars"},
                      BadCase{"0 110 1000 150 0 2600 5000 1.0\n", "line 1: expected 9 fields, found 8"},
                      BadCase{"0 110 1000 150 0 2600 5000 1.0 1500\n1 12x 1000 150 9 2600 5000 1.0 1500\n",
                              "line 2: Power is not a whole number: '12x'"},
                      BadCase{"0 110 1000 150 0 2600 soft 1.0 1500\n", "AntiRoll is not a number"},
                      BadCase{"1 110 1000 150 0 2600 5000 1.0 1500\n", "id 1 out of order, expected 0"},
                      BadCase{"0 110 1000 150 -5 2600 5000 1.0 1500\n", "must not be negative"},
                      BadCase{"0 110 0 150 0 2600 5000 1.0 1500\n", "must be positive"},
                      BadCase{"0 1.5e2 1000 150 0 2600 5000 1.0 1500\n", "Power is not a whole number"}));

TEST(CarCatalogue, MoreThanTenCarsIsRefused) {
  std::string text;
  // The ids run in order from 0 to 10 and each row is otherwise valid, so only the limit on the
  // count can cause the error, at the eleventh line.
  for (int i = 0; i < 11; ++i) text += std::to_string(i) + " 110 1000 150 0 2600 5000 1.0 1500\n";
  auto result = parse_car_catalogue(text, "cars.txt");
  EXPECT_NE(result.error.find("line 11: more than 10 cars"), std::string::npos) << result.error;
}

TEST(CarCatalogue, MissingFileIsLoggedAndTheGameGoesOnWithOneFreeCar) {
  auto result = load_car_catalogue("/nonexistent/cars.txt");
  EXPECT_EQ(result.error, "/nonexistent/cars.txt: cannot be opened");
  // Console output is off only while the expected message is captured. Both settings are restored
  // before the ASSERT, which would otherwise leave them changed for later tests if it failed.
  platform::Log::set_stderr_enabled(false);
  platform::Log::begin_capture();
  auto cars = foundation::load_car_catalogue_or_fallback("/nonexistent/cars.txt");
  auto lines = platform::Log::end_capture();
  platform::Log::set_stderr_enabled(true);
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0].id, 0);
  EXPECT_EQ(cars[0].Price, 0);
  EXPECT_EQ(lines, std::vector<std::string>{
                       "Car catalogue: /nonexistent/cars.txt: cannot be opened; using the starter car only"});
  EXPECT_EQ(foundation::load_car_catalogue_or_fallback(asset("cars.txt")).size(), 10u);
}

}  // namespace
