#pragma once
// The generated city as plain data: streets, blocks, buildings, props, light groups, petrol
// stations, the navigation graph, the traffic loops and the spots of the taxi service.
// Y is up; the road surface is y = 0; streets run along X and along Z.
#include <array>
#include <cstdint>
#include <vector>

#include "navigation/detour_rule.hpp"
#include "navigation/edge.hpp"
#include "platform/core/math.hpp"

namespace content {

// A box turned about the up axis by `yaw` degrees; `size` is measured in the box's own frame.
struct CityBox {
  platform::Vec3 centre;
  platform::Vec3 size;
  float yaw = 0;
};

// A place with a heading (yaw in degrees; 0 faces +Z, 90 faces +X).
struct CitySpot {
  platform::Vec3 position;
  float yaw = 0;
};

enum class BlockKind { Buildings, Park, Petrol };

// The land between four streets, pavement ring included (its top is the kerb height).
struct CityBlock {
  int i = 0, j = 0;         // column along X, row along Z
  platform::Vec2 min, max;  // ground-plane rectangle (x, z), pavements included
  BlockKind kind = BlockKind::Buildings;
  platform::Color ground;  // the part inside the pavements
};

struct CityBuilding {
  CityBox box;  // centre at half height
  platform::Color wall;
  platform::Color roof;
  float front_yaw = 0;  // direction the street front faces
  int block = 0;
};

enum class PropKind { Tree, Bench, Bin, Hydrant, Fountain };

struct CityProp {
  PropKind kind = PropKind::Tree;
  platform::Vec3 position;
  float yaw = 0;
  float scale = 1;
};

// A lamp post on the pavement; its arm reaches over the road toward `yaw`.
struct CityStreetLight {
  platform::Vec3 position;
  float yaw = 0;
};

// One light post at a junction, standing at the right-hand kerb before the junction and
// facing the traffic it controls. Boxes are in world space.
struct CityLightPost {
  platform::Vec3 position;
  float yaw = 0;             // the lamps face this way: toward the approaching cars
  CityBox stop_area;         // in the approach lane before the stop line
  CityBox red_screen;        // the waiting zone in front of the light
  CityBox red_light_area;    // just past the stop line: entered while red is running the light
  CityBox green_light_area;  // the same place, for passing on green
};

// A junction's four posts: the A pair serves one road direction, the B pair the crossing one.
struct CityLightGroup {
  int junction = 0;
  std::array<CityLightPost, 4> posts;  // A1, A2, B1, B2
  bool start_from_green = true;
  float start_time = 0;
};

// A rounded corner of a traffic loop: a quadratic Bézier from point `a_point` to point `b_point`
// (1-based) with control point `smooth_pos`, sampled in `smooth` segments, end points included.
struct CityRoadCurve {
  int a_point = -1;
  int b_point = -1;
  int smooth = 15;
  platform::Vec3 smooth_pos;
  std::vector<platform::Vec3> curved_points;
};

// A closed loop driven in the right-hand lanes. Points are relative to `road_pos`, in driving
// order; `start_points` are point numbers (1-based) that no curve replaces, where cars may start.
struct CityTrafficRoad {
  platform::Vec3 road_pos;
  std::vector<platform::Vec3> points;
  std::vector<CityRoadCurve> curves;
  std::vector<int> start_points;
};

struct CityPetrolStation {
  int block = 0;
  CityBox forecourt;  // the flat apron, from the kerb to the shop
  CityBox canopy;     // the roof over the pumps
  CityBox shop;
  std::vector<platform::Vec3> pumps;
  CitySpot service_point;  // where a car stops to fill up, between the pump islands
  CityBox trigger;         // the station volume the car must stop inside
};

struct CityLayout {
  std::uint32_t seed = 0;

  // Grid: street k runs at coordinate origin + k × block_pitch, along both axes.
  int street_count = 0;
  float block_pitch = 0;
  float origin = 0;
  float road_half_width = 0;  // kerb to centre line; one lane each way
  float lane_offset = 0;      // lane centre from the centre line
  float pavement_width = 0;
  float kerb_height = 0;
  float extent = 0;  // half size of the ground, boundary included

  std::vector<platform::Vec3> junctions;  // number = row × street_count + column
  std::vector<bool> junction_has_lights;
  std::vector<CityBlock> blocks;
  std::vector<CityBuilding> buildings;
  std::vector<CityProp> props;
  std::vector<CityStreetLight> street_lights;
  std::vector<CityLightGroup> light_groups;
  std::vector<CityPetrolStation> petrol_stations;
  std::vector<CityBox> outskirts;       // raised ground outside the outer streets, pavement included
  std::vector<CityBox> boundary_walls;  // keep cars inside the city

  // The minimap's road graph: numbered way points and undirected edges in a fixed order.
  std::vector<platform::Vec3> way_points;
  std::vector<navigation::Edge> edges;
  std::vector<navigation::DetourRule> detours;

  std::vector<CityTrafficRoad> traffic_roads;

  std::vector<CitySpot> customer_spots;     // on the pavement at the kerb
  std::vector<CitySpot> destination_spots;  // on the pavement in front of a building
  CitySpot taxi_start;                      // in a right-hand lane, heading along the street

  float street_coordinate(int k) const { return origin + static_cast<float>(k) * block_pitch; }
};

}  // namespace content
