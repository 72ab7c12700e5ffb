/*
 * Gathers coloured, textured polygons as floats and sends them to OpenGL, one draw call per run of
 * equal texture and clip. All pending vertices belong to the current texture_ and clip_, so both
 * setters draw what is pending before they change either. Drawing happens only between begin,
 * which names the program and sets the blend state, and end, which flushes the rest and drops the
 * program.
 */
#include "platform/render/ui_batch.hpp"

#include <epoxy/gl.h>

#include "platform/render/gl_program.hpp"

namespace platform {

namespace {
constexpr int kFloats = 8;                                                                    // x y u v r g b a
void* offset(std::size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); }  // NOLINT
}  // namespace

UiBatch::UiBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(2));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(4));
  glBindVertexArray(0);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(GlProgram& program, int screen_width, int screen_height) {
  program_ = &program;
  screen_h_ = screen_height;
  draw_calls_ = 0;
  data_.clear();
  texture_ = 0;
  clip_.reset();
  program.use();
  glUniform2f(program.location("u_screen"), static_cast<float>(screen_width), static_cast<float>(screen_height));
  glUniform1i(program.location("u_tex"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 leaves 0.5 +
  // 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::set_texture(unsigned texture) {
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void UiBatch::set_clip(std::optional<ClipRect> clip) {
  if (clip == clip_) return;
  flush();
  clip_ = clip;
}

void UiBatch::push(const Vertex& v) {
  data_.insert(data_.end(), {v.x, v.y, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
}

void UiBatch::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
  const Vertex a{x0, y0, u0, v0, c}, b{x1, y0, u1, v0, c}, cc{x1, y1, u1, v1, c}, d{x0, y1, u0, v1, c};
  // Two triangles share the diagonal from a to cc.
  for (const Vertex* v : {&a, &b, &cc, &a, &cc, &d}) push(*v);
}

void UiBatch::fan(const std::vector<Vertex>& polygon) {
  // Five vertices give three triangles; fewer than three give none.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    push(polygon[0]);
    push(polygon[i]);
    push(polygon[i + 1]);
  }
}

void UiBatch::flush() {
  // With nothing pending, a change of state costs no draw call.
  if (data_.empty() || !program_) return;
  if (clip_) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip_->x, clip_->y, clip_->width, clip_->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole store is replaced on each flush, so its size follows the data and earlier draws keep
  // theirs.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data_.size() / kFloats));
  glBindVertexArray(0);
  ++draw_calls_;
  data_.clear();
}

void UiBatch::end() {
  flush();
  glDisable(GL_SCISSOR_TEST);
  program_ = nullptr;
}

}  // namespace platform
