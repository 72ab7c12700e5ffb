#pragma once
// The twelve driver pictures: round portraits painted in code, each with its own ground, skin,
// hair and shirt. Picture n (1-12) is the same sprite wherever it is asked for.
#include <memory>

#include "platform/ui/sprite.hpp"

namespace content {

class DriverPictures {
 public:
  static constexpr int kCount = 12;
  // Picture number n, 1-12; null outside.
  static std::shared_ptr<platform::Sprite> Picture(int n);
};

}  // namespace content
