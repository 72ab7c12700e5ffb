#pragma once
// Animates a chase camera of the vehicle package and the main camera's field of view from the
// car's steering, speed (km/h) and throttle: the chase closes in and swings out in fast turns,
// settles back when the wheel is straight, and the view widens at full throttle. Key G (or
// NitroEnable) shows the nitro parts and pulls the chase further back until released. Each move
// toward a target changes its value by at most its rate times the frame time.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Animator;
class Camera;
class GameObject;
class VehicleChaseCamera;
class VehicleController;
}  // namespace platform

namespace cameras {

class CameraDinamic : public platform::Component {
 public:
  platform::Ref<platform::VehicleController> carController;
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<platform::VehicleChaseCamera> chaseCamera;
  float toplama = 15;          // field-of-view widening, degrees per second
  float cixma = 10;            // narrowing, degrees per second
  float toplamaDistance = 35;  // chase distance and height, metres per second
  float cixmaYawAngle = 45;    // chase yaw and pitch, degrees per second
  platform::Ref<platform::GameObject> nitroPart, LightPart;
  platform::Ref<platform::Animator> CameraAni;
  bool CameraPos = false;  // the nitro view

  void on_update() override;
  void NitroEnable();
  void NitroFalse();

 private:
  void Nitro(bool on);
  void ChaseToward(float distance, float height, float yaw, float pitch);
};

}  // namespace cameras
