#pragma once
// Four lights of one junction: the A pair serves one road direction, the B pair the crossing one.
#include "platform/core/object.hpp"
#include "traffic/traffic_light.hpp"

namespace traffic {

struct TrafficLightGroup {
  platform::Ref<TrafficLight> A1, A2, B1, B2;
  bool isStartFromGreen = true;  // the A pair starts green and the B pair red, or the reverse
  float StartTime = 0;
  bool isWork = true;  // otherwise its lights are hidden
};

}  // namespace traffic
