/*
 * Sends one POST through libcurl and returns status, content type and body. post refuses other URL
 * schemes, builds the header list, configures a new handle and runs it, then sorts the outcome
 * into size overflow, curl error or an answer of whatever status. The object holds only its
 * options, so no cookies or connections pass from one call to the next. The constructor runs
 * curl's global initialisation ahead of the first handle.
 */
#include "platform/web/http/HttpTransport.h"

#include <curl/curl.h>

#include <memory>

#include "platform/web/Errors.h"
#include "platform/web/http/detail/Curl.h"

namespace web {

namespace {

using detail::EasyFree;
using detail::ListFree;
using detail::onData;
using detail::Sink;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only s is lowered, so prefix must already be in lower case.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

HttpTransport::HttpTransport(HttpOptions options) : options_(std::move(options)) {
    detail::curlGlobalInit();
}

HttpResponse HttpTransport::post(const std::string& url, std::string_view body,
                                 const HttpHeaders& headers) const {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        throw TransportError("refusing to post to \"" + url +
                             "\": only http and https are allowed");
    }
    std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
    if (!curl) throw TransportError("cannot start an HTTP request");
    std::unique_ptr<curl_slist, ListFree> list;
    for (const auto& [name, value] : headers) {
        const std::string line = name + ": " + value;
        curl_slist* next = curl_slist_append(list.get(), line.c_str());
        if (next == nullptr) throw TransportError("cannot build the HTTP headers");
        // Curl may return the same head pointer, so the old ownership is given up before the new
        // one is taken; a reset alone would free the list. On failure the throw above leaves the
        // old list owned and freed.
        list.release();
        list.reset(next);
    }
    // libcurl adds "Expect: 100-continue" to large POSTs; the fake and many real services do
    // not answer it, so switch it off.
    curl_slist* next = curl_slist_append(list.get(), "Expect:");
    if (next == nullptr) throw TransportError("cannot build the HTTP headers");
    list.release();
    list.reset(next);

    HttpResponse response;
    // The sink points into response, which must therefore stay in place until the transfer ends.
    Sink sink{&response.body, options_.maxResponseBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // Curl reads the caller's buffer directly, without a copy. The length set next is required,
    // since a string_view need not end in a zero byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    // This limit includes connecting: with the defaults, a connection that takes 10 s leaves 50 s
    // for the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!options_.caBundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options_.caBundle.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(c);
    // Comes before the rc test because an overflow also ends in a curl write error, whose text
    // would not mention the limit.
    if (sink.overflow) {
        throw TransportError("the answer from " + url + " exceeds " +
                             std::to_string(options_.maxResponseBytes) + " bytes");
    }
    if (rc != CURLE_OK) {
        // Curl does not fill the buffer for every error, so its general text for the code is the
        // fallback.
        const std::string why = errorText[0] != '\0' ? errorText : curl_easy_strerror(rc);
        throw TransportError("HTTP request to " + url + " failed: " + why);
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    // Copied because the text belongs to the handle, which is freed on return.
    if (type != nullptr) response.contentType = type;
    return response;
}

}  // namespace web
