#pragma once
// One-call animations for UI and small effects: move, scale, rotate, fade or colour an object
// over a duration with easing, on scaled game time or unscaled time, with a callback at the end.
// The end value is written exactly; `from` is what the object has when the tween begins (after
// its delay). A tween begins counting with the frame after the one that made it.
//
//   Tween::fade(panel, 0, 0.3f).ease(Ease::EaseInOut).unscaled().on_complete([&] { hide(); });
#include <functional>
#include <memory>

#include "platform/anim/tween_runner.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;

class Tween {
 public:
  // Local position (for UI, x and y are the anchored position).
  static Tween move(GameObject& target, Vec3 to, float seconds);
  static Tween scale(GameObject& target, Vec3 to, float seconds);
  // Local Euler angles in degrees, the short way round from where the object is.
  static Tween rotate(GameObject& target, Vec3 to, float seconds);
  // CanvasGroup alpha when the object has one, else its Graphic's colour alpha.
  static Tween fade(GameObject& target, float alpha, float seconds);
  static Tween color(GameObject& target, Color to, float seconds);
  // Any value: `on_value` gets it every frame; the tween lives on `owner`.
  static Tween value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> on_value);
  // Stops every tween on `target` without their callbacks.
  static void cancel_all(GameObject& target);

  Tween() = default;
  Tween& ease(Ease curve);
  Tween& unscaled(bool on = true);
  Tween& delay(float seconds);
  Tween& on_complete(std::function<void()> fn);

  // Stops where it is; the completion callback does not run.
  void cancel();
  // Waiting out its delay or running; false once complete, cancelled, or its object is gone.
  bool active() const;

 private:
  static Tween start(GameObject& target, std::shared_ptr<TweenJob> job);

  std::shared_ptr<TweenJob> job_;
  Ref<TweenRunner> runner_;
};

}  // namespace platform
