/*
 * Runs curl's global initialisation once, even when several threads ask together, and gathers
 * answer bodies up to a limit.
 */
#include "platform/web/http/detail/Curl.h"

#include <mutex>

namespace web::detail {

void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // A body of exactly limit bytes passes; a chunk that would go beyond it is dropped whole.
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

}  // namespace web::detail
