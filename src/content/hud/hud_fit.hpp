#pragma once
// On the play HUD's frame, the element that every part of the HUD is laid out in: keeps the
// frame at least kMinWidth canvas units wide. The canvas keeps the height of its 1280x720
// reference, which leaves 960 units across a 4:3 screen; the controls along the bottom edge need
// 1200. On a screen narrower than 5:3 the frame is made wide enough and shrunk evenly to the
// screen's width, so that every control keeps its place and size relative to the others and
// the extra height goes to the open middle. Wider screens give the frame the whole canvas.
// Applied at creation and every frame, so that a window resized or turned full screen lays the
// HUD out again before it is drawn.
#include "platform/core/component.hpp"

namespace content {

class HudFit : public platform::Component {
 public:
  static constexpr float kMinWidth = 1200;

  void on_create() override { Apply(); }
  void on_update() override { Apply(); }

  void Apply();
};

}  // namespace content
