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
  // Arriving with the stop on the far side of the street: waiting for a gap in the oncoming lane
  // to cross to the kerb there, and for another to cross back into the car's own lane.
  float far_kerb = 400;
  // Closer than this to a junction the crossings would be in it, where cars turn in, and the car
  // would rejoin its lane past the stop line: round the block, then.
  float far_kerb_room = 40;
  float far_kerb_near_junction = 1000;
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

// A stop on the far side of the street is reached keeping to the car's own lane until
// `cross_over` metres short of it, then straight across the oncoming lane, rather than drifting
// across it all along the street. `route` is as planned, on the centre lines.
void keep_lane_to_far_kerb(std::vector<platform::Vec3>& route, const std::vector<Street>& streets, float lane_offset,
                           float cross_over);
// From off the street (a petrol station's forecourt), the route first goes out onto the street
// abreast of the car, where the follower turns it into the lane, rather than cutting across the
// pavement toward the first junction. `off_street`: farther from the centre line than this.
void out_onto_the_street(std::vector<platform::Vec3>& route, const std::vector<Street>& streets, float off_street);
// From the far kerb, where a stop left the car facing the oncoming traffic, the route goes back
// across into the car's own lane within `cross_over` metres, rather than on against the traffic.
// A route that turns round, from `heading`, is left as it is.
void back_to_own_lane(std::vector<platform::Vec3>& route, const std::vector<Street>& streets, platform::Vec3 heading,
                      float lane_offset, float cross_over);

}  // namespace app
