#pragma once
// The chapter scene's registry of the chapter HUD: the goal panels with their progress and goal
// texts, and the result panel with its figures. The tracker and the play summary write them.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace career {

class ChapterButton : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;

  static inline ChapterButton* instance = nullptr;

  TextRef Chapter_Status, Chapter_Time, Chapter_TotalKM, Chapter_TotalPay, Chapter_CustomerText;
  ObjectRef Complete, Failed;
  ObjectRef StandartPanel, TimeTrailPanel, RedLightPanel, CrashPanel, RcTipeXpPanel, RcTipeCashPanel, ChallancePanel;
  TextRef StandartPanelText, TimeTrailPanelText, RedLightPanelText, CrashPanelText, RcTipeXpPanelText,
      RcTipeCashPanelText, ChallancePanelText;
  TextRef StandartPanelCheckText, RedLightPanelCheckText, CrashPanelCheckText, RcTipeXpPanelCheckText,
      RcTipeCashPanelCheckText, ChallancePanelCheckText;
  ObjectRef FinialPanel;
  // The race chapter's panel and texts above are registered for a scene that has them; the race
  // shows its own displays and nothing here writes them.
  // The taxi's countdown display, hidden in a chapter that keeps its own time.
  ObjectRef Countdown;

  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace career
