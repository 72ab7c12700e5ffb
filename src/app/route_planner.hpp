#pragma once
// The autopilot's way through the streets: the quickest route by road from the car to a stop
// beside a target, junction to junction, counting what a driver counts: every turn slows the
// car, and turning round costs more still; a street with traffic is slower than a quiet one,
// and a junction with lights may hold the car for a red phase.
#include <vector>

#include "app/route_follower.hpp"
#include "platform/core/math.hpp"

namespace app {

struct RouteCosts {
  float turn = 25;  // metres a turn at a junction is worth avoiding
  // Turning back, in a street or at a junction: across both lanes of traffic, worth more than
  // going round a block.
  float turn_round = 400;
  // Arriving with the stop on the far side of the street: crossing the oncoming lane to the
  // kerb there, and pulling out later against the traffic, which waits for the taxi.
  float far_kerb = 1000;
  // The same in a street without traffic, where there is nobody to cross or to hold up.
  float quiet_turn_round = 150;
  float quiet_far_kerb = 40;
  // Each metre of a busy street costs this much more: the car keeps behind the traffic.
  float busy = 0.1f;
  // Passing a junction with lights: on average half a red phase, and the stop and the start.
  float lights = 60;
  // Crossing or joining a busy street at a junction without lights: waiting for a gap.
  float crossing = 30;
};

// Streets are the graph's edges, centre line from junction to junction. The route starts at
// `from` and ends at `stop` (a point beside the target on the street nearest to it); between
// them it lists the junctions passed. Without streets it is the straight line. A stop off the
// street's centre line is best reached driving on its side, as traffic keeps to the right.
// `lights` are where light posts stand: a junction with one within kLightReach has lights.
std::vector<platform::Vec3> plan_route(const std::vector<Street>& streets, platform::Vec3 from, platform::Vec3 heading,
                                       platform::Vec3 stop, const std::vector<platform::Vec3>& lights = {},
                                       const RouteCosts& costs = {});
inline constexpr float kLightReach = 15;

}  // namespace app
