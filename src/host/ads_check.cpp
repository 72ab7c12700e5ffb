#include "host/ads_check.hpp"

#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "platform/core/log.hpp"
#include "platform/net/http_client.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace host {

void AdsCheck::on_create() { probe = start_routine(Connect()); }

platform::Routine AdsCheck::Connect() {
  std::shared_ptr<platform::HttpRequest> request = platform::http_get(NetworkAddresses::current().ads_file);
  while (!request->done()) co_await platform::next_frame();
  // An error status is a failed probe, as a refused connection is.
  const bool ok = request->response().success_status();
  platform::log(ok ? "Tapdi" : "Tapmadi");
  platform::PlainPrefs::SetInt(foundation::keys::AdsCheck, ok ? 1 : 0);
}

}  // namespace host
