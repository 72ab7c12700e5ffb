#pragma once
// The four social buttons, each pressable exactly when its key is 1. The keys are read when the
// scene starts; a social grant sets its own key to 3 and refreshes that button at once.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace rewards {

class NewSocial : public platform::Component {
 public:
  static inline NewSocial* instance = nullptr;
  platform::Ref<platform::Button> fb, intagram, fbGroup, Youtube;
  int facebook = 0;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  // The button of that social key made pressable exactly when the key is 1.
  void Refresh(const std::string& key);
};

}  // namespace rewards
