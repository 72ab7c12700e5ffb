#pragma once
// The chapter screen's goal tables: one list per kind of chapter, one goal record per chapter of
// that kind, and the index of the chapter chosen within its kind's list. Choosing a kind writes
// that chapter's goals and the kind to the plain store, for the chapter scene to read, and opens
// the car picker.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace career {

class ChapterSelect : public platform::Component {
 public:
  struct Game_Standart {
    int StandartCheck = 0;  // customers to deliver
  };
  struct Game_TimeTrail {
    int StandartCheck = 0;
    float TimeTrailCheck = 0;  // seconds allowed
  };
  struct Game_RedLight {
    int StandartCheck = 0;
    int RedLightCheck = 0;  // red lights that fail the chapter
  };
  struct Game_Crash {
    int StandartCheck = 0;
    int CrashCheck = 0;  // crashes that fail the chapter
  };
  struct Game_Xp {
    int XpCheck = 0;  // experience points to earn
  };
  struct Game_Cash {
    int CashCheck = 0;  // dollars of fares to earn
  };
  struct Game_Challance {
    int ChallanceCheck = 0;
  };

  static inline ChapterSelect* instance = nullptr;

  int Chapter_Id = 0;
  std::vector<Game_Standart> Standart;
  std::vector<Game_TimeTrail> TimeTrail;
  std::vector<Game_RedLight> RedLight;
  std::vector<Game_Crash> Crash;
  std::vector<Game_Xp> Xp;
  std::vector<Game_Cash> Cash;
  std::vector<Game_Challance> Challance;

  void on_create() override;
  void on_destroy() override;

  void Chapter_IdChange(int CH) { Chapter_Id = CH; }
  // A kind name ("Standart" ... "Challance", or "StandartChallance" for no chapter); any other
  // text, or a chapter index outside the kind's list, does nothing.
  void ChapterSel(const std::string& CpNumber);
};

}  // namespace career
