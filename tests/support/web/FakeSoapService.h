#pragma once
// A fake SOAP service on 127.0.0.1 for the tests of SOAP callers: it records the last request
// posted to its path and answers every request with the status and text the test set. It never
// listens on any other address. Built on FakeHttpService.
//
//   web::soap::testing::FakeSoapService service("/servico");
//   service.answer(200, envelope);
//   SoapClient client(registries, guid, service.url());

#include <chrono>
#include <string>

#include "tests/support/web/FakeHttpService.h"

namespace web::soap::testing {

class FakeSoapService {
  public:
    // Listens on a free port of 127.0.0.1 for POSTs to `path` (starting with "/"); returns once
    // the server runs. Until answer() is called, requests get status 200 with an empty body.
    explicit FakeSoapService(std::string path);
    FakeSoapService(const FakeSoapService&) = delete;
    FakeSoapService& operator=(const FakeSoapService&) = delete;

    // "http://127.0.0.1:<port><path>".
    std::string url() const;
    // Every later request is answered with `status` and `body` sent as `contentType`, after
    // waiting `delay`.
    void answer(int status, std::string body, std::chrono::milliseconds delay = {},
                std::string contentType = "text/xml; charset=utf-8");
    // The SOAPAction and Content-Type headers and the body of the last request ("" before any).
    std::string soapAction() const;
    std::string contentType() const;
    std::string body() const;
    // The number of requests received.
    std::size_t requestCount() const { return http_.requestCount(); }

  private:
    std::string lastHeader(const std::string& name) const;
    const std::string path_;
    web::testing::FakeHttpService http_;
};

}  // namespace web::soap::testing
