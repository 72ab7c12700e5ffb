#pragma once
// The career's goal tables are text data in assets/chapters.txt: one chapter per line, a kind
// name and its goal values,
//   Standart customers | TimeTrail customers seconds | RedLight customers limit
//   Crash customers limit | Xp points | Cash dollars | Challance 0
// separated by blanks; '#' starts a comment, blank lines are skipped. The n-th line of a kind is
// that kind's chapter n. Every kind has the same number of chapters, so that each page of the
// chapter screen offers one chapter of every kind. Goals are whole and above 0 (the seconds may
// have decimals). Bad data is refused whole, with a message naming the line.
#include <string>
#include <string_view>
#include <vector>

#include "career/chapter_select.hpp"

namespace career {

struct ChapterGoalTable {
  std::vector<ChapterSelect::Game_Standart> Standart;
  std::vector<ChapterSelect::Game_TimeTrail> TimeTrail;
  std::vector<ChapterSelect::Game_RedLight> RedLight;
  std::vector<ChapterSelect::Game_Crash> Crash;
  std::vector<ChapterSelect::Game_Xp> Xp;
  std::vector<ChapterSelect::Game_Cash> Cash;
  std::vector<ChapterSelect::Game_Challance> Challance;

  // Chapters of each kind: the pages of the chapter screen.
  int Pages() const { return static_cast<int>(Standart.size()); }
  void FillIn(ChapterSelect& select) const;
};

struct ChapterGoalTableResult {
  ChapterGoalTable table;  // empty unless ok()
  std::string error;       // what was wrong; empty when loaded
  bool ok() const { return error.empty(); }
};

ChapterGoalTableResult parse_chapter_goal_table(std::string_view text, std::string_view source_name);
ChapterGoalTableResult load_chapter_goal_table(const std::string& path);

// The safe default when the table cannot be read: one page of short chapters.
ChapterGoalTable fallback_chapter_goal_table();

}  // namespace career
