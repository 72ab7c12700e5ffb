#pragma once
// The grants of the rewards screen's buttons, one per event name: cash, experience points, a free
// car, the free mode, the social keys. Each grant stores its pack mark and its reward together,
// and grants again on every call. Any other event does nothing.
#include <string>

#include "platform/core/component.hpp"

namespace rewards {

class RewaredPack : public platform::Component {
 public:
  // "RewardedVideo4" grants during the life of the scene.
  int social = 0;

  void ButtonEvents(const std::string& EVENT);
};

}  // namespace rewards
