/*
 * Publishes the scene's HUD registry through a static pointer and carries out two driving
 * commands, each of which only logs a message when its target is absent.
 */
#include "foundation/mobile_buttons.hpp"

#include "cameras/driving_camera.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"

namespace foundation {

void MobileButtons::on_create() { instance = this; }

void MobileButtons::on_destroy() {
  // A newer instance may have registered since, and its pointer must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
}

UIController* MobileButtons::ControllerOf(const ObjectRef& o) {
  platform::GameObject* g = o.get();
  return g ? g->get_component<UIController>() : nullptr;
}

void MobileButtons::ResetCar() {
  platform::GameObject* car = CurrentVehicle.get();
  platform::Rigidbody* body = car ? car->get_component<platform::Rigidbody>() : nullptr;
  if (!body) {
    platform::log("MobileButtons: no car body to reset");
    return;
  }
  // Pitch and roll are dropped: angles of {10, 90, 180} become {0, 90, 0}.
  const float yaw = body->rotation().to_euler().y;
  body->set_rotation(platform::Quat::euler({0, yaw, 0}));
  body->set_position(body->position() + platform::Vec3{0, kResetLift, 0});
  // Otherwise the old slide and spin would carry on from the new pose.
  body->set_velocity({});
  body->set_angular_velocity({});
}

void MobileButtons::ChangeCamera() {
  if (cameras::DrivingCamera* camera = cameras::DrivingCamera::instance.get()) {
    camera->ChangeCamera(false);
  } else {
    platform::log("MobileButtons: no driving camera to switch");
  }
}

}  // namespace foundation
