/*
 * Turns catalogue text into car records, stopping at the first bad line. The loader reads the
 * whole file into memory and passes it to the parser, which cuts lines, drops comments, splits
 * words, then converts and checks a record before appending it. A failure is returned as a fresh
 * result holding only an error, so cars already read are dropped with the old one. The outermost
 * loader logs that error and supplies the starter car.
 */
#include "foundation/car_catalogue.hpp"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.hpp"

namespace foundation {

namespace {

// Same order as the columns; the length of this table is also the field count required of each
// line.
constexpr const char* kFieldNames[] = {"id",       "Power",        "Weight",       "MaxSpeed", "Price", "MaxDriveForce",
                                       "AntiRoll", "TireFriction", "MaxBrakeForce"};
constexpr std::size_t kFieldCount = sizeof(kFieldNames) / sizeof(kFieldNames[0]);

template <class T>
bool parse_number(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be used up, so "12x" is refused, as is "1.5" for an int; a number too
  // large for the type sets ec.
  return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // The words are views into the caller's text, which must outlive them. The test drops the
    // empty word that trailing blanks would leave.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

CarCatalogueResult failure(std::string_view source, std::size_t line, const std::string& what) {
  CarCatalogueResult r;
  r.error = std::string(source) + (line ? " line " + std::to_string(line) : std::string()) + ": " + what;
  return r;
}

}  // namespace

CarCatalogueResult parse_car_catalogue(std::string_view text, std::string_view source_name) {
  CarCatalogueResult result;
  std::size_t line_no = 0;
  std::size_t pos = 0;
  // With no final newline, eol becomes the text's size and pos ends one beyond it, which stops the
  // loop.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_no;
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = split_words(line);
    if (words.empty()) continue;
    if (words.size() != kFieldCount) {
      return failure(source_name, line_no,
                     "expected " + std::to_string(kFieldCount) + " fields, found " + std::to_string(words.size()));
    }
    Car_Features car;
    int* ints[] = {&car.id, &car.Power, &car.Weight, &car.MaxSpeed, &car.Price, &car.MaxDriveForce};
    for (std::size_t f = 0; f < 6; ++f) {
      if (!parse_number(words[f], *ints[f])) {
        return failure(source_name, line_no,
                       std::string(kFieldNames[f]) + " is not a whole number: '" + std::string(words[f]) + "'");
      }
    }
    if (!parse_number(words[6], car.AntiRoll)) {
      return failure(source_name, line_no, "AntiRoll is not a number: '" + std::string(words[6]) + "'");
    }
    if (!parse_number(words[7], car.TireFriction)) {
      return failure(source_name, line_no, "TireFriction is not a number: '" + std::string(words[7]) + "'");
    }
    if (!parse_number(words[8], car.MaxBrakeForce)) {
      return failure(source_name, line_no, "MaxBrakeForce is not a whole number: '" + std::string(words[8]) + "'");
    }
    const int expected_id = static_cast<int>(result.cars.size());
    // The id must equal the number of cars accepted so far, so gaps and duplicates both fail:
    // after cars 0 and 1 only id 2 passes.
    if (car.id != expected_id) {
      return failure(source_name, line_no,
                     "id " + std::to_string(car.id) + " out of order, expected " + std::to_string(expected_id));
    }
    if (expected_id >= kMaxCatalogueCars) {
      return failure(source_name, line_no, "more than " + std::to_string(kMaxCatalogueCars) + " cars");
    }
    // Written as !(x > 0) so that NaN, which from_chars can read from "nan", is refused too; x <=
    // 0 would let it through.
    if (car.Power <= 0 || car.Weight <= 0 || car.MaxSpeed <= 0 || car.MaxDriveForce <= 0 || car.MaxBrakeForce <= 0 ||
        !(car.TireFriction > 0)) {
      return failure(source_name, line_no, "Power, Weight, MaxSpeed, forces and TireFriction must be positive");
    }
    if (car.Price < 0 || !(car.AntiRoll >= 0)) {
      return failure(source_name, line_no, "Price and AntiRoll must not be negative");
    }
    result.cars.push_back(car);
  }
  if (result.cars.empty()) return failure(source_name, 0, "no cars");
  return result;
}

CarCatalogueResult load_car_catalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failure(path, 0, "cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is not a read error here; it reaches the parser as empty text and is refused as
  // "no cars".
  if (in.bad()) return failure(path, 0, "cannot be read");
  return parse_car_catalogue(text.str(), path);
}

std::vector<Car_Features> fallback_car_catalogue() {
  return {Car_Features{0, 110, 1000, 150, 0, 4300, 5000.0f, 1.0f, 1500}};
}

std::vector<Car_Features> load_car_catalogue_or_fallback(const std::string& path) {
  CarCatalogueResult result = load_car_catalogue(path);
  if (result.ok()) return std::move(result.cars);
  platform::log("Car catalogue: " + result.error + "; using the starter car only");
  return fallback_car_catalogue();
}

}  // namespace foundation
