#pragma once
// Whether any network is reachable, as the system's interfaces tell it: an interface other than
// loopback that is up and running with an address. No request is made, so a network without a
// way to the internet still counts.
#include <functional>

namespace platform {

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

Reachability internet_reachability();

// Replaces the interface query (a headless run or a test that plays flight mode); an empty
// function restores it.
void set_reachability_query(std::function<Reachability()> query);

}  // namespace platform
