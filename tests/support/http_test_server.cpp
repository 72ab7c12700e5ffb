/*
 * Answers HTTP requests on the loopback interface with canned replies from one background thread.
 * The constructor binds and listens before it starts the thread, so a client may connect at once
 * and wait in the backlog. The thread polls the listener and takes one connection at a time
 * through answer(), which records the request and then picks a reply by path. The recorded
 * requests are shared with the test's thread under mutex_.
 */
#include "support/http_test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Returns a socket that is bound but not yet listening; the caller closes it. Port 0 lets the
// kernel pick a free port, and getsockname() reads back which one it was.
int bound_socket(int& port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("no socket");
  int yes = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("cannot bind");
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return s;
}

std::string reply(int status, const char* reason, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listener_ = bound_socket(port_);
  listen(listener_, 16);
  thread_ = std::thread([this] { serve(); });
}

// The thread is joined before the sockets are closed, so it never polls a closed listener, and
// stalled_ needs no lock here.
HttpTestServer::~HttpTestServer() {
  stop_ = true;
  thread_.join();
  for (int s : stalled_) close(s);
  close(listener_);
}

std::string HttpTestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string HttpTestServer::unused_url(const std::string& path) {
  int port = 0;
  int s = bound_socket(port);
  close(s);  // bound and closed without listening: connections are refused
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void HttpTestServer::serve() {
  while (!stop_) {
    // The 20 ms timeout bounds how long an idle thread takes to see stop_.
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client >= 0) answer(client);
  }
}

void HttpTestServer::answer(int client) {
  std::string request;
  char buf[2048];
  // Reads up to the blank line that ends the headers; a request body is not waited for. One second
  // of silence also ends the reading.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) break;
    const ssize_t n = recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<std::size_t>(n));
  }
  const std::string line = request.substr(0, request.find("\r\n"));
  const std::string method = line.substr(0, line.find(' '));
  const std::string path = line.substr(method.size() + 1, line.find(' ', method.size() + 1) - method.size() - 1);
  {
    // Recorded before the reply goes out, so a client that has its answer finds its request in
    // requests().
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(method + " " + path);
  }
  std::string out;
  if (path == "/success") {
    out = reply(200, "OK", "success");
  } else if (path == "/unsuccessful") {
    out = reply(200, "OK", "unsuccessful");
  } else if (path == "/missing") {
    out = reply(404, "Not Found", "<html>success is not here</html>");
  } else if (path == "/error") {
    out = reply(500, "Internal Server Error", "success");
  } else if (path == "/marker") {
    out = reply(200, "OK", std::string("<html><head><title>") + kMarker + "</title></head>" + std::string(400, 'x'));
  } else if (path == "/late-marker") {
    // The marker starts at offset 126: 6 characters of tag and 120 spaces.
    out = reply(200, "OK", "<html>" + std::string(120, ' ') + kMarker + "</html>");
  } else if (path == "/stall") {
    // The socket stays open and unanswered until the destructor closes it.
    stalled_.push_back(client);
    return;
  } else {
    out = reply(404, "Not Found", "");
  }
  // Without MSG_NOSIGNAL a client that has hung up could end the test process with SIGPIPE.
  send(client, out.data(), out.size(), MSG_NOSIGNAL);
  close(client);
}

}  // namespace testing_support
