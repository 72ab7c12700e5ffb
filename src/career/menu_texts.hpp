#pragma once
// The words the menu writes itself, by language (0 English ... 4 Chinese): the settings buttons'
// labels and the statistics lines. Every function returns nothing for a language outside 0-4,
// which leaves the label as it was.
#include <optional>
#include <string>

#include "foundation/game_settings_instance_org.hpp"

namespace career {

std::optional<std::string> SoundLabel(int language, bool off);
std::optional<std::string> GraphicLabel(int language, foundation::GraphicType level);
// The language's own name; any index but 0-3 reads "中文".
std::string LanguageButtonName(int language);

// Seconds as hours:minutes:seconds, each with at least two digits (3725 -> "01:02:05").
std::string PlayTimeText(long long seconds);
// Kilometres with at least four integer digits and two decimals (12.5 -> "0012.50").
std::string DistanceText(float kilometres);

struct StatsLines {
  std::string customers, distance, play_time;
};
std::optional<StatsLines> StatsTexts(int language, long long customers, float kilometres, long long seconds);

// The garage's one purchase/select button: "Selected" or "Select" for an owned car (nothing
// outside 0-4), and the purchase words with the price drawn in gold for a car not owned (the
// English ones outside 0-4).
std::optional<std::string> GarageSelectLabel(int language, bool selected);
std::string GaragePurchaseLabel(int language, int price);

}  // namespace career
