#pragma once
// Collects interface triangles in screen pixels (origin bottom left) and draws them in as few
// calls as the changes of texture and clip allow, in the order they were added. Glyphs share the
// pictures' pages, so that text between pictures breaks no call.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class GlProgram;

class UiBatch {
 public:
  struct Vertex {
    float x, y, u, v;
    Color color;
  };
  struct ClipRect {
    int x, y, width, height;
    bool operator==(const ClipRect&) const = default;
  };

  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  void begin(GlProgram& program, int screen_width, int screen_height);
  void set_texture(unsigned texture);
  void set_clip(std::optional<ClipRect> clip);
  // (u0, v0) belongs to the corner (x0, y0).
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
  // A convex polygon, as a fan around its first vertex.
  void fan(const std::vector<Vertex>& polygon);
  void end();

  int draw_calls() const { return draw_calls_; }

 private:
  void flush();
  void push(const Vertex& v);

  GlProgram* program_ = nullptr;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned texture_ = 0;
  std::optional<ClipRect> clip_;
  int screen_h_ = 0;
  std::vector<float> data_;
  int draw_calls_ = 0;
};

}  // namespace platform
