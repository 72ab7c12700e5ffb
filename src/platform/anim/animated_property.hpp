#pragma once
// The properties that clips and tweens drive, read and written as up to four floats.
// Alpha goes to the object's CanvasGroup when it has one, else to its Graphic's colour.
#include <array>

#include "platform/core/math.hpp"

namespace platform {

class GameObject;

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEuler, Alpha, Color };

using AnimValue = std::array<float, 4>;

AnimValue to_anim_value(Vec3 v);
AnimValue to_anim_value(float v);
AnimValue to_anim_value(Color c);
AnimValue lerp(const AnimValue& a, const AnimValue& b, float t);

// Whether `o` has what the property needs (a Graphic for colour, a Graphic or CanvasGroup for alpha).
bool has_property(const GameObject& o, AnimatedProperty p);
AnimValue read_property(const GameObject& o, AnimatedProperty p);
void write_property(GameObject& o, AnimatedProperty p, const AnimValue& v);
// For angles: `from` moved by whole turns to lie within half a turn of `to`, so that blending
// the two takes the short way round.
AnimValue nearest_turn(const AnimValue& from, const AnimValue& to);

}  // namespace platform
