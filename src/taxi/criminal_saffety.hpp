#pragma once
// Driving without the seat belt: reported by the car's equipment through the HUD registry's
// SaffetyPanel object; shows the seat-belt notice for 4 seconds.
#include "taxi/violation_reporter.hpp"

namespace taxi {

class Criminal_Saffety : public ViolationReporter {
 public:
  static inline Criminal_Saffety* instance = nullptr;
  static constexpr float kNoticeSeconds = 4;
  static constexpr Texts kTexts{"Safety Belt", "Emniyet Kemeri", "Ремень безопасности!", "Sicherheitsgurt!\n",
                                "安全带!\n"};

  void on_create() override;
  void on_destroy() override;

  void SaffetyInstance();
};

}  // namespace taxi
