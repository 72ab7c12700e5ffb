#pragma once
// Base of everything a generation-checked `Ref` can point at (objects and components).
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

class Object;

namespace detail {
struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// The slots that handles resolve through, as the constructor of Object last published them.
// Every handle reads it, many times a frame: it is read inline. Trivially destructible, so
// that handles still resolve while static objects are torn down at exit.
struct HandleView {
  const HandleSlot* slots = nullptr;
  std::uint32_t count = 0;
};
inline HandleView handle_view;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t handle_index() const { return handle_index_; }
  std::uint32_t handle_generation() const { return handle_generation_; }

  // The object behind a handle, or null once that object is gone.
  static Object* resolve(std::uint32_t index, std::uint32_t generation) {
    const detail::HandleView& v = detail::handle_view;
    if (index >= v.count) return nullptr;
    const detail::HandleSlot& s = v.slots[index];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  std::uint32_t handle_index_;
  std::uint32_t handle_generation_;
};

// A handle that reads as empty once its object has been destroyed, so that holding a
// destroyed object is a null check, never a dangling pointer.
[[noreturn]] void empty_ref_dereferenced();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) {             // NOLINT(google-explicit-constructor)
    if (p) {
      const Object* o = p;
      index_ = o->handle_index();
      generation_ = o->handle_generation();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const {
    if (index_ == kNone) return nullptr;
    return static_cast<T*>(Object::resolve(index_, generation_));
  }
  // Dereferencing an empty handle is a broken engine invariant: it stops the program.
  T* operator->() const {
    T* p = get();
    if (!p) empty_ref_dereferenced();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { index_ = kNone; }

 private:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t index_ = kNone;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
