#pragma once
// How many traffic cars of the running scene drive and how many sleep outside the activity zone.
namespace traffic {

struct TrafficCensus {
  int active = 0;   // driving or waiting
  int dormant = 0;  // frozen and hidden outside the activity zone
};

TrafficCensus count_traffic();

}  // namespace traffic
