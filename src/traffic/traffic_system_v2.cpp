/*
 * Builds each road's polyline when the component is created, then sorts out the scene's traffic
 * lights when it starts. SetPoints walks a road's control points and asks isHasCurve about each
 * one; the answer's points travel through the shared scratch list tempoary_curvedPoints, which is
 * valid only right after a true result. SetTrafficLights hides lights that belong to no group and
 * sets the working groups running.
 */
#include "traffic/traffic_system_v2.hpp"

#include <algorithm>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace traffic {

using platform::Vec3;

void TrafficSystemV2::on_create() {
  instance = this;
  for (Road& road : Roads) SetPoints(road);
}

void TrafficSystemV2::on_start() { SetTrafficLights(); }

void TrafficSystemV2::on_destroy() {
  // A successor may already have registered itself, so only the current holder clears the pointer.
  if (instance == this) instance = nullptr;
}

void TrafficSystemV2::SetPoints(Road& _road) {
  std::vector<Vec3>& real = _road.RealPoints;
  const int last = static_cast<int>(_road._points.size()) - 1;
  for (int p = 0; p <= last; ++p) {
    real.push_back(_road._points[static_cast<std::size_t>(p)] + _road.RoadPos);
    if (isHasCurve(_road, p) && !tempoary_curvedPoints.empty()) {
      // The curve's points take the place of the corner just added; a curve without points leaves
      // the corner standing.
      real.pop_back();
      real.insert(real.end(), tempoary_curvedPoints.begin(), tempoary_curvedPoints.end());
    }
  }
  std::vector<Vec3> unique;
  unique.reserve(real.size());
  for (const Vec3& v : real) {
    // Drops exact repeats anywhere in the road, not just neighbours, keeping the first, so a
    // closing curve that ends on the starting point does not add it twice.
    if (std::find(unique.begin(), unique.end(), v) == unique.end()) unique.push_back(v);
  }
  real = std::move(unique);
}

bool TrafficSystemV2::isHasCurve(const Road& _road, int _point) {
  const bool last = _point == static_cast<int>(_road._points.size()) - 1;
  for (const Curve& c : _road.Curves) {
    if (!c.isUseable) continue;
    if (last) {
      // A_Point and B_Point count from 1, the m_ pair from 0: with five points, index 4 matches a
      // curve from 5 back to 1.
      if (c.B_Point == 1 && c.A_Point == _point + 1) {
        // The closing curve's points are kept as world positions.
        tempoary_curvedPoints = c.curvedPoints;
        return true;
      }
    } else if (c.m_B_Point == _point + 1 && c.m_A_Point == _point) {
      tempoary_curvedPoints.clear();
      for (const Vec3& v : c.curvedPoints) tempoary_curvedPoints.push_back(v + _road.RoadPos);
      return true;
    }
  }
  return false;
}

bool TrafficSystemV2::isHasTrafficLightInGroup(const TrafficLight& _light) const {
  for (const TrafficLightGroup& g : TrafficLightGroups) {
    for (const TrafficLight* l : {g.A1.get(), g.A2.get(), g.B1.get(), g.B2.get()}) {
      if (l == &_light) return true;
    }
  }
  return false;
}

void TrafficSystemV2::SetTrafficLights() {
  for (platform::GameObject* o : platform::Engine::current().all_objects()) {
    if (!o->active_in_hierarchy() || o->scene() != game_object().scene()) continue;
    for (TrafficLight* light : o->get_components<TrafficLight>()) {
      if (!isHasTrafficLightInGroup(*light)) o->set_active(false);
    }
  }
  int n = 0;
  for (const TrafficLightGroup& g : TrafficLightGroups) {
    ++n;
    const platform::Ref<TrafficLight>* lights[4] = {&g.A1, &g.A2, &g.B1, &g.B2};
    if (!g.isWork) {
      for (const auto* l : lights) {
        if (TrafficLight* light = l->get()) light->game_object().set_active(false);
      }
      continue;
    }
    static const char* const kNames[4] = {"A1", "A2", "B1", "B2"};
    for (int k = 0; k < 4; ++k) {
      TrafficLight* light = lights[k]->get();
      if (!light) {
        platform::log("Traffic: light group " + std::to_string(n) + " has no " + kNames[k] + "; it is skipped");
        continue;
      }
      const bool a_pair = k < 2;
      // With isStartFromGreen false, A1 gives true == false, so red, and B1 gives false == false,
      // so green.
      light->Run(a_pair == g.isStartFromGreen, RedAndGreenLightTime, YellowLightTime, g.StartTime);
    }
  }
}

}  // namespace traffic
