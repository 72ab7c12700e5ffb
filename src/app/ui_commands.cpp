/*
 * Registers script commands that work the touch, wheel and key input of a running engine and
 * compare what a UI object or mesh shows with expected values. An input command checks its
 * arguments, feeds events to the engine's input and has the runner step frames so that they take
 * effect, while an expect command only reads the scene. An empty string returned means success,
 * and any other is the message of the failure. Which fingers are down is kept by the engine's
 * input, so one command can press a finger that a later one moves or lifts.
 */
#include "app/ui_commands.hpp"

#include <cmath>

#include "app/script_args.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/key_names.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"

namespace app {

namespace {

using Args = ScriptRunner::Args;

// Lets an expected text hold several words: with `first` 1, the arguments Title, New, game give
// "New game". With nothing from `first` on, the result is empty.
std::string joined(const Args& a, std::size_t first) {
  std::string s;
  for (std::size_t i = first; i < a.size(); ++i) s += (i > first ? " " : "") + a[i];
  return s;
}

// The element's centre, or an error naming why a finger cannot reach it.
std::string center_of(platform::Engine& e, const std::string& path, platform::Vec2& out) {
  platform::GameObject* o = e.find(path);
  if (!o) return "no object at '" + path + "'";
  // `out` is written only after all three checks pass, so a caller must not use it when a message
  // comes back.
  if (!o->active_in_hierarchy()) return "'" + path + "' is hidden";
  auto c = platform::ui_find_center(*o);
  if (!c) return "'" + path + "' is not a UI element";
  out = *c;
  return {};
}

// The finger is optional: when argument `i` is missing it is 0, so a script with one finger need
// not name it.
std::string finger_arg(const Args& a, std::size_t i, int& finger) {
  finger = 0;
  if (a.size() > i && (!parse_number(a[i], finger) || finger < 0)) {
    return "finger must be a whole number from 0, got '" + a[i] + "'";
  }
  return {};
}

// "\n" in an expected text stands for a line break.
std::string with_line_breaks(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash before any other character, or at the very end, is kept as it stands. Two
    // backslashes and an n therefore give one backslash and a line break.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A text as a script would write it, for messages on one line.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

}  // namespace

// The handlers keep references to the runner and the engine, so both must outlive the registered
// commands. The number after each name covers the arguments its handler indexes without looking at
// the size; a finger beyond that goes through finger_arg.
void add_ui_commands(ScriptRunner& runner, platform::Engine& e) {
  // Each pointer and key command runs the frames it needs, so that the event has been handled
  // when the next line runs: a tap presses in one frame and releases in the next.
  runner.add_command("tap", 1, [&runner, &e](const Args& a) -> std::string {
    int finger = 0;
    if (auto err = finger_arg(a, 1, finger); !err.empty()) return err;
    platform::Vec2 c;
    if (auto err = center_of(e, a[0], c); !err.empty()) return err;
    e.input().feed_touch_down(finger, c);
    e.input().feed_touch_up(finger, c);
    return runner.step_frames(2);
  });
  runner.add_command("down", 1, [&runner, &e](const Args& a) -> std::string {
    int finger = 0;
    if (auto err = finger_arg(a, 1, finger); !err.empty()) return err;
    platform::Vec2 c;
    if (auto err = center_of(e, a[0], c); !err.empty()) return err;
    e.input().feed_touch_down(finger, c);
    return runner.step_frames(1);
  });
  runner.add_command("up", 1, [&runner, &e](const Args& a) -> std::string {
    int finger = 0;
    if (auto err = finger_arg(a, 1, finger); !err.empty()) return err;
    platform::Vec2 pos;
    // A finger that is down is lifted where it is now, so a release after a drag lands at the
    // drag's end and not back on the named element. The path is looked up only when the finger is
    // not down.
    if (const platform::Touch* t = e.input().touch(finger)) {
      pos = t->position;
    } else if (auto err = center_of(e, a[0], pos); !err.empty()) {
      return err;
    }
    e.input().feed_touch_up(finger, pos);
    return runner.step_frames(1);
  });
  // The mouse wheel: "scroll NOTCHES", positive turned away from the user.
  runner.add_command("scroll", 1, [&runner, &e](const Args& a) -> std::string {
    float notches = 0;
    if (!parse_number(a[0], notches)) return "scroll needs a number of notches";
    e.input().feed_scroll(notches);
    return runner.step_frames(1);
  });
  runner.add_command("drag", 3, [&runner, &e](const Args& a) -> std::string {
    float dx = 0, dy = 0;
    if (!parse_number(a[1], dx) || !parse_number(a[2], dy)) return "drag needs DX DY in pixels";
    int finger = 0;
    if (auto err = finger_arg(a, 3, finger); !err.empty()) return err;
    platform::Vec2 start;
    // A finger already down goes on from its present position, which lets several drags in a row
    // form one path; the element's path is then not used.
    if (const platform::Touch* t = e.input().touch(finger)) {
      start = t->position;
    } else {
      if (auto err = center_of(e, a[0], start); !err.empty()) return err;
      e.input().feed_touch_down(finger, start);
      // The press gets a frame of its own at the starting point, so that it is handled there
      // before the first move arrives.
      if (auto err = runner.step_frames(1); !err.empty()) return err;
    }
    // The finger moves in even steps over several frames and stays down; "up" lifts it.
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      // Each position is measured from `start`, so rounding does not add up and the last step,
      // with t = 1, ends on the full distance. A DX of 60 gives offsets of 10, 20, 30, 40, 50 and
      // 60.
      float t = static_cast<float>(i) / kSteps;
      e.input().feed_touch_move(finger, start + platform::Vec2{dx, dy} * t);
      if (auto err = runner.step_frames(1); !err.empty()) return err;
    }
    return {};
  });
  runner.add_command("key", 2, [&runner, &e](const Args& a) -> std::string {
    const std::string& name = a[0];
    const std::string& how = a[1];
    if (!platform::is_key_name(name)) return "no key is named '" + name + "'";
    if (how == "down") {
      e.input().feed_key(name, true);
    } else if (how == "up") {
      e.input().feed_key(name, false);
    } else if (how == "tap") {
      e.input().feed_key(name, true);
      // The key is held through this frame; the release is fed after it and handled in the frame
      // stepped at the end.
      if (auto err = runner.step_frames(1); !err.empty()) return err;
      e.input().feed_key(name, false);
    } else {
      return "key needs down, up or tap, got '" + how + "'";
    }
    return runner.step_frames(1);
  });
  runner.add_command("expect-text", 1, [&e](const Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    auto* t = o->get_component<platform::Text>();
    if (!t) return "'" + a[0] + "' has no text";
    // With no words after the path, the element is expected to have an empty text.
    const std::string want = with_line_breaks(joined(a, 1));
    if (t->text != want) {
      return "expected text of '" + a[0] + "' to be \"" + escaped(want) + "\", got \"" + escaped(t->text) + "\"";
    }
    return {};
  });
  runner.add_command("expect-color", 5, [&e](const Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    auto* g = o->get_component<platform::Graphic>();
    // A graphic's own colour comes first; the mesh's material is consulted only on an object
    // without one.
    auto* r = g ? nullptr : o->get_component<platform::MeshRenderer>();
    std::shared_ptr<platform::Material> paint = r ? r->shared_material() : nullptr;
    // Past this check `paint` is set whenever `g` is null, which the choice of colour below relies
    // on.
    if (!g && !paint) return "'" + a[0] + "' has no image, text or painted mesh";
    int want[4];
    for (int i = 0; i < 4; ++i) {
      if (!parse_number(a[1 + static_cast<std::size_t>(i)], want[i])) return "expect-color needs R G B A from 0 to 255";
    }
    platform::Color32 c = platform::Color32::from(g ? g->color : paint->get_color("_Color"));
    int got[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
      // Each channel may be off by one, to allow for rounding to whole numbers: 128 wanted accepts
      // 127 to 129 and refuses 126.
      if (std::abs(got[i] - want[i]) > 1) {
        return "expected colour of '" + a[0] + "' " + joined(a, 1) + ", got " + std::to_string(got[0]) + " " +
               std::to_string(got[1]) + " " + std::to_string(got[2]) + " " + std::to_string(got[3]);
      }
    }
    return {};
  });
  runner.add_command("expect-scale", 2, [&e](const Args& a) -> std::string {
    platform::GameObject* o = e.find(a[0]);
    if (!o) return "no object at '" + a[0] + "'";
    float want = 0;
    if (!parse_number(a[1], want)) return "expect-scale needs a number";
    platform::Vec3 s = o->transform().local_scale();
    // The scale is the object's own, without its parents', and one number must fit both x and y; z
    // is not compared. The small tolerance absorbs float rounding: for 1.5, a scale of 1.50005
    // passes and 1.5002 fails.
    if (std::fabs(s.x - want) > 1e-4f || std::fabs(s.y - want) > 1e-4f) {
      return "expected scale " + a[1] + " of '" + a[0] + "', got " + format_number(s.x) + " " + format_number(s.y);
    }
    return {};
  });
}

}  // namespace app
