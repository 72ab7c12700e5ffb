#pragma once
// The seven kinds of career chapter: the number "Chapter" holds while one is played, the name the
// chapter screen passes, and the flag key the choice sets. The race's flag is "ChalSelect": the
// next play is a challenge race.
#include <array>
#include <string_view>

namespace career {

enum class ChapterKind { Standart = 1, TimeTrail = 2, RedLight = 3, Crash = 4, Xp = 5, Cash = 6, Challance = 7 };

struct ChapterKindInfo {
  ChapterKind kind;
  const char* name;
  const char* flagKey;
};

inline constexpr std::array<ChapterKindInfo, 7> kChapterKinds{{
    {ChapterKind::Standart, "Standart", "RcTipeStandart"},
    {ChapterKind::TimeTrail, "TimeTrail", "RcTipeTimeTrail"},
    {ChapterKind::RedLight, "RedLight", "RcTipeRedLight"},
    {ChapterKind::Crash, "Crash", "RcTipeCrash"},
    {ChapterKind::Xp, "Xp", "RcTipeXp"},
    {ChapterKind::Cash, "Cash", "RcTipeCash"},
    {ChapterKind::Challance, "Challance", "ChalSelect"},
}};

// The kind of that exact name, or null.
inline const ChapterKindInfo* chapter_kind_named(std::string_view name) {
  for (const ChapterKindInfo& k : kChapterKinds) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

}  // namespace career
