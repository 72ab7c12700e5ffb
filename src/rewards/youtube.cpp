/*
 * Shows the channel button at scene start unless the saved flag is 1; a press opens the page,
 * saves the flag and hides the button at once.
 */
#include "rewards/youtube.hpp"

#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

void Youtube::on_start() { show(youtube, platform::PlainPrefs::GetInt(foundation::keys::YoutubeNew) != 1); }

void Youtube::Open() {
  platform::open_link(host::NetworkAddresses::current().video_channel);
  platform::PlainPrefs::SetInt(foundation::keys::YoutubeNew, 1);
  show(youtube, false);
}

}  // namespace rewards
