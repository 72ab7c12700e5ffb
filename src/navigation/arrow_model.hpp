#pragma once
// The guide arrow's model: a solid arrow that reads as an arrow from any side. A wide cone head
// on a slim shaft, both a flattened many-sided section so that the arrow is broad seen from
// above and still has body seen from behind; faceted, so that the sun shades it; its colour
// brightening from a dark tail to a pale tip; and a dark outline round its silhouette (a hull a
// little larger than the arrow, turned inside out, so that only its far side shows around the
// arrow's edge).
#include <memory>

namespace platform {
class GameObject;
class Mesh;
}  // namespace platform

namespace navigation {

// Points along +Z, centred on the origin. Sub-mesh 0 is the arrow, sub-mesh 1 its outline.
std::shared_ptr<platform::Mesh> guide_arrow_mesh();

// Adds "ArrowModel" under `holder` (on the holder's layer), bobbing by ArrowAnimation, and under
// it "ArrowBody": the mesh with its paint and its outline, casting no shadow, tipped toward the
// camera by ArrowTilt.
platform::GameObject& build_arrow_model(platform::GameObject& holder);

}  // namespace navigation
