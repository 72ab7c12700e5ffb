#pragma once
// A plain camera rig for the play scenes: it follows the car the play scene manager hands it,
// from behind and above with smoothed yaw and height, and its view button steps through the
// chase view, the driver's seat and the view beside a wheel (the car's two anchors). It hands
// the car on to the minimap camera, as the driving camera does.
#include <string>

#include "foundation/driving_camera.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

class PlayFollowCamera : public foundation::DrivingCamera {
 public:
  enum class View { Chase = 0, DriverSeat = 1, Wheel = 2 };

  float distance = 7.0f;      // behind the car, metres
  float height = 3.4f;        // above the car
  float heightOffset = 1.3f;  // the look-at point above the car
  float heightDamping = 2;    // per second
  float rotationDamping = 3;  // per second
  std::string DriverSeatAnchor = "DriverSeatView";
  std::string WheelViewAnchor = "WheelView";

  void on_create() override;
  void on_start() override;
  void on_destroy() override;
  void on_late_update() override;

  void SetPlayerCar(platform::GameObject& car) override;
  void ChangeCamera(bool isFirstForCamClipPlane) override;

  platform::GameObject* Car() const { return car.get(); }
  View CurrentView() const { return view; }
  // Puts the rig straight behind the car at once, with no smoothing.
  void Snap();

 private:
  platform::Transform* Anchor() const;

  platform::Ref<platform::GameObject> car;
  View view = View::Chase;
  float yaw = 0;
  float currentHeight = 0;
  bool placed = false;
};

}  // namespace content
