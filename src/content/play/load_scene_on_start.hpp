#pragma once
// Loads another scene on its first frame: the start scene hands over to the city this way until
// the menu scenes exist.
#include <string>

#include "platform/core/component.hpp"

namespace content {

class LoadSceneOnStart : public platform::Component {
 public:
  std::string SceneName;

  void on_start() override;
};

}  // namespace content
