#pragma once
// What both HTTP clients share of libcurl: the one global initialisation, owners of curl's
// handles, and the body sink that stops a transfer at a size limit.

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace web::detail {

// curl_global_init, once per process, before the first handle.
void curlGlobalInit();

struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Collects an answer's body up to `limit` bytes; past it the transfer stops and `overflow` says
// why.
struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

// CURLOPT_WRITEFUNCTION for a Sink (CURLOPT_WRITEDATA); returning short makes curl stop with
// CURLE_WRITE_ERROR.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user);

}  // namespace web::detail
