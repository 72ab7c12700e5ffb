// The HTTP client against a server on 127.0.0.1: answers of every kind, a stalled reply that
// runs into the total timeout without holding a frame, a port with no listener, no address.
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/http_test_server.hpp"

using namespace platform;
using testing_support::HttpTestServer;

namespace {

// Polls as a frame would, with a short rest between frames, until the request ends.
void wait_for(HttpClient& client, const HttpRequest& r) {
  // Gives up after 1000 polls, at least 5 s of rests, without reporting it, so a caller has to
  // check done() to tell an ended request from one still running.
  for (int i = 0; i < 1000 && !r.done(); ++i) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(HttpClient, ReportsStatusAndBodyOfEveryAnswer) {
  HttpTestServer server;
  HttpClient client;
  struct Row {
    const char* path;
    long status;
    const char* body;
  };
  // An HTTP answer counts as completed even with 404 or 500; success_status() separates them. The
  // /error row has the body success, so the body alone cannot tell a good answer from a bad one.
  const Row rows[] = {{"/success", 200, "success"},
                      {"/unsuccessful", 200, "unsuccessful"},
                      {"/missing", 404, "<html>success is not here</html>"},
                      {"/error", 500, "success"}};
  for (const Row& row : rows) {
    auto r = client.get(server.url(row.path));
    wait_for(client, *r);
    ASSERT_TRUE(r->done()) << row.path;
    EXPECT_TRUE(r->response().completed()) << row.path << ": " << r->response().error;
    EXPECT_EQ(r->response().status, row.status) << row.path;
    EXPECT_EQ(r->response().body, row.body) << row.path;
    EXPECT_EQ(r->response().success_status(), row.status == 200) << row.path;
  }
  auto posted = client.post(server.url("/success"), {{"event", "install"}});
  wait_for(client, *posted);
  EXPECT_EQ(posted->response().body, "success");
  // The server's own record shows that the request went out as a POST.
  EXPECT_EQ(server.requests().back(), "POST /success");
  EXPECT_EQ(client.running(), 0u);
}

TEST(HttpClient, AStalledReplyTimesOutWithoutHoldingAFrame) {
  HttpTestServer server;
  // The total limit of 600 ms is far below the 5 s that wait_for allows, so the client's timeout
  // ends the wait.
  HttpClient client({.connect_timeout_ms = 500, .total_timeout_ms = 600});
  auto r = client.get(server.url("/stall"));
  client.poll();
  client.poll();
  EXPECT_FALSE(r->done()) << "a poll returns at once, whatever the server does";
  wait_for(client, *r);
  ASSERT_TRUE(r->done());
  EXPECT_FALSE(r->response().completed());
  EXPECT_TRUE(r->response().timed_out) << r->response().error;
  EXPECT_EQ(r->response().status, 0);
}

TEST(HttpClient, NoListenerNoAddressAndNoClientAllFail) {
  HttpClient client;
  auto refused = client.get(HttpTestServer::unused_url("/success"));
  wait_for(client, *refused);
  ASSERT_TRUE(refused->done());
  EXPECT_FALSE(refused->response().completed());
  // A refused connection is a failure of its own and must not be reported as a timeout.
  EXPECT_FALSE(refused->response().timed_out);

  auto empty = client.get("");
  // No poll has run yet: the request comes back already finished and is not among the running
  // ones.
  EXPECT_TRUE(empty->done()) << "nothing is sent without an address";
  EXPECT_FALSE(empty->response().completed());
  EXPECT_EQ(client.running(), 0u);

  // A file address has to end without completing even where the path can be read.
  auto other = client.get("file:///etc/hostname");
  wait_for(client, *other);
  EXPECT_FALSE(other->response().completed()) << "only http and https are spoken";
}

TEST(HttpClient, AReadCanStopAfterTheFirstBytes) {
  HttpTestServer server;
  HttpClient client;
  auto r = client.get(server.url("/marker"), 80);
  wait_for(client, *r);
  // Stopping at the 80-byte limit counts as completed, not as an aborted transfer, and the status
  // is still kept.
  EXPECT_TRUE(r->response().completed()) << r->response().error;
  EXPECT_EQ(r->response().body.size(), 80u);
  EXPECT_EQ(r->response().status, 200);
}

}  // namespace
