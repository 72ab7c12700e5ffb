#pragma once
// A label that shows whatever another label shows: the race's result panel repeats the counts of
// the race's HUD.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace content {

class TextMirror : public platform::Component {
 public:
  platform::Ref<platform::Text> source;

  void on_update() override {
    const platform::Text* from = source.get();
    auto* to = get_component<platform::Text>();
    if (from && to && to->text != from->text) to->text = from->text;
  }
};

}  // namespace content
