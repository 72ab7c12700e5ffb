#pragma once
// The career chapter's running totals that deliveries, red lights and crashes credit. The chapter
// tracker of a chapter scene derives from this and registers itself; with none registered,
// nothing is credited.
namespace taxi {

class ChapterGoals {
 public:
  static inline ChapterGoals* instance = nullptr;

  virtual ~ChapterGoals() = default;

  int Xp = 0;
  float Cash = 0;
  int RedLight = 0;
  int Crash = 0;
  // A chapter that keeps its own time (a time trail, the race) clears this: the taxi's countdown
  // then never ends the play.
  bool CountdownEndsPlay = true;
};

}  // namespace taxi
