#pragma once
// The autopilot's way through the streets: the quickest route by road from the car to a stop
// beside a target, junction to junction, counting what a driver counts: every turn slows the
// car, and turning round costs more still.
#include <vector>

#include "app/route_follower.hpp"
#include "platform/core/math.hpp"

namespace app {

struct RouteCosts {
  float turn = 25;         // metres a turn at a junction is worth avoiding
  float turn_round = 150;  // turning back, in a street or at a junction
};

// Streets are the graph's edges, centre line from junction to junction. The route starts at
// `from` and ends at `stop` (a point beside the target on the street nearest to it); between
// them it lists the junctions passed. Without streets it is the straight line.
std::vector<platform::Vec3> plan_route(const std::vector<Street>& streets, platform::Vec3 from, platform::Vec3 heading,
                                       platform::Vec3 stop, const RouteCosts& costs = {});

}  // namespace app
