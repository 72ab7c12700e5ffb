#pragma once
// The rotating notice of the menu: every 12 seconds of game time it shows one of its variants,
// drawn at random, asks the name generator for a new name on screen and checks the connection.
// The draw is 1-4; a draw past the last variant shows variant 0.
#include <vector>

#include "career/name_generator.hpp"
#include "host/network_check.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class RandomPurchase : public platform::Component {
 public:
  static constexpr float kPeriod = 12;  // seconds of game time

  int Add = 0;
  platform::RoutineHandle coroutine;
  static inline RandomPurchase* instance = nullptr;
  std::vector<platform::Ref<platform::GameObject>> objects;  // the notice's variants
  int RanInt = 0;                                            // the last draw
  platform::Ref<career::nameGenerator> NGen;
  platform::Ref<host::NetworkCheck> NetCheck;
  int m_CurrentActiveObject = 0;

  void on_enable() override;
  void on_start() override;

  void NextCamera();

 private:
  platform::Routine Rotate();
};

}  // namespace rewards
