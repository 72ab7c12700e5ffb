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
};

}  // namespace platform
