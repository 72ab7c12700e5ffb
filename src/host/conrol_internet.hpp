#pragma once
// Shows or hides the scene's marks of missing online features by whether any network is
// reachable, as the system's interfaces tell it; no request is made.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace host {

class ConrolInternet : public platform::Component {
 public:
  static inline ConrolInternet* instance = nullptr;  // not set by any operation

  platform::Ref<platform::GameObject> Online, Purchase, TopUser;

  void CheckIn();
};

}  // namespace host
