/*
 * Sends HTTP requests over libcurl, with helpers that encode URL text, spot control characters and
 * read ISO 8601 dates. send checks the headers and credentials first, then loops: each turn sets
 * up a new curl handle, collects one answer through a size-limited Sink, and either returns it or
 * goes round again for a redirect within the first origin. Cookies pass between handles through
 * the share object in Jar, while URL, method and body travel in local variables. The constructor
 * runs curl's global initialisation before it creates the share, and that order must stay.
 */
#include "platform/web/http/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/web/Errors.h"
#include "platform/web/http/detail/Curl.h"

namespace web {

namespace {

using detail::EasyFree;
using detail::ListFree;
using detail::onData;
using detail::Sink;
using detail::UrlFree;

// scheme://host:port of a URL, lower-case scheme and host, the default port filled in; empty
// when the URL cannot be read.
std::string origin(const std::string& url) {
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    auto part = [&](CURLUPart which, unsigned flags) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(u.get(), which, &text, flags) == CURLUE_OK && text != nullptr)
            value = text;
        // curl allocated the text, so curl_free must release it; a null pointer is accepted.
        curl_free(text);
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return value;
    };
    return part(CURLUPART_SCHEME, 0) + "://" + part(CURLUPART_HOST, 0) + ":" +
           part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

// Used in error texts: path, query and user info are left out because origin does not read them.
// An unreadable URL gives "?".
std::string hostOf(const std::string& url) {
    const std::string o = origin(url);
    return o.empty() ? std::string("?") : o;
}

bool isHttpUrl(const std::string& url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        // Only the URL's side is lowered, so the prefix must be passed in lower case.
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// For a list that is not empty curl returns the same head pointer, so ownership is released before
// the reset; a plain reset would free the list still in use. On failure the old list is untouched
// and its owner still frees it.
void append(std::unique_ptr<curl_slist, ListFree>& list, const std::string& line) {
    curl_slist* next = curl_slist_append(list.get(), line.c_str());
    if (next == nullptr) throw TransportError("cannot build the HTTP headers");
    list.release();
    list.reset(next);
}

}  // namespace

// Holds the cookies that outlive the single handles of send. No lock callbacks are set on the
// share, so calls on one client must not overlap between threads. If the share cannot be created,
// requests still work but each handle keeps its cookies to itself.
struct HttpClient::Jar {
    CURLSH* share = nullptr;
    Jar() {
        share = curl_share_init();
        if (share != nullptr) curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
    ~Jar() {
        if (share != nullptr) curl_share_cleanup(share);
    }
};

void keepHttpLibrariesResident() {
    Dl_info info{};
    // Looking up the address of a curl function yields the path of the library copy really in use.
    // When the lookup fails, nothing is pinned and no error is reported.
    if (::dladdr(reinterpret_cast<void*>(&curl_easy_init), &info) == 0 || info.dli_fname == nullptr)
        return;
    // RTLD_NOLOAD: only marks the copy already loaded; the handle is never closed on purpose.
    ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
        case HttpMethod::Patch:
            return "PATCH";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "GET";
}

bool hasControlCharacter(const std::string& text) {
    for (char c : text) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // UTF-8 text would be refused.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

std::string percentEncode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high half of the byte comes first: "/" is 0x2F, so it becomes "%2F". The table
            // index needs the unsigned value.
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
    detail::curlGlobalInit();
    jar_ = std::make_unique<Jar>();
}

// Defined here because unique_ptr needs the complete Jar to destroy it, and the header only
// declares it.
HttpClient::~HttpClient() = default;

HttpResponse HttpClient::send(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (hasControlCharacter(name) || hasControlCharacter(value) || name.empty())
            throw std::invalid_argument("a header name or value holds a control character");
    }
    if (request.basic &&
        (hasControlCharacter(request.basic->user) || hasControlCharacter(request.basic->password)))
        throw std::invalid_argument("the credentials hold a control character");
    if (hasControlCharacter(request.bearerToken))
        throw std::invalid_argument("the token holds a control character");

    // Taken once from the caller's URL, so every later hop is compared with the first address and
    // not with the one before it. When it is empty, no redirect is followed.
    const std::string firstOrigin = origin(request.url);
    std::string url = request.url;
    HttpMethod method = request.method;
    std::string body = request.body;
    int redirectsLeft = request.maxRedirects;
    for (;;) {
        if (!isHttpUrl(url)) throw TransportError("refusing a request that is not http or https");
        // A new handle for each turn keeps options of the previous hop, such as a POST body, from
        // leaking into a GET that follows it.
        std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
        if (!curl) throw TransportError("cannot start an HTTP request");
        CURL* c = curl.get();
        std::unique_ptr<curl_slist, ListFree> list;
        // A header line with nothing after the colon tells curl to leave that header out, so large
        // bodies do not wait for a "100 Continue".
        append(list, "Expect:");
        if (!request.bearerToken.empty())
            append(list, "Authorization: Bearer " + request.bearerToken);
        for (const auto& [name, value] : request.headers) append(list, name + ": " + value);

        HttpResponse response;
        Sink sink{&response.body, options_.maxResponseBytes};
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        // Curl must not follow redirects itself, or the origin check at the end of the loop would
        // be bypassed.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        // This sets only the verb on the request line; the options below decide whether curl sends
        // a body.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, methodName(method));
        if (method == HttpMethod::Get) {
            curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        } else if (!body.empty() || method != HttpMethod::Delete) {
            // Curl keeps the pointer without copying, so body must not change until the transfer
            // ends. The explicit size lets the body hold zero bytes. An empty POST, PUT or PATCH
            // also comes here and announces length 0, while an empty DELETE carries no body.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
        if (request.basic) {
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(c, CURLOPT_USERNAME, request.basic->user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, request.basic->password.c_str());
        }
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options_.connectTimeout.count()));
        // Curl's total limit includes connecting, so both times are added: by default 10,000 +
        // 60,000 = 70,000 ms. Connecting quickly leaves more of that for the answer.
        curl_easy_setopt(
            c, CURLOPT_TIMEOUT_MS,
            static_cast<long>(options_.connectTimeout.count() + options_.readTimeout.count()));
        // Stops curl from using signals for its time-outs, which would be unsafe in a process with
        // several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!options_.caBundle.empty())
            curl_easy_setopt(c, CURLOPT_CAINFO, options_.caBundle.c_str());
        if (jar_->share != nullptr) curl_easy_setopt(c, CURLOPT_SHARE, jar_->share);
        // Setting this option switches on the handle's cookie engine, without which the shared
        // cookies would be neither sent nor stored.
        curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

        const CURLcode rc = curl_easy_perform(c);
        // Tested before rc, because stopping the transfer at the limit also makes curl report a
        // write error, which would hide the real cause.
        if (sink.overflow) {
            throw TransportError("the answer from " + hostOf(url) + " exceeds " +
                                 std::to_string(options_.maxResponseBytes) + " bytes");
        }
        if (rc != CURLE_OK) {
            const std::string why = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
            throw TransportError("HTTP request to " + hostOf(url) + " failed: " + why);
        }
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
        char* type = nullptr;
        curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
        // The pointer belongs to the handle, so the text is copied before the handle is freed; it
        // stays null when the answer has no content type.
        if (type != nullptr) response.contentType = type;
        char* next = nullptr;
        // Curl gives the target as an absolute URL, already resolved against the current one, so a
        // relative Location header works too.
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next);
        if (response.status >= 300 && response.status < 400 && next != nullptr &&
            redirectsLeft > 0 && origin(next) == firstOrigin && !firstOrigin.empty()) {
            --redirectsLeft;
            url = next;
            // After a 303 the result is fetched with GET and no body; other redirects repeat the
            // method and body. The caller's headers are sent again in both cases.
            if (response.status == 303) {
                method = HttpMethod::Get;
                body.clear();
            }
            continue;
        }
        return response;
    }
}

std::optional<double> readIso8601(const std::string& text) {
    std::size_t i = 0;
    // Reads exactly count digits. A failure may leave i advanced, which is harmless because each
    // failing call ends the parse.
    auto digits = [&](int count, int& value) {
        value = 0;
        for (int k = 0; k < count; ++k) {
            if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
            value = value * 10 + (text[i++] - '0');
        }
        return true;
    };
    auto take = [&](char c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!digits(4, y) || !take('-') || !digits(2, mo) || !take('-') || !digits(2, d))
        return std::nullopt;
    double fraction = 0;
    int offsetMinutes = 0;
    if (take('T') || take(' ')) {
        if (!digits(2, h) || !take(':') || !digits(2, mi)) return std::nullopt;
        if (take(':') && !digits(2, s)) return std::nullopt;
        if (take('.') || take(',')) {
            // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 + 5 * 0.01.
            double scale = 0.1;
            if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
                return std::nullopt;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                fraction += (text[i++] - '0') * scale;
                scale /= 10;
            }
        }
        if (take('Z')) {
        } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            const int sign = text[i++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!digits(2, oh)) return std::nullopt;
            take(':');
            if (i < text.size() && !digits(2, om)) return std::nullopt;
            if (oh > 23 || om > 59) return std::nullopt;
            // The offset is subtracted below to reach UTC: "10:00+02:00" gives 120 minutes and so
            // 08:00.
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    // Anything left over, even a trailing space, makes the text invalid.
    if (i != text.size()) return std::nullopt;
    // Hour 24 and second 60 are let through and simply add up, so "24:00" becomes midnight of the
    // next day.
    if (h > 24 || mi > 59 || s > 60) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y),
                                          std::chrono::month(static_cast<unsigned>(mo)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    // Rejects days the calendar lacks, such as 2023-02-29.
    if (!ymd.ok()) return std::nullopt;
    const auto base = std::chrono::sys_days(std::chrono::year(1899) / 12 / 30);
    const double days = static_cast<double>((std::chrono::sys_days(ymd) - base).count());
    const double seconds = h * 3600.0 + mi * 60.0 + s + fraction - offsetMinutes * 60.0;
    // 1900-01-01T12:00 is 2 days after the base plus 43200 / 86400, so 2.5. Before the base the
    // time still counts forward: 1899-12-29T06:00 is -1 + 0.25 = -0.75.
    return days + seconds / 86400.0;
}

}  // namespace web
