/*
 * Narrows the HTTP fake to a single POST path with one current answer, and reads the last request
 * back from the HTTP fake's record instead of keeping its own.
 */
#include "tests/support/web/FakeSoapService.h"

namespace web::soap::testing {

FakeSoapService::FakeSoapService(std::string path) : path_(std::move(path)) {
    answer(200, "");
}

std::string FakeSoapService::url() const {
    return http_.url() + path_;
}

void FakeSoapService::answer(int status, std::string body, std::chrono::milliseconds delay,
                             std::string contentType) {
    web::testing::FakeAnswer a = web::testing::respond(status, std::move(body), delay);
    a.contentType = std::move(contentType);
    // Replacing the queue matters: with route(), the constructor's empty 200 would still be served
    // first.
    http_.answerAlways("POST", path_, std::move(a));
}

std::string FakeSoapService::lastHeader(const std::string& name) const {
    // Looks at the last request of any method or path.
    const auto all = http_.requests();
    return all.empty() ? std::string() : all.back().header(name);
}

std::string FakeSoapService::soapAction() const {
    return lastHeader("SOAPAction");
}

std::string FakeSoapService::contentType() const {
    return lastHeader("Content-Type");
}

std::string FakeSoapService::body() const {
    const auto all = http_.requests();
    return all.empty() ? std::string() : all.back().body;
}

}  // namespace web::soap::testing
