#pragma once
// Whether any network is reachable, as the system's interfaces tell it: an interface other than
// loopback that is up and running with an address. No request is made, so a network without a
// way to the internet still counts.
namespace platform {

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

Reachability internet_reachability();

}  // namespace platform
