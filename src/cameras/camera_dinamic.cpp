/*
 * Picks targets for the chase and the field of view from the car's input each frame, and steps the
 * current values toward them. Key G, NitroEnable and NitroFalse all go through Nitro, whose flag
 * CameraPos then selects the chase distance in on_update. An empty reference skips just the work
 * that needs it.
 */
#include "cameras/camera_dinamic.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/vehicle_chase_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace cameras {

using platform::move_towards;

// Steps scale with the frame time: at 0.02 s and the default rates, distance and height move by up
// to 0.7 m, yaw and pitch by up to 0.9 degrees.
void CameraDinamic::ChaseToward(float distance, float height, float yaw, float pitch) {
  platform::VehicleChaseCamera* chase = chaseCamera.get();
  if (!chase) return;
  const float dt = platform::Time::delta_time();
  chase->distance = move_towards(chase->distance, distance, toplamaDistance * dt);
  chase->height = move_towards(chase->height, height, toplamaDistance * dt);
  chase->yaw_angle = move_towards(chase->yaw_angle, yaw, cixmaYawAngle * dt);
  chase->pitch_angle = move_towards(chase->pitch_angle, pitch, cixmaYawAngle * dt);
}

void CameraDinamic::on_update() {
  const float dt = platform::Time::delta_time();
  if (platform::VehicleController* car = carController.get()) {
    // Steering that fits no branch, such as 0.05, or 0.5 at 80 km/h, leaves height, yaw and pitch
    // as they are.
    const float steer = car->steer_input();
    const float kmh = car->speed_kmh();
    const float throttle = car->throttle_input();
    // The two turning directions have their own thresholds, as tuned.
    if (steer >= 0.1f && steer <= 1.1f && kmh >= 90) {
      ChaseToward(3.79f, 0.58f, 10, -1.04f);
    } else if (steer == 0) {
      ChaseToward(4.45f, 1.04f, 0, -1.18f);
    } else if (steer <= -0.6f && kmh >= 60) {
      ChaseToward(3.79f, 0.58f, -10, -1.04f);
    }
    if (platform::Camera* cam = mainCamera.get()) {
      // Part throttle, or full throttle below 30 km/h, holds the current field of view.
      if (throttle == 1 && kmh >= 30) {
        cam->set_field_of_view(move_towards(cam->field_of_view(), 84, toplama * dt));
      } else if (throttle == 0) {
        cam->set_field_of_view(move_towards(cam->field_of_view(), 64, cixma * dt));
      }
    }
  }
  if (platform::VehicleChaseCamera* chase = chaseCamera.get()) {
    // Needs no car, unlike the steps above, and runs after them, so it is the frame's last change
    // of the distance.
    chase->distance = move_towards(chase->distance, CameraPos ? 6.79f : 4.45f, toplamaDistance * dt);
  }

  const platform::Input& input = platform::Engine::current().input();
  if (input.get_key_down("G")) {
    Nitro(true);
    if (platform::Animator* a = CameraAni.get()) a->set_bool("Nitro", true);
  } else if (input.get_key_up("G")) {
    Nitro(false);
    if (platform::Animator* a = CameraAni.get()) a->set_bool("Nitro", false);
  }
}

// Callable without the key; these leave the animator's "Nitro" flag alone, which the key handling
// sets itself.
void CameraDinamic::NitroEnable() { Nitro(true); }
void CameraDinamic::NitroFalse() { Nitro(false); }

void CameraDinamic::Nitro(bool on) {
  if (platform::GameObject* n = nitroPart.get()) n->set_active(on);
  if (platform::GameObject* l = LightPart.get()) l->set_active(on);
  CameraPos = on;
}

}  // namespace cameras
