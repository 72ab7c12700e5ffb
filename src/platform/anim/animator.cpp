/*
 * Runs a state machine over a shared controller and writes the resulting pose to the object and
 * its descendants. on_update() makes the runtime data fit the current controller, binds targets on
 * first use, takes at most one transition, advances the clocks and applies the pose. Parameters,
 * states and bindings are referred to by index, so values_, state_tracks_ and pose_ must stay
 * parallel to the lists they describe. on_disable() restores the objects and drops the bindings,
 * which makes the next update bind afresh.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace platform {

bool Animator::ensure_ready() {
  if (!controller) return false;
  // ready_for_ shares ownership of the controller, so a new one cannot reuse the old address and
  // pass for it.
  if (ready_for_ == controller) return true;
  // Must come before ready_for_ changes: the objects posed under the old controller are put back
  // before its bindings are lost.
  if (bound_) on_disable();
  ready_for_ = controller;
  values_.clear();
  for (const AnimatorParameter& p : controller->parameters()) values_.push_back(p.default_value);
  state_ = controller->states().empty() ? -1 : controller->default_state();
  state_time_ = 0;
  blend_duration_ = blend_elapsed_ = 0;
  return true;
}

void Animator::bind_targets() {
  // Tracks of every state are bound up front, so the rest values are read before this animator
  // writes anything. A path is resolved just once per binding pass; a child added later is not
  // found until the bindings are dropped and rebuilt.
  bindings_.clear();
  state_tracks_.clear();
  for (const AnimatorState& st : controller->states()) {
    std::vector<int>& tracks = state_tracks_.emplace_back();
    for (const AnimationTrack& track : st.clip.tracks()) {
      GameObject* target = &game_object();
      if (!track.path.empty()) {
        Transform* t = transform().find(track.path);
        target = t ? &t->game_object() : nullptr;
      }
      if (!target || !has_property(*target, track.property)) {
        log("Animator on \"" + game_object().name() + "\": nothing to animate at \"" + track.path + "\"");
        // The placeholder keeps this list parallel to the clip's tracks, which apply_pose() walks
        // by the same index.
        tracks.push_back(-1);
        continue;
      }
      // Tracks that drive the same property of the same object share one binding, also across
      // states, so a blend between two states has a single value to start from.
      auto same = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
        return b.target.get() == target && b.property == track.property;
      });
      if (same == bindings_.end()) {
        AnimValue rest = read_property(*target, track.property);
        // last starts as the rest value, so nothing is written until the pose differs from it.
        bindings_.push_back({Ref<GameObject>(target), track.property, rest, rest, rest});
        same = bindings_.end() - 1;
      }
      tracks.push_back(static_cast<int>(same - bindings_.begin()));
    }
  }
  pose_.resize(bindings_.size());
  bound_ = true;
}

int Animator::parameter(std::string_view name, const char* what) const {
  const int i = controller ? controller->parameter_index(name) : -1;
  if (i < 0)
    log("Animator on \"" + game_object().name() + "\": no " + what + " parameter \"" + std::string(name) + "\"");
  return i;
}

float Animator::value_of(int parameter) const {
  const auto i = static_cast<std::size_t>(parameter);
  // A getter cannot set up the runtime data because it is const. Until that is done for this
  // controller, the parameter's default stands in. The index must come from parameter(), which
  // also implies that a controller is set.
  return ready_for_ == controller ? values_[i] : controller->parameters()[i].default_value;
}

void Animator::set_bool(std::string_view name, bool value) {
  // The index is looked up in the new controller before ensure_ready() rebuilds values_ for that
  // same controller, so it fits afterwards. A value set before the first update is kept, as that
  // update finds the data ready.
  if (const int i = parameter(name, "bool"); i >= 0 && ensure_ready())
    values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::get_bool(std::string_view name) const {
  const int i = parameter(name, "bool");
  return i >= 0 && value_of(i) != 0;
}

void Animator::set_float(std::string_view name, float value) {
  if (const int i = parameter(name, "float"); i >= 0 && ensure_ready()) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::get_float(std::string_view name) const {
  const int i = parameter(name, "float");
  return i >= 0 ? value_of(i) : 0.0f;
}

// A trigger is stored like a bool and stays at 1 until a transition that names it is taken or it
// is reset.
void Animator::set_trigger(std::string_view name) { set_bool(name, true); }

void Animator::reset_trigger(std::string_view name) { set_bool(name, false); }

void Animator::play(std::string_view state, float normalized_time) {
  if (!ensure_ready()) {
    log("Animator on \"" + game_object().name() + "\" has no controller");
    return;
  }
  const int i = controller->state_index(state);
  if (i < 0) {
    log("Animator on \"" + game_object().name() + "\": no state \"" + std::string(state) + "\"");
    return;
  }
  state_ = i;
  // state_ has to be set first, since state_length() reads it. A normalized time of 0.5 in a 2
  // second clip starts at 1 second; negative times start at 0.
  state_time_ = std::max(normalized_time, 0.0f) * state_length();
  blend_duration_ = blend_elapsed_ = 0;
}

bool Animator::is_playing() const {
  if (!is_active_and_enabled() || ready_for_ != controller || state_ < 0) return false;
  return controller->states()[static_cast<std::size_t>(state_)].clip.loop || state_time_ < state_length();
}

const std::string& Animator::current_state() const {
  static const std::string none;
  if (!controller || ready_for_ != controller || state_ < 0) return none;
  return controller->states()[static_cast<std::size_t>(state_)].name;
}

float Animator::normalized_time() const {
  const float len = state_length();
  // A state without clip length counts as finished, so a transition with an exit time up to 1 can
  // leave it at once.
  return len > 0 ? state_time_ / len : 1.0f;
}

float Animator::state_length() const {
  if (!controller || state_ < 0) return 0;
  return controller->states()[static_cast<std::size_t>(state_)].clip.length();
}

void Animator::enter(int state, float time, float blend) {
  // Blending starts from the values last written, not from the old state's clip, so a transition
  // that interrupts another blend continues without a jump.
  for (Binding& b : bindings_) b.blend_from = b.last;
  state_ = state;
  state_time_ = time;
  blend_duration_ = blend;
  blend_elapsed_ = 0;
}

bool Animator::conditions_hold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    // The lookup succeeds because add_transition() declares the parameters its conditions name.
    const float v = values_[static_cast<std::size_t>(controller->parameter_index(c.parameter))];
    switch (c.mode) {
      case AnimatorCondition::Mode::IsTrue:
        if (v == 0) return false;
        break;
      case AnimatorCondition::Mode::IsFalse:
        if (v != 0) return false;
        break;
      case AnimatorCondition::Mode::Greater:
        // Negated so that NaN fails the test, here and for Less.
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

void Animator::take_transition() {
  for (const AnimatorTransition& t : controller->transitions()) {
    // An any-state transition to the current state is skipped, or it would restart that state
    // while its conditions hold. A transition declared from a state to itself is allowed.
    if (t.from == AnimatorTransition::kAnyState ? t.to == state_ : t.from != state_) continue;
    if (t.exit_time >= 0 && normalized_time() < t.exit_time) continue;
    if (!conditions_hold(t)) continue;
    // Triggers named by the taken transition are used up; other pending triggers stay set for
    // later frames.
    for (const AnimatorCondition& c : t.conditions) {
      const int i = controller->parameter_index(c.parameter);
      if (controller->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger) {
        values_[static_cast<std::size_t>(i)] = 0;
      }
    }
    enter(t.to, 0, t.duration);
    return;  // one transition a frame, so a chain of states shows each one
  }
}

void Animator::apply_pose() {
  // Properties the state has no track for keep this rest value, and so blend back to it during a
  // transition.
  for (std::size_t b = 0; b < bindings_.size(); ++b) pose_[b] = bindings_[b].rest;
  const AnimatorState& st = controller->states()[static_cast<std::size_t>(state_)];
  const float len = st.clip.length();
  // At 2.5 seconds a looping 1 second clip is sampled at 0.5, while one that does not loop stays
  // at its end.
  const float t = len <= 0 ? 0.0f : st.clip.loop ? std::fmod(state_time_, len) : std::min(state_time_, len);
  const auto& tracks = st.clip.tracks();
  const auto& slots = state_tracks_[static_cast<std::size_t>(state_)];
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    if (slots[k] >= 0) pose_[static_cast<std::size_t>(slots[k])] = tracks[k].sample(t);
  }
  // A blend of 0.2 seconds that has run for 0.05 gives a weight of 0.25 for the new state.
  const float w = in_transition() ? blend_elapsed_ / blend_duration_ : 1.0f;
  for (std::size_t b = 0; b < bindings_.size(); ++b) {
    Binding& bind = bindings_[b];
    GameObject* target = bind.target.get();
    if (!target) continue;
    AnimValue v = pose_[b];
    if (w < 1) {
      // Angles take the short way just for blends between states; inside a clip, keys from 0 to
      // 360 still make a full turn.
      const AnimValue from =
          bind.property == AnimatedProperty::LocalEuler ? nearest_turn(bind.blend_from, v) : bind.blend_from;
      v = lerp(from, v, w);
    }
    // Unchanged values are not written again, so code that moves a resting part is not undone.
    if (v == bind.last) continue;
    write_property(*target, bind.property, v);
    bind.last = v;
  }
}

void Animator::on_update() {
  if (!ensure_ready() || state_ < 0) return;
  // Binding precedes the transition because enter() copies the last values out of the bindings.
  if (!bound_) bind_targets();
  const float frame = update_mode == UpdateMode::Unscaled ? Time::unscaled_delta_time() : Time::delta_time();
  // Negative speeds count as 0, so clips do not run backwards. With a step of 0 transitions are
  // still taken.
  const float dt = frame * std::max(speed, 0.0f);
  // Transitions first, so that a parameter set earlier in this frame moves the new state on
  // by this frame's time already.
  take_transition();
  // The state is looked up after take_transition(), which may have changed it. Its own speed
  // scales the clip but not the blend.
  state_time_ += dt * std::max(controller->states()[static_cast<std::size_t>(state_)].speed, 0.0f);
  if (in_transition()) blend_elapsed_ += dt;
  apply_pose();
}

void Animator::on_disable() {
  for (Binding& b : bindings_) {
    if (GameObject* target = b.target.get()) write_property(*target, b.property, b.rest);
  }
  bindings_.clear();
  bound_ = false;
  // Uses ready_for_ because controller may already be a different one when ensure_ready() calls
  // this. Parameter values are left alone, so bools, floats and pending triggers survive a
  // disable.
  if (ready_for_) {
    state_ = ready_for_->states().empty() ? -1 : ready_for_->default_state();
    state_time_ = 0;
    blend_duration_ = blend_elapsed_ = 0;
  }
}

}  // namespace platform
