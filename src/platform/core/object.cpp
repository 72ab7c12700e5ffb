/*
 * Gives each Object a slot in one process-wide table when it is constructed and takes it back on
 * destruction, so that an index and generation pair can tell a live object from a gone one.
 */
#include "platform/core/object.hpp"

#include <cstdlib>
#include <vector>

#include "platform/core/log.hpp"

namespace platform {

namespace {
struct HandleTable {
  std::vector<detail::HandleSlot> slots;
  std::vector<std::uint32_t> free_list;
};
// Never freed: objects destroyed at exit, after every static, still give their slots back.
HandleTable& table() {
  static auto* t = new HandleTable;
  return *t;
}
}  // namespace

Object::Object() {
  HandleTable& t = table();
  if (!t.free_list.empty()) {
    handle_index_ = t.free_list.back();
    t.free_list.pop_back();
  } else {
    handle_index_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
    // Growing the vector may move its storage, so the view that handles read must be published
    // again.
    detail::handle_view = {t.slots.data(), static_cast<std::uint32_t>(t.slots.size())};
  }
  detail::HandleSlot& s = t.slots[handle_index_];
  s.object = this;
  handle_generation_ = s.generation;
}

Object::~Object() {
  HandleTable& t = table();
  detail::HandleSlot& s = t.slots[handle_index_];
  s.object = nullptr;
  // Handles to the old object stop matching, even once the slot is reused.
  ++s.generation;
  t.free_list.push_back(handle_index_);
}

void empty_ref_dereferenced() {
  log("An empty object handle was dereferenced; the program stops");
  std::abort();
}

}  // namespace platform
