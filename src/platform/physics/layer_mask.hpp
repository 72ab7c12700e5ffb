#pragma once
// Layers and layer masks: an object sits on one of 32 layers; a mask is one bit per layer.
#include <cstdint>

namespace platform {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layer_bit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}
constexpr bool mask_has(LayerMask mask, int layer) { return (mask & layer_bit(layer)) != 0; }

// Whether a query (ray or line cast) hits trigger volumes.
enum class QueryTriggers { Collide, Ignore };

}  // namespace platform
