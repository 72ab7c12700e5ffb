#pragma once
// Opacity and input switches for a whole branch of the UI. Each setting is inherited by every
// descendant: alphas multiply, and one group that is not interactable (or does not block
// pointers) makes the whole branch so. Only enabled groups in active objects count.
#include "platform/core/component.hpp"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float alpha = 1;
  bool interactable = true;
  // False lets pointers pass through the branch to what lies below; alpha never does.
  bool blocks_raycasts = true;

  // The combined settings of the groups on `o` and its ancestors.
  static float alpha_of(const GameObject& o);
  static bool interactable_of(const GameObject& o);
  static bool blocks_raycasts_of(const GameObject& o);
};

}  // namespace platform
