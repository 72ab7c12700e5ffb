// What the HTTP client adds to a frame: one poll with nothing running, and one while a request
// waits on a server that never answers (a listener that accepts nothing).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/net/http_client.hpp"

namespace {

// A socket on 127.0.0.1 that listens but is never accepted from: connections complete in the
// backlog and no answer ever comes.
struct SilentListener {
  SilentListener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    listen(fd, 8);
    url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/stall";
  }
  ~SilentListener() { close(fd); }
  int fd = -1;
  std::string url;
};

void BM_PollIdle(benchmark::State& state) {
  platform::HttpClient client;
  for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithStalledRequest(benchmark::State& state) {
  SilentListener server;
  platform::HttpClient client({.connect_timeout_ms = 60000, .total_timeout_ms = 600000});
  auto request = client.get(server.url);
  for (auto _ : state) client.poll();
  if (request->done()) state.SkipWithError("the stalled request ended");
}
BENCHMARK(BM_PollWithStalledRequest);

}  // namespace

BENCHMARK_MAIN();
