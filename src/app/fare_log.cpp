#include "app/fare_log.hpp"

#include "taxi/pedestrian_system.hpp"

namespace app {

void FareLog::sample() {
  auto* ps = taxi::PedestrianSystem::instance;
  if (!ps || ps->isFreeMod) return;
  seen_ = true;
  // A drop-off completes inside a frame and resets the meter for the next ride in the same
  // frame; the car stands still while the bar loads, so the meter seen before is the fare.
  if (count_ >= 0 && ps->CustomerCount > count_) fares_.push_back(meter_);
  count_ = ps->CustomerCount;
  if (ps->MusteriAlindimi) meter_ = ps->revenueCoin;
  customers_ = ps->CustomerCount;
  kilometres_ = ps->totalKM;
}

}  // namespace app
