#pragma once
// What the last frame cost the renderer, for benchmarks and the frame report.
namespace platform {

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;
  int objects_drawn = 0;
  int objects_culled = 0;
  // Objects and clusters in view but hidden behind the solid boxes of nearer meshes.
  int hidden = 0;
  long long triangles = 0;
  int ui_draw_calls = 0;
  // Counted only while fragment counting is on, otherwise -1. `fragments`: those that passed
  // the depth test, which is what gets shaded when the card tests depth before shading (every
  // interface fragment counts). `fragment_invocations`: the driver's own shading counter,
  // where it has one; a software rasteriser counts whole 4x4 blocks as they are rasterised,
  // before the depth test, so it also counts what the depth test spares.
  long long fragments = -1;
  long long fragment_invocations = -1;

  int all_draw_calls() const { return draw_calls + ui_draw_calls; }
};

}  // namespace platform
