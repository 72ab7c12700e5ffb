/*
 * Feeds goal tables written as text to the parser and checks what comes back: good text becomes a
 * list of chapters for each kind, bad text gives an error and a table of no pages. The last test
 * goes through the loader instead, with the game's own table on disk and then a path that does not
 * exist.
 */
#include "career/chapter_goal_table.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace career_test {
namespace {

using career::parse_chapter_goal_table;

// The nth line of a kind is its chapter on page n, so the second Standart line, 4, lands at index
// 1. Comments, the blank line and the CRLF ending must not count as data.
TEST(ChapterGoalTable, ReadsOneChapterOfEachKindPerPage) {
  const auto r = parse_chapter_goal_table(
      "# page 1\n"
      "Standart 3\nTimeTrail 2 240.5\nRedLight 3 2\nCrash 4 1\nXp 900\nCash 200\nChallance 0\n\n"
      "Standart 4   # page 2\nTimeTrail 3 300\nRedLight 4 1\nCrash 5 2\nXp 1800\nCash 400\nChallance 0\r\n",
      "goals");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.table.Pages(), 2);
  EXPECT_EQ(r.table.Standart[1].StandartCheck, 4);
  EXPECT_FLOAT_EQ(r.table.TimeTrail[0].TimeTrailCheck, 240.5f);
  EXPECT_EQ(r.table.TimeTrail[1].StandartCheck, 3);
  EXPECT_EQ(r.table.RedLight[0].RedLightCheck, 2);
  EXPECT_EQ(r.table.Crash[1].CrashCheck, 2);
  EXPECT_EQ(r.table.Xp[1].XpCheck, 1800);
  EXPECT_EQ(r.table.Cash[0].CashCheck, 200);
}

TEST(ChapterGoalTable, RefusesBadDataWholeNamingTheLine) {
  // One valid page. A further Standart line makes two chapters of that kind against one of the
  // others, which shows only once the whole text is read, so that error names no line.
  const std::string page = "Standart 3\nTimeTrail 2 240\nRedLight 3 2\nCrash 4 1\nXp 900\nCash 200\nChallance 0\n";
  struct Row {
    std::string text;
    const char* error;
  };
  const Row rows[] = {
      {"", "goals: no chapters"},
      {"Race 3\n", "goals line 1: unknown chapter kind \"Race\""},
      {"Standart\n", "goals line 1: Standart takes 1 value(s), found 0"},
      {"TimeTrail 2\n", "goals line 1: TimeTrail takes 2 value(s), found 1"},
      {"Standart 0\n", "goals line 1: \"0\" is not a whole number above 0"},
      {"Standart 2.5\n", "goals line 1: \"2.5\" is not a whole number above 0"},
      {"TimeTrail 2 -4\n", "goals line 1: \"-4\" is not a number of seconds above 0"},
      {"RedLight 3 0\n", "goals line 1: \"0\" is not a whole number above 0"},
      {page + "Standart 5\n", "goals: every kind needs the same number of chapters"},
  };
  for (const Row& row : rows) {
    const auto r = parse_chapter_goal_table(row.text, "goals");
    EXPECT_FALSE(r.ok()) << row.text;
    EXPECT_EQ(r.error, row.error);
    EXPECT_EQ(r.table.Pages(), 0);
  }
}

TEST(ChapterGoalTable, TheGamesOwnTableLoads) {
  // ASSERT stops the test when the variable is unset, before a std::string is built from a null
  // pointer.
  const char* root = std::getenv("TAXISHIFT_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  const auto r = career::load_chapter_goal_table(std::string(root) + "/assets/chapters.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_GE(r.table.Pages(), 1);
  EXPECT_FALSE(career::load_chapter_goal_table("/no/such/chapters.txt").ok());
}

}  // namespace
}  // namespace career_test
