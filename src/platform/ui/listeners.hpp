#pragma once
// A list of callbacks that a control calls on an event (a click, a new value). Listeners
// added while the list runs are called from the next event on.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  void add_listener(Fn fn) { fns_.push_back(std::move(fn)); }
  void remove_all_listeners() { fns_.clear(); }
  std::size_t listener_count() const { return fns_.size(); }
  void invoke(Args... args) const {
    std::vector<Fn> snapshot = fns_;
    for (const Fn& fn : snapshot) fn(args...);
  }

 private:
  std::vector<Fn> fns_;
};

}  // namespace platform
