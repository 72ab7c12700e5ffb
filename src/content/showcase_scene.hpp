#pragma once
// "Showcase": the engine's drawing on one screen, for looking at a build and for screenshots:
// lit shapes in paint, highlight and reflection tints, a route line, a 3D label, and the
// interface in all five languages, with a button that switches the fog.
#include "platform/core/engine.hpp"

namespace content {

void register_showcase_scene(platform::Engine& engine);

}  // namespace content
