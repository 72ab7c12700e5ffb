#pragma once
// The minimap as the heads-up display shows it: the minimap camera's picture inside a
// rounded frame, with the taxi's marker at its centre (the map turns with the taxi, so the
// marker always points up).
#include "navigation/navigation_builders.hpp"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace navigation {

// A square element of `size` canvas units centred in `parent`; move it with its RectTransform.
platform::GameObject& build_minimap_frame(platform::RectTransform& parent, const MiniMapView& view, float size = 240);

}  // namespace navigation
