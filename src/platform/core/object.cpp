/*
 * Gives each live object a slot in one process-wide table, so that a handle of index and
 * generation can be checked before its pointer is used.
 */
#include "platform/core/object.hpp"

#include <cstdlib>
#include <vector>

#include "platform/core/log.hpp"

namespace platform {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct HandleTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free_list;
};
HandleTable& table() {
  static HandleTable t;
  return t;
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
  }
  // Taken only after emplace_back, which may move the slots.
  Slot& s = t.slots[handle_index_];
  s.object = this;
  handle_generation_ = s.generation;
}

Object::~Object() {
  HandleTable& t = table();
  Slot& s = t.slots[handle_index_];
  s.object = nullptr;
  // Outdates all handles to this object before the slot is reused: index 3 with generation 1 no
  // longer matches once the slot holds 2.
  ++s.generation;
  t.free_list.push_back(handle_index_);
}

void empty_ref_dereferenced() {
  log("An empty object handle was dereferenced; the program stops");
  std::abort();
}

Object* Object::resolve(std::uint32_t index, std::uint32_t generation) {
  HandleTable& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace platform
