#pragma once
// What the last frame cost the renderer, for benchmarks and the frame report.
namespace platform {

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;
  int objects_drawn = 0;
  int objects_culled = 0;
  long long triangles = 0;
  int ui_draw_calls = 0;
  // Fragments the graphics card shaded, where the driver counts them and counting is on;
  // otherwise -1.
  long long fragments = -1;

  int all_draw_calls() const { return draw_calls + ui_draw_calls; }
};

}  // namespace platform
