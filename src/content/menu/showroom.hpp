#pragma once
// The 3D backdrop of the start screen and the menu: a round stage in a dim hall, lights, a
// camera looking at the stage, the kept settings object, and the selected car on the stage,
// painted in its saved colour and standing still (its driving input and engine sound are off).
#include <vector>

#include "content/cars/car_model.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

struct ShowroomCarParts {
  platform::GameObject* root = nullptr;
  CarModel parts;
};

struct Showroom {
  platform::GameObject* car = nullptr;  // "ShowroomCar"
  platform::GameObject* camera = nullptr;
};

// `camera_side`: the camera's offset to the side, so that a panel can stand beside the car.
// Without `with_car` the stage stays empty for the garage's own models.
Showroom build_showroom(float camera_side, bool with_car = true);

// One standing model per catalogue car, in catalogue order, each painted as stored and carrying
// the driver's name; all hidden.
std::vector<ShowroomCarParts> build_showroom_cars();

// While the garage is closed the stage shows the selected car: each time the garage closes (and
// on the first frame) the selected car's model is shown and the others hidden.
class StageCar : public platform::Component {
 public:
  platform::Ref<platform::GameObject> GarageModel;
  std::vector<platform::Ref<platform::GameObject>> CarModels;

  void on_late_update() override;

 private:
  bool garage_was_open_ = true;
};

}  // namespace content
