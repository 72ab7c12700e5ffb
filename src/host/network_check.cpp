/*
 * Runs the page probe as a routine that waits frame by frame, then sets the marks from the result.
 * CheckIn starts it, either from on_start or when called from outside.
 */
#include "host/network_check.hpp"

#include "host/network_addresses.hpp"
#include "platform/core/log.hpp"

namespace host {

void NetworkCheck::on_start() {
  if (CheckOnStart) CheckIn();
}

void NetworkCheck::CheckIn() {
  if (IsChecking()) return;
  const NetworkAddresses& a = NetworkAddresses::current();
  probe = start_routine(Probe(a.page_probe, a.page_probe_marker));
}

std::string NetworkCheck::GetHtmlFromUri(const platform::HttpResponse& response) {
  if (!response.completed() || response.status > 298 || response.status < 200) return {};
  std::string page = response.body.substr(0, kPageStart);
  // Padding keeps an answered page non-empty: a 200 with no body gives 80 NULs, so an empty string
  // means failure alone.
  page.resize(kPageStart, '\0');
  return page;
}

// Takes the strings by value because the routine outlives the call that started it.
platform::Routine NetworkCheck::Probe(std::string resource, std::string marker) {
  std::shared_ptr<platform::HttpRequest> request = platform::http_get(resource, kPageStart);
  while (!request->done()) co_await platform::next_frame();
  const std::string html = GetHtmlFromUri(request->response());
  // A page that arrives without the marker, or an empty marker, leaves the marks as they were.
  if (html.empty()) {
    for (const auto* mark : {&Online, &Purchase}) {
      if (platform::GameObject* o = mark->get()) o->set_active(true);
    }
    platform::log("Connection Not Found");
  } else if (!marker.empty() && html.find(marker) != std::string::npos) {
    for (const auto* mark : {&Online, &Purchase}) {
      if (platform::GameObject* o = mark->get()) o->set_active(false);
    }
    platform::log("Connection Found");
  }
}

}  // namespace host
