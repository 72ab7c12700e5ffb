#pragma once
// The challenge opponent's customer count, which is not simulated but follows a script chosen by
// the race's format and the stored script index: pairs of (seconds of race time left, count),
// each taking effect once the time left is at or below its threshold, so that the count only
// rises as the time runs down.
#include <optional>
#include <span>

namespace career {

struct OpponentStep {
  float threshold;  // seconds of race time left
  int count;
};

struct OpponentScript {
  std::span<const OpponentStep> steps;
  int nextIndex;  // the script index the next race of any format uses
};

// The script of that format and index. The cell of format 3, index 2 has no steps: the rival keeps
// 0. A format or index outside the table has no script at all: the rival keeps 0 and the index
// stays as it is.
std::optional<OpponentScript> OpponentScriptFor(int format, int index);

// The opponent's count with `timeLeft` seconds to go, from the count it had before.
int OpponentCount(const OpponentScript& script, float timeLeft, int before);

}  // namespace career
