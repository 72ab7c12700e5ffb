#pragma once
// A crash: reported by the taxi's crash event. In a career chapter it counts a crash for the
// chapter; everywhere it shows the crash notice for 4 seconds.
#include "taxi/violation_reporter.hpp"

namespace taxi {

class Criminal_Crash : public ViolationReporter {
 public:
  static inline Criminal_Crash* instance = nullptr;
  static constexpr float kNoticeSeconds = 4;
  static constexpr Texts kTexts{"Accident", "Kaza", "Accident", "Accident", "交通事故"};

  int ChapterCrash = 0;  // read by no component
  bool isChaptter = false;

  void on_create() override;
  void on_destroy() override;

  void CrashInstance();
};

}  // namespace taxi
