#include "platform/anim/ease.hpp"

#include "platform/core/math.hpp"

namespace platform {

float ease(Ease curve, float t) {
  t = clamp01(t);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return t * t * t;
    case Ease::EaseOut: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::EaseInOut:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::BackOut: {
      // The usual overshoot constant: about 10% past the end at its peak.
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace platform
