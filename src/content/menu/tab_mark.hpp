#pragma once
// Under a tab of a screen with panels: a mark shown exactly while the tab's panel is, whichever
// control opened it.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

class TabMark : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::GameObject> mark;

  void on_late_update() override {
    const platform::GameObject* p = panel.get();
    platform::GameObject* m = mark.get();
    if (p && m && m->active_self() != p->active_self()) m->set_active(p->active_self());
  }
};

}  // namespace content
