/*
 * Pins the exact wording the career menu shows for play time, distance, statistics, sound and
 * graphics settings. Each test calls the text functions directly with a language index and plain
 * values, so no engine or scene is needed. Together they fix which index means which language and
 * show that an index without a language gives an empty result instead of a fallback.
 */
#include "career/menu_texts.hpp"

#include <gtest/gtest.h>

namespace {

using career::DistanceText;
using career::GraphicLabel;
using career::PlayTimeText;
using career::SoundLabel;
using career::StatsTexts;
using foundation::GraphicType;

TEST(MenuTexts, PlayTimeAndDistanceKeepTheirDigits) {
  struct Row {
    long long seconds;
    const char* text;
  };
  // 3725 is 1 hour, 2 minutes and 5 seconds. 360000 seconds is 100 hours, so the hours must widen
  // to three digits and not wrap at a day.
  for (const Row& r : {Row{0, "00:00:00"}, Row{3725, "01:02:05"}, Row{59, "00:00:59"}, Row{360000, "100:00:00"}}) {
    EXPECT_EQ(PlayTimeText(r.seconds), r.text) << r.seconds;
  }
  EXPECT_EQ(DistanceText(12.5f), "0012.50");
  EXPECT_EQ(DistanceText(0), "0000.00");
  // Four integer digits are a minimum, not a limit: a fifth digit stays, and .678 rounds to .68.
  EXPECT_EQ(DistanceText(12345.678f), "12345.68");
}

TEST(MenuTexts, StatisticsLinesByLanguage) {
  auto en = StatsTexts(0, 7, 12.5f, 3725);
  // The result may be empty, so the test must stop here before the fields are read.
  ASSERT_TRUE(en);
  EXPECT_EQ(en->customers, "Total Customer : <color=yellow>7</color>");
  EXPECT_EQ(en->distance, "Total Driving Distance : <color=yellow>0012.50 KM</color>");
  EXPECT_EQ(en->play_time, "Total Play Time : <color=yellow>01:02:05</color>");
  auto ru = StatsTexts(2, 7, 12.5f, 3725);
  ASSERT_TRUE(ru);
  EXPECT_EQ(ru->customers, "Общий клиент : <color=yellow>7</color>");
  EXPECT_EQ(ru->distance, en->distance) << "Russian and German share the English distance and time lines";
  auto tr = StatsTexts(1, 7, 12.5f, 3725);
  ASSERT_TRUE(tr);
  EXPECT_EQ(tr->play_time, "Toplam Oynama süresi : <color=yellow>01:02:05</color>");
  EXPECT_FALSE(StatsTexts(5, 7, 12.5f, 3725));
  EXPECT_FALSE(StatsTexts(-1, 7, 12.5f, 3725));
}

TEST(MenuTexts, SettingsLabelsByLanguage) {
  // The flag reads the other way round from the label: true gives the word for off, false the word
  // for on.
  EXPECT_EQ(*SoundLabel(0, true), "Off");
  EXPECT_EQ(*SoundLabel(2, false), "Вкл");
  EXPECT_EQ(*SoundLabel(4, true), "关");
  EXPECT_EQ(*GraphicLabel(3, GraphicType::Low), "Niedrig");
  EXPECT_EQ(*GraphicLabel(1, GraphicType::High), "Yüksek");
  EXPECT_EQ(*GraphicLabel(2, GraphicType::Medium), "средний");
  EXPECT_FALSE(SoundLabel(9, true));
  EXPECT_FALSE(GraphicLabel(-1, GraphicType::Low));
  EXPECT_EQ(career::LanguageButtonName(3), "Deutsch");
  EXPECT_EQ(career::LanguageButtonName(7), "中文");
}

}  // namespace
