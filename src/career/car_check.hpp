#pragma once
// The car picker of the chapter screen: a button for each of the nine cars, shown when the car is
// owned; a press picks that car for the chapter and goes on to the start panel.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class CarCheck : public platform::Component {
 public:
  static constexpr int kCars = 9;

  static inline CarCheck* instance = nullptr;

  std::vector<platform::Ref<platform::GameObject>> CarPack;  // index = car number

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void Refresh();
  // Exactly "0" ... "8"; any other text is ignored.
  void CarsEL(const std::string& CpNumber);
};

}  // namespace career
