#pragma once
// What the play scene manager needs of the customer system: the car it measures from, and saving
// the play's totals when the player leaves for the menu.
#include "foundation/player_car_user.hpp"

namespace foundation {

class PlayStats : public PlayerCarUser {
 public:
  virtual void statsSave() = 0;
};

}  // namespace foundation
