/*
 * Stores a line's points behind bounds-checked access and keeps enabled lines in the live list.
 */
#include "platform/render/line_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/live_list.hpp"

namespace platform {

void LineRenderer::set_position_count(int n) { positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

// An index out of range is ignored and does not grow the line, so set the count first.
void LineRenderer::set_position(int index, Vec3 p) {
  if (index >= 0 && index < position_count()) positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::get_position(int index) const {
  // Out of range reads as a default point instead of failing.
  return index >= 0 && index < position_count() ? positions_[static_cast<std::size_t>(index)] : Vec3{};
}

void LineRenderer::set_positions(std::vector<Vec3> points) { positions_ = std::move(points); }

int LineRenderer::layer() const { return game_object().layer(); }

const std::vector<LineRenderer*>& LineRenderer::live() { return LiveList<LineRenderer>::items(); }
void LineRenderer::on_enable() { LiveList<LineRenderer>::add(this); }
void LineRenderer::on_disable() { LiveList<LineRenderer>::remove(this); }

}  // namespace platform
