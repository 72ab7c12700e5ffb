#pragma once
// An image that shows whatever picture another image shows: the intro's licence cards carry the
// driver's picture as the profile's own cards do.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"

namespace content {

class PictureMirror : public platform::Component {
 public:
  platform::Ref<platform::Image> source;

  void on_update() override {
    const platform::Image* from = source.get();
    auto* to = get_component<platform::Image>();
    if (from && to && from->sprite && to->sprite != from->sprite) to->sprite = from->sprite;
  }
};

}  // namespace content
