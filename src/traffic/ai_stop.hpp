#pragma once
// The stop area in front of a traffic car: a car or the taxi inside it, or a red light's stop
// area reached, makes the car wait.
//
// The area is sized to catch the taxi standing at any angle in front of the car, so that the car
// never drives into it. Other cars and the lights' stop areas count only within its lane part, a
// narrower strip at the nose: a car turning a corner must not stop for the crossing street's
// light, nor for the car waiting there.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"

namespace traffic {

class AI_Car;

class Ai_Stop : public platform::Component {
 public:
  static constexpr float kCarWait = 3;  // seconds, behind a car or the taxi

  platform::Ref<AI_Car> _car;
  platform::Ref<platform::Collider> _c;  // the last car or taxi seen inside, or none
  // The lane part: this wide, reaching this far ahead from the area's back edge at the nose.
  // Zero: the whole area.
  float LaneWidth = 0;
  float LaneReach = 0;

  // Whether a car or the taxi is inside. A collider destroyed or switched off while inside
  // counts as gone, since no exit may come for it.
  bool HoldsCar() const;

  void on_create() override;
  // A switched-off area hears no exits: it forgets what it saw, and hears it anew when back on.
  void on_disable() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

 private:
  // Whether `other` makes the car wait where it stands now: the taxi anywhere in the area,
  // anything else only within the lane part.
  bool Counts(const platform::Collider& other) const;
  bool InLane(const platform::Collider& other) const;
  bool LaneTest(const platform::Collider& other) const;
  void WaitForLight(platform::Collider& area);

  platform::Ref<platform::Collider> light_;              // the light's stop area this car last waited at
  float back_ = 0;                                       // the area's back edge, along its own z
  mutable std::vector<platform::ColliderShape> shapes_;  // what InLane reads, kept between calls
  // The last lane test: cars queued at a light stand still, and so does its answer (colliders
  // here keep their size).
  struct LaneAnswer {
    platform::Ref<platform::Collider> other;
    std::uint64_t mine = 0, its = 0;  // transform versions
    bool in_lane = false;
  };
  mutable LaneAnswer last_lane_;
};

}  // namespace traffic
