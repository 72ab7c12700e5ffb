#pragma once
// The five stakes of the challenge: the event that chooses one, the cash paid, the format number
// stored for the race, and the prize of a win (twice the stake) with its text.
#include <array>
#include <optional>
#include <string_view>

namespace career {

struct ChallanceStake {
  std::string_view event;
  int stake;
  int format;
  int prize;
  std::string_view prizeText;
};

inline constexpr std::array<ChallanceStake, 5> kChallanceStakes{{
    {"Challance2K", 2000, 0, 4000, "4000$"},
    {"Challance5K", 5000, 1, 10000, "10000$"},
    {"Challance10K", 10000, 2, 20000, "20000$"},
    {"Challance50K", 50000, 3, 100000, "100000$"},
    {"Challance100K", 100000, 4, 200000, "200000$"},
}};

inline std::optional<ChallanceStake> StakeOfEvent(std::string_view event) {
  for (const ChallanceStake& s : kChallanceStakes) {
    if (s.event == event) return s;
  }
  return std::nullopt;
}

inline std::optional<ChallanceStake> StakeOfFormat(int format) {
  for (const ChallanceStake& s : kChallanceStakes) {
    if (s.format == format) return s;
  }
  return std::nullopt;
}

}  // namespace career
