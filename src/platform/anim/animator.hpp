#pragma once
// Plays an AnimatorController on an object: parameters set by game code choose states through
// the controller's transitions, and the current state's clip poses the object and its children.
// Properties that the current state does not animate go back to the values they had before the
// animator first touched them; disabling the animator puts every animated property back so.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;

class Animator : public Component {
 public:
  // Scaled stops with the game (time scale 0); unscaled runs on, for menus shown while paused.
  enum class UpdateMode { Scaled, Unscaled };

  std::shared_ptr<AnimatorController> controller;
  UpdateMode update_mode = UpdateMode::Scaled;
  float speed = 1;

  // Unknown names are logged and change nothing; reading one gives false or 0.
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;
  void set_float(std::string_view name, float value);
  float get_float(std::string_view name) const;
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);

  // Jumps to a state at once, without blending; an unknown state is logged and ignored.
  void play(std::string_view state, float normalized_time = 0);
  // The current state's clip still runs: it loops, or it has not reached its end.
  bool is_playing() const;
  const std::string& current_state() const;
  bool is_in_state(std::string_view state) const { return current_state() == state; }
  // Time in the current state over its clip length; past 1 for a loop after its first round.
  float normalized_time() const;
  bool in_transition() const { return blend_duration_ > 0 && blend_elapsed_ < blend_duration_; }

  void on_disable() override;
  void on_update() override;

 private:
  struct Binding {
    Ref<GameObject> target;
    AnimatedProperty property;
    AnimValue rest{};
    AnimValue last{};
    AnimValue blend_from{};
  };

  bool ensure_ready();
  void bind_targets();
  int parameter(std::string_view name, const char* what) const;
  void enter(int state, float time, float blend);
  void take_transition();
  bool conditions_hold(const AnimatorTransition& t) const;
  float state_length() const;
  void apply_pose();

  float value_of(int parameter) const;

  std::shared_ptr<AnimatorController> ready_for_;  // the controller the runtime state below is for
  std::vector<float> values_;
  int state_ = -1;
  float state_time_ = 0;
  float blend_duration_ = 0;
  float blend_elapsed_ = 0;
  bool bound_ = false;
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> state_tracks_;  // per state, the binding of each of its tracks (-1: none)
  std::vector<AnimValue> pose_;                 // scratch, one per binding
};

}  // namespace platform
