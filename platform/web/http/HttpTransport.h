// HTTP POST over libcurl, for SOAP calls.
//
// Only http and https URLs are accepted; for https the peer's certificate and host name are
// always verified (there is no switch to turn that off) and TLS 1.2 is the oldest version
// accepted. Redirects are not followed, so a request body never goes to an address the caller
// did not name. Failures throw web::TransportError with curl's own explanation; an HTTP error
// status is not a failure here (the caller decides, since a SOAP fault arrives with status 500).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{60'000};  // whole request, answer included
    std::size_t maxResponseBytes = 32u * 1024u * 1024u;
    std::string caBundle;  // file of trusted CA certificates; empty: the system's
};

struct HttpResponse {
    long status = 0;
    std::string contentType;
    std::string body;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpTransport {
  public:
    explicit HttpTransport(HttpOptions options = {});

    // Posts `body` to `url` with `headers`. Returns the answer whatever its status.
    // Throws TransportError when the URL is not http(s), the connection or TLS fails, a time-out
    // expires, or the answer exceeds maxResponseBytes.
    HttpResponse post(const std::string& url, std::string_view body,
                      const HttpHeaders& headers) const;

    const HttpOptions& options() const { return options_; }

  private:
    HttpOptions options_;
};

}  // namespace web
