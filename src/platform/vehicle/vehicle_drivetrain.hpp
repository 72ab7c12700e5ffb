#pragma once
// Engine and gearbox. The engine's torque follows a fixed curve shape scaled to `max_power_hp`
// at `max_power_rpm`, times `powerMultiplier`. The automatic box has reverse, neutral and six
// forward gears; held at a standstill, the brake pedal selects reverse and then drives the car
// backwards (and the throttle brakes), until the throttle at a standstill selects first again.
// With an H-pattern shifter, or `automatic` off, the driver's target gear is the gear and the
// pedals keep their meaning in reverse. Gears are numbered 0 reverse, 1 neutral, 2 first ... 7 sixth.
#include <array>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;
struct VehicleInput;

class VehicleDrivetrain : public Component {
 public:
  static constexpr int kReverse = 0;
  static constexpr int kNeutral = 1;
  static constexpr int kFirst = 2;
  static constexpr int kTopGear = 7;

  float powerMultiplier = 1;
  Ref<Component> ArrowScript;  // the guide arrow the game hangs on its car
  bool isHShifter = false;     // gears come from a shifter position; the box never shifts itself
  bool automatic = true;       // false: a manual box, shifted by the driver's target gear

  float max_power_hp = 150;
  float max_power_rpm = 6000;
  float max_rpm = 6800;  // limiter
  float idle_rpm = 850;
  // Gearbox ratios by gear number (reverse given as a positive ratio; neutral unused).
  std::array<float, 8> gear_ratios{3.4f, 0.0f, 3.4f, 2.3f, 1.7f, 1.3f, 1.0f, 0.8f};
  float final_drive = 3.9f;
  float efficiency = 0.9f;
  float max_drive_force = 5000;  // N at the wheels (scaled by powerMultiplier)
  float reverse_max_speed = 8;   // m/s
  float shift_time = 0.25f;      // s without drive while changing gear
  float engine_brake = 0.08f;    // share of peak torque resisting when off the throttle
  // View anchors of a car model (a seat view and a wheel view) for camera rigs.
  Ref<GameObject> interior_view_anchor;
  Ref<GameObject> wheel_view_anchor;

  int gear() const { return gear_; }
  std::string gear_label() const;  // "R", "N", "1" .. "6"
  float rpm() const { return rpm_; }
  // Forward speed in m/s: the body's velocity along the car's forward axis, negative backwards.
  float speed() const;
  float speed_kmh() const { return speed() * 3.6f; }
  bool shifting() const { return shift_timer_ > 0; }
  bool engine_running() const { return running_; }
  void start_engine() { running_ = true; }
  void stop_engine() { running_ = false; }
  void shift_to(int gear);
  float peak_torque() const;
  float torque_at(float rpm) const;  // N m at full throttle, before powerMultiplier
  // Overall ratio (gearbox × final drive) of a gear; 0 in neutral.
  float overall_ratio(int gear) const;

  // What the drivetrain asks of the wheels for one physics step.
  struct Output {
    float drive_force = 0;   // N along the car's forward axis, all driven wheels together
    float brake = 0;         // service brake 0..1 after the pedals are read for the gear
    float engine_brake = 0;  // N resisting the motion at the driven wheels
    bool parked = false;     // engine off: the box holds the driven wheels at a standstill
  };
  Output step(float dt, const VehicleInput& in, float forward_speed, float wheel_radius);
  // Called by VehicleController: a gear asked for by the driver.
  void request_gear(int gear);

  void on_disable() override;

 private:
  int gear_ = kFirst;
  float rpm_ = 0;
  float shift_timer_ = 0;
  int pending_gear_ = -1;
  float select_timer_ = 0;
  bool running_ = true;
};

}  // namespace platform
