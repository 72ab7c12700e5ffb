#pragma once
// One light post: its own cycle red → red-and-yellow → green → red, its three lamps and its
// stop area, the volume in front of the light that traffic cars wait in while it is enabled.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class BoxCollider;
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace traffic {

class TrafficLight : public platform::Component {
 public:
  enum class LightType { Red = 0, Yellow = 1, Green = 2 };

  platform::Ref<platform::MeshRenderer> Red_Light, Yellow_Light, Green_Light;
  // Its object is tagged "TrafficLight" and is shown exactly while the light is red or
  // red-and-yellow.
  platform::Ref<platform::BoxCollider> Collider_StopArea;
  // The taxi's volumes, switched with the stop area so that they agree with the lamps: the red
  // ones (the waiting zone, running the light) shown with it, the green one exactly while green.
  std::vector<platform::Ref<platform::GameObject>> RedLightAreas;
  platform::Ref<platform::GameObject> GreenLightArea;
  float red_and_green_time = 0;
  float yellow_time = 0;
  float _time = 0;
  LightType _lightType = LightType::Red;
  bool isWork = false;

  void on_create() override;
  void on_update() override;

  void Run(bool isGreen, float red_and_green_time, float yellow_time, float _delayForFirstLight);
  void ChangeLight(LightType _type);
  // Gives each lamp a material of its own, so that recolouring one light never recolours another.
  void DuplicateMaterials();

  // Whether the stop area is switched on.
  bool StopAreaEnabled() const;
};

}  // namespace traffic
