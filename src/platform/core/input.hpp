#pragma once
// The input service game code reads. A window backend or a headless script feeds it between
// frames; the engine turns what was fed into this frame's state at the start of each frame,
// so game code cannot tell a script from a window.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int finger_id = 0;
  Vec2 position;  // window pixels, origin at the bottom left
  Vec2 delta;     // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- Reading (game code) -------------------------------------------------------------------
  // Keys by their display names ("Up", "W", "Escape", "Space", "Left Shift"); case is ignored.
  bool get_key(std::string_view name) const;
  bool get_key_down(std::string_view name) const;
  bool get_key_up(std::string_view name) const;
  // The back key of a phone: Escape on a desktop.
  bool back_pressed() const { return get_key_down("Escape") || get_gamepad_button_down("back"); }

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int finger_id) const;
  Vec2 pointer_position() const { return pointer_position_; }
  // Mouse wheel movement this frame, in notches; positive turned away from the user.
  float scroll() const { return scroll_; }

  // Device tilt in units of g (x to the right, y up the screen, z out of it); a phone held flat
  // reads (0, 0, -1). Without a tilt sensor the left and right keys (arrows, A and D) and the
  // gamepad's left stick tilt it by up to `kEmulatedTilt` to either side.
  Vec3 acceleration() const { return acceleration_; }
  static constexpr float kEmulatedTilt = 0.5f;

  // Gamepad, by the controller API's names: axes "leftx", "lefty", "rightx", "righty",
  // "lefttrigger", "righttrigger" in -1..1 (triggers 0..1); buttons "a", "b", "x", "y", "back",
  // "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
  float get_gamepad_axis(std::string_view name) const;
  bool get_gamepad_button(std::string_view name) const;
  bool get_gamepad_button_down(std::string_view name) const;
  bool gamepad_connected() const { return gamepad_connected_; }

  // Named axes: "Horizontal" (A/D, Left/Right, left stick), "Vertical" (W/S, Up/Down, left
  // stick), in -1..1.
  float get_axis(std::string_view name) const;

  // Text typed this frame (UTF-8), for text fields; an IME delivers composed text here.
  const std::string& text_input() const { return text_; }

  // --- Feeding (backends and scripts) --------------------------------------------------------
  void feed_key(std::string_view name, bool down);
  void feed_touch_down(int finger_id, Vec2 position);
  void feed_touch_move(int finger_id, Vec2 position);
  void feed_touch_up(int finger_id, Vec2 position);
  void feed_pointer_position(Vec2 position) { pending_pointer_ = position; }
  void feed_scroll(float notches) { pending_scroll_ += notches; }
  void feed_acceleration(Vec3 a) {
    acceleration_pending_ = a;
    has_tilt_sensor_ = true;
  }
  void feed_gamepad_axis(std::string_view name, float value);
  void feed_gamepad_button(std::string_view name, bool down);
  void feed_gamepad_connected(bool on) { gamepad_connected_ = on; }
  void feed_text(std::string_view utf8) { pending_text_ += utf8; }
  // Releases every key, button and finger (window focus lost).
  void release_all();

  // Called by the engine at the start of each frame.
  void begin_frame();

 private:
  static std::string norm(std::string_view name);
  static bool held(const std::set<std::string>& set, std::string_view name);
  struct PendingTouch {
    int finger_id;
    Vec2 position;
    int kind;  // 0 down, 1 move, 2 up
  };

  std::set<std::string> held_keys_;
  std::set<std::string> down_keys_;
  std::set<std::string> up_keys_;
  std::set<std::string> pending_down_;
  std::set<std::string> pending_up_;

  std::vector<Touch> touches_;
  std::vector<PendingTouch> pending_touches_;
  Vec2 pointer_position_;
  Vec2 pending_pointer_;
  float scroll_ = 0;
  float pending_scroll_ = 0;

  Vec3 acceleration_{0, 0, -1};
  Vec3 acceleration_pending_{0, 0, -1};
  bool has_tilt_sensor_ = false;

  std::map<std::string, float> pad_axes_;
  std::set<std::string> pad_held_;
  std::set<std::string> pad_down_;
  std::set<std::string> pad_pending_down_;
  bool gamepad_connected_ = false;

  std::string text_;
  std::string pending_text_;
};

}  // namespace platform
