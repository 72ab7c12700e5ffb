#pragma once
// The number plates of a car model: the same text on the front and the back plate.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class TextMesh;
}

namespace foundation {

class CarPlate : public platform::Component {
 public:
  platform::Ref<platform::TextMesh> FrontPlate;
  platform::Ref<platform::TextMesh> BackPlate;

  void SetPlateText(const std::string& _text);
};

}  // namespace foundation
