#pragma once
// A host that answers every method and only records: each call is logged with the game time at
// which it was made and counted by name. Tests use it as it is; the desktop host builds on it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_bridge.hpp"

namespace platform {

struct HostRequest {
  std::string method;
  double game_time;  // seconds of game time when the call was made
};

class RecordingHost : public HostBridge {
 public:
  bool call(std::string_view method) override;

  const std::vector<HostRequest>& requests() const { return requests_; }
  const std::map<std::string, int, std::less<>>& counts() const { return counts_; }
  int count(std::string_view method) const;
  void clear();

 private:
  std::vector<HostRequest> requests_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace platform
