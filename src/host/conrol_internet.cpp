/*
 * Sets all three marks from a single reachability reading. Nothing here repeats it, so CheckIn
 * must be called again after the network changes.
 */
#include "host/conrol_internet.hpp"

#include "platform/core/log.hpp"
#include "platform/net/reachability.hpp"

namespace host {

void ConrolInternet::CheckIn() {
  const bool reachable = platform::internet_reachability() != platform::Reachability::NotReachable;
  for (const auto* mark : {&Online, &Purchase, &TopUser}) {
    if (platform::GameObject* o = mark->get()) o->set_active(!reachable);
  }
  platform::log(reachable ? "Net Var" : "Net Yoxdu");
}

}  // namespace host
