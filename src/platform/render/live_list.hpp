#pragma once
// The live (enabled, in an active object) components of one kind, in the order they went live.
// Drawing walks these lists instead of every object of the scene.
#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  static const std::vector<T*>& items() { return items_; }
  static void add(T* t) {
    if (std::find(items_.begin(), items_.end(), t) == items_.end()) items_.push_back(t);
  }
  static void remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }

 private:
  static inline std::vector<T*> items_;
};

}  // namespace platform
