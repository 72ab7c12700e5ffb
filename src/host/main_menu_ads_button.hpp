#pragma once
// Marks the menu's advert button; others reach it through `instance`.
#include "platform/core/component.hpp"

namespace host {

class MainMenuAdsButton : public platform::Component {
 public:
  static inline MainMenuAdsButton* instance = nullptr;

  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace host
