/*
 * Answers from an installed query when there is one, otherwise from a walk over the system's
 * interface list. The query sits in a function-local static that both public functions reach
 * through one accessor.
 */
#include "platform/net/reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {

std::function<Reachability()>& query_override() {
  static std::function<Reachability()> query;
  return query;
}

Reachability interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool found = false;
  for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // getifaddrs can list an interface that has no address, so the pointer is tested before the
    // family is read.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace

Reachability internet_reachability() { return query_override() ? query_override()() : interfaces(); }

void set_reachability_query(std::function<Reachability()> query) { query_override() = std::move(query); }

}  // namespace platform
