/*
 * Runs an endless coroutine from the scene start: it waits a full period, then changes the notice,
 * the name and the connection check in one go.
 */
#include "rewards/random_purchase.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

void RandomPurchase::on_enable() { m_CurrentActiveObject = 0; }

void RandomPurchase::on_start() { coroutine = start_routine(Rotate()); }

platform::Routine RandomPurchase::Rotate() {
  co_await platform::wait_seconds(kPeriod);
  platform::log("Done " + std::to_string(platform::Time::time()));
  for (;;) {
    NextCamera();
    if (career::nameGenerator* names = NGen.get()) names->NameScreen();
    if (host::NetworkCheck* check = NetCheck.get()) check->CheckIn();
    co_await platform::wait_seconds(kPeriod);
  }
}

void RandomPurchase::NextCamera() {
  int r = platform::Random::range(1, 5);
  RanInt = r;
  // With three variants, draws 1 and 2 show their own variant, while 3 and 4 fall back to 0;
  // RanInt keeps the draw as it was made.
  if (r >= static_cast<int>(objects.size())) r = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) show(objects[i], static_cast<int>(i) == r);
}

}  // namespace rewards
