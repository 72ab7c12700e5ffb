#include "driving/ui_dashboard_display.hpp"

#include <cmath>
#include <string>

#include "driving/dashboard_inputs.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace driving {

void UIDashboardDisplay::on_start() { inputs = get_component<DashboardInputs>(); }

// Enabling starts the one display routine; the first enable comes before the first frame, so the
// start does not start another.
void UIDashboardDisplay::on_enable() {
  stop_all_routines();
  start_routine(LateDisplay());
}

platform::Routine UIDashboardDisplay::LateDisplay() {
  while (true) {
    co_await platform::wait_seconds(kRefreshSeconds);
    platform::Text* label = KMHLabel.get();
    const DashboardInputs* record = inputs.get();
    if (label && record) label->text = std::to_string(static_cast<long>(std::lround(record->Speed)));
  }
}

}  // namespace driving
