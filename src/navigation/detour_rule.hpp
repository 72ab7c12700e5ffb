#pragma once
// Where a direct edge of a city's graph would cut a corner, the route takes two extra way
// points: a walk a → b becomes a, c, d, b; a walk that meets b before a gets b, d, c.
namespace navigation {

struct DetourRule {
  int a = -1;
  int b = -1;
  int c = -1;
  int d = -1;
  bool operator==(const DetourRule&) const = default;
};

}  // namespace navigation
