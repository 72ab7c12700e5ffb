#pragma once
// GLSL 3.30 sources of the renderer's programs. Kept short: the software rasteriser runs every
// line of the fragment shaders for every pixel.
namespace platform::shader_sources {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shader_sources
