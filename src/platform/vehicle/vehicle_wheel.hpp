#pragma once
// One raycast wheel. Its object is the suspension mount (where the wheel centre sits at full
// compression), a child of the car; its model, a child object, is spun, steered, cambered and
// moved along the suspension travel every frame to follow the simulation.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/vehicle/vehicle_axle.hpp"

namespace platform {

class Collider;
class GameObject;

class VehicleWheel : public Component {
 public:
  float radius = 0.34f;
  bool front = false;     // on the front axle, else the rear one
  Ref<GameObject> model;  // the visible wheel; the first child when not set

  // State of the last physics step.
  bool grounded() const { return grounded_; }
  float compression() const { return compression_; }   // m from full droop
  float suspension_length() const { return length_; }  // m from the mount to the wheel centre
  float load() const { return load_; }                 // N
  Vec3 contact_point() const { return contact_point_; }
  Vec3 contact_normal() const { return contact_normal_; }
  Collider* ground() const;
  float steer_angle() const { return steer_angle_; }  // degrees, positive to the right
  float rpm() const { return spin_rate_ * 60.0f / (2.0f * kPi); }
  float forward_slip() const { return forward_slip_; }  // m/s of wheelspin or locked sliding
  float side_slip() const { return side_slip_; }        // m/s of sideways sliding
  bool is_left() const;
  const VehicleAxle& params() const { return params_; }

  void on_update() override;

 private:
  friend class VehicleDynamics;
  VehicleAxle params_;
  bool grounded_ = false;
  float compression_ = 0;
  float prev_compression_ = 0;
  float length_ = 0;
  float load_ = 0;
  Vec3 contact_point_;
  Vec3 contact_normal_ = Vec3::up();
  Ref<Collider> ground_;
  float steer_angle_ = 0;
  float spin_rate_ = 0;   // rad/s
  float spin_angle_ = 0;  // degrees
  float forward_slip_ = 0;
  float side_slip_ = 0;
};

}  // namespace platform
