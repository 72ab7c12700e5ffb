#pragma once
// The career chapter tracker of the chapter scene: it reads the chosen chapter's goals, shows the
// kind's HUD panels and progress, decides success or failure, shows the result panel five
// seconds later and, when the player leaves, advances the career. A success is decided once; a
// failure may follow it once (a red light or a crash still counts in the seconds before the
// result), and a failure is final. The career advances at most once per play.
//
// A challenge race ("ChalSelect" 1: the race chapter, or a stake) decides itself: the tracker
// tracks no chapter in it, hides the taxi's countdown and keeps that countdown from ending the
// play; the race's win display (ChallanceLevelUp) advances the career itself.
#include "platform/core/component.hpp"
#include "taxi/chapter_goals.hpp"

namespace career {

class Chaptter : public platform::Component, public taxi::ChapterGoals {
 public:
  static constexpr float kResultDelay = 5;

  static inline Chaptter* instance = nullptr;

  bool RcTipeStandart = false, RcTipeTimeTrail = false, RcTipeRedLight = false, RcTipeCrash = false, RcTipeXp = false,
       RcTipeCash = false, RcTipeChallance = false;
  // Outcome of the last decided chapter, kept across scene loads.
  static inline bool Result = false;
  int Standart = 0;  // customers delivered in this play
  int StandartCheck = 0, RedLightCheck = 0, CrashCheck = 0, XpCheck = 0, CashCheck = 0, ChallanceCheck = 0;
  float TimeTrailCheck = 0;  // seconds left in a time trail
  // Scene setting: 0 makes the result display pause the game.
  float GameTimer = 1;
  int GarageChapter = 0;  // the career chapter reached, "ChChanc"

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

  void FinalGame();
  void MissonComplete();
  void MissonFailed();
  // The result panel's way back: advances the career after a success.
  void MainMenu();
  // Advances the career whatever the result.
  void VideoAds();

  bool Tracking() const;
  bool CareerAdvanced() const { return careerAdvanced; }

 private:
  enum class Outcome { None, Succeeded, Failed };
  void ReadGoals();
  void Succeed();
  void Fail();
  void ShowResult(bool success);
  void AdvanceCareer();

  Outcome outcome = Outcome::None;
  bool careerAdvanced = false;
  int customerGoalShown = 0;
};

}  // namespace career
