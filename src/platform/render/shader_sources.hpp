#pragma once
// GLSL 3.30 sources of the renderer's programs. Kept short: the software rasteriser runs every
// line of the fragment shaders for every pixel.
#include <string>

namespace platform::shader_sources {

// What a surface program does, bit by bit.
enum SurfaceFeature : unsigned {
  kTextured = 1u << 0,  // the paint times the texture
  kGlyphs = 1u << 1,    // the texture's red channel as coverage (3D text)
  kLit = 1u << 2,       // ambient and the sun; without it the paint as it is
  kSpecular = 1u << 3,  // the sun's highlight
  kReflect = 1u << 4,   // the sky reflected at grazing angles
  kShadows = 1u << 5,   // the sun's shadow map
  kSpots = 1u << 6,     // spot lamps
  kFog = 1u << 7,       // distance fog
  kCutout = 1u << 8,    // pixels with (almost) no coverage left out
};
// With kSpots, the number of spot lamps (1 to 4) is kept in the bits above the features.
constexpr int kSpotCountShift = 9;
constexpr unsigned with_spot_count(unsigned features, int count) {
  return (features & ((1u << kSpotCountShift) - 1)) | (static_cast<unsigned>(count) << kSpotCountShift);
}
constexpr int spot_count(unsigned features) {
  return (features & kSpots) ? static_cast<int>(features >> kSpotCountShift) : 0;
}

// A stage's source (kSurfaceVertex or kSurfaceFragment) compiled for `features`.
std::string surface_source(const char* stage, unsigned features);

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shader_sources
