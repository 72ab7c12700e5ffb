#pragma once
// Lays out the city from a seed: the same seed always gives the same city.
#include <cstdint>

#include "content/city/city_layout.hpp"

namespace content {

// The city the play scenes are built on.
inline constexpr std::uint32_t kDefaultCitySeed = 7;

CityLayout generate_city(std::uint32_t seed);

}  // namespace content
