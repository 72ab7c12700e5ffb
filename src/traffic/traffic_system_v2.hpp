#pragma once
// The traffic network of a play scene: the roads that traffic cars loop along, built into
// polylines at creation, and the light groups, started when the scene starts.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "traffic/road.hpp"
#include "traffic/traffic_light_group.hpp"

namespace traffic {

class TrafficSystemV2 : public platform::Component {
 public:
  static constexpr platform::Color kRedColor{1.0f, 0.08f, 0.05f, 1};
  static constexpr platform::Color kYellowColor{1.0f, 0.72f, 0.05f, 1};
  static constexpr platform::Color kGreenColor{0.1f, 1.0f, 0.3f, 1};
  static constexpr platform::Color kDeactiveColor{0.08f, 0.08f, 0.08f, 1};

  static inline TrafficSystemV2* instance = nullptr;

  std::vector<Road> Roads;  // a road's number is its index + 1
  float Editor_Height = 0;
  std::vector<platform::Vec3> tempoary_curvedPoints;
  std::vector<TrafficLightGroup> TrafficLightGroups;
  platform::Color TrafficLight_RedColor = kRedColor;
  platform::Color TrafficLight_YellowColor = kYellowColor;
  platform::Color TrafficLight_GreenColor = kGreenColor;
  platform::Color TrafficLight_DeactiveColor = kDeactiveColor;
  float RedAndGreenLightTime = 24;
  float YellowLightTime = 1;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void SetTrafficLights();
  void SetPoints(Road& _road);
  // Whether a usable curve ends at point index `_point`; fills the scratch list with its points.
  bool isHasCurve(const Road& _road, int _point);
  bool isHasTrafficLightInGroup(const TrafficLight& _light) const;
};

}  // namespace traffic
