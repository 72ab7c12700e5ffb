#pragma once
// A traffic car: a kinematic prop that loops along its road of the traffic network at a steady
// speed, turning smoothly toward the next point and spinning its wheels, and that waits when its
// stop area asks it to.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class GameObject;
class PhysicsWorld;
}  // namespace platform

namespace traffic {

class Ai_Stop;
class TrafficSystemV2;

class AI_Car : public platform::Component {
 public:
  static constexpr float kTurnRate = 10;  // of the remaining turn, per second
  static constexpr float kWheelDegreesPerSecond = 0.8f * 750;

  // What every frame of a driving car reads comes first, side by side: a frame walks the
  // dozens of cars awake, each of which it reaches cold.
  bool isWorking = false;
  bool isStop = false;
  int curPointIndex = 0;
  int maxPointCount = 0;
  float MoveSpeed = 10;  // metres per second
  std::vector<platform::Vec3> _points;

 private:
  // The physics step at which the car was last switched on: woken, it stands until its stop
  // area has had a step to see what is in front of it.
  std::uint64_t woken_at_step_ = 0;
  const platform::PhysicsWorld* world_ = nullptr;

 public:
  std::array<platform::Ref<platform::GameObject>, 4> wheels;  // FR, FL, RL, RR
  platform::Ref<TrafficSystemV2> _trafficSystem;
  platform::Ref<platform::GameObject> Wheel_FR, Wheel_FL, Wheel_RL, Wheel_RR;
  // The lamps lit while the car waits.
  platform::Ref<platform::GameObject> BrakeLights;
  int SelectedRoadIndex = 0;   // 1-based; 0: none
  int SelectedPointIndex = 0;  // 1-based point of the road headed for first; 0: none
  bool editor_showPoint = true;
  bool editor_showRoad = true;
  platform::RoutineHandle _stopCarIE;
  platform::Ref<Ai_Stop> _ai_stopArea;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_enable() override;

  // Replaces any running wait by a wait of `_time` seconds; `isCar` does not change the wait.
  void StopCar(float _time, bool isCar);
  platform::Routine StopCar_IE(float _time, bool isCar);

 private:
  void SetStopped(bool stopped);
};

}  // namespace traffic
