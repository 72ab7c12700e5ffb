#include "platform/vehicle/vehicle_drivetrain.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace platform {

namespace {

// Torque over rpm / max_power_rpm, peaking mid-range; power peaks at 1.
constexpr std::array<std::array<float, 2>, 8> kCurve{{{0.0f, 0.55f},
                                                      {0.15f, 0.6f},
                                                      {0.3f, 0.75f},
                                                      {0.5f, 0.92f},
                                                      {0.65f, 1.0f},
                                                      {0.8f, 0.98f},
                                                      {1.0f, 0.9f},
                                                      {1.3f, 0.6f}}};

float curve(float x) {
  if (x <= kCurve.front()[0]) return kCurve.front()[1];
  for (std::size_t i = 1; i < kCurve.size(); ++i) {
    if (x <= kCurve[i][0]) {
      float t = (x - kCurve[i - 1][0]) / (kCurve[i][0] - kCurve[i - 1][0]);
      return lerp(kCurve[i - 1][1], kCurve[i][1], t);
    }
  }
  return kCurve.back()[1];
}

constexpr float kStandstill = 0.6f;   // m/s
constexpr float kSelectDelay = 0.1f;  // s of brake at a standstill before reverse engages
constexpr float kEngageTime = 0.1f;   // s without drive while reverse or first engages at a standstill

}  // namespace

std::string VehicleDrivetrain::gear_label() const {
  if (gear_ == kReverse) return "R";
  if (gear_ == kNeutral) return "N";
  return std::to_string(gear_ - 1);
}

float VehicleDrivetrain::speed() const {
  const Rigidbody* rb = get_component<Rigidbody>();
  if (!rb) return 0;
  return dot(rb->velocity(), transform().forward());
}

void VehicleDrivetrain::shift_to(int g) {
  g = std::clamp(g, kReverse, kTopGear);
  if (g == gear_) return;
  gear_ = g;
  shift_timer_ = shift_time;
}

void VehicleDrivetrain::request_gear(int g) {
  if (g < kReverse || g > kTopGear || g == gear_) return;
  shift_to(g);
}

float VehicleDrivetrain::peak_torque() const {
  float omega = max_power_rpm * 2.0f * kPi / 60.0f;
  return max_power_hp * 745.7f / (omega * curve(1.0f));
}

float VehicleDrivetrain::torque_at(float r) const { return peak_torque() * curve(r / max_power_rpm); }

float VehicleDrivetrain::overall_ratio(int g) const {
  if (g < 0 || g > kTopGear || g == kNeutral) return 0;
  return gear_ratios[static_cast<std::size_t>(g)] * final_drive;
}

void VehicleDrivetrain::on_disable() { rpm_ = 0; }

VehicleDrivetrain::Output VehicleDrivetrain::step(float dt, const VehicleInput& in, float v, float radius) {
  Output out;
  float throttle = clamp01(in.throttle);
  float brake = clamp01(in.brake);
  if (in.start_engine) running_ = true;
  if (!running_) {
    rpm_ = 0;
    out.brake = brake;
    out.parked = true;
    return out;
  }
  bool stopped = std::fabs(v) < kStandstill;

  // An H-pattern shifter (or a manual box) leaves every gear to the driver.
  const bool self_shifting = automatic && !isHShifter;
  if (self_shifting) {
    bool to_reverse = gear_ != kReverse && stopped && brake > 0.1f && throttle < 0.05f;
    bool to_first = gear_ != kFirst && gear_ <= kNeutral && stopped && throttle > 0.1f && brake < 0.05f;
    if (to_reverse || to_first) {
      select_timer_ += dt;
      if (select_timer_ >= kSelectDelay) {
        shift_to(to_reverse ? kReverse : kFirst);
        shift_timer_ = std::min(shift_timer_, kEngageTime);
        select_timer_ = 0;
      }
    } else {
      select_timer_ = 0;
    }
  }

  // In reverse the pedals swap: the brake pedal drives backwards, the throttle brakes.
  // (A driver who picks gears himself keeps the pedals as they are.)
  const bool swapped = self_shifting && gear_ == kReverse;
  float pedal = swapped ? brake : gear_ == kNeutral ? 0.0f : throttle;
  // The first part of the pedal's travel asks for the most, as a drive-by-wire pedal does, so
  // that a pedal just being pressed already moves the car.
  float drive_pedal = 1.0f - (1.0f - pedal) * (1.0f - pedal);
  out.brake = swapped ? throttle : brake;

  float ratio = overall_ratio(gear_);
  float wheel_rpm = std::fabs(v) / std::max(radius, 0.05f) * 60.0f / (2.0f * kPi);
  float from_wheels = wheel_rpm * ratio;
  // A slipping clutch keeps the engine near a launch speed until the wheels catch up.
  float launch = idle_rpm + drive_pedal * (0.45f * max_power_rpm - idle_rpm);
  float free_rev = idle_rpm + drive_pedal * (max_rpm - idle_rpm);
  rpm_ = gear_ == kNeutral ? free_rev : std::max(from_wheels, launch);
  rpm_ = std::min(rpm_, max_rpm * 1.02f);

  if (self_shifting && gear_ >= kFirst && shift_timer_ <= 0) {
    float up = 0.97f * max_rpm;
    if (gear_ < kTopGear && from_wheels > up) {
      shift_to(gear_ + 1);
    } else if (gear_ > kFirst) {
      float lower = from_wheels * overall_ratio(gear_ - 1) / ratio;
      if (lower < 0.8f * up && from_wheels < 0.5f * max_power_rpm) shift_to(gear_ - 1);
    }
  }
  if (shift_timer_ > 0) {
    shift_timer_ -= dt;
    return out;
  }

  float sign = gear_ == kReverse ? -1.0f : 1.0f;
  if (drive_pedal > 0 && ratio > 0) {
    float torque = from_wheels >= max_rpm ? 0.0f : torque_at(rpm_) * drive_pedal * powerMultiplier;
    torque *= 1.0f - clamp01(in.clutch);
    float force = torque * ratio * efficiency / std::max(radius, 0.05f);
    force = std::min(force, max_drive_force * std::max(powerMultiplier, 0.0f));
    if (gear_ == kReverse && -v > reverse_max_speed) force = 0;
    out.drive_force = sign * force;
  } else if (ratio > 0 && !stopped) {
    out.engine_brake =
        engine_brake * peak_torque() * (rpm_ / max_rpm) * ratio / std::max(radius, 0.05f) * (1.0f - clamp01(in.clutch));
  }
  return out;
}

}  // namespace platform
