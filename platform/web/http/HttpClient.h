// A general HTTP client over libcurl: the five methods, extra headers, basic authentication
// sent with the first request (no challenge round), a bearer token, a cookie jar per client
// object and separate connect and read time-outs.
//
// What stays true:
// - Only http and https URLs are sent; for https the peer's certificate and host name are always
//   verified and TLS 1.2 is the oldest version accepted.
// - Redirects are followed only when the request allows them (maxRedirects) and only while the
//   next address keeps the scheme, host and port of the first: credentials, token and cookies
//   never go to another origin. A redirect elsewhere ends the call with that 3xx answer.
// - A header name or value holding a control character (CR and LF included) is refused before
//   anything is sent, so no value can add a header or split the request.
// - An HTTP error status is an answer, not a failure: the caller reads the status. Failures to
//   reach the service or read its answer throw TransportError with status 0.
// - Nothing of the request (URL, headers, credentials) appears in a TransportError's text: only
//   curl's explanation and the host.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/web/http/HttpTransport.h"

namespace web {

enum class HttpMethod { Get, Post, Put, Delete, Patch };

// "GET", "POST", ...
const char* methodName(HttpMethod method);

struct BasicCredentials {
    std::string user;
    std::string password;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;                    // sent as given, after the client's own
    std::string body;                       // sent with every method but GET when not empty
    std::optional<BasicCredentials> basic;  // "Authorization: Basic ..." at once
    std::string bearerToken;                // "Authorization: Bearer ..." when not empty
    int maxRedirects = 0;                   // same-origin redirects followed at most
};

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds readTimeout{60'000};  // from connection to the answer's end
    std::size_t maxResponseBytes = 32u * 1024u * 1024u;
    std::string caBundle;  // file of trusted CA certificates; empty: the system's
};

class HttpClient {
  public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and returns the answer whatever its status. Cookies the service sets are
    // kept by this object and sent again with its later requests. Throws TransportError as
    // described at the top of this file, and std::invalid_argument for a header with control
    // characters.
    HttpResponse send(const HttpRequest& request);

    HttpClientOptions& options() { return options_; }

  private:
    struct Jar;
    HttpClientOptions options_;
    std::unique_ptr<Jar> jar_;
};

// Keeps libcurl (and the TLS libraries under it) loaded for the rest of the process, also after
// the shared object that uses it is unloaded: they keep thread-local state and exit handlers
// that must never point into unmapped code. A plug-in calls it once when it is loaded.
void keepHttpLibrariesResident();

// True when the text holds a character below 0x20 or DEL: refused in header names and values.
bool hasControlCharacter(const std::string& text);

// Percent-encodes every byte outside the unreserved set (letters, digits, "-", ".", "_", "~"),
// so the result is one path segment or one query value whatever the text holds ("a/../b?c"
// becomes "a%2F..%2Fb%3Fc").
std::string percentEncode(const std::string& text);

// Reads an ISO 8601 date and time ("2024-05-01T10:00:00", fraction and "Z" or "+hh:mm" /
// "-hh:mm" / "+hhmm" optional; a date alone is midnight). A time with an offset is brought to
// UTC; one without stays as written. Returns days since 1899-12-30 (with the time as the
// fraction), or nullopt when the text is not such a date.
std::optional<double> readIso8601(const std::string& text);

}  // namespace web
