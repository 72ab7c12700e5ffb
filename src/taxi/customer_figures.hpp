#pragma once
// The customers waiting at the kerb: low-poly people built from boxes and spheres, each look with
// its own skin, clothes, hair, height and a hat or a bag. A figure stands with its arms down and
// waves its right arm over its head while its animator's "isWave" is true.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace taxi {

class CustomerFigures {
 public:
  enum class Extra { None, Hat, Cap, HardHat, Briefcase, Handbag, Backpack };

  struct Look {
    std::string name;
    platform::Color skin;
    platform::Color top;   // shirt, coat or jacket
    platform::Color legs;  // trousers or skirt
    platform::Color shoes;
    platform::Color hair;
    bool longHair = false;
    float height = 1.75f;  // metres, feet to crown
    Extra extra = Extra::None;
    platform::Color extraColour;
  };

  static const std::vector<Look>& Looks();
  // One template per look, in the order of Looks(); each figure's PedestrianType carries its index.
  static std::vector<platform::Template> Templates();
  static platform::Template TemplateFor(int index);

  // The standing figure's proportions at the reference height; a look scales them by its height.
  static constexpr float kReferenceHeight = 1.75f;
  static constexpr platform::Vec3 kRightShoulder{0.29f, 1.43f, 0};
  static constexpr platform::Vec3 kLeftShoulder{-0.29f, 1.43f, 0};
};

}  // namespace taxi
