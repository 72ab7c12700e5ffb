/*
 * Checks how marked-up text is split into runs of one style, and how the markup is removed. Two
 * tests compare the runs that parse_rich_text returns for a given base colour; the last sends a
 * table of strings through strip_rich_text.
 */
#include "platform/ui/rich_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(RichText, SplitsColouredRuns) {
  Color base = Color::white();
  auto runs = parse_rich_text("Fare: <color=orange>12 $</color> and <color=#FFBF03>+450</color>!", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "Fare: ");
  EXPECT_EQ(runs[0].color, base);
  EXPECT_EQ(runs[1].text, "12 $");
  EXPECT_EQ(runs[1].color, Color::rgba8(255, 165, 0));
  EXPECT_EQ(runs[3].text, "+450");
  EXPECT_EQ(runs[3].color, Color::rgba8(255, 191, 3));
  EXPECT_EQ(runs[4].text, "!");
  EXPECT_EQ(runs[4].color, base);
}

TEST(RichText, NestsAndRestoresStyles) {
  // The runs are a, b, c, d and e. Closing the inner colour restores yellow while bold stays on,
  // so d matches b. The hex alpha 80 reads as 128.
  auto runs = parse_rich_text("<color=yellow>a<b>b<color=\"#FF000080\">c</color>d</b></color>e", Color::black());
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].color, Color::rgba8(255, 255, 0));
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[2].color, Color::rgba8(255, 0, 0, 128));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].color, Color::rgba8(255, 255, 0));
  EXPECT_EQ(runs[4].color, Color::black());
  EXPECT_FALSE(runs[4].bold);
}

TEST(RichText, StripKeepsWhatIsNotATag) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"<color=orange>+70</color> 秒", "+70 秒"},
      {"<size=30>Big</size><i>x</i>", "Bigx"},
      {"a < b > c", "a < b > c"},
      {"<color=nocolour>x</color>", "<color=nocolour>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"unclosed <color=red", "unclosed <color=red"},
      {"</color>stray", "stray"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_rich_text(c.in), c.out) << c.in;
}

}  // namespace
