/*
 * Collects key, gamepad and touch events as they are fed and turns them into a steady picture that
 * game code reads for one frame. The feed functions change the held sets and axis values at once,
 * but queue key edges, button presses and touches until begin_frame publishes them. Edges from one
 * begin_frame last until the next, so it has to run once per frame before anything reads them.
 * Key, button and axis names pass through norm, so their case doesn't matter.
 */
#include "platform/core/input.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

std::string Input::norm(std::string_view name) {
  std::string s(name);
  // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Most frames hold no key and no button: a name is not spelt out to look in an empty set.
bool Input::held(const std::set<std::string>& set, std::string_view name) {
  return !set.empty() && set.count(norm(name)) > 0;
}

bool Input::get_key(std::string_view name) const { return held(held_keys_, name); }
bool Input::get_key_down(std::string_view name) const { return held(down_keys_, name); }
bool Input::get_key_up(std::string_view name) const { return held(up_keys_, name); }

// The pointer leads into touches_, so it holds only until the next begin_frame. A finger in its
// Ended frame is still found.
const Touch* Input::touch(int finger_id) const {
  for (const Touch& t : touches_) {
    if (t.finger_id == finger_id) return &t;
  }
  return nullptr;
}

float Input::get_gamepad_axis(std::string_view name) const {
  if (pad_axes_.empty()) return 0;
  auto it = pad_axes_.find(norm(name));
  return it == pad_axes_.end() ? 0.0f : it->second;
}
bool Input::get_gamepad_button(std::string_view name) const { return held(pad_held_, name); }
bool Input::get_gamepad_button_down(std::string_view name) const { return held(pad_down_, name); }

// Opposite keys cancel to 0, and the stick wins only when it is pushed further than the keys: D
// held with leftx at -0.4 gives 1, while A and D together give -0.4. Names other than the two axes
// give 0.
float Input::get_axis(std::string_view name) const {
  std::string n = norm(name);
  float keys = 0;
  float stick = 0;
  if (n == "horizontal") {
    keys = (get_key("D") || get_key("Right") ? 1.0f : 0.0f) - (get_key("A") || get_key("Left") ? 1.0f : 0.0f);
    stick = get_gamepad_axis("leftx");
  } else if (n == "vertical") {
    keys = (get_key("W") || get_key("Up") ? 1.0f : 0.0f) - (get_key("S") || get_key("Down") ? 1.0f : 0.0f);
    stick = -get_gamepad_axis("lefty");
  }
  return std::clamp(std::fabs(stick) > std::fabs(keys) ? stick : keys, -1.0f, 1.0f);
}

void Input::feed_key(std::string_view name, bool down) {
  std::string n = norm(name);
  if (down) {
    // A repeated down for a key already held makes no second press edge.
    if (!held_keys_.count(n)) pending_down_.insert(n);
    held_keys_.insert(n);
  } else {
    // A key tapped between two frames reports both down and up in the next frame, though get_key
    // is already false.
    if (held_keys_.count(n) || pending_down_.count(n)) pending_up_.insert(n);
    held_keys_.erase(n);
  }
}

void Input::feed_touch_down(int finger_id, Vec2 position) { pending_touches_.push_back({finger_id, position, 0}); }
void Input::feed_touch_move(int finger_id, Vec2 position) { pending_touches_.push_back({finger_id, position, 1}); }
void Input::feed_touch_up(int finger_id, Vec2 position) { pending_touches_.push_back({finger_id, position, 2}); }

void Input::feed_gamepad_axis(std::string_view name, float value) { pad_axes_[norm(name)] = value; }

void Input::feed_gamepad_button(std::string_view name, bool down) {
  std::string n = norm(name);
  if (down) {
    if (!pad_held_.count(n)) pad_pending_down_.insert(n);
    pad_held_.insert(n);
  } else {
    pad_held_.erase(n);
  }
}

void Input::release_all() {
  for (const std::string& k : held_keys_) pending_up_.insert(k);
  held_keys_.clear();
  pad_held_.clear();
  pad_axes_.clear();
  for (const Touch& t : touches_) {
    // Queued as an up at the last known position, so the finger passes through Ended in the next
    // begin_frame.
    if (t.phase != TouchPhase::Ended) pending_touches_.push_back({t.finger_id, t.position, 2});
  }
}

void Input::begin_frame() {
  down_keys_ = std::move(pending_down_);
  up_keys_ = std::move(pending_up_);
  // A moved-from set has no guaranteed content, hence the explicit clear.
  pending_down_.clear();
  pending_up_.clear();
  pad_down_ = std::move(pad_pending_down_);
  pad_pending_down_.clear();
  text_ = std::move(pending_text_);
  pending_text_.clear();
  acceleration_ = acceleration_pending_;
  if (!has_tilt_sensor_) acceleration_.x = get_axis("Horizontal") * kEmulatedTilt;
  pointer_position_ = pending_pointer_;
  scroll_ = pending_scroll_;
  pending_scroll_ = 0;

  // Fingers that ended last frame are gone; the rest start the frame stationary.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
      touches_.end());
  // Reset before the queue is applied, because delta sums a frame's moves: x from 10 to 14 to 20
  // gives 10.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  // A finger that goes down and up between two frames is still seen for one frame: its up is
  // kept for the next frame.
  std::vector<PendingTouch> later;
  for (const PendingTouch& p : pending_touches_) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger_id == p.finger_id; });
    if (p.kind == 0) {
      if (it == touches_.end()) {
        touches_.push_back({p.finger_id, p.position, {}, TouchPhase::Began});
      } else if (it->phase == TouchPhase::Ended) {
        // The same finger lifted and came down again within one frame: the new press waits, so
        // that Ended is seen first. Its later moves wait too, keeping their order.
        later.push_back(p);
      }
      pointer_position_ = p.position;
    } else if (it == touches_.end()) {
      continue;
    } else if (p.kind == 1) {
      if (it->phase == TouchPhase::Ended) {
        later.push_back(p);
        continue;
      }
      it->delta += p.position - it->position;
      it->position = p.position;
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      pointer_position_ = p.position;
    } else {
      if (it->phase == TouchPhase::Began) {
        // A quick tap is thus Began in one frame, Ended in the next and removed in the third.
        later.push_back(p);
        continue;
      }
      it->delta += p.position - it->position;
      it->position = p.position;
      it->phase = TouchPhase::Ended;
    }
  }
  pending_touches_ = std::move(later);
}

}  // namespace platform
