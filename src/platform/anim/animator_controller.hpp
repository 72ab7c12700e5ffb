#pragma once
// What an Animator plays: named parameters, states (each a clip), and transitions between states
// taken when all their conditions hold. One controller may be shared by many animators (every
// copy of a figure); each animator keeps its own parameter values and current state.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"

namespace platform {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float default_value = 0;
};

struct AnimatorCondition {
  enum class Mode { IsTrue, IsFalse, Greater, Less };
  std::string parameter;
  Mode mode = Mode::IsTrue;
  float threshold = 0;

  static AnimatorCondition is_true(std::string name) { return {std::move(name), Mode::IsTrue, 0}; }
  static AnimatorCondition is_false(std::string name) { return {std::move(name), Mode::IsFalse, 0}; }
  static AnimatorCondition greater(std::string name, float v) { return {std::move(name), Mode::Greater, v}; }
  static AnimatorCondition less(std::string name, float v) { return {std::move(name), Mode::Less, v}; }
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float duration = 0;    // seconds of blending from the pose at the switch into the new state
  float exit_time = -1;  // when >= 0, also waits until the source state reaches this normalized time
};

class AnimatorController {
 public:
  static constexpr std::string_view kAnyState = "*";

  void add_bool(std::string name, bool default_value = false);
  void add_float(std::string name, float default_value = 0);
  // Set by Animator::set_trigger, cleared when a transition it allowed is taken.
  void add_trigger(std::string name);

  // The first state added is the default state, entered when the animator starts. The reference
  // lasts until the next add_state. Build a controller fully before an animator first runs it.
  AnimatorState& add_state(std::string name, AnimationClip clip = {});
  void set_default_state(std::string_view name);
  // `from` may be kAnyState: taken from whichever state plays, except `to` itself. Parameters a
  // condition names that were not declared are declared then (bool for true/false tests, else
  // float). Transitions are tried in the order added, those from any state first.
  void add_transition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                      float duration = 0, float exit_time = -1);

  int state_index(std::string_view name) const;
  int parameter_index(std::string_view name) const;
  int default_state() const { return default_state_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  void declare(std::string name, AnimatorParameterType type, float default_value);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int default_state_ = 0;
};

}  // namespace platform
