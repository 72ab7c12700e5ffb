#pragma once
// The saved tuning of the selected car ("SelectedCar") on the car that the player drives: when
// the play scene starts, the car's saved values and wheel design reach its vehicle physics.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "garage/car_tuning.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace garage {

class PlayTuning : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  // One per car, index = car id. The scene gives each record its car's own values, which stay
  // where a key was never written.
  struct Car_Features {
    ObjectRef Vehicle;
    platform::Ref<platform::Rigidbody> mrigidbody;
    std::array<ObjectRef, 4> MeshStatic;
    std::array<std::shared_ptr<platform::Mesh>, kWheelDesigns> MeshReplace;
    std::array<std::shared_ptr<platform::Material>, kWheelDesigns> MaterialReplace;
    int id = 0;
    float Power = 1;
    int MaxSpeed = 0;
    int Price = 0;
    float FrontMaximumBreakTorque = 6000, RearMaximumBreakTorque = 6000;
    float FrontMaximumHandbreakBreakTorque = 6000, RearMaximumHandbreakBreakTorque = 6000;
    float SuspensionFront = 20000, SuspensionRear = 20000;
    float CamberFront = 0.5f, CamberRear = 0.5f;
  };

  int WheelInt = 0;
  int Car_ID = 0;
  int CaseInt = 0;
  std::vector<Car_Features> Cars;
  // Makes the wheel of a design for a car whose record holds none: a play wears one of the
  // hundred, so the scene leaves the rest unmade.
  std::function<std::shared_ptr<platform::Mesh>(int car, int design)> wheel_mesh;

  void on_start() override;
  void CarPerformance();
};

}  // namespace garage
