/*
 * Registers a label in the shared live list while it is enabled; live() hands out that list, and
 * layer() asks the owning object.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/live_list.hpp"

namespace platform {

int TextMesh::layer() const { return game_object().layer(); }

const std::vector<TextMesh*>& TextMesh::live() { return LiveList<TextMesh>::items(); }
void TextMesh::on_enable() { LiveList<TextMesh>::add(this); }
void TextMesh::on_disable() { LiveList<TextMesh>::remove(this); }

}  // namespace platform
