#pragma once
// A chapter's card on the chapter screen: the career is played one chapter at a time, so only
// the chapter the career has reached ("ChChanc") can be chosen; those before it show as done,
// those after it as locked. Replaying a done chapter would advance the career past one not yet
// played.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"

namespace career {

class ChapterLock : public platform::Component {
 public:
  int CareerIndex = 0;  // page × kinds per page + the kind's place on the page
  platform::Ref<platform::Selectable> Play;
  platform::Ref<platform::GameObject> Locked, Done;

  void on_update() override;
};

}  // namespace career
