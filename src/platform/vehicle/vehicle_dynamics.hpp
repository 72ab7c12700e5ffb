#pragma once
// The car root: raycast wheels over the car's Rigidbody. Every physics step it casts each
// wheel's ray, springs and damps the suspension, and applies tyre forces from the drivetrain,
// brakes, handbrake and steering, limited by each tyre's grip. The drivetrain, axle set, aero
// drag, arcade assist and brake lights are companion components on the same object.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/vehicle_input.hpp"
#include "platform/vehicle/vehicle_setup.hpp"

namespace platform {

class GameObject;
class Rigidbody;
class VehicleWheel;
class VehicleDrivetrain;
class VehicleAxles;

class VehicleDynamics : public Component {
 public:
  LayerMask ground_mask = kAllLayers;  // what the wheels stand on
  float steer_speed = 5;               // full lock changes per second, away from the centre
  float steer_return_speed = 8;        // full lock changes per second, back toward the centre
  // At speed, full steering turns the wheels only as far as a turn that asks this share of the
  // tyres' grip, so that the same input is a sharp turn at a crawl and a lane change at speed.
  float steer_grip_share = 0.85f;
  float rolling_resistance = 0.015f;
  float peak_slip_angle = 7;   // degrees where a tyre's side grip peaks
  float sliding_grip = 0.75f;  // grip of a locked (handbraked) tyre, as a share
  // The cabin's steering wheel, turned about its own forward axis with the steering.
  Ref<GameObject> steering_wheel;
  float steering_wheel_lock = 450;  // degrees it turns at full steering

  // Copies the axle set's current values into the wheels: new suspension, camber, brake and
  // handbrake values act from the next physics step.
  void ApplyWheelParams();
  // Sets mass, engine, gearing, drag, brakes, anti-roll and grip from a car record, so that
  // with a power multiplier of 1 the car's top speed on flat ground is its record's.
  void configure(const VehicleSetup& spec);

  // The speed (m/s) that full throttle reaches on flat ground with the given power multiplier:
  // where the gear that pulls hardest below the change-up revs no longer beats air and rolling
  // resistance. What a garage shows for a tuned car.
  float top_speed(float power_multiplier) const;

  void set_input(const VehicleInput& in) { input_ = in; }
  const VehicleInput& input() const { return input_; }
  float steer() const { return steer_; }  // -1..1 after the steering rate limit
  // The largest wheel angle, in degrees, that an axle steering up to `max_angle` turns to at
  // `speed` (m/s).
  float steer_limit(float max_angle, float speed) const;
  float forward_speed() const;  // m/s, negative backwards
  // The pedals or the handbrake are slowing the car (what brake lights show).
  bool braking() const { return braking_; }
  float max_slip() const;  // the largest tyre slip of the last step, m/s
  float wheelbase() const { return wheelbase_; }
  const std::vector<VehicleWheel*>& wheels() const { return wheels_; }

  void on_start() override;
  void on_update() override;
  void on_fixed_update() override;

 private:
  void collect_wheels();

  VehicleInput input_;
  float steer_ = 0;
  bool braking_ = false;
  bool params_applied_ = false;
  Ref<GameObject> turned_wheel_;
  Quat wheel_rest_;
  float wheelbase_ = 2.6f;
  std::vector<VehicleWheel*> wheels_;
  std::vector<Ref<Component>> wheel_refs_;
  std::vector<PhysicsWorld::Ray> wheel_rays_;  // kept between steps, so that none allocates
};

}  // namespace platform
