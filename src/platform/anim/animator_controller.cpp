/*
 * Builds the lists of parameters, states and transitions that animators read. Names are resolved
 * to state indices when a transition is added, so its states must exist by then. States and
 * parameters are only appended, which keeps indices handed out earlier valid. Wrong state names
 * trip an assertion in debug builds; with assertions off, add_transition() and set_default_state()
 * ignore them.
 */
#include "platform/anim/animator_controller.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

void AnimatorController::declare(std::string name, AnimatorParameterType type, float default_value) {
  // The first declaration wins, including its type and default. A trigger must therefore be added
  // before a transition that tests it; otherwise the condition declares it as a bool, which a
  // taken transition does not clear.
  if (parameter_index(name) >= 0) return;
  parameters_.push_back({std::move(name), type, default_value});
}

void AnimatorController::add_bool(std::string name, bool default_value) {
  declare(std::move(name), AnimatorParameterType::Bool, default_value ? 1.0f : 0.0f);
}

void AnimatorController::add_float(std::string name, float default_value) {
  declare(std::move(name), AnimatorParameterType::Float, default_value);
}

void AnimatorController::add_trigger(std::string name) { declare(std::move(name), AnimatorParameterType::Trigger, 0); }

AnimatorState& AnimatorController::add_state(std::string name, AnimationClip clip) {
  assert(state_index(name) < 0 && "state names are unique");
  states_.push_back({std::move(name), std::move(clip), 1});
  return states_.back();
}

void AnimatorController::set_default_state(std::string_view name) {
  const int i = state_index(name);
  assert(i >= 0 && "no such state");
  if (i >= 0) default_state_ = i;
}

void AnimatorController::add_transition(std::string_view from, std::string_view to,
                                        std::vector<AnimatorCondition> conditions, float duration, float exit_time) {
  AnimatorTransition t;
  // state_index() gives -1 for an unknown name, the same number as AnimatorTransition::kAnyState,
  // so the checks below compare the text of from to tell the two apart.
  t.from = from == kAnyState ? AnimatorTransition::kAnyState : state_index(from);
  t.to = state_index(to);
  assert((from == kAnyState || t.from >= 0) && t.to >= 0 && "transitions join existing states");
  assert((!conditions.empty() || exit_time >= 0) && "a transition needs a condition or an exit time");
  if ((from != kAnyState && t.from < 0) || t.to < 0) return;
  for (const AnimatorCondition& c : conditions) {
    const bool is_bool = c.mode == AnimatorCondition::Mode::IsTrue || c.mode == AnimatorCondition::Mode::IsFalse;
    // Has no effect on a name that is already declared. The conditions are moved from only after
    // this loop has read them.
    declare(c.parameter, is_bool ? AnimatorParameterType::Bool : AnimatorParameterType::Float, 0);
  }
  t.conditions = std::move(conditions);
  t.duration = std::max(duration, 0.0f);
  t.exit_time = exit_time;
  // Any-state transitions go before the others, keeping each group's order.
  if (t.from == AnimatorTransition::kAnyState) {
    // With any-state A and ordinary B in the list, adding any-state C gives A, C, B. If there is
    // no ordinary transition, the search returns the end and C is appended.
    auto first_own = std::find_if(transitions_.begin(), transitions_.end(),
                                  [](const AnimatorTransition& x) { return x.from != AnimatorTransition::kAnyState; });
    transitions_.insert(first_own, std::move(t));
  } else {
    transitions_.push_back(std::move(t));
  }
}

int AnimatorController::state_index(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::parameter_index(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
