#pragma once
// The layout a mesh's vertices take on the graphics card: 32 bytes instead of 48 for the same
// picture. The position and the texture coordinates stay full floats (tiled coordinates grow
// large); the normal is a direction, kept in 10 bits a component, and the colour in half floats,
// which hold more than the 8 bits a channel that the screen shows, and values above 1.
#include <cstdint>

#include "platform/core/math.hpp"

namespace platform {

struct PackedVertex {
  float position[3];
  std::uint32_t normal;  // GL_INT_2_10_10_10_REV, normalised: x in the low bits
  float uv[2];
  std::uint16_t color[4];  // GL_HALF_FLOAT
};
static_assert(sizeof(PackedVertex) == 32);

// The layout of a mesh whose texture coordinates and colour channels all lie in 0-1, as nearly
// every mesh's do: 24 bytes. The coordinates keep 16 bits (a 65536th of the texture), the colour
// the 8 bits a channel that the screen shows.
struct CompactVertex {
  float position[3];
  std::uint32_t normal;   // as in PackedVertex
  std::uint16_t uv[2];    // GL_UNSIGNED_SHORT, normalised
  std::uint8_t color[4];  // GL_UNSIGNED_BYTE, normalised
};
static_assert(sizeof(CompactVertex) == 24);

// Rounded to the nearest half; out of range gives infinity, NaN stays NaN.
std::uint16_t to_half(float value);
float from_half(std::uint16_t half);
// The unit vector along `n` (a zero vector stays zero) in signed 10-bit components.
std::uint32_t pack_normal(Vec3 n);
Vec3 unpack_normal(std::uint32_t packed);

PackedVertex pack_vertex(Vec3 position, Vec3 normal, Vec2 uv, Color color);
// Texture coordinates and colour channels are clamped to 0-1 and rounded to the nearest step.
CompactVertex pack_compact_vertex(Vec3 position, Vec3 normal, Vec2 uv, Color color);
// Whether a compact vertex holds these as they are (to the step).
bool fits_compact(Vec2 uv, Color color);

}  // namespace platform
