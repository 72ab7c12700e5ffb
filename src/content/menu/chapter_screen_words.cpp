/*
 * Turns goals and language indices into the text on the chapter screen. goal_words picks a writer
 * by chapter kind, and the component later calls each writer with the current language, so text is
 * composed only when it is needed.
 */
#include "content/menu/chapter_screen_words.hpp"

#include "foundation/language_manager.hpp"

namespace content::chapter_words {

namespace {

// Formats seconds as minutes and two-digit seconds, dropping any fraction: 65.9 gives "1:05".
// There is no hour part, so 3600 gives "60:00".
std::string clock(float seconds) {
  const int s = static_cast<int>(seconds);
  const std::string rest = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

}  // namespace

void ChapterScreenWords::on_update() {
  const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
  const int language = lm ? lm->CurLanguage : 0;
  // An index without words leaves the old text standing. A label added after this language was
  // written stays unwritten until the language changes, so labels belong in before the first
  // update.
  if (language == written_ || language < 0 || language >= static_cast<int>(kTitle.size())) return;
  written_ = language;
  for (const Entry& e : entries_) {
    // Labels that no longer exist are skipped.
    if (platform::Text* t = e.label.get()) t->text = e.words(language);
  }
}

// Each writer copies its numbers, so it may outlive the table. Neither page nor the language index
// is checked here.
ChapterScreenWords::Writer goal_words(const career::ChapterGoalTable& t, career::ChapterKind kind, std::size_t page) {
  auto at = [](const Words& w, int l) { return std::string(w[static_cast<std::size_t>(l)]); };
  switch (kind) {
    case career::ChapterKind::Standart: {
      const int n = t.Standart[page].StandartCheck;
      return [n, at](int l) { return std::to_string(n) + " " + at(kCustomers, l); };
    }
    case career::ChapterKind::TimeTrail: {
      const auto r = t.TimeTrail[page];
      return [r, at](int l) {
        return std::to_string(r.StandartCheck) + " " + at(kCustomers, l) + "\n" + at(kTime, l) + " " +
               clock(r.TimeTrailCheck);
      };
    }
    case career::ChapterKind::RedLight: {
      const auto r = t.RedLight[page];
      return [r, at](int l) {
        return std::to_string(r.StandartCheck) + " " + at(kCustomers, l) + "\n" + at(kRedLimit, l) + ": " +
               std::to_string(r.RedLightCheck);
      };
    }
    case career::ChapterKind::Crash: {
      const auto r = t.Crash[page];
      return [r, at](int l) {
        return std::to_string(r.StandartCheck) + " " + at(kCustomers, l) + "\n" + at(kCrashLimit, l) + ": " +
               std::to_string(r.CrashCheck);
      };
    }
    case career::ChapterKind::Xp: {
      const int xp = t.Xp[page].XpCheck;
      return [xp, at](int l) { return at(kEarn, l) + " " + std::to_string(xp) + " XP"; };
    }
    case career::ChapterKind::Cash: {
      const int cash = t.Cash[page].CashCheck;
      return [cash, at](int l) { return at(kEarn, l) + " $" + std::to_string(cash); };
    }
    case career::ChapterKind::Challance:
      // A race has no number to show, so it leaves the switch for the shared text below.
      break;
  }
  return [at](int l) { return at(kWinRace, l); };
}

}  // namespace content::chapter_words
