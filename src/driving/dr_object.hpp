#pragma once
// The drive/reverse lever of the HUD: a knob that slides between its drive and reverse places.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driving {

class DR_Object : public platform::Component {
 public:
  static inline DR_Object* instance = nullptr;
  platform::Ref<platform::RectTransform> circ;  // the knob, the lever's first child
  platform::Vec3 TopPos;                        // knob's local position in drive
  platform::Vec3 BottomPos;                     // knob's local position in reverse
  float speed = 10;
  bool isRear = false;

  // Bound to the lever: flips drive and reverse.
  void ChangeDir();

  void on_create() override;
  void on_update() override;
  void on_destroy() override;
};

}  // namespace driving
