#pragma once
// On the player's win display of the race: when the race was the career's race chapter
// ("Chapter" 7), the win advances the career (the next chapter and the next page of chapters),
// grants a full set of play starts and clears the chapter. It runs when the display is first
// shown, so once per race, and never on a loss. In the chapter scene it is the chapter tracker's
// to record, so that the play advances the career at most once.
#include "platform/core/component.hpp"

namespace career {

class ChallanceLevelUp : public platform::Component {
 public:
  static constexpr int kChallanceChapter = 7;
  static constexpr int kFullPlayStarts = 10;

  int GarageChapter = 0;
  int GarageChapterPack = 0;
  bool isChaptter = false;

  void on_create() override;
  void on_start() override;
};

}  // namespace career
