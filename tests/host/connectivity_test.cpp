// The three connectivity checks against a server on 127.0.0.1 and against the interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/saved_keys.hpp"
#include "host/ads_check.hpp"
#include "host/conrol_internet.hpp"
#include "host/network_addresses.hpp"
#include "host/network_check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/reachability.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "support/http_test_server.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using testing_support::HttpTestServer;

namespace {

// Builds one scene in which both checks share the Online and Purchase objects, so a test can drive
// either check and read the outcome through shown(). The addresses, the reachability query, the
// preferences and the log switch outlive a test, which is why TearDown puts each of them back or
// closes it.
class ConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    saved = host::NetworkAddresses::current();
    // The total timeout of 600 ms ends a stalled request well inside the patience of frames_until,
    // which is about two seconds.
    engine.add_subsystem(
        std::make_unique<HttpClient>(HttpSettings{.connect_timeout_ms = 500, .total_timeout_ms = 600}));
    engine.register_scene("Menu", 1, [](Scene&) {
      auto& check = create_object("NetworkCheck").add_component<host::NetworkCheck>();
      check.Online = &create_object("Online");
      check.Purchase = &create_object("Purchase");
      auto& control = create_object("ConrolInternet").add_component<host::ConrolInternet>();
      control.Online = check.Online;
      control.Purchase = check.Purchase;
      control.TopUser = &create_object("TopUser");
    });
    ASSERT_TRUE(engine.load_scene_now("Menu"));
    engine.run_frame(1.0f / 60.0f);
  }
  void TearDown() override {
    host::NetworkAddresses::current() = saved;
    // An empty function replaces the lambda a test may have set, which would otherwise go on
    // answering in later tests.
    set_reachability_query({});
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  bool shown(const char* name) { return engine.find(name)->active_self(); }
  void set_marks(bool on) {
    for (const char* n : {"Online", "Purchase", "TopUser"}) engine.find(n)->set_active(on);
  }
  // Frames with a short rest between them, as a game's frames come, until `done` holds.
  template <class F>
  void frames_until(F done) {
    // At most 400 frames with 5 ms of rest each, so a check that doesn't end fails after about two
    // seconds instead of hanging the run. The rest lets real time pass, in which the request
    // timeouts are counted.
    for (int i = 0; i < 400 && !done(); ++i) {
      engine.run_frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done());
  }
  host::NetworkCheck& check() { return *engine.find("NetworkCheck")->get_component<host::NetworkCheck>(); }

  testing_support::TempDir dir;
  HttpTestServer server;
  host::NetworkAddresses saved;
  // Declared last and so destroyed first: the engine and its HTTP client are gone before the
  // server and the directory go.
  Engine engine;
};

TEST_F(ConnectivityTest, ThePageProbeShowsHidesOrLeavesTheMarks) {
  struct Row {
    std::string url;
    bool marks_before;
    bool marks_after;
    const char* line;
  };
  // The late marker appears with both starting states, since one row alone couldn't tell marks
  // left as they were from marks set to that same value.
  const Row rows[] = {
      {server.url("/marker"), true, false, "Connection Found"},
      {server.url("/late-marker"), true, true, nullptr},  // neither empty nor marked: unchanged
      {server.url("/late-marker"), false, false, nullptr},
      {server.url("/missing"), false, true, "Connection Not Found"},
      {server.url("/error"), false, true, "Connection Not Found"},
      {server.url("/stall"), false, true, "Connection Not Found"},
      {HttpTestServer::unused_url("/marker"), false, true, "Connection Not Found"},
      {"", false, true, "Connection Not Found"},  // no address in this build
  };
  host::NetworkAddresses::current().page_probe_marker = HttpTestServer::kMarker;
  for (const Row& row : rows) {
    host::NetworkAddresses::current().page_probe = row.url;
    set_marks(row.marks_before);
    // Capturing afresh for each row keeps an earlier line from passing a later row, as five rows
    // expect the same "Connection Not Found".
    Log::begin_capture();
    check().CheckIn();
    frames_until([this] { return !check().IsChecking(); });
    std::vector<std::string> lines = Log::end_capture();
    EXPECT_EQ(shown("Online"), row.marks_after) << row.url;
    EXPECT_EQ(shown("Purchase"), row.marks_after) << row.url;
    if (row.line) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << row.url;
    }
  }
}

TEST_F(ConnectivityTest, ThePageStartIsEightyCharactersOrNothing) {
  HttpResponse ok{.error = {}, .status = 200, .body = "<p>hi</p>", .timed_out = false};
  const std::string page = host::NetworkCheck::GetHtmlFromUri(ok);
  ASSERT_EQ(page.size(), 80u);
  EXPECT_EQ(page.substr(0, 9), "<p>hi</p>");
  // The short body is filled up to 80 characters, so the size says nothing about the page's
  // length; an empty string is what marks a failed request.
  EXPECT_EQ(page[79], '\0');
  // These lie round the edge of the accepted range: 200 gave a page above, while 199, 299 and 300
  // give nothing, so 299 fails although it is a 2xx status.
  for (long status : {199L, 299L, 300L, 404L}) {
    HttpResponse r{.error = {}, .status = status, .body = "x", .timed_out = false};
    EXPECT_EQ(host::NetworkCheck::GetHtmlFromUri(r), "") << status;
  }
  HttpResponse timeout{.error = "Timeout was reached", .status = 0, .body = {}, .timed_out = true};
  EXPECT_EQ(host::NetworkCheck::GetHtmlFromUri(timeout), "");
}

TEST_F(ConnectivityTest, TheFileProbeRecordsWhetherTheServerAnswered) {
  struct Row {
    std::string url;
    int stored;
  };
  const Row rows[] = {{server.url("/success"), 1},
                      {server.url("/unsuccessful"), 1},
                      {server.url("/missing"), 0},
                      {server.url("/error"), 0},
                      {server.url("/stall"), 0},
                      {HttpTestServer::unused_url("/ads.txt"), 0},
                      {"", 0}};
  for (const Row& row : rows) {
    host::NetworkAddresses::current().ads_file = row.url;
    // Stores the opposite of what the row expects, 0 before a 1 and 1 before a 0, so a probe that
    // writes nothing fails the row.
    PlainPrefs::SetInt(foundation::keys::AdsCheck, 1 - row.stored);
    // Nothing here calls the probe: adding the component and running frames is enough to start it.
    auto& probe = create_object("AdsCheck").add_component<host::AdsCheck>();
    Ref<host::AdsCheck> ref = &probe;
    frames_until([ref] { return !ref.get()->IsChecking(); });
    EXPECT_EQ(PlainPrefs::GetInt(foundation::keys::AdsCheck), row.stored) << row.url;
    destroy(&probe.game_object());
  }
}

TEST_F(ConnectivityTest, ReachabilityFollowsTheInterfacesAndSendsNothing) {
  auto& control = *engine.find("ConrolInternet")->get_component<host::ConrolInternet>();
  set_reachability_query([] { return Reachability::NotReachable; });
  control.CheckIn();
  EXPECT_TRUE(shown("Online") && shown("Purchase") && shown("TopUser"));
  set_reachability_query([] { return Reachability::ViaLocalAreaNetwork; });
  control.CheckIn();
  EXPECT_FALSE(shown("Online") || shown("Purchase") || shown("TopUser"));
  // The server's list reaches back to SetUp, so neither the first frame of the scene nor the two
  // CheckIn calls may have sent it a request.
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace
