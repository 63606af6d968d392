#pragma once
// A fake HTTP service on 127.0.0.1 (an ephemeral port) for the tests of HTTP callers. It routes
// by method and path, records every request it gets (method, raw target, headers, body) and
// answers from a queue per route: each answer has a status, a body, headers and a delay, or
// closes the connection without answering. A route whose queue is empty repeats its last
// answer; a request without a route gets 404. It never listens on any other address.
//
//   web::testing::FakeHttpService service;
//   service.route("GET", "/api/links/L1", {.status = 200, .body = "{}"});
//   ... call service.url() + "/api/links/L1" ...
//   EXPECT_EQ(service.requests().at(0).header("Authorization"), "Bearer T1");

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace web::testing {

struct FakeAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};
    bool closeUnanswered = false;  // read the request, then close without a byte
};

// Answers as tests write them: respond(200, "{}"), respond(302).header("Location", "/b"),
// closeWithoutAnswer().
inline FakeAnswer respond(int status, std::string body = {}, std::chrono::milliseconds delay = {}) {
    FakeAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.delay = delay;
    return a;
}
inline FakeAnswer withHeader(FakeAnswer a, std::string name, std::string value) {
    a.headers.emplace_back(std::move(name), std::move(value));
    return a;
}
inline FakeAnswer closeWithoutAnswer() {
    FakeAnswer a;
    a.closeUnanswered = true;
    return a;
}

struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query, not decoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The path of the target (before "?").
    std::string path() const;
    // The first header of that name (case-insensitive), "" when none.
    std::string header(const std::string& name) const;
};

class FakeHttpService {
  public:
    // Listens on a free port of 127.0.0.1; returns once requests can come.
    FakeHttpService();
    // Stops listening, wakes a delayed answer and waits for the server's thread.
    ~FakeHttpService();
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string url() const;

    // Queues `answer` for requests of `method` to `path` (the target's path, exact).
    void route(const std::string& method, const std::string& path, FakeAnswer answer);
    // Replaces the route's queue by `answer` alone: every later request of the route gets it.
    void answerAlways(const std::string& method, const std::string& path, FakeAnswer answer);
    // Queues an answer for any method and path not routed otherwise.
    void fallback(FakeAnswer answer);

    // Every request received so far, in order.
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();

  private:
    void serve();
    void handle(int socket);
    FakeAnswer answerFor(const std::string& method, const std::string& path);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::map<std::pair<std::string, std::string>, std::deque<FakeAnswer>> routes_;
    std::deque<FakeAnswer> fallback_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace web::testing
