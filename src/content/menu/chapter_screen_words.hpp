/*
 * Holds the translated words and a component that pairs each label with a writer, a function from
 * language index to text. Builders register labels through Add, and on_update runs all the writers
 * when the index differs from the one last written. Fixed captions and composed ones, such as
 * goals with numbers, take the same path.
 */
#pragma once
// The chapter screen's words in the five languages (English, Turkish, Russian, German, Chinese,
// by language index), and the component that writes them in the player's language: at the first
// frame and whenever the language changes, which the settings dialog can do while the menu runs.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "career/chapter_goal_table.hpp"
#include "career/chapter_kind.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace content::chapter_words {

// Words by language index: English, Turkish, Russian, German, Chinese.
using Words = std::array<const char*, 5>;

// Each row needs all five entries. A row cut short would still compile, but the gap would be a
// null pointer, from which no std::string may be built. The size of this row is also the language
// limit in on_update.
inline constexpr Words kTitle{"Chapters", "Bölümler", "Главы", "Kapitel", "章节"};
inline constexpr Words kChooseCar{"Choose a car", "Araç seç", "Выбери машину", "Wähle ein Auto", "选择车辆"};
inline constexpr Words kCar{"Car", "Araç", "Машина", "Auto", "车"};
inline constexpr Words kStart{"Start", "Başla", "Старт", "Start", "开始"};
inline constexpr Words kBack{"Back", "Geri", "Назад", "Zurück", "返回"};
inline constexpr Words kClose{"Close", "Kapat", "Закрыть", "Schließen", "关闭"};
inline constexpr Words kBuy{"Buy", "Satın al", "Купить", "Kaufen", "购买"};
// The amount is part of the sentence, so a change to the fuel cost has to be made in all five
// languages.
inline constexpr Words kStartCost{"Starting uses 1 fuel unit", "Başlamak 1 yakıt harcar", "Старт тратит 1 топливо",
                                  "Der Start kostet 1 Kraftstoff", "开始消耗 1 燃油"};
inline constexpr Words kNoFuel{"No fuel left", "Yakıt kalmadı", "Топливо закончилось", "Kein Kraftstoff mehr",
                               "没有燃油了"};
// Both the units and the price are plain text here and are not read from the fuel code.
inline constexpr Words kRefill{"10 fuel units for $5000", "$5000 karşılığında 10 yakıt", "10 топлива за $5000",
                               "10 Kraftstoff für $5000", "10 燃油 $5000"};
inline constexpr Words kNoCash{"Not enough cash", "Yeterli para yok", "Недостаточно денег", "Nicht genug Geld",
                               "现金不足"};
inline constexpr Words kLocked{"Locked", "Kilitli", "Закрыто", "Gesperrt", "未解锁"};
inline constexpr Words kDone{"Done", "Tamam", "Пройдено", "Geschafft", "已完成"};
inline constexpr Words kCareerDone{"Career complete", "Kariyer tamamlandı", "Карьера пройдена",
                                   "Karriere abgeschlossen", "生涯完成"};
// Follows the number in a goal, as in "5 customers".
inline constexpr Words kCustomers{"customers", "müşteri", "клиентов", "Kunden", "客户"};
inline constexpr Words kTime{"Time", "Süre", "Время", "Zeit", "时间"};
inline constexpr Words kRedLimit{"Red light limit", "Kırmızı ışık sınırı", "Лимит красных", "Rotlicht-Limit",
                                 "红灯上限"};
inline constexpr Words kCrashLimit{"Crash limit", "Kaza sınırı", "Лимит аварий", "Unfall-Limit", "碰撞上限"};
// Stands before the amount, which brings its own sign or unit: "Earn $500" or "Earn 300 XP".
inline constexpr Words kEarn{"Earn", "Kazan", "Заработай", "Verdiene", "获得"};
inline constexpr Words kWinRace{"Win the race", "Yarışı kazan", "Выиграй гонку", "Gewinne das Rennen", "赢得比赛"};
// The order must be that of career::kChapterKinds, because a card uses one index for both arrays.
// Swapping two rows would put the wrong title over a goal.
inline constexpr std::array<Words, 7> kKindNames{{{"Shift", "Vardiya", "Смена", "Schicht", "标准"},
                                                  {"Time trial", "Zamana karşı", "На время", "Zeitfahren", "计时"},
                                                  {"Red lights", "Kırmızı ışık", "Красный свет", "Rote Ampel", "红灯"},
                                                  {"No crashes", "Kazasız", "Без аварий", "Unfallfrei", "碰撞"},
                                                  {"Experience", "Deneyim", "Опыт", "Erfahrung", "经验"},
                                                  {"Fares", "Ücretler", "Выручка", "Fahrgeld", "车费"},
                                                  {"Race", "Yarış", "Гонка", "Rennen", "比赛"}}};

class ChapterScreenWords : public platform::Component {
 public:
  using Writer = std::function<std::string(int language)>;

  // For text composed at run time. The writer is kept and called again on each language change, so
  // it must own what it captures or refer to something that lasts.
  void Add(platform::Text& label, Writer words) { entries_.push_back({&label, std::move(words)}); }
  // Keeps a reference to words, not a copy, so pass one of the constants above. A temporary array
  // would be gone by the time the writer runs.
  void Add(platform::Text& label, const Words& words) {
    Add(label, [&words](int language) { return std::string(words[static_cast<std::size_t>(language)]); });
  }

  void on_update() override;

 private:
  struct Entry {
    // A Ref rather than a plain pointer, so a label that has been destroyed can be recognised and
    // passed over.
    platform::Ref<platform::Text> label;
    Writer words;
  };
  std::vector<Entry> entries_;
  // The language last written. -1 matches no valid index, which makes the first update write every
  // label.
  int written_ = -1;
};

// The goal of the chapter on `page` of a kind, in two lines.
ChapterScreenWords::Writer goal_words(const career::ChapterGoalTable& table, career::ChapterKind kind,
                                      std::size_t page);

}  // namespace content::chapter_words
