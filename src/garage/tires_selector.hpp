#pragma once
// A cyclic selector that shows one of its option objects and remembers the choice in PlainPrefs
// "TiresPref", which the garage's three tyre selectors share: each starts at the index that any
// of them stored last, wrapped to its own number of options. Stepping past either end wraps.
#include <vector>

#include "foundation/saved_keys.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace garage {

// `Self` is the selector's own class, so that each of the three keeps its own `instance`.
template <class Self>
class TiresSelector : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> objects;
  static inline Self* instance = nullptr;  // the selector of this class that started last
  int m_CurrentActiveObject = 0;

  void on_start() override {
    instance = static_cast<Self*>(this);
    m_CurrentActiveObject = platform::PlainPrefs::GetInt(foundation::keys::TiresPref);
    Activate();
  }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }

  void NextEnable() {
    ++m_CurrentActiveObject;
    Activate();
  }
  // Back from the first option is the last one.
  void BackEnable() {
    --m_CurrentActiveObject;
    if (m_CurrentActiveObject < 0) m_CurrentActiveObject = static_cast<int>(objects.size()) - 1;
    Activate();
  }
  void Activate() {
    if (m_CurrentActiveObject < 0 || m_CurrentActiveObject >= static_cast<int>(objects.size())) {
      m_CurrentActiveObject = 0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (platform::GameObject* o = objects[i].get()) o->set_active(static_cast<int>(i) == m_CurrentActiveObject);
    }
    platform::PlainPrefs::SetInt(foundation::keys::TiresPref, m_CurrentActiveObject);
  }
};

class TiresA : public TiresSelector<TiresA> {};
class TiresB : public TiresSelector<TiresB> {};
class TiresC : public TiresSelector<TiresC> {};

}  // namespace garage
