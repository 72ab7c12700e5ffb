/*
 * Builds the menu's labels from tables indexed by language, with no state kept between calls. The
 * settings and garage labels are read straight from a row, while the statistics lines put a
 * formatted number into a pattern's {0} mark. An index outside the tables is caught before any
 * lookup: some functions then return nothing, and the language name and the purchase label fall
 * back to a fixed entry.
 */
#include "career/menu_texts.hpp"

#include <array>
#include <cstdio>

namespace career {

namespace {

// Raising this alone leaves null pointers at the end of the label tables sized by it, so each
// table needs its new entry too. Three tables below carry their own literal sizes.
constexpr int kLanguages = 5;
bool known(int language) { return language >= 0 && language < kLanguages; }

// Replaces the first {0} only; a pattern without the mark comes back unchanged.
std::string fill(const char* pattern, const std::string& value) {
  std::string s = pattern;
  const auto at = s.find("{0}");
  if (at != std::string::npos) s.replace(at, 3, value);
  return s;
}

struct StatsFormat {
  const char* customers;
  const char* distance;
  const char* play_time;
};

constexpr const char* kEnglishDistance = "Total Driving Distance : <color=yellow>{0} KM</color>";
constexpr const char* kEnglishTime = "Total Play Time : <color=yellow>{0}</color>";

// Rows follow the language index. Rows 2 and 3 share the English distance and time patterns.
constexpr std::array<StatsFormat, kLanguages> kStats{{
    {"Total Customer : <color=yellow>{0}</color>", kEnglishDistance, kEnglishTime},
    {"Toplam Müşteri : <color=yellow>{0}</color>", "Toplam Sürüş : <color=yellow>{0} KM</color>",
     "Toplam Oynama süresi : <color=yellow>{0}</color>"},
    {"Общий клиент : <color=yellow>{0}</color>", kEnglishDistance, kEnglishTime},
    {"Gesamtkunden : <color=yellow>{0}</color>", kEnglishDistance, kEnglishTime},
    {"总客户数 : <color=yellow>{0}</color>", "总驾驶距离 : <color=yellow>{0} 千米</color>",
     "总游戏时间 : <color=yellow>{0}</color>"},
}};

}  // namespace

std::optional<std::string> SoundLabel(int language, bool off) {
  static constexpr std::array<const char*, kLanguages> kOff{"Off", "Kapalı", "выкл", "aus", "关"};
  static constexpr std::array<const char*, kLanguages> kOn{"On", "Açık", "Вкл", "An", "开"};
  if (!known(language)) return std::nullopt;
  return (off ? kOff : kOn)[static_cast<std::size_t>(language)];
}

std::optional<std::string> GraphicLabel(int language, foundation::GraphicType level) {
  static constexpr std::array<const char*, kLanguages> kHigh{"High", "Yüksek", "Высокая", "Hoch", "高"};
  static constexpr std::array<const char*, kLanguages> kMedium{"Medium", "Orta", "средний", "Mittel", "中"};
  static constexpr std::array<const char*, kLanguages> kLow{"Low", "Düşük", "Низкий", "Niedrig", "低"};
  if (!known(language)) return std::nullopt;
  // Any level other than High or Low reads as medium.
  const auto& row = level == foundation::GraphicType::High  ? kHigh
                    : level == foundation::GraphicType::Low ? kLow
                                                            : kMedium;
  return row[static_cast<std::size_t>(language)];
}

std::string LanguageButtonName(int language) {
  static constexpr std::array<const char*, 4> kNames{"English", "Türkçe", "Русский", "Deutsch"};
  if (language >= 0 && language < 4) return kNames[static_cast<std::size_t>(language)];
  return "中文";
}

std::string PlayTimeText(long long seconds) {
  // A negative total would put minus signs inside the fields, so it counts as zero.
  if (seconds < 0) seconds = 0;
  char buf[48];
  // Hours are not wrapped into days: 360000 seconds gives "100:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60);
  return buf;
}

std::string DistanceText(float kilometres) {
  char buf[64];
  // The width of 7 includes the point and both decimals, which leaves four integer digits; longer
  // values widen the text, so 12345.678 gives "12345.68".
  std::snprintf(buf, sizeof buf, "%07.2f", static_cast<double>(kilometres));
  return buf;
}

std::optional<StatsLines> StatsTexts(int language, long long customers, float kilometres, long long seconds) {
  if (!known(language)) return std::nullopt;
  const StatsFormat& f = kStats[static_cast<std::size_t>(language)];
  return StatsLines{fill(f.customers, std::to_string(customers)), fill(f.distance, DistanceText(kilometres)),
                    fill(f.play_time, PlayTimeText(seconds))};
}

std::optional<std::string> GarageSelectLabel(int language, bool selected) {
  static constexpr std::array<std::array<const char*, 2>, 5> kWords{{{"Select", "Selected"},
                                                                     {"Seç", "Seçildi"},
                                                                     {"Выбрать", "выбранный"},
                                                                     {"Wählen", "Ausgewählt"},
                                                                     {"选择", "已选择"}}};
  if (!known(language)) return std::nullopt;
  return kWords[static_cast<std::size_t>(language)][selected ? 1 : 0];
}

std::string GaragePurchaseLabel(int language, int price) {
  static constexpr std::array<const char*, 5> kWords{"Purchase", "Satın al", "покупка", "Kauf", "购买"};
  // An unknown language takes row 0, so the price is still shown: language 7 and price 500 give
  // "Purchase <color=#FFBF03>$500</color>".
  const char* words = kWords[known(language) ? static_cast<std::size_t>(language) : 0];
  return std::string(words) + " <color=#FFBF03>$" + std::to_string(price) + "</color>";
}

}  // namespace career
