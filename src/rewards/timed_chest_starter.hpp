#pragma once
// A timed chest that starts its first waiting period by itself the first time it runs on a
// device, so that its first reward comes only after a full period. "TimedChestStarter" is one
// flag shared by every starter chest.
#include "rewards/timed_chest.hpp"

namespace rewards {

class TimedChestStarter : public TimedChest {
 public:
  // 0 until a starter chest has started its first period on this device.
  int starter = 1;

  void on_start() override;
  void on_update() override;
};

}  // namespace rewards
