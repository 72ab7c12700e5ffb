#pragma once
// The live (enabled, in an active object) components of one kind, in the order they went live.
// Drawing walks these lists instead of every object of the scene.
#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  static const std::vector<T*>& items() { return items_; }
  static void add(T* t) {
    if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
  }
  // Each is listed once (see add); sought from the end, where the latest to go live are: the
  // first to go again (a car falling asleep soon after it woke).
  static void remove(T* t) {
    const auto it = std::find(items_.rbegin(), items_.rend(), t);
    if (it != items_.rend()) items_.erase(std::next(it).base());
  }

 private:
  static inline std::vector<T*> items_;
};

}  // namespace platform
