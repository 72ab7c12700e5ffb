#pragma once
// The host application the game runs inside: the game calls one of the host's methods by name,
// without arguments, and the host sends named messages to named scene objects. A run without a
// host (no current bridge) makes every call a no-operation.
#include <string_view>

namespace platform {

// A component that takes messages from the host when its object is addressed by name.
class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  // True when the component knows the message.
  virtual bool on_host_message(std::string_view message) = 0;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;
  // Calls the host's method `method`; false when the host has no such method.
  virtual bool call(std::string_view method) = 0;

  // The host of this run, or null when the game runs without one.
  static HostBridge* current() { return current_; }
  static void set_current(HostBridge* host) { current_ = host; }

  // Delivers a message from the host, on the main thread, to every receiving component of the
  // object named `object` (active scene first, then the kept objects). False when no such
  // object exists or none of its components knew the message.
  static bool send_message(std::string_view object, std::string_view message);

 private:
  static inline HostBridge* current_ = nullptr;
};

}  // namespace platform
