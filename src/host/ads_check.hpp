#pragma once
// At creation, fetches the text file on the game's own server once and records in PlainPrefs
// "AdsCheck" whether that worked (1) or not (0). The content is not read.
#include "platform/core/component.hpp"

namespace host {

class AdsCheck : public platform::Component {
 public:
  void on_create() override;
  platform::Routine Connect();
  bool IsChecking() const { return is_routine_running(probe); }

 private:
  platform::RoutineHandle probe;
};

}  // namespace host
