#pragma once
// The menu's activity figure: every 12 seconds a new figure from 1102 to 1141 is shown, and the
// network marks are checked again at the same pace. Until the first figure the label keeps the
// scene's text.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace host {
class ConrolInternet;
}

namespace career {

class RandomName : public platform::Component {
 public:
  static inline RandomName* instance = nullptr;  // not set by any operation

  static constexpr float kEverySeconds = 12;
  static constexpr int kLowest = 1102;
  static constexpr int kHighest = 1141;

  int Add = 0;  // the last drawn figure
  platform::Ref<platform::Text> RandomText;
  platform::Ref<host::ConrolInternet> NetCheck;

  void on_start() override;

 private:
  platform::Routine Figures();
  platform::RoutineHandle figures_;
};

}  // namespace career
