#pragma once
// The play scene's "PlayTuning": one record per play car, holding the car's own physics values
// (which stay where nothing was saved), its four wheel models and the ten wheel designs' paints;
// a design's wheel is made when the car first wears it.
#include <vector>

#include "garage/play_tuning.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

garage::PlayTuning& build_play_tuning(const std::vector<platform::Ref<platform::GameObject>>& cars);

}  // namespace content
