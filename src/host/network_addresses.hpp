#pragma once
// The outside addresses the game uses. They are build settings, empty by default (then nothing
// is sent: the installation report and the page and file probes read as failed), and the
// command line can point them elsewhere, for example at a test server.
#include <string>

namespace host {

struct NetworkAddresses {
  // The installation-count script, as Base64 text (decoded only where the report is sent).
  std::string download_counter_base64;
  std::string page_probe;         // a public page whose first 80 characters hold the marker
  std::string page_probe_marker;  // the text looked for in that page
  std::string ads_file;           // a text file on the game's own server
  std::string store_page;         // this game's page in the app store
  std::string video_channel;      // the game's channel on an outside video service

  // The addresses of this run: the build's until set otherwise.
  static NetworkAddresses& current();
};

}  // namespace host
