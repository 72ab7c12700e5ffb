#pragma once
// The volume of a petrol station. A car tagged "Player" that enters it and then stands all but
// still (at most 1 m/s) opens the petrol panel, once per visit: it must leave and come back to
// be served again. The car has several colliders; only the first of its object counts.
#include "platform/core/component.hpp"

namespace driving {

class PetrolArea : public platform::Component {
 public:
  static constexpr float kStopSpeed = 1;  // m/s

  bool carIn = false;

  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
  void on_update() override;
};

}  // namespace driving
