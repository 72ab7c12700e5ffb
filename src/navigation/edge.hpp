#pragma once
// An undirected connection between two way points of the road graph, by their numbers.

namespace navigation {

struct Edge {
  int A = -1;
  int B = -1;
  Edge() = default;
  Edge(int a, int b) : A(a), B(b) {}
  bool operator==(const Edge&) const = default;
};

}  // namespace navigation
