#include "career/opponent_script.hpp"

#include <array>

namespace career {

namespace {

constexpr OpponentStep kA[] = {{245, 1}, {183, 2}, {124, 3}, {67, 4}};
constexpr OpponentStep kAPlus[] = {{245, 1}, {183, 2}, {124, 3}, {67, 4}, {4, 5}};
constexpr OpponentStep kB[] = {{253, 1}, {208, 2}, {154, 3}, {102, 4}, {51, 5}};
constexpr OpponentStep kBPlus[] = {{253, 1}, {208, 2}, {154, 3}, {102, 4}, {51, 5}, {6, 6}};
constexpr OpponentStep kC[] = {{264, 1}, {230, 2}, {195, 3}, {165, 4}, {132, 5}, {98, 6}, {64, 7}, {37, 8}};
constexpr OpponentStep kCPlus[] = {{264, 1}, {230, 2}, {195, 3}, {165, 4}, {132, 5}, {98, 6}, {64, 7}, {37, 8}, {2, 9}};
constexpr OpponentStep kD[] = {{242, 1}, {185, 2}, {126, 3}, {63, 4}};
constexpr OpponentStep kDPlus[] = {{242, 1}, {185, 2}, {126, 3}, {63, 4}, {6, 5}};
constexpr OpponentStep kE[] = {{265, 1}, {229, 2}, {184, 3}, {151, 4}, {114, 5}, {76, 6}, {42, 7}};
constexpr OpponentStep kEPlus[] = {{265, 1}, {229, 2}, {184, 3}, {151, 4}, {114, 5}, {76, 6}, {42, 7}, {5, 8}};
constexpr OpponentStep kF[] = {{264, 1}, {232, 2}, {193, 3}, {161, 4}, {135, 5}, {96, 6}, {65, 7}, {39, 8}, {4, 9}};

struct Cell {
  std::span<const OpponentStep> steps;  // empty: the rival keeps 0
  int nextIndex;
};

constexpr int kFormats = 5;
constexpr int kIndices = 5;

// Rows by format, columns by the stored script index.
constexpr std::array<std::array<Cell, kIndices>, kFormats> kCells{{
    {{{kA, 1}, {kB, 2}, {kC, 3}, {kD, 4}, {kE, 0}}},
    {{{kA, 1}, {kC, 3}, {kB, 2}, {kD, 4}, {kE, 0}}},
    {{{kC, 1}, {kC, 3}, {kB, 2}, {kD, 4}, {kE, 0}}},
    // Index 2 runs no rival; it moves on like the other rows' index 2, so that a free win comes
    // once in a round of scripts, not at every race.
    {{{kBPlus, 2}, {kAPlus, 1}, {{}, 3}, {kDPlus, 4}, {kEPlus, 0}}},
    {{{kF, 1}, {kCPlus, 3}, {kBPlus, 2}, {kDPlus, 4}, {kEPlus, 0}}},
}};

}  // namespace

std::optional<OpponentScript> OpponentScriptFor(int format, int index) {
  if (format < 0 || format >= kFormats || index < 0 || index >= kIndices) return std::nullopt;
  const Cell& cell = kCells[static_cast<std::size_t>(format)][static_cast<std::size_t>(index)];
  return OpponentScript{cell.steps, cell.nextIndex};
}

int OpponentCount(const OpponentScript& script, float timeLeft, int before) {
  int count = before;
  for (const OpponentStep& step : script.steps) {
    if (timeLeft <= step.threshold) count = step.count;
  }
  return count;
}

}  // namespace career
