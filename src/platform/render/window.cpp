/*
 * Owns the SDL window and its OpenGL context, and translates SDL's events into calls on Input.
 * Opening starts the subsystems, creates the window and context and publishes the size and DPI to
 * Screen; close undoes this in reverse and also serves as the cleanup of a failed open. The post
 * functions put made-up events into SDL's queue, so they reach Input by the same path as real ones
 * when pump_events next runs. Positions are handed on in drawable pixels with the origin at the
 * bottom left.
 */
#include "platform/render/window.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"

namespace platform {

namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

Window::~Window() { close(); }

bool Window::open(const std::string& title, int width, int height, WindowMode mode) {
  // An open window is torn down first, so open can also switch modes.
  close();
  mode_ = mode;
  error_.clear();
  if (mode == WindowMode::Offscreen) {
    // SDL chooses its video driver when the subsystem starts, so the hint has to be set before
    // that. Override priority makes it win over an environment variable; the other branch removes
    // it again after an earlier offscreen run.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("video: ") + SDL_GetError();
    return false;
  }
  // Only subsystems that really started are recorded, so close quits exactly those.
  subsystems_ = SDL_INIT_VIDEO;
  if (mode == WindowMode::Windowed) {
    // Pads and tilt sensors are optional: a desktop without them plays with the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
      subsystems_ |= SDL_INIT_SENSOR;
      for (int i = 0; i < SDL_NumSensors(); ++i) {
        // SDL sends updates only for sensors that have been opened.
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) SDL_SensorOpen(i);
      }
    }
  }

  // These attributes apply to windows and contexts created afterwards, so they must precede both
  // creation calls.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Multisampling, where used, happens in the renderer's own framebuffers.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (mode == WindowMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                             std::max(height, 1), flags);
  if (!window_) {
    error_ = std::string("window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(sdl(window_));
  if (!context_) {
    error_ = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(sdl(window_), static_cast<SDL_GLContext>(context_));
  // epoxy reports major times ten plus minor, so 33 is version 3.3. The query needs a current
  // context.
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 is not available";
    close();
    return false;
  }
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A string cannot be built from a null pointer, so a missing name becomes empty.
  gl_renderer_ = renderer ? renderer : "";
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
  set_vsync(true);
  float ddpi = 0;
  // If the display's DPI is unknown, Screen keeps the value it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdl(window_)), &ddpi, nullptr, nullptr) == 0) Screen::set_dpi(ddpi);
  update_screen_size();
  return true;
}

void Window::close() {
  // Pads are closed while their subsystem still runs, and the context goes before its window. Each
  // handle is cleared once released, so a second close, such as the destructor's, finds nothing to
  // release.
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  controllers_.clear();
  fingers_.clear();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(sdl(window_));
  window_ = nullptr;
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
  subsystems_ = 0;
  fullscreen_ = false;
  mouse_down_ = false;
}

// On a high-density display this can exceed the window's size, which SDL counts in screen
// coordinates. Without a window it is 0.
int Window::drawable_width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return w;
}

int Window::drawable_height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
  return h;
}

void Window::set_size(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(sdl(window_), std::max(width, 1), std::max(height, 1));
  update_screen_size();
}

void Window::update_screen_size() {
  if (window_) Screen::set_size(drawable_width(), drawable_height());
}

void Window::set_fullscreen(bool on) {
  if (!window_) return;
  // The flag changes only if SDL accepted the switch. Desktop fullscreen keeps the desktop's
  // resolution, so the drawable size may change and is published again.
  if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  update_screen_size();
}

bool Window::set_vsync(bool on) {
  // vsync_ is true only if it was asked for and the driver took it. The result tells whether the
  // request holds: a refused true leaves vsync_ false and returns false.
  vsync_ = window_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
  return vsync_ == on;
}

bool Window::software_renderer() const {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    // The renderer string usually holds more than the bare name, so a substring is enough.
    if (gl_renderer_.find(name) != std::string::npos) return true;
  }
  return false;
}

void Window::set_text_input(bool on) {
  // Repeating the current state does nothing, so callers may set it every frame.
  if (!window_ || on == text_input_) return;
  text_input_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Window::swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(sdl(window_));
  ++swap_count_;
}

void Window::post_key(const std::string& key_name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // An unknown name gives a key code whose own name is empty, which pump_events then drops.
  e.key.keysym.sym = SDL_GetKeyFromName(key_name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  e.key.windowID = window_ ? SDL_GetWindowID(sdl(window_)) : 0;
  SDL_PushEvent(&e);
}

void Window::post_mouse_button(int x, int y, bool down) {
  // Zeroing the event leaves `which` at 0, so it is not mistaken for a mouse event made from a
  // touch. The position is in window coordinates, from the top left.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void Window::post_mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void Window::post_finger(std::int64_t finger_id, float x, float y, FingerPhase phase) {
  SDL_Event e{};
  e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
  e.tfinger.fingerId = finger_id;
  // SDL finger positions are fractions of the window from 0 to 1, with y pointing down.
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void Window::post_text(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds a fixed array; longer text is cut to leave the last byte as the terminating
  // zero from the cleared event.
  std::size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
  std::copy_n(utf8.data(), n, e.text.text);
  SDL_PushEvent(&e);
}

void Window::post_focus_lost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void Window::post_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

int Window::finger_slot(std::int64_t finger_id, bool allocate) {
  auto it = fingers_.find(finger_id);
  if (it != fingers_.end()) return it->second;
  // Only a finger that lands gets a number. Moves and lifts of an unknown finger, for instance one
  // forgotten when focus was lost, return -1 and are skipped.
  if (!allocate) return -1;
  // Finger 0 is the mouse; touch fingers take the lowest free number from 1.
  int slot = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; })) ++slot;
  // With fingers 1, 2 and 3 down, lifting 2 frees its number and the next finger to land becomes 2
  // again.
  fingers_[finger_id] = slot;
  return slot;
}

void Window::pump_events(Input& input) {
  if (!window_) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(sdl(window_), &ww, &wh);
  auto dw = static_cast<float>(drawable_width()), dh = static_cast<float>(drawable_height());
  auto mouse_pos = [&](int x, int y) {
    // Mouse events use window coordinates from the top left. In a window of 800 by 600 with a
    // drawable of 1600 by 1200, a click at (100, 50) becomes (200, 1100).
    return Vec2{static_cast<float>(x) * dw / static_cast<float>(std::max(ww, 1)),
                dh - static_cast<float>(y) * dh / static_cast<float>(std::max(wh, 1))};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_requested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases that happen while another window has the focus may never arrive here, so
          // everything held is let go now. Clearing the mouse and finger state makes late releases
          // find nothing to end.
          input.release_all();
          mouse_down_ = false;
          fingers_.clear();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          update_screen_size();
          // The sizes are refreshed at once because mouse_pos reads them by reference, for the
          // remaining events in this same loop.
          SDL_GetWindowSize(sdl(window_), &ww, &wh);
          dw = static_cast<float>(drawable_width());
          dh = static_cast<float>(drawable_height());
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit_requested_ = true;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Auto-repeat is ignored, otherwise holding F11 would keep toggling. The key is still
        // passed on to the input below.
        if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) set_fullscreen(!fullscreen_);
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        if (name && *name) input.feed_key(name, down);
        break;
      }
      case SDL_TEXTINPUT:
        input.feed_text(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches that SDL also reports as a mouse arrive as finger events already.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Vec2 p = mouse_pos(e.button.x, e.button.y);
        input.feed_pointer_position(p);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          mouse_down_ = true;
          input.feed_touch_down(0, p);
        } else if (mouse_down_) {
          // A release is passed on only if its press was seen, so touch 0 never ends twice.
          mouse_down_ = false;
          input.feed_touch_up(0, p);
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = mouse_pos(e.motion.x, e.motion.y);
        input.feed_pointer_position(p);
        // Without the button held, motion only moves the pointer; a drag also moves touch 0.
        if (mouse_down_) input.feed_touch_move(0, p);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Some systems report a reversed wheel; undoing that gives the scroll one consistent sign.
        input.feed_scroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int slot = finger_slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // At a drawable of 1600 by 1200, the fraction (0.25, 0.1) becomes (400, 1080).
        Vec2 p{e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh};
        if (e.type == SDL_FINGERDOWN) {
          input.feed_touch_down(slot, p);
        } else if (e.type == SDL_FINGERMOTION) {
          input.feed_touch_move(slot, p);
        } else {
          input.feed_touch_up(slot, p);
          // The number is freed only after the lift has been reported under it.
          fingers_.erase(e.tfinger.fingerId);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          // An added event carries a device index, but later events carry the instance id, so the
          // map is keyed by the latter.
          controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
          input.feed_gamepad_connected(true);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(e.cdevice.which);
        if (it != controllers_.end()) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
          controllers_.erase(it);
        }
        // With two pads, removing one still reports a connection.
        input.feed_gamepad_connected(!controllers_.empty());
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        // Axis values run from -32768 to 32767, so the lowest would fall just below -1 without the
        // clamp; 16384 gives about 0.5.
        if (name) input.feed_gamepad_axis(name, std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f));
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (name) input.feed_gamepad_button(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_SENSORUPDATE: {
        SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
        // The sensor reports the push that holds the device up; the game reads gravity, in g.
        if (s && SDL_SensorGetType(s) == SDL_SENSOR_ACCEL) {
          // A device lying face up reports about +9.8 on z, which becomes -1.
          input.feed_acceleration(Vec3{e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]} *
                                  (-1.0f / SDL_STANDARD_GRAVITY));
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform
