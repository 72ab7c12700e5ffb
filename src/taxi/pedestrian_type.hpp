#pragma once
// On each customer figure: which look it is, handed to the conversation when it is picked up.
#include "platform/core/component.hpp"

namespace taxi {

class PedestrianType : public platform::Component {
 public:
  int _index = 0;
};

}  // namespace taxi
