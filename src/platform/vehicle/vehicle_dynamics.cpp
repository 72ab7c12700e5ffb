/*
 * Turns the driver's input into forces on the car's rigid body, and derives gearing, drag and
 * brake settings from a setup record. Each fixed step moves the steering, asks the drivetrain for
 * drive and braking, casts the suspension rays, builds wheel loads from springs and anti-roll, and
 * then applies tyre forces limited by those loads. Results stay in the wheels, so the order
 * matters: a load must be final before its grip is used. Axle settings reach this work only
 * through the copies made by ApplyWheelParams, which the set-up path calls last.
 */
#include "platform/vehicle/vehicle_dynamics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_aero_drag.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace platform {

namespace {

// Used for set-up, the top-speed search and the steering limit; the fixed step takes gravity from
// the physics world for holding on slopes.
constexpr float kGravity = 9.81f;
// Share of a contact's velocity a tyre takes away in one step when it has the grip to: below
// 1 so that four wheels working on one body do not overshoot.
constexpr float kStopShare = 0.8f;
// Without the floor, a tiny sideways drift at rest would read as a huge slip angle: 0.1 m/s
// sideways at a standstill gives about 1.9 degrees here, not 90.
constexpr float kLowSpeed = 3;        // m/s floor under the slip-angle speed
constexpr float kHoldHandbrake = 10;  // at and above: a parking hold on every wheel
// Engine revs at the record's top speed in top gear, as a share of the power peak's revs.
constexpr float kTopSpeedRevShare = 0.8f;

float sign_of(float x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; }

}  // namespace

// The refs mirror the raw pointers so that on_fixed_update can notice a destroyed wheel before
// touching it.
void VehicleDynamics::collect_wheels() {
  wheels_ = game_object().get_components_in_children<VehicleWheel>(true);
  wheel_refs_.assign(wheels_.begin(), wheels_.end());
  float front_z = 0, rear_z = 0;
  int nf = 0, nr = 0;
  for (VehicleWheel* w : wheels_) {
    float z = transform().inverse_transform_point(w->transform().position()).z;
    if (w->front) {
      front_z += z;
      ++nf;
    } else {
      rear_z += z;
      ++nr;
    }
  }
  // The distance between the mean front and mean rear wheel positions along the car, so 1.35 and
  // -1.3 give 2.65 m. With either end missing, the previous wheelbase stays.
  if (nf && nr) wheelbase_ = std::max(front_z / static_cast<float>(nf) - rear_z / static_cast<float>(nr), 0.5f);
}

// Call again after editing the axles or adding wheels. Without a VehicleAxles component, the car
// gets default axles with front steering up to 35 degrees and rear drive.
void VehicleDynamics::ApplyWheelParams() {
  collect_wheels();
  const VehicleAxles* axles = get_component<VehicleAxles>();
  VehicleAxle front;
  VehicleAxle rear;
  if (axles) {
    front = axles->frontAxle;
    rear = axles->rearAxle;
  } else {
    front.max_steer_angle = 35;
    rear.driven = true;
  }
  for (VehicleWheel* w : wheels_) {
    w->params_ = w->front ? front : rear;
    if (!w->grounded_) w->length_ = w->params_.suspension_travel;  // hanging free until it lands
  }
  params_applied_ = true;
}

// Changes nothing unless both the body and the drivetrain exist. The order matters: peak_torque()
// reads the power set here, and the drag calculation reads the finished gear ratios.
void VehicleDynamics::configure(const VehicleSetup& spec) {
  Rigidbody* rb = get_component<Rigidbody>();
  VehicleDrivetrain* dt = get_component<VehicleDrivetrain>();
  VehicleAxles* axles = get_component<VehicleAxles>();
  VehicleAeroDrag* aero = get_component<VehicleAeroDrag>();
  if (!rb || !dt) {
    log("VehicleDynamics: configure needs a Rigidbody and a VehicleDrivetrain on the car");
    return;
  }
  collect_wheels();
  float radius = wheels_.empty() ? 0.34f : wheels_.front()->radius;
  float mass = std::max(spec.mass_kg, 100.0f);
  float v_top = std::max(spec.top_speed_kmh, 20.0f) / 3.6f;
  rb->set_mass(mass);

  dt->max_power_hp = std::max(spec.power_hp, 1.0f);
  dt->max_drive_force = std::max(spec.max_drive_force, 100.0f);
  // Top gear reaches the record's top speed below the power peak's revs, so that more power
  // (a power multiplier above 1) still finds a higher top speed before the limiter; first gear
  // gives the drive-force limit at the peak torque; the gears between are spaced evenly.
  float omega_top = kTopSpeedRevShare * dt->max_power_rpm * 2.0f * kPi / 60.0f;
  float top_overall = omega_top * radius / v_top;
  // Inverts force = torque * ratio * efficiency / radius, with a 10% margin. For 150 hp at 6000
  // rpm, peak torque is about 198 N m; with 5000 N and a 0.34 m wheel the ratio is about 10.5.
  float first_overall = 1.1f * dt->max_drive_force * radius / (dt->peak_torque() * dt->efficiency);
  float spread = std::clamp(first_overall / top_overall, 2.5f, 5.0f);
  dt->final_drive = top_overall / 0.8f;
  // The exponent runs from 1 in first to 0 in top, so neighbouring gears differ by a constant
  // factor: a spread of 3.07 gives 2.46 in first, 0.8 in top and steps of about 1.25.
  for (int g = VehicleDrivetrain::kFirst; g <= VehicleDrivetrain::kTopGear; ++g) {
    float t = static_cast<float>(VehicleDrivetrain::kTopGear - g) / 5.0f;
    dt->gear_ratios[static_cast<std::size_t>(g)] = 0.8f * std::pow(spread, t);
  }
  dt->gear_ratios[VehicleDrivetrain::kReverse] = dt->gear_ratios[VehicleDrivetrain::kFirst];

  // Drag so that the force left at the top speed (a touch above, so that it is reached and
  // not only approached) balances air and rolling resistance, in the gear that pulls hardest
  // there below the automatic box's change-up revs.
  float v_cal = v_top * 1.02f;
  float force = 0;
  for (int g = VehicleDrivetrain::kFirst; g <= VehicleDrivetrain::kTopGear; ++g) {
    float rpm = v_cal / radius * 60.0f / (2.0f * kPi) * dt->overall_ratio(g);
    if (rpm >= 0.97f * dt->max_rpm) continue;
    force = std::max(force, dt->torque_at(rpm) * dt->overall_ratio(g) * dt->efficiency / radius);
  }
  force = std::min(force, dt->max_drive_force);
  float rolling = rolling_resistance * mass * kGravity;
  // Solves force = rolling + c * v² for c. The floor keeps some drag when rolling resistance uses
  // up the whole force.
  float c = std::max((force - rolling) / (v_cal * v_cal), 0.05f);
  if (aero) {
    aero->drag_coefficient = c;
    aero->downforce_coefficient = 0.3f * c;
  } else {
    log("VehicleDynamics: no VehicleAeroDrag on the car; its top speed is not limited by drag");
  }

  if (axles) {
    for (VehicleAxle* a : {&axles->frontAxle, &axles->rearAxle}) {
      // Stored as torque and divided by the wheel radius again in the fixed step, so
      // max_brake_force acts as the limit of one wheel at full pedal.
      a->brakeFrictionTorque = std::max(spec.max_brake_force, 0.0f) * radius;
      a->anti_roll = std::max(spec.anti_roll, 0.0f);
      a->grip = std::max(spec.tyre_friction, 0.1f);
    }
    axles->rearAxle.handbrakeFrictionTorque = 1.5f * std::max(spec.max_brake_force, 0.0f) * radius;
    axles->frontAxle.handbrakeFrictionTorque = 0;
  }
  ApplyWheelParams();
}

// Tries speeds in 0.25 m/s steps and returns the last one at which the best gear still matches the
// resistance. `power_multiplier` stands in for the drivetrain's own, which is not read. The wheel
// radius falls back to 0.34 m until the wheels hold applied settings with a driven one among them.
float VehicleDynamics::top_speed(float power_multiplier) const {
  const VehicleDrivetrain* dt = get_component<VehicleDrivetrain>();
  const Rigidbody* rb = get_component<Rigidbody>();
  if (!dt || !rb) return 0;
  const VehicleAeroDrag* aero = get_component<VehicleAeroDrag>();
  const float drag = aero ? aero->drag_coefficient : 0.0f;
  const float downforce = aero ? aero->downforce_coefficient : 0.0f;
  float radius = 0.34f;
  for (const VehicleWheel* w : wheels_) {
    if (w->params_.driven) radius = std::max(w->radius, 0.05f);
  }
  const float multiplier = std::max(power_multiplier, 0.0f);
  constexpr float kStep = 0.25f;
  constexpr int kSteps = 600;  // up to 150 m/s, where the search gives up
  float top = 0;
  for (int i = 1; i < kSteps; ++i) {
    const float v = static_cast<float>(i) * kStep;
    float pull = 0;
    for (int g = VehicleDrivetrain::kFirst; g <= VehicleDrivetrain::kTopGear; ++g) {
      const float rpm = v / radius * 60.0f / (2.0f * kPi) * dt->overall_ratio(g);
      // Top gear has no change-up, so it may pull up to the limiter; lower gears count only below
      // the automatic box's change-up revs.
      const float limit = g == VehicleDrivetrain::kTopGear ? dt->max_rpm : 0.97f * dt->max_rpm;
      if (rpm >= limit) continue;
      const float force = dt->torque_at(rpm) * multiplier * dt->overall_ratio(g) * dt->efficiency / radius;
      pull = std::max(pull, std::min(force, dt->max_drive_force * multiplier));
    }
    const float resist = drag * v * v + rolling_resistance * (rb->mass() * kGravity + downforce * v * v);
    if (pull < resist) break;
    top = v;
  }
  return top;
}

float VehicleDynamics::forward_speed() const {
  const Rigidbody* rb = get_component<Rigidbody>();
  return rb ? dot(rb->velocity(), transform().forward()) : 0.0f;
}

float VehicleDynamics::steer_limit(float max_angle, float speed) const {
  float grip = 0;
  for (const VehicleWheel* w : wheels_) grip += std::max(w->params_.grip, 0.0f);
  grip = wheels_.empty() ? 1.0f : grip / static_cast<float>(wheels_.size());
  // A turn of radius wheelbase / tan(angle) at `speed` asks speed² tan(angle) / wheelbase of the tyres.
  float lateral = std::max(steer_grip_share, 0.05f) * grip * kGravity;
  float v2 = std::max(speed * speed, 1e-3f);
  // With a wheelbase of 2.65 m and 9.81 m/s² of allowed lateral acceleration, 20 m/s permits about
  // 3.7 degrees, while 5 m/s would permit 46, so a `max_angle` of 35 applies. The floor on speed²
  // avoids dividing by zero at rest.
  return std::min(max_angle, std::atan(wheelbase_ * lateral / v2) * kRadToDeg);
}

float VehicleDynamics::max_slip() const {
  float m = 0;
  for (const VehicleWheel* w : wheels_) m = std::max({m, std::fabs(w->forward_slip()), std::fabs(w->side_slip())});
  return m;
}

void VehicleDynamics::on_start() {
  // Skipped when configure has already applied the settings.
  if (!params_applied_) ApplyWheelParams();
  if (Rigidbody* rb = get_component<Rigidbody>()) rb->set_sleep_allowed(false);
}

void VehicleDynamics::on_update() {
  GameObject* wheel = steering_wheel.get();
  if (!wheel) return;
  // The rest pose is taken once for each newly assigned wheel object, and the turn is built from
  // it; turning from the current pose would add up frame after frame.
  if (turned_wheel_.get() != wheel) {
    turned_wheel_ = wheel;
    wheel_rest_ = wheel->transform().local_rotation();
  }
  wheel->transform().set_local_rotation(wheel_rest_ * Quat::axis_angle(Vec3::forward(), -steer_ * steering_wheel_lock));
}

// The early returns leave `steer_` and `braking_` at their last values.
void VehicleDynamics::on_fixed_update() {
  Rigidbody* rb = get_component<Rigidbody>();
  PhysicsWorld* world = PhysicsWorld::current();
  if (!rb || !world || rb->is_kinematic()) return;
  if (!params_applied_) ApplyWheelParams();
  // This finds removed wheels only; a wheel added later is not noticed here.
  for (const Ref<Component>& r : wheel_refs_) {
    if (!r) {
      collect_wheels();
      break;
    }
  }
  if (wheels_.empty()) return;
  const float dt = Engine::current().fixed_delta_time();
  const Transform& t = transform();
  const Vec3 up = t.up();
  const Vec3 fwd = t.forward();
  const Vec3 gravity = world->gravity();
  const float mass = rb->mass();
  const float speed = dot(rb->velocity(), fwd);

  // Steering, through the assist when it is on, at a limited rate, less at speed.
  float target = std::clamp(input_.steer, -1.0f, 1.0f);
  if (const auto* assist = get_component<VehicleArcadeAssist>(); assist && assist->is_active_and_enabled()) {
    target = assist->adjust_steering(target, *this);
  }
  // Moving toward the centre, or across it, uses the return speed: from 0.6, both 0.2 and -0.8
  // count as returning. Once past the centre, the ordinary speed takes over.
  const bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
  steer_ = move_towards(steer_, target, (returning ? steer_return_speed : steer_speed) * dt);

  VehicleDrivetrain* drivetrain = get_component<VehicleDrivetrain>();
  VehicleDrivetrain::Output drive;
  float driven_radius = 0.34f;
  int driven = 0;
  for (VehicleWheel* w : wheels_) {
    if (w->params_.driven) {
      ++driven;
      driven_radius = w->radius;
    }
  }
  if (drivetrain && drivetrain->is_active_and_enabled()) {
    drive = drivetrain->step(dt, input_, speed, driven_radius);
  } else {
    // With no active drivetrain the brake pedal still works, and the driven wheels hold the car as
    // with the engine off.
    drive.brake = clamp01(input_.brake);
    drive.parked = true;
  }
  // Not capped at 1, because values from kHoldHandbrake up select the parking hold.
  const float handbrake = std::max(input_.handbrake, 0.0f);

  // Suspension: one ray per wheel from its mount along the car's down axis, cast together.
  std::vector<PhysicsWorld::Ray>& rays = wheel_rays_;
  rays.resize(wheels_.size());
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    const VehicleWheel* w = wheels_[i];
    rays[i].origin = w->transform().position();
    rays[i].direction = -up;
    // The ray reaches the bottom of the tyre at full droop. With 0.3 m travel and a 0.34 m radius
    // it is 0.64 m long; a hit at 0.54 m leaves a spring length of 0.2 m and 0.1 m of compression.
    rays[i].max_distance = std::max(w->params_.suspension_travel, 0.01f) + w->radius;
  }
  world->raycast_all(rays, ground_mask, QueryTriggers::Ignore, rb);
  int grounded = 0;
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    VehicleWheel* w = wheels_[i];
    const float travel = std::max(w->params_.suspension_travel, 0.01f);
    const RaycastHit& hit = rays[i].result;
    // Saved before it is overwritten, since the damper works from the difference between the two.
    w->prev_compression_ = w->compression_;
    if (rays[i].hit) {
      w->grounded_ = true;
      w->length_ = std::clamp(hit.distance - w->radius, 0.0f, travel);
      w->compression_ = travel - w->length_;
      w->contact_point_ = hit.point;
      w->contact_normal_ = hit.normal;
      w->ground_ = Ref<Collider>(hit.collider);
      ++grounded;
    } else {
      w->grounded_ = false;
      w->length_ = travel;
      w->compression_ = 0;
      w->ground_.reset();
      w->load_ = 0;
    }
  }
  // The mass each grounded wheel answers for, used below to turn a wanted speed change into a
  // force: 1200 kg on four wheels is 300 kg each, on two 600.
  const float share = mass / static_cast<float>(std::max(grounded, 1));
  for (VehicleWheel* w : wheels_) {
    if (!w->grounded_) continue;
    // Spring per tonne of car, kept below what a 0.02 s step can integrate stably.
    float k = std::max(w->params_.suspensionRate, 0.0f) * mass / 1000.0f;
    // At 0.02 s and a 300 kg share the ceiling is 1,080,000 N/m, far above the 24,000 that the
    // default rate gives a 1200 kg car; it matters for very stiff springs or long steps.
    k = std::min(k, share * (1.2f / dt) * (1.2f / dt));
    float c = w->params_.damping_ratio * 2.0f * std::sqrt(k * share);
    float rate = (w->compression_ - w->prev_compression_) / dt;
    float f = k * w->compression_ + c * rate;
    // At full compression this adds the force that would stop the share's closing speed in one
    // step; once compression stops growing it adds nothing.
    if (w->length_ <= 0.0f) f += share * std::max(rate, 0.0f) / dt;  // bump stop
    // The ground can push but not pull, so a fast rebound ends at zero load.
    w->load_ = std::max(f, 0.0f);
  }
  // Anti-roll: each axle's left and right compression difference moves load across.
  for (bool front : {true, false}) {
    VehicleWheel* left = nullptr;
    VehicleWheel* right = nullptr;
    for (VehicleWheel* w : wheels_) {
      if (w->front != front) continue;
      (w->is_left() ? left : right) = w;
    }
    if (!left || !right) continue;
    // The more compressed side gains load and the other loses it: 6000 N/m and 0.04 m of
    // difference move 240 N. An airborne wheel counts as uncompressed and receives none.
    float f = left->params_.anti_roll * (left->compression_ - right->compression_);
    if (left->grounded_) left->load_ = std::max(left->load_ + f, 0.0f);
    if (right->grounded_) right->load_ = std::max(right->load_ - f, 0.0f);
  }

  const float peak_slip = std::max(peak_slip_angle, 0.5f) * kDegToRad;
  // Braking force each wheel can give, and how many grounded wheels brake: those share the
  // work of holding the car (on a slope the unbraked wheels roll).
  auto brake_cap = [&](const VehicleWheel& w, float vl) {
    const VehicleAxle& p = w.params_;
    float cap =
        (drive.brake * p.brakeFrictionTorque + p.handbrakeFrictionTorque * handbrake) / std::max(w.radius, 0.05f);
    float grip = std::max(p.grip, 0.0f) * w.load_;
    // Raises the brake above what the tyre can hold, so grip alone decides whether the parked car
    // slides. With the engine off this covers only driven wheels below 1 m/s.
    if (handbrake >= kHoldHandbrake || (drive.parked && p.driven && std::fabs(vl) < 1.0f))
      cap = std::max(cap, grip * 2.0f);
    return cap;
  };
  int holders = 0;
  for (VehicleWheel* w : wheels_) {
    if (w->grounded_ && brake_cap(*w, dot(rb->point_velocity(w->contact_point_), fwd)) > 0) ++holders;
  }
  // Counted in a pass of its own because each wheel's force needs the total. Two rear wheels
  // holding 1200 kg take 600 kg each, not the 300 of a four-wheel share.
  const float hold_share = mass / static_cast<float>(std::max(holders, 1));
  for (VehicleWheel* w : wheels_) {
    const VehicleAxle& p = w->params_;
    // Full input means the limit at the present speed, so the same input turns the wheels less as
    // the car goes faster.
    w->steer_angle_ = p.max_steer_angle > 0 ? steer_ * steer_limit(p.max_steer_angle, speed) : 0.0f;
    if (!w->grounded_) {
      w->forward_slip_ = 0;
      w->side_slip_ = 0;
      // A driven wheel in the air winds up while drive lasts; on landing its rate is set from the
      // road speed again.
      if (p.driven && std::fabs(drive.drive_force) > 0) w->spin_rate_ += sign_of(drive.drive_force) * 20.0f * dt;
      continue;
    }
    Vec3 mount = w->transform().position();
    rb->add_force_at_position(up * w->load_, mount);

    const Vec3 n = w->contact_normal_;
    Vec3 heading = Quat::axis_angle(up, w->steer_angle_) * fwd;
    // Flattened onto the ground plane, so tyre forces act along the surface and do not lift or
    // press the car.
    Vec3 f_dir = (heading - n * dot(heading, n)).normalized();
    Vec3 s_dir = cross(n, f_dir);
    Vec3 vp = rb->point_velocity(w->contact_point_);
    float vl = dot(vp, f_dir);
    float vs = dot(vp, s_dir);
    float g_f = dot(gravity, f_dir);
    float g_s = dot(gravity, s_dir);
    float camber_gain = 1.0f + 0.015f * std::clamp(p.camber, -5.0f, 5.0f);
    float grip = std::max(p.grip, 0.0f) * w->load_;
    float side_grip = grip * camber_gain;

    // Longitudinal: drive, then brakes up to their torque, never past a standstill.
    float f_drive = p.driven && driven > 0 ? drive.drive_force / static_cast<float>(driven) : 0.0f;
    float hb_torque = p.handbrakeFrictionTorque * handbrake;
    float cap = brake_cap(*w, vl);
    // The force that takes away kStopShare of the speed this step and cancels gravity along the
    // slope; without the gravity term a braked car would creep downhill. A 300 kg share at 1 m/s
    // and 0.02 s needs 12,000 N on the flat.
    float stop = -(cap > 0 ? hold_share : share) * (kStopShare * vl / dt + g_f);
    // Only the handbrake locks a wheel; the foot brake is held by the friction circle instead.
    bool locked = hb_torque > 0 && hb_torque / std::max(w->radius, 0.05f) > grip && std::fabs(vl) > 1.0f;
    float f_long;
    if (locked) {
      f_long = sign_of(stop) * std::min(std::fabs(stop), sliding_grip * grip);
    } else if (cap > 0) {
      // The brake first works against the drive. With drive 1000, stop -3000 and cap 2500, it
      // would need -4000 but gives -2500, leaving -1500 N.
      f_long = f_drive + std::clamp(stop - f_drive, -cap, cap);
    } else {
      float resist = rolling_resistance * w->load_ +
                     (p.driven && driven > 0 ? drive.engine_brake / static_cast<float>(driven) : 0.0f);
      // Resistance may at most halt the wheel's share within the step; more would push a slow car
      // backwards.
      float limit = share * std::fabs(vl) / dt;
      f_long = f_drive - sign_of(vl) * std::min(resist, limit);
    }

    // Lateral: a slip-angle curve at speed, static friction near a standstill.
    float alpha = std::atan2(vs, std::max(std::fabs(vl), kLowSpeed));
    float curve_cap = side_grip * std::min(std::fabs(alpha) / peak_slip, 1.0f);
    // Full below 0.5 m/s, half at 1.25 and gone at 2. The slip angle is tiny at a crawl, so
    // without this a car standing across a slope would slide sideways.
    float static_share = clamp01((2.0f - std::fabs(vl)) / 1.5f);
    float lat_cap = std::max(curve_cap, static_share * side_grip);
    if (locked) lat_cap *= 0.45f;
    float lat_stop = -share * (kStopShare * vs / dt + g_s);
    float f_lat = std::clamp(lat_stop, -lat_cap, lat_cap);
    // Reported only when the tyre cannot supply the side force needed and the sideways speed
    // passes 0.5 m/s.
    w->side_slip_ = std::fabs(lat_stop) > lat_cap && std::fabs(vs) > 0.5f ? std::fabs(vs) : 0.0f;

    // Friction circle: grip shared between driving, braking and cornering.
    float limit = locked ? sliding_grip * grip : grip;
    float total = std::sqrt(f_long * f_long + f_lat * f_lat);
    w->forward_slip_ = 0;
    if (total > limit && total > 0) {
      // Both parts shrink by the same factor, so the force keeps its direction while its size
      // drops to the limit.
      float k = limit / total;
      // Wheelspin is estimated from the drive beyond the grip: 3600 N against a limit of 3000 with
      // a 300 kg share gives 4.
      if (std::fabs(f_drive) > limit) w->forward_slip_ = (std::fabs(f_drive) - limit) / std::max(share, 1.0f) * 2.0f;
      f_long *= k;
      f_lat *= k;
    }
    if (locked) w->forward_slip_ = std::fabs(vl);
    // Applied at hub height above the contact, which shortens the lever that rolls and pitches a
    // car whose centre of mass lies higher.
    Vec3 at = w->contact_point_ + n * w->radius;
    rb->add_force_at_position(f_dir * f_long + s_dir * f_lat, at);

    float roll_rate = locked ? 0.0f : vl / std::max(w->radius, 0.05f);
    // A spinning wheel turns faster than the road in the direction of the drive; a locked one
    // stays at zero.
    if (!locked && w->forward_slip_ > 0) roll_rate += sign_of(f_drive) * w->forward_slip_ / std::max(w->radius, 0.05f);
    w->spin_rate_ = roll_rate;
  }
  // Uses the brake after the drivetrain has read the pedals, so in automatic reverse the throttle
  // counts as braking and the brake pedal does not.
  braking_ = handbrake > 0 || drive.brake > 0.05f;
}

}  // namespace platform
