#pragma once
// A simulated body. Its colliders are those on its object and on its children (without a body
// of their own). After each physics step a dynamic body's pose is written to its Transform;
// a Transform moved by code moves the body (a teleport for a dynamic body, a motion with the
// matching velocity for a kinematic one, which is how code-driven props push and trigger).
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

namespace detail {
struct BodyRec;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes the solver may not move or turn the body along.
enum RigidbodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float kg);
  // Linear and angular drag: velocity is divided by (1 + dt × drag) each step.
  float drag() const { return drag_; }
  void set_drag(float d);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float d);
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return kinematic_; }
  void set_kinematic(bool on);
  std::uint32_t constraints() const { return constraints_; }
  void set_constraints(std::uint32_t c);

  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;  // radians per second, world axes
  void set_angular_velocity(Vec3 w);
  Vec3 point_velocity(Vec3 world_point) const;

  // The pose of the body's object. Setting it teleports the body at once.
  Vec3 position() const;
  Quat rotation() const;
  void set_position(Vec3 p);
  void set_rotation(Quat r);
  // Moves the body during the next step: a kinematic body sweeps there (pushing and triggering
  // on the way), a dynamic body is placed there.
  void move_position(Vec3 p);
  void move_rotation(Quat r);

  void add_force(Vec3 f, ForceMode mode = ForceMode::Force);
  void add_relative_force(Vec3 local_f, ForceMode mode = ForceMode::Force);
  void add_force_at_position(Vec3 f, Vec3 world_point, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 t, ForceMode mode = ForceMode::Force);

  // Centre of mass in the object's local space (unscaled metres). Until set, it is the
  // volume-weighted centre of the body's colliders.
  Vec3 center_of_mass() const;
  void set_center_of_mass(Vec3 local);
  void reset_center_of_mass();
  Vec3 world_center_of_mass() const;
  // Diagonal of the inertia tensor about the centre of mass, in body axes.
  Vec3 inertia_tensor() const;

  void wake_up();
  void sleep();
  bool is_sleeping() const;
  // A body that may never sleep (a car whose driver may press the pedal at any time).
  void set_sleep_allowed(bool on);
  bool sleep_allowed() const { return sleep_allowed_; }

  // Engine bookkeeping.
  detail::BodyRec* physics_rec() const { return rec_; }
  void set_physics_rec(detail::BodyRec* r) { rec_ = r; }
  bool has_explicit_center_of_mass() const { return explicit_com_; }
  void on_enable() override;
  void on_disable() override;

 private:
  friend struct detail::BodyRec;
  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool sleep_allowed_ = true;
  bool explicit_com_ = false;
  std::uint32_t constraints_ = kFreezeNone;
  Vec3 com_;
  Vec3 velocity_;
  Vec3 angular_velocity_;
  detail::BodyRec* rec_ = nullptr;
};

}  // namespace platform
