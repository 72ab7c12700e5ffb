#pragma once
// HTTP GET and POST that never hold a frame: requests run inside libcurl's multi interface,
// which the client drives once a frame without waiting; a finished request's answer is ready
// for game code on a later frame, on the main thread. Every request has a connect and a total
// timeout. An empty address sends nothing and finishes at once as failed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.hpp"

namespace platform {

struct HttpResponse {
  // Empty when the exchange completed (whatever its status); otherwise what went wrong
  // ("timed out", "could not connect", ...).
  std::string error;
  long status = 0;  // the HTTP status, 0 when no answer came
  std::string body;
  bool timed_out = false;
  bool completed() const { return error.empty(); }
  bool success_status() const { return completed() && status >= 200 && status <= 299; }
};

class HttpRequest {
 public:
  bool done() const { return done_; }
  const HttpResponse& response() const { return response_; }
  // A request that ended before it began.
  static std::shared_ptr<HttpRequest> failed(std::string error);

 private:
  friend class HttpClient;
  bool done_ = false;
  HttpResponse response_;
};

struct HttpSettings {
  long connect_timeout_ms = 5000;
  long total_timeout_ms = 10000;
};

class HttpClient : public Subsystem {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  explicit HttpClient(HttpSettings settings = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // `max_body` > 0 stops reading once that many bytes have come (the request then counts as
  // completed with what was read).
  std::shared_ptr<HttpRequest> get(const std::string& url, std::size_t max_body = 0);
  std::shared_ptr<HttpRequest> post(const std::string& url, const Form& form = {});

  // Moves the transfers on without waiting and finishes those that ended.
  void poll();
  std::size_t running() const;
  const HttpSettings& settings() const { return settings_; }

  void after_input() override { poll(); }

  // The client of the current engine, or null when the run has none (every request then fails).
  static HttpClient* current();

 private:
  struct Impl;
  std::shared_ptr<HttpRequest> start(const std::string& url, bool post, const Form& form, std::size_t max_body);
  HttpSettings settings_;
  std::unique_ptr<Impl> impl_;
};

// A request through the current engine's client; failed at once when there is none.
std::shared_ptr<HttpRequest> http_get(const std::string& url, std::size_t max_body = 0);
std::shared_ptr<HttpRequest> http_post(const std::string& url, const HttpClient::Form& form = {});

}  // namespace platform
