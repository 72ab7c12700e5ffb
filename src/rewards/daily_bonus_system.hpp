#pragma once
// The seven-day login bonus of the main menu. The first time the menu starts in a run of the
// application, 24 hours or more after the last claim, it pays the next day of the row (day 1
// after a gap of more than 48 hours or after day 7), ticks the days reached and stores the claim.
// The claim and its payment are stored in one transaction, so that a stop between them neither
// pays twice nor loses the payment.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace rewards {

class DailyBonusSystem : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;

  // How "dailyDate" is written: culture-invariant, 24-hour clock.
  static constexpr const char* kDateFormat = "dd.MM.yyyy HH.mm.ss";

  int Day1_Price_ = 200, Day2_Price_ = 300, Day3_Price_ = 400, Day4_Price_ = 500;
  int Day5_Price_ = 600, Day6_Price_ = 700, Day7_Price_ = 800;
  ObjectRef DailyBonusObject;
  TextRef Day1_Price;
  ObjectRef Day1_Tick;
  TextRef Day2_Price;
  ObjectRef Day2_Tick;
  TextRef Day3_Price;
  ObjectRef Day3_Tick;
  TextRef Day4_Price;
  ObjectRef Day4_Tick;
  TextRef Day5_Price;
  ObjectRef Day5_Tick;
  TextRef Day6_Price;
  ObjectRef Day6_Tick;
  TextRef Day7_Price;
  ObjectRef Day7_Tick;
  // -1, and set to -1 again when the bonus was already handled in this run.
  int CurDay = -1;
  // The bonus was handled in this run of the application.
  static inline bool isShowed = false;

  void on_start() override;

  // Day `_day`'s amount to "Cash" (nothing for a day outside 1-7), then the cash labels.
  void AddCash(int _day);
  // Ticks of days 1 to `_day` shown, the others hidden; a day outside 1-7 changes nothing.
  void SetActiveTicks(int _day);
  void DailyEnable();
  void OkButton();

 private:
  // The day of the row due now, or 0 while the last claim is less than 24 hours old.
  static int DayDue();
  int Price(int day) const;
  ObjectRef Tick(int day) const;
  TextRef Label(int day) const;
};

}  // namespace rewards
