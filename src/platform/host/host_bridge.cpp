/*
 * Routes a host message to a scene object by name in the current engine, offering it to each
 * receiver component there. A message that finds no object or no taker is logged and answered with
 * false.
 */
#include "platform/host/host_bridge.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

bool HostBridge::send_message(std::string_view object, std::string_view message) {
  GameObject* target = Engine::current().find(object);
  if (!target) {
    log("Host message " + std::string(message) + ": no object named " + std::string(object));
    return false;
  }
  bool taken = false;
  for (HostMessageReceiver* receiver : target->get_components<HostMessageReceiver>()) {
    // The call stands before `|| taken` on purpose: the other way round, receivers after the first
    // taker would be skipped.
    taken = receiver->on_host_message(message) || taken;
  }
  if (!taken) log("Host message " + std::string(message) + ": " + std::string(object) + " does not take it");
  return taken;
}

}  // namespace platform
