#pragma once
// The career marker of the chapter screen: it shows the object of the chapter the career has
// reached, whose index is kept under "ChChanc" (a won chapter raises it in play).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class ChChance : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  std::vector<ObjectRef> objects;  // one per career chapter
  static inline ChChance* instance = nullptr;
  int m_CurrentActiveObject = 0;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void NextEnable();
  void BackEnable();
  // Moves the marker to that chapter.
  void Sayi(int value);

 private:
  void Activate();
};

}  // namespace career
