#pragma once
// The menu's offer banner: the starter pack until PlainPrefs "BannerInt" says otherwise, then
// the premium offer; exactly one of the two is shown.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace host {

class BannerScript : public platform::Component {
 public:
  platform::Ref<platform::GameObject> StarterPack;
  platform::Ref<platform::GameObject> Premium;

  void on_start() override;
};

}  // namespace host
