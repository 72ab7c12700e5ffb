/*
 * Moves animated values between a game object and a uniform array of four floats, so that blending
 * needs no case per property. read_property() and write_property() choose the component in the
 * same order, which lets a value that was read be put back where it came from. Without the
 * component, a read gives a default and a write does nothing; has_property() tells these cases
 * apart beforehand.
 */
#include "platform/anim/animated_property.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"

namespace platform {

// Unused slots are zero, so whole arrays can be compared and blended without knowing the property.
AnimValue to_anim_value(Vec3 v) { return {v.x, v.y, v.z, 0}; }
AnimValue to_anim_value(float v) { return {v, 0, 0, 0}; }
AnimValue to_anim_value(Color c) { return {c.r, c.g, c.b, c.a}; }

AnimValue lerp(const AnimValue& a, const AnimValue& b, float t) {
  return {lerp(a[0], b[0], t), lerp(a[1], b[1], t), lerp(a[2], b[2], t), lerp(a[3], b[3], t)};
}

bool has_property(const GameObject& o, AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::Alpha:
      return o.get_component<CanvasGroup>() || o.get_component<Graphic>();
    case AnimatedProperty::Color:
      return o.get_component<Graphic>() != nullptr;
    default:
      return true;
  }
}

AnimValue read_property(const GameObject& o, AnimatedProperty p) {
  const Transform& t = o.transform();
  switch (p) {
    case AnimatedProperty::LocalPosition:
      return to_anim_value(t.local_position());
    case AnimatedProperty::LocalScale:
      return to_anim_value(t.local_scale());
    case AnimatedProperty::LocalEuler:
      return to_anim_value(t.local_euler_angles());
    case AnimatedProperty::Alpha:
      if (auto* g = o.get_component<CanvasGroup>()) return to_anim_value(g->alpha);
      if (auto* g = o.get_component<Graphic>()) return to_anim_value(g->color.a);
      return to_anim_value(1.0f);
    case AnimatedProperty::Color:
      if (auto* g = o.get_component<Graphic>()) return to_anim_value(g->color);
      return to_anim_value(Color::white());
  }
  // Reached only with a value outside the enum, since each case above returns.
  return {};
}

void write_property(GameObject& o, AnimatedProperty p, const AnimValue& v) {
  Transform& t = o.transform();
  switch (p) {
    case AnimatedProperty::LocalPosition:
      t.set_local_position({v[0], v[1], v[2]});
      return;
    case AnimatedProperty::LocalScale:
      t.set_local_scale({v[0], v[1], v[2]});
      return;
    case AnimatedProperty::LocalEuler:
      t.set_local_euler_angles({v[0], v[1], v[2]});
      return;
    case AnimatedProperty::Alpha:
      if (auto* g = o.get_component<CanvasGroup>()) {
        g->alpha = clamp01(v[0]);
      } else if (auto* gr = o.get_component<Graphic>()) {
        // Just the alpha channel changes, so the red, green and blue of the Graphic stay. Alpha is
        // limited to 0..1 here, while a Color write stores its channels as given.
        gr->color.a = clamp01(v[0]);
      }
      return;
    case AnimatedProperty::Color:
      if (auto* g = o.get_component<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
      return;
  }
}

AnimValue nearest_turn(const AnimValue& from, const AnimValue& to) {
  AnimValue out = from;
  // With angles in degrees, from 350 and to 10 differ by 340, which wraps to -20, so the result is
  // -10 and a blend to 10 covers 20 degrees instead of 340. The fourth slot keeps the value of
  // from.
  for (std::size_t i = 0; i < 3; ++i) out[i] = to[i] + wrap_angle(from[i] - to[i]);
  return out;
}

}  // namespace platform
