#pragma once
// Runs the tweens of one object; Tween adds it to the object on first use. Tweens pause while the
// object is inactive and end with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/animated_property.hpp"
#include "platform/anim/ease.hpp"
#include "platform/core/component.hpp"

namespace platform {

struct TweenJob {
  std::optional<AnimatedProperty> property;  // none: a plain value handed to `on_value`
  AnimValue from{};
  AnimValue to{};
  float duration = 0;
  float delay = 0;
  float elapsed = 0;
  Ease curve = Ease::Linear;
  bool unscaled = false;
  bool started = false;
  bool done = false;
  std::uint64_t created_frame = 0;
  std::function<void(float)> on_value;
  std::function<void()> on_complete;
};

class TweenRunner : public Component {
 public:
  // A tween of a property replaces any earlier one of the same property on this object.
  void add(std::shared_ptr<TweenJob> job);
  void cancel_all();

  void on_update() override;

 private:
  void step(TweenJob& job);

  std::vector<std::shared_ptr<TweenJob>> jobs_;
};

}  // namespace platform
