#pragma once
// Watches the taxi loop between frames and keeps each delivered ride's fare, for the report.
#include <vector>

namespace app {

class FareLog {
 public:
  // Call between frames.
  void sample();
  const std::vector<float>& fares() const { return fares_; }
  int customers() const { return customers_; }
  float kilometres() const { return kilometres_; }
  bool seen() const { return seen_; }

 private:
  std::vector<float> fares_;
  float meter_ = 0;  // the running ride's fare as last seen
  int count_ = -1;   // deliveries as last seen
  int customers_ = 0;
  float kilometres_ = 0;
  bool seen_ = false;
};

}  // namespace app
