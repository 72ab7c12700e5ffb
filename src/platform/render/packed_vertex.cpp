/*
 * Converts vertex attributes to and from the small number formats of the two vertex layouts. Both
 * packers copy the position and share one normal encoding; they differ in how they store texture
 * coordinates and colour. The wide layout keeps values outside 0-1, while the compact one clamps
 * them, so a caller needs the range test to tell whether a vertex survives compact packing.
 */
#include "platform/render/packed_vertex.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {

std::uint16_t to_half(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
  const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
  if (magnitude >= 0x7F800000u) {  // infinity or NaN
    return static_cast<std::uint16_t>(sign | 0x7C00u | (magnitude > 0x7F800000u ? 0x200u : 0u));
  }
  if (magnitude >= 0x477FF000u) return static_cast<std::uint16_t>(sign | 0x7C00u);  // rounds past 65504
  // A value just under 2^-14 may round up to 1024, which is 0x400, the bit pattern of the smallest
  // normal half, so the carry needs no special case.
  if (magnitude < 0x38800000u) {
    // Below the smallest normal half: a multiple of 2^-24, rounded to even.
    const float scaled = std::bit_cast<float>(magnitude) * 16777216.0f;
    return static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(std::nearbyint(scaled)));
  }
  // Rebias the exponent (127 to 15) and round the 23-bit mantissa to 10 bits, to even; a carry
  // out of the mantissa moves the exponent up, as it should.
  const std::uint32_t rebiased = magnitude - 0x38000000u;
  // Adding 0xFFF leaves an exact tie below the next step; the kept low bit, when odd, tips it
  // over. 1.0f rebiases to 0x07800000 and comes out as 0x3C00.
  const std::uint32_t round = 0xFFFu + ((rebiased >> 13) & 1u);
  return static_cast<std::uint16_t>(sign | ((rebiased + round) >> 13));
}

float from_half(std::uint16_t half) {
  const float sign = (half & 0x8000u) ? -1.0f : 1.0f;
  const int exponent = (half >> 10) & 0x1F;
  const int mantissa = half & 0x3FF;
  if (exponent == 0) return sign * std::ldexp(static_cast<float>(mantissa), -24);
  if (exponent == 31) return mantissa ? std::nanf("") : sign * INFINITY;
  return sign * std::ldexp(static_cast<float>(mantissa + 1024), exponent - 25);
}

namespace {
std::uint32_t snorm10(float v) {
  const auto q = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
  return static_cast<std::uint32_t>(q) & 0x3FFu;
}
float from_snorm10(std::uint32_t bits) {
  bits &= 0x3FFu;
  // Sign-extends ten bits: -1 is stored as 0x201, and 513 - 1024 gives -511 again. The pattern
  // 0x200 would fall below -1, hence the clamp.
  const std::int32_t q = (bits & 0x200u) ? static_cast<std::int32_t>(bits) - 1024 : static_cast<std::int32_t>(bits);
  return std::max(static_cast<float>(q) / 511.0f, -1.0f);
}
}  // namespace

std::uint32_t pack_normal(Vec3 n) {
  const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // The negated test catches a NaN length as well as zero; dividing by either would feed NaN to
  // the rounding.
  if (!(length > 0.0f) || !std::isfinite(length)) return 0;
  return snorm10(n.x / length) | (snorm10(n.y / length) << 10) | (snorm10(n.z / length) << 20);
}

Vec3 unpack_normal(std::uint32_t packed) {
  return {from_snorm10(packed), from_snorm10(packed >> 10), from_snorm10(packed >> 20)};
}

PackedVertex pack_vertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
  return {{position.x, position.y, position.z},
          pack_normal(normal),
          {uv.x, uv.y},
          {to_half(color.r), to_half(color.g), to_half(color.b), to_half(color.a)}};
}

namespace {
float unit(float v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }  // NaN goes to 0
std::uint16_t unorm16(float v) { return static_cast<std::uint16_t>(std::lround(unit(v) * 65535.0f)); }
std::uint8_t unorm8(float v) { return static_cast<std::uint8_t>(std::lround(unit(v) * 255.0f)); }
bool in_unit(float v) { return v >= 0 && v <= 1; }
}  // namespace

CompactVertex pack_compact_vertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
  return {{position.x, position.y, position.z},
          pack_normal(normal),
          {unorm16(uv.x), unorm16(uv.y)},
          {unorm8(color.r), unorm8(color.g), unorm8(color.b), unorm8(color.a)}};
}

// NaN fails both comparisons, so it is refused too. A fitting's negative alpha, say -0.2, is also
// refused: clamping it to 0 would lose the mark.
bool fits_compact(Vec2 uv, Color color) {
  return in_unit(uv.x) && in_unit(uv.y) && in_unit(color.r) && in_unit(color.g) && in_unit(color.b) && in_unit(color.a);
}

}  // namespace platform
