#pragma once
// The driving camera rig of a play scene; its first child holds the camera. Three views, which
// the HUD's camera button cycles: `Orbit`, a chase view behind the car that a finger on the
// orbit area (UISmoothRotator) swings round the car; `FPS`, from the driver's seat, with the
// exterior bodies hidden and the cabin shown; `Wheel`, from beside a wheel. The rig rides on the
// car's two view anchors (its drivetrain's) in the last two and follows the car in the phase
// after the frame's updates in the chase view, where it never goes inside a wall or a pole: the
// camera is pulled in toward the car past what is in the way.
//
// SetCar hands the followed car to the play scene manager (`PlayerCar`) and to the minimap
// camera. The route arrow rides on the rig, small by the windscreen in the driver's seat; when
// the scene gives no arrow, the followed car's guide arrow is taken.
#include <array>

#include "cameras/driving_camera.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace platform {
class Camera;
class Rigidbody;
class VehicleDrivetrain;
}  // namespace platform

namespace cameras {

class CarCamera : public DrivingCamera {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  enum class CameraType { Orbit = 0, FPS = 1, Wheel = 2 };
  static constexpr int kCarModels = 10;

  static inline platform::Ref<CarCamera> instance;

  CameraType CurCamera = CameraType::Orbit;
  ObjectRef playerCar;
  platform::Ref<platform::Rigidbody> playerRigid;
  platform::Ref<platform::VehicleDrivetrain> carScript;
  platform::Ref<platform::Camera> _childCam;
  bool isOrbit = true;
  ObjectRef IntCar;  // the cabin seen from the driver's seat
  ObjectRef MiniMap;
  ObjectRef Arrow;
  ObjectRef Envi;  // hidden from the driver's seat
  // Car model n's exterior body, cabin steering wheel, and cabin (shown with IntCar).
  std::array<ObjectRef, kCarModels> CarBody, SteerWheel, CarCabin;

  float distance = 6;
  float dis_default = 0;
  float height = 2;
  float heightOffset = 0.75f;
  float heightDamping = 2;
  float rotationDamping = 3;
  float distanceMax = 5;
  float x = 0, y = 0;
  float xSpeed = 250, ySpeed = 120;
  float yMinLimit = -20, yMaxLimit = 80;
  bool lock0 = false;
  bool isCarDetermited = false;

  // What the chase camera may not enter, and the camera's radius for it.
  platform::LayerMask ObstacleLayers = 0;
  float CameraRadius = 0.35f;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_destroy() override;

  void SetPlayerCar(platform::GameObject& car) override;
  void ChangeCamera(bool isFirstForCamClipPlane) override;
  void SetCar();
  void FixRot();
  static float ClampAngle(float angle, float min, float max);

 private:
  void EnterView(CameraType view);
  void Orbit(platform::Transform& car, float dt);
  void Chase(platform::Transform& car, float dt);
  // Pulls the camera in along the rig's view so that it stays clear of obstacles.
  void KeepClear(platform::Vec3 car_position, float dt);
  void PlaceArrow(bool small);
  static void SetActive(const ObjectRef& o, bool on);

  float pullIn_ = 0;           // metres the camera stands in front of the rig
  bool nearPulledIn_ = false;  // the near clipping distance is shortened for a pulled-in camera
};

}  // namespace cameras
