/*
 * Maps a saved paint name to its colour by searching a fixed table. ColorFor first decides from
 * the length of the saved value whether the table is consulted at all.
 */
#include "foundation/car_paint.hpp"

#include <array>
#include <string_view>

namespace foundation {

namespace {

struct Paint {
  std::string_view name;
  platform::Color color;
};

// Names are matched exactly, including case; renaming an entry would turn cars already saved with
// that name white.
constexpr std::array<Paint, 12> kPaints{{
    {"Color1", platform::Color::rgba8(255, 255, 255)},
    {"Color2", platform::Color::rgba8(98, 203, 255)},
    {"Color3", platform::Color::rgba8(0, 170, 255)},
    {"Color4", platform::Color::rgba8(255, 201, 82)},
    {"Color5", platform::Color::rgba8(255, 184, 30)},
    {"Color6", platform::Color::rgba8(255, 100, 30)},
    {"Color7", platform::Color::rgba8(0, 255, 214)},
    {"Color8", platform::Color::rgba8(255, 26, 0)},
    {"Color9", platform::Color::rgba8(255, 84, 84)},
    {"Color10", platform::Color::rgba8(83, 255, 0)},
    {"Color11", platform::Color::rgba8(131, 131, 131)},
    {"Color12", platform::Color::rgba8(255, 30, 193)},
}};

}  // namespace

platform::Color CarPaint::TableColor(const std::string& name) {
  for (const Paint& p : kPaints) {
    if (p.name == name) return p.color;
  }
  return platform::Color::white();
}

platform::Color CarPaint::ColorFor(const std::string& saved, platform::Color default_color) {
  // "Color3" has six characters, so it is looked up and gives 0, 170, 255.
  if (saved.size() > 2) return TableColor(saved);
  return default_color;
}

}  // namespace foundation
