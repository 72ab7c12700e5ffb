#pragma once
// The car catalogue is text data in assets/cars.txt: one car per line,
//   id Power Weight MaxSpeed Price MaxDriveForce AntiRoll TireFriction MaxBrakeForce
// separated by blanks; '#' starts a comment, blank lines are skipped. Ids run 0, 1, 2 ... in
// order, at most ten cars. Bad data is refused whole with a message naming the line and field,
// so that a half-read catalogue never reaches the garage.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/car_features.hpp"

namespace foundation {

inline constexpr int kMaxCatalogueCars = 10;

struct CarCatalogueResult {
  std::vector<Car_Features> cars;  // empty unless ok()
  std::string error;               // what was wrong; empty when loaded
  bool ok() const { return error.empty(); }
};

CarCatalogueResult parse_car_catalogue(std::string_view text, std::string_view source_name);
CarCatalogueResult load_car_catalogue(const std::string& path);

// The safe default when the catalogue cannot be read: one free starter car.
std::vector<Car_Features> fallback_car_catalogue();

// The catalogue for a scene: the file's cars, or the fallback after logging what was wrong.
std::vector<Car_Features> load_car_catalogue_or_fallback(const std::string& path);

}  // namespace foundation
