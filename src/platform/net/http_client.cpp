/*
 * Runs HTTP requests through libcurl's multi interface without blocking. start() sets up a
 * transfer and returns a shared HttpRequest at once; poll(), called each frame from after_input(),
 * moves data, fills in the response and marks the request done. The caller's handle and the
 * transfer share the request, so an answer outlives the transfer and even the client. Failures to
 * start also come back as finished requests, so callers need no null check.
 */
#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <list>

#include "platform/core/log.hpp"

namespace platform {

namespace {

// libcurl's process-wide setup, paired with its cleanup.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

struct HttpClient::Impl {
  struct Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    // libcurl reads the form from here without copying it, so it must live as long as the
    // transfer.
    std::string post_fields;
    std::size_t max_body = 0;
    bool cut = false;  // stopped on purpose once max_body bytes had come
  };

  CURLM* multi = nullptr;
  // A list because libcurl holds pointers to the entries; in a vector, growth would move them.
  std::list<Transfer> transfers;

  // Gets each piece of the body. Returning anything but the size received makes libcurl end the
  // transfer with a write error. With max_body 10 and 8 bytes held, a piece of 5 adds 2, sets cut
  // and returns 0.
  static std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.max_body == 0) {
      t.body.append(data, n);
      return n;
    }
    // The inner min keeps this unsigned subtraction from wrapping.
    const std::size_t room = t.max_body - std::min(t.max_body, t.body.size());
    t.body.append(data, std::min(room, n));
    if (t.body.size() >= t.max_body) {
      t.cut = true;
      return 0;  // ends the transfer: the rest is not wanted
    }
    return n;
  }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
  // Set up once, by the first client, and kept until the program exits.
  static CurlGlobal global;
  impl_->multi = curl_multi_init();
}

// Each easy handle leaves the multi handle before either is freed. Unfinished requests are marked
// done with an error, so code still holding one does not wait forever.
HttpClient::~HttpClient() {
  for (Impl::Transfer& t : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.request->response_.error = "the game closed before an answer came";
    t.request->done_ = true;
  }
  curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, std::size_t max_body) {
  return start(url, false, {}, max_body);
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, const Form& form) {
  return start(url, true, form, 0);
}

// Nothing is sent here; the exchange begins with the next poll().
std::shared_ptr<HttpRequest> HttpClient::start(const std::string& url, bool post, const Form& form,
                                               std::size_t max_body) {
  if (url.empty()) return HttpRequest::failed("no address set");
  CURL* easy = curl_easy_init();
  if (!easy) return HttpRequest::failed("the HTTP client could not start a request");
  auto request = std::make_shared<HttpRequest>();
  Impl::Transfer& t = impl_->transfers.emplace_back();
  t.easy = easy;
  t.request = request;
  t.max_body = max_body;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Refuses other schemes that libcurl may support, such as file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, as they would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connect_timeout_ms);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings_.total_timeout_ms);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  // A sixth redirect ends the request with an error.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::on_data);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  // Lets poll() get from a finished easy handle back to its transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  if (post) {
    for (const auto& [name, value] : form) {
      // Escapes names and values so that "&" or "=" inside them cannot split a field: "a&b" is
      // sent as "a%26b". The escaped strings belong to libcurl and go back through curl_free.
      char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
      char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
      if (!t.post_fields.empty()) t.post_fields += '&';
      t.post_fields += std::string(n ? n : "") + "=" + (v ? v : "");
      curl_free(n);
      curl_free(v);
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.post_fields.c_str());
    // The explicit size also covers an empty form, which is posted with a body of length 0.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.post_fields.size()));
  }
  curl_multi_add_handle(impl_->multi, easy);
  return request;
}

void HttpClient::poll() {
  if (impl_->transfers.empty()) return;
  int still_running = 0;
  // Does what can be done now and returns; it does not wait for the network.
  curl_multi_perform(impl_->multi, &still_running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Copied out because the message is no longer valid once its handle is removed from the multi
    // handle.
    const CURLcode result = msg->data.result;
    void* priv = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
    auto* t = static_cast<Impl::Transfer*>(priv);
    HttpResponse& r = t->request->response_;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t->body);
    // A write error after a deliberate cut is the expected end, so the request counts as
    // completed. Other failures keep whatever status and body had arrived.
    if (result != CURLE_OK && !(t->cut && result == CURLE_WRITE_ERROR)) {
      r.error = curl_easy_strerror(result);
      r.timed_out = result == CURLE_OPERATION_TIMEDOUT;
    }
    // Set after the response is filled, since done() tells callers they may read it.
    t->request->done_ = true;
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    // Matches by address; t dangles afterwards and must not be used.
    impl_->transfers.remove_if([t](const Impl::Transfer& x) { return &x == t; });
  }
}

std::size_t HttpClient::running() const { return impl_->transfers.size(); }

HttpClient* HttpClient::current() {
  Engine* e = Engine::current_or_null();
  return e ? e->subsystem<HttpClient>() : nullptr;
}

std::shared_ptr<HttpRequest> HttpRequest::failed(std::string error) {
  auto r = std::make_shared<HttpRequest>();
  r->response_.error = std::move(error);
  r->done_ = true;
  return r;
}

namespace {

std::shared_ptr<HttpRequest> no_client() {
  log("HTTP request not sent: this run has no network client");
  return HttpRequest::failed("no network client");
}

}  // namespace

std::shared_ptr<HttpRequest> http_get(const std::string& url, std::size_t max_body) {
  // Checked before the client is looked up, so an unset address gives the same error with or
  // without a client.
  if (url.empty()) return HttpRequest::failed("no address set");
  HttpClient* c = HttpClient::current();
  return c ? c->get(url, max_body) : no_client();
}

std::shared_ptr<HttpRequest> http_post(const std::string& url, const HttpClient::Form& form) {
  if (url.empty()) return HttpRequest::failed("no address set");
  HttpClient* c = HttpClient::current();
  return c ? c->post(url, form) : no_client();
}

}  // namespace platform
