/*
 * Writes one text to both plates of a car, skipping a plate whose reference is empty.
 */
#include "foundation/car_plate.hpp"

#include "platform/render/text_mesh.hpp"

namespace foundation {

void CarPlate::SetPlateText(const std::string& _text) {
  if (platform::TextMesh* front = FrontPlate.get()) front->set_text(_text);
  if (platform::TextMesh* back = BackPlate.get()) back->set_text(_text);
}

}  // namespace foundation
