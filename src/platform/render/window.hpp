#pragma once
// The program's window with its OpenGL 3.3 core context, through SDL2. Windowed mode opens a
// real, resizable, high-DPI aware window (F11 toggles full screen); offscreen mode uses SDL's
// offscreen driver, an EGL context without any display, for tests and screenshots.
#include <cstdint>
#include <map>
#include <string>

namespace platform {

class Input;

enum class WindowMode { Windowed, Offscreen };

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with the reason in error(), when no window or context could be made.
  bool open(const std::string& title, int width, int height, WindowMode mode = WindowMode::Windowed);
  void close();
  bool is_open() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  WindowMode mode() const { return mode_; }

  // Feeds everything that happened since the last call into `input`, and keeps Screen's size
  // current.
  void pump_events(Input& input);
  bool quit_requested() const { return quit_requested_; }
  void clear_quit_request() { quit_requested_ = false; }

  // Text entry through the system's input method (composed Chinese and the like): on while a
  // text field edits, off otherwise so that keys stay keys.
  void set_text_input(bool on);
  bool text_input() const { return text_input_; }

  void swap();
  std::uint64_t swap_count() const { return swap_count_; }

  // Size in pixels of the drawing surface (larger than the window's size on a high-DPI screen).
  int drawable_width() const;
  int drawable_height() const;
  void set_size(int width, int height);

  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  // On by default; quietly stays off where the driver cannot wait for the display.
  bool set_vsync(bool on);
  bool vsync() const { return vsync_; }

  // Puts an event in the window's queue as the system would, for scripted runs and tests; the
  // next pump_events delivers it. Positions are window points from the top left; finger
  // positions are 0..1 of the window.
  enum class FingerPhase { Down, Move, Up };
  void post_key(const std::string& key_name, bool down);
  void post_mouse_button(int x, int y, bool down);
  void post_mouse_motion(int x, int y);
  void post_finger(std::int64_t finger_id, float x, float y, FingerPhase phase);
  void post_text(const std::string& utf8);
  void post_focus_lost();
  void post_quit();

  // The OpenGL implementation, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& gl_renderer() const { return gl_renderer_; }
  // A renderer that draws on the CPU: heavy features stay off on it.
  bool software_renderer() const;
  // Largest multisample count the context offers.
  int max_samples() const { return max_samples_; }

 private:
  void update_screen_size();
  int finger_slot(std::int64_t finger_id, bool allocate);

  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  WindowMode mode_ = WindowMode::Windowed;
  std::string error_;
  std::string gl_renderer_;
  int max_samples_ = 0;
  bool quit_requested_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool text_input_ = true;
  bool mouse_down_ = false;
  std::uint64_t swap_count_ = 0;
  std::map<std::int64_t, int> fingers_;        // SDL finger id -> touch finger id (1, 2, ...)
  std::map<std::int32_t, void*> controllers_;  // joystick instance id -> SDL_GameController
  std::uint32_t subsystems_ = 0;
};

}  // namespace platform
