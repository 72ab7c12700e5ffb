#pragma once
// A tiny HTTP server on 127.0.0.1 for the network tests, on a port of its own. Paths:
//   /success        200 "success"
//   /unsuccessful   200 "unsuccessful"
//   /missing        404 with a page that says "success" (an error page)
//   /error          500 "success"
//   /marker         200, a page with the marker "taxi-marker" in its first 80 characters
//   /late-marker    200, a page with the marker only after character 80
//   /stall          accepts and never answers
// Every request's method and path is recorded.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  static constexpr const char* kMarker = "taxi-marker";

  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::string url(const std::string& path) const;
  std::vector<std::string> requests() const;  // "POST /success"

  // An address on 127.0.0.1 where nothing listens.
  static std::string unused_url(const std::string& path);

 private:
  void serve();
  void answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> stalled_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testing_support
