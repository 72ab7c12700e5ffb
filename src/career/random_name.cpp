/*
 * Starts one endless routine that waits, shows a new figure and then has the network checked.
 */
#include "career/random_name.hpp"

#include <string>

#include "host/conrol_internet.hpp"
#include "platform/core/random.hpp"

namespace career {

void RandomName::on_start() { figures_ = start_routine(Figures()); }

platform::Routine RandomName::Figures() {
  while (true) {
    co_await platform::wait_seconds(kEverySeconds);
    // The upper bound is exclusive, hence the added 1.
    Add = platform::Random::range(kLowest, kHighest + 1);
    if (platform::Text* t = RandomText.get()) t->text = std::to_string(Add);
    if (host::ConrolInternet* net = NetCheck.get()) net->CheckIn();
  }
}

}  // namespace career
