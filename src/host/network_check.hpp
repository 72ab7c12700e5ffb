#pragma once
// Probes a well-known public page for a marker in its first 80 characters and shows or hides
// the scene's marks of missing online features. The probe runs in the background: the answer
// (or a timeout) lands on a later frame, so that no frame waits on the network.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/net/http_client.hpp"

namespace host {

class NetworkCheck : public platform::Component {
 public:
  static constexpr std::size_t kPageStart = 80;

  platform::Ref<platform::GameObject> Online, Purchase;
  static inline NetworkCheck* instance = nullptr;  // not set by any operation
  // Scene wiring: probe when the scene starts.
  bool CheckOnStart = false;

  void on_start() override;
  // Starts the probe of the page set for this run; a probe already running is let finish.
  void CheckIn();
  bool IsChecking() const { return is_routine_running(probe); }

  // The first 80 characters of a page answered with a status of 200-298, NUL-padded to 80;
  // empty for any other status, an error or a timeout.
  static std::string GetHtmlFromUri(const platform::HttpResponse& response);

 private:
  platform::Routine Probe(std::string resource, std::string marker);
  platform::RoutineHandle probe;
};

}  // namespace host
