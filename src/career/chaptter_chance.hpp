#pragma once
// The chapter screen's pager: one page of chapters at a time, the shown page remembered under
// "ChChance". The chapter chosen on the screen is always the one of the shown page.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class ChaptterChance : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  std::vector<ObjectRef> objects;  // one per page
  ObjectRef ChappterPanel;
  static inline ChaptterChance* instance = nullptr;
  int m_CurrentActiveObject = 0;

  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void NextEnable();
  void BackEnable();
  // "ChappterEnable" shows the chapter panel, "ChappterFalse" hides it; other texts do nothing.
  void ButtonEvents(const std::string& EVENT);

 private:
  void Activate();
};

}  // namespace career
