/*
 * Sets up the followed car, switches views and moves the rig. SetPlayerCar just marks the car as
 * new; the next update that finds a rigidbody on it runs SetCar, which reads its distances and
 * passes it on. In the Orbit view each late update moves the rig by either Orbit or Chase, and
 * KeepClear then shifts only the child camera, so obstacles do not disturb the rig's own easing.
 * lock0 marks the handover between the two movements.
 */
#include "cameras/car_camera.hpp"

#include <algorithm>
#include <cmath>

#include "cameras/camera_clearance.hpp"
#include "cameras/camera_settings.hpp"
#include "cameras/ui_smooth_rotator.hpp"
#include "foundation/game_manager.hpp"
#include "navigation/mini_map_camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace cameras {

using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kFirstNearClip = 2;
constexpr float kChaseNearClip = 2.5f;
constexpr float kSeatNearClip = 0.3f;
constexpr float kWheelNearClip = 1.3f;
constexpr float kOrbitFollowRate = 15;       // per second
constexpr float kOrbitPixelFactor = 0.002f;  // degrees per pixel per unit of speed
constexpr float kOrbitExtraRadius = 0.5f;
constexpr Vec3 kArrowAhead{-1.39f, 1.21f, 4.65f};
constexpr Vec3 kArrowBySeat{0.25f, 0.03f, 1};
constexpr float kArrowBySeatScale = 0.19f;
// The ball swept for the clearance starts this high above the car's origin (on the ground).
constexpr float kClearanceRaise = 1.0f;
// Pulled in at once, let out gently, so that a pole sliding past does not make it jump.
constexpr float kLetOutSpeed = 6;  // metres per second
// How far a car reaches from its middle toward a chase camera, with a margin.
constexpr float kCarReach = 2.8f;

float yaw_of(const platform::Transform& t) { return t.euler_angles().y; }

// Wrapping the difference makes the turn go the short way: from 350 to 10 the difference is 20,
// not -340, so halfway is 360. The result may lie beyond a full turn.
float lerp_angle(float from, float to, float t) {
  return from + platform::wrap_angle(to - from) * platform::clamp01(t);
}

}  // namespace

void CarCamera::on_create() {
  instance = this;
  DrivingCamera::instance = this;
}

// Each handle is cleared only if it still points here, so a rig that registered later keeps its
// place.
void CarCamera::on_destroy() {
  if (instance.get() == this) instance.reset();
  if (DrivingCamera::instance.get() == this) DrivingCamera::instance.reset();
}

// Set-up is left to on_update, since the car may not have its rigidbody yet.
void CarCamera::SetPlayerCar(platform::GameObject& car) {
  playerCar = &car;
  isCarDetermited = false;
}

// With no car assigned yet, nothing happens here, and on_update does the set-up once there is one.
void CarCamera::on_start() {
  if (!playerCar) return;
  SetCar();
  for (const ObjectRef& wheel : SteerWheel) SetActive(wheel, false);
}

// Runs once for each car handed over. The steps depend on order: the distances must be read before
// the rig is placed, and the rig placed before FixRot reads its angles.
void CarCamera::SetCar() {
  platform::GameObject* car = playerCar.get();
  if (!car) return;
  playerRigid = car->get_component<platform::Rigidbody>();
  platform::Transform* first = transform().child(0);
  _childCam = first ? first->game_object().get_component<platform::Camera>() : nullptr;
  carScript = car->get_component<platform::VehicleDrivetrain>();
  ChangeCamera(true);

  // A car without its own settings is followed at the usual distances.
  const CameraSettings defaults;
  const CameraSettings* settings = car->get_component<CameraSettings>();
  if (!settings) {
    platform::log("CarCamera: " + car->name() + " has no CameraSettings; following at the usual distances");
    // This points at a local object, so the values are copied out below and the pointer is not
    // kept.
    settings = &defaults;
  }
  distance = settings->Distance;
  height = settings->Height;
  heightOffset = settings->HeightOffset;

  if (foundation::GameManager* gm = foundation::GameManager::instance) gm->PlayerCar = car;
  // The chase starts in its place behind the car rather than gliding in from where the rig stood.
  if (CurCamera == CameraType::Orbit) {
    const platform::Transform& c = car->transform();
    // Only the car's yaw counts, so a tilted car does not tilt the offset. A car at the origin
    // facing +z, with distance 6.5 and height 1.5, puts the rig at (0, 1.5, -6.5).
    Vec3 position = c.position() - Quat::euler(0, yaw_of(c), 0) * Vec3::forward() * distance;
    position.y = c.position().y + height;
    transform().set_position(position);
    transform().look_at(c.position() + Vec3{0, heightOffset, 0});
  }
  FixRot();
  // Kept so that Chase can restore the car's own distance after an orbit.
  dis_default = distance;
  if (navigation::MiniMapCamera* mini = navigation::MiniMapCamera::instanca.get()) mini->_car = car;

  if (platform::VehicleDrivetrain* drivetrain = carScript.get(); drivetrain && drivetrain->ArrowScript && !Arrow) {
    Arrow = &drivetrain->ArrowScript->game_object();
    Arrow->transform().set_parent(&transform(), false);
  }
  PlaceArrow(CurCamera == CameraType::FPS);
  isCarDetermited = true;
}

// Takes the rig's present angles and distance as the orbit's start, so that a finger continues
// from the current view instead of jumping.
void CarCamera::FixRot() {
  const Vec3 angles = transform().euler_angles();
  x = angles.y;
  // Read as -180..180, so that a rig looking a little up starts the orbit there and not at the
  // top of the pitch range.
  y = platform::wrap_angle(angles.x);
  distanceMax = distance;
}

// Takes off or adds one turn at most: with limits -20 and 80, 370 becomes 10, while 800 becomes
// 440 and is then held at 80.
float CarCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

// With true the view stays the same and only the first near clip is set; EnterView later replaces
// it with the view's own.
void CarCamera::ChangeCamera(bool isFirstForCamClipPlane) {
  if (isFirstForCamClipPlane) {
    if (platform::Camera* cam = _childCam.get()) cam->set_near_clip_plane(kFirstNearClip);
    return;
  }
  EnterView(static_cast<CameraType>((static_cast<int>(CurCamera) + 1) % 3));
}

// The anchor is checked before anything changes, so a refused switch leaves the current view
// whole.
void CarCamera::EnterView(CameraType view) {
  platform::VehicleDrivetrain* drivetrain = carScript.get();
  platform::GameObject* anchor = nullptr;
  if (view != CameraType::Orbit) {
    anchor = drivetrain
                 ? (view == CameraType::FPS ? drivetrain->interior_view_anchor : drivetrain->wheel_view_anchor).get()
                 : nullptr;
    if (!anchor) {
      platform::log("CarCamera: the car has no view anchor for that view; staying in this one");
      return;
    }
  }
  CurCamera = view;
  isOrbit = view == CameraType::Orbit;
  platform::Transform& rig = transform();
  if (anchor) {
    rig.set_parent(&anchor->transform(), false);
    rig.set_local_position({});
    rig.set_local_rotation(Quat::identity());
  } else {
    // Cleared while the rig still hangs on the old anchor, so this pose means the anchor's own
    // place; after the detaching it would mean the world origin.
    rig.set_local_position({});
    rig.set_local_rotation(Quat::identity());
    rig.set_parent(nullptr, true);
  }
  // The pull-in belongs to the chase view. KeepClear does not run in the anchored views, so a
  // leftover shift would stay and push the camera off its anchor.
  pullIn_ = 0;
  nearPulledIn_ = false;
  if (platform::Transform* first = rig.child(0)) first->set_local_position({});

  const bool seat = view == CameraType::FPS;
  const float near = seat ? kSeatNearClip : view == CameraType::Wheel ? kWheelNearClip : kChaseNearClip;
  if (platform::Camera* cam = _childCam.get()) cam->set_near_clip_plane(near);
  SetActive(IntCar, seat);
  for (const ObjectRef& cabin : CarCabin) SetActive(cabin, seat);
  SetActive(MiniMap, !seat);
  SetActive(Envi, !seat);
  PlaceArrow(seat);
  // Orbit is entered from Wheel, which has already shown the bodies and hidden the steering
  // wheels, so it needs no change here.
  if (view != CameraType::Orbit) {
    for (const ObjectRef& body : CarBody) SetActive(body, !seat);
    for (const ObjectRef& wheel : SteerWheel) SetActive(wheel, seat);
  }
}

void CarCamera::PlaceArrow(bool small) {
  platform::GameObject* arrow = Arrow.get();
  if (!arrow) return;
  arrow->transform().set_local_position(small ? kArrowBySeat : kArrowAhead);
  const float s = small ? kArrowBySeatScale : 1.0f;
  arrow->transform().set_local_scale({s, s, s});
}

void CarCamera::on_update() {
  platform::GameObject* car = playerCar.get();
  auto* body = car ? car->get_component<platform::Rigidbody>() : nullptr;
  if (!body) return;
  // Also catches a playerCar that was assigned directly, without SetPlayerCar.
  if (body != playerRigid.get()) playerRigid = body;
  if (!carScript) carScript = car->get_component<platform::VehicleDrivetrain>();
  if (!_childCam) {
    platform::Transform* first = transform().child(0);
    _childCam = first ? first->game_object().get_component<platform::Camera>() : nullptr;
  }
  if (!isCarDetermited) SetCar();
}

void CarCamera::on_late_update() {
  platform::GameObject* car = playerCar.get();
  if (CurCamera != CameraType::Orbit || !car || !playerRigid) return;
  const float dt = platform::Time::delta_time();
  if (UISmoothRotator::CamRot) {
    Orbit(car->transform(), dt);
  } else {
    Chase(car->transform(), dt);
  }
  // Comes last because it measures from the position the rig has just been given.
  KeepClear(car->transform().position(), dt);
}

void CarCamera::Orbit(platform::Transform& car, float dt) {
  // lock0 is true once Chase has run, so only the first orbit frame after a chase rereads the
  // angles.
  if (lock0) {
    FixRot();
    lock0 = false;
  }
  const platform::Touch* finger = platform::Engine::current().input().touch(UISmoothRotator::FingerID);
  if (!finger) {
    // The finger went without a pointer-up: the orbit is over.
    UISmoothRotator::EndOrbit();
    return;
  }
  // At the default speeds a drag of 10 pixels turns the yaw by 5 degrees and the pitch by 2.4.
  x += finger->delta.x * xSpeed * kOrbitPixelFactor;
  y -= finger->delta.y * ySpeed * kOrbitPixelFactor;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat target_rotation = Quat::euler(y, x, 0);
  const Vec3 target_position = car.position() + target_rotation * Vec3{0, 0, -distanceMax - kOrbitExtraRadius};
  // At 60 frames per second a quarter of the gap closes each frame; from 1/15 s upward the clamp
  // lands on the target instead of overshooting.
  const float t = platform::clamp01(dt * kOrbitFollowRate);
  platform::Transform& rig = transform();
  rig.set_position_and_rotation(platform::lerp(rig.position(), target_position, t),
                                Quat::slerp(rig.rotation(), target_rotation, t));
}

// Yaw and height are eased, but the horizontal distance is not: the rig stands exactly `distance`
// from the car even at high speed.
void CarCamera::Chase(platform::Transform& car, float dt) {
  if (!lock0) {
    lock0 = true;
    distance = dis_default;
  }
  platform::Transform& rig = transform();
  const float yaw = lerp_angle(yaw_of(rig), yaw_of(car), rotationDamping * dt);
  const float h = platform::lerp(rig.position().y, car.position().y + height, platform::clamp01(heightDamping * dt));
  Vec3 position = car.position() - Quat::euler(0, yaw, 0) * Vec3::forward() * distance;
  position.y = h;
  rig.set_position(position);
  rig.look_at(car.position() + Vec3{0, heightOffset, 0});
}

// An empty ObstacleLayers turns the whole step off.
void CarCamera::KeepClear(Vec3 car_position, float dt) {
  platform::Transform* first = transform().child(0);
  if (!first || ObstacleLayers == 0) return;
  const Vec3 from = car_position + Vec3{0, kClearanceRaise, 0};
  const Vec3 wanted = transform().position();
  const float full = platform::distance(from, wanted);
  // The part of the way that is blocked: with 7 m wanted and 4 m free, the camera must come 3 m
  // in.
  const float needed = full - clear_distance(from, wanted, CameraRadius, ObstacleLayers);
  pullIn_ = needed > pullIn_ ? needed : platform::move_towards(pullIn_, needed, kLetOutSpeed * dt);
  first->set_local_position({0, 0, pullIn_});
  // Pulled in close, the chase's near clipping distance would cut into the car itself; it comes
  // back once the camera is let out again.
  platform::Camera* cam = _childCam.get();
  if (!cam) return;
  // With full 7, a pull-in of 3 leaves 7 - 3 - 2.8 = 1.2 for the near clip; a pull-in of 4.5 would
  // give -0.3 and is held at 0.3.
  const float near = std::clamp(full - pullIn_ - kCarReach, kSeatNearClip, kChaseNearClip);
  if (pullIn_ > 0 && near < kChaseNearClip) {
    cam->set_near_clip_plane(near);
    nearPulledIn_ = true;
  } else if (nearPulledIn_) {
    cam->set_near_clip_plane(kChaseNearClip);
    nearPulledIn_ = false;
  }
}

void CarCamera::SetActive(const ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace cameras
