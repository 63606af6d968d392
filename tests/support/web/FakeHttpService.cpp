/*
 * Runs a small HTTP/1.1 server on a thread of its own, so that a test can script answers and
 * inspect what its client sent. The constructor has the socket listening before it starts the
 * thread, which takes one connection at a time, reads one request, records it, picks an answer and
 * closes the connection. The test and the server thread share the routes, the fallback queue, the
 * recorded requests and the stop flag, all guarded by mutex_.
 */
#include "tests/support/web/FakeHttpService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace web::testing {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// MSG_NOSIGNAL makes a client that has hung up a failed send; without it, SIGPIPE could end the
// whole test process. A send may take only part of the data, so the loop resumes at the first
// unsent byte.
void sendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string RecordedRequest::path() const {
    return target.substr(0, target.find('?'));
}

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return {};
}

FakeHttpService::FakeHttpService() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("fake service: no socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    // No destructor runs after a throw from the constructor, so the socket has to be closed here.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("fake service: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

FakeHttpService::~FakeHttpService() {
    {
        // Setting the flag under the lock keeps handle() from missing the wake-up between testing
        // stop_ and starting to wait.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    // Joining before the close keeps the thread from polling a closed descriptor.
    thread_.join();
    ::close(listener_);
}

std::string FakeHttpService::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeHttpService::route(const std::string& method, const std::string& path, FakeAnswer answer) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}].push_back(std::move(answer));
}

void FakeHttpService::answerAlways(const std::string& method, const std::string& path,
                                   FakeAnswer answer) {
    std::lock_guard lock(mutex_);
    auto& queue = routes_[{method, path}];
    queue.clear();
    queue.push_back(std::move(answer));
}

void FakeHttpService::fallback(FakeAnswer answer) {
    std::lock_guard lock(mutex_);
    fallback_.push_back(std::move(answer));
}

std::vector<RecordedRequest> FakeHttpService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeHttpService::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void FakeHttpService::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// The caller must hold mutex_. The last answer of a queue is copied but kept, so 500 and 200
// queued yield 500, 200, 200 and so on.
FakeAnswer FakeHttpService::answerFor(const std::string& method, const std::string& path) {
    auto pop = [](std::deque<FakeAnswer>& queue) {
        FakeAnswer a = queue.front();
        if (queue.size() > 1) queue.pop_front();
        return a;
    };
    auto it = routes_.find({method, path});
    if (it != routes_.end() && !it->second.empty()) return pop(it->second);
    if (!fallback_.empty()) return pop(fallback_);
    FakeAnswer naoEncontrado = respond(404);
    naoEncontrado.contentType = "text/plain";
    return naoEncontrado;
}

void FakeHttpService::serve() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit bounds how long an idle server takes to notice stop_.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        handle(socket);
        ::close(socket);
    }
}

void FakeHttpService::handle(int socket) {
    std::string data;
    char buffer[8192];
    std::size_t headerEnd = std::string::npos;
    auto readMore = [&] {
        pollfd p{socket, POLLIN, 0};
        // The 5 s limit applies to each read, not to the whole request.
        if (::poll(&p, 1, 5000) <= 0) return false;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) return;
    }
    RecordedRequest request;
    std::size_t lineEnd = data.find("\r\n");
    const std::string first = data.substr(0, lineEnd);
    const std::size_t sp1 = first.find(' ');
    const std::size_t sp2 = first.rfind(' ');
    // "GET /a HTTP/1.1" has its spaces at 3 and 6, giving the target "/a". With fewer than two
    // spaces the connection closes with nothing recorded.
    if (sp1 == std::string::npos || sp2 <= sp1) return;
    request.method = first.substr(0, sp1);
    request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t contentLength = 0;
    std::size_t pos = lineEnd + 2;
    // headerEnd is where the last header line ends, so the loop stops after that line and is
    // skipped when there are no headers.
    while (pos < headerEnd) {
        const std::size_t end = data.find("\r\n", pos);
        const std::string line = data.substr(pos, end - pos);
        pos = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        const std::string value = trim(line.substr(colon + 1));
        if (lower(name) == "content-length") contentLength = std::stoul(value);
        request.headers.emplace_back(name, value);
    }
    // The first reads may already hold part of the body. If the client stops early, what has
    // arrived is recorded as the body.
    while (data.size() < headerEnd + 4 + contentLength) {
        if (!readMore()) break;
    }
    request.body = data.substr(headerEnd + 4, contentLength);

    FakeAnswer answer;
    {
        std::unique_lock lock(mutex_);
        // Recording comes before the delay and the reply, so a client that has its answer finds
        // its request in requests().
        requests_.push_back(request);
        answer = answerFor(request.method, request.path());
        if (answer.delay.count() > 0) {
            // The wait releases mutex_, so the test can still read requests() or add routes during
            // a delay.
            stopped_.wait_for(lock, answer.delay, [this] { return stop_; });
            if (stop_) return;
        }
    }
    if (answer.closeUnanswered) return;
    std::string reply =
        "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status) + "\r\n";
    reply += "Content-Type: " + answer.contentType + "\r\n";
    for (const auto& [n, v] : answer.headers) reply += n + ": " + v + "\r\n";
    // One connection carries one request, so the client is told not to reuse it.
    reply +=
        "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    reply += answer.body;
    sendAll(socket, reply);
}

}  // namespace web::testing
