// The general HTTP client against a fake service on 127.0.0.1.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/web/Errors.h"
#include "platform/web/http/HttpClient.h"
#include "tests/support/web/FakeHttpService.h"

namespace {

using web::HttpClient;
using web::HttpMethod;
using web::HttpRequest;
using web::testing::closeWithoutAnswer;
using web::testing::FakeHttpService;
using web::testing::respond;
using web::testing::withHeader;

HttpRequest get(const std::string& url, const std::string& token = {}, int redirects = 0) {
    HttpRequest r;
    r.url = url;
    r.bearerToken = token;
    r.maxRedirects = redirects;
    return r;
}

TEST(HttpClient, SendsEachMethodWithItsBodyHeadersAndAuthentication) {
    FakeHttpService service;
    service.fallback(respond(201, "{\"ok\":1}"));
    HttpClient client;
    for (HttpMethod m : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete,
                         HttpMethod::Patch}) {
        HttpRequest r;
        r.method = m;
        r.url = service.url() + "/a/b?x=1";
        r.body = m == HttpMethod::Get ? "" : "{}";
        r.headers = {{"Content-Type", "application/json"}, {"grupo", "G1"}};
        r.basic = web::BasicCredentials{"usuario", "s3nha"};
        const web::HttpResponse answer = client.send(r);
        EXPECT_EQ(answer.status, 201);
        EXPECT_EQ(answer.body, "{\"ok\":1}");
    }
    const auto got = service.requests();
    ASSERT_EQ(got.size(), 5u);
    const char* names[] = {"GET", "POST", "PUT", "DELETE", "PATCH"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(got[i].method, names[i]);
        EXPECT_EQ(got[i].target, "/a/b?x=1");
        EXPECT_EQ(got[i].header("grupo"), "G1");
        EXPECT_EQ(got[i].header("Authorization"), "Basic dXN1YXJpbzpzM25oYQ==");  // sent at once
    }
    EXPECT_EQ(got[1].body, "{}");
}

TEST(HttpClient, BearerTokenAndCookiesKeptPerClientObject) {
    FakeHttpService service;
    service.route("GET", "/login", withHeader(respond(200), "Set-Cookie", "sessao=abc; Path=/"));
    service.fallback(respond(200));
    HttpClient client;
    client.send(get(service.url() + "/login"));
    client.send(get(service.url() + "/x", "T1"));
    HttpClient other;
    other.send(get(service.url() + "/y"));
    const auto got = service.requests();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].header("Cookie"), "sessao=abc");
    EXPECT_EQ(got[1].header("Authorization"), "Bearer T1");
    EXPECT_EQ(got[2].header("Cookie"), "");
}

TEST(HttpClient, RedirectsFollowedOnlyWithinTheOrigin) {
    FakeHttpService service;
    FakeHttpService elsewhere;
    service.route("GET", "/old", withHeader(respond(302), "Location", "/new"));
    service.route("GET", "/new", respond(200, "here"));
    service.route("GET", "/away", withHeader(respond(302), "Location", elsewhere.url() + "/steal"));
    HttpClient client;
    HttpRequest r = get(service.url() + "/old", "T1", 5);
    EXPECT_EQ(client.send(r).body, "here");
    r.url = service.url() + "/away";
    EXPECT_EQ(client.send(r).status, 302);
    EXPECT_EQ(elsewhere.requestCount(), 0u);
    r.url = service.url() + "/old";
    r.maxRedirects = 0;
    EXPECT_EQ(client.send(r).status, 302);
}

TEST(HttpClient, RefusesControlCharactersInHeadersBeforeSending) {
    FakeHttpService service;
    HttpClient client;
    HttpRequest r = get(service.url() + "/");
    r.headers = {{"cnpj", "1\r\nX-Injetado: 1"}};
    EXPECT_THROW(client.send(r), std::invalid_argument);
    r.headers = {};
    r.bearerToken = "T\n1";
    EXPECT_THROW(client.send(r), std::invalid_argument);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST(HttpClient, TimeOutRefusedAndUnansweredAreTransportErrorsWithoutStatus) {
    FakeHttpService service;
    service.route("GET", "/slow", respond(200, "", std::chrono::milliseconds(2000)));
    service.route("GET", "/mute", closeWithoutAnswer());
    web::HttpClientOptions options;
    options.connectTimeout = std::chrono::milliseconds(500);
    options.readTimeout = std::chrono::milliseconds(200);
    HttpClient client(options);
    for (const std::string path : {"/slow", "/mute"}) {
        SCOPED_TRACE(path);
        try {
            HttpRequest r = get(service.url() + path);
            r.basic = web::BasicCredentials{"u", "segredo"};
            client.send(r);
            ADD_FAILURE() << "no error";
        } catch (const web::TransportError& e) {
            EXPECT_EQ(e.httpStatus(), 0);
            EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
        }
    }
    int closedPort = 0;
    {
        FakeHttpService gone;
        closedPort = gone.port();
    }
    EXPECT_THROW(client.send(get("http://127.0.0.1:" + std::to_string(closedPort) + "/")),
                 web::TransportError);
    EXPECT_THROW(client.send(get("ftp://127.0.0.1/")), web::TransportError);
}

TEST(HttpClient, PercentEncodingMakesOneSegment) {
    EXPECT_EQ(web::percentEncode("a/../b?c"), "a%2F..%2Fb%3Fc");
    EXPECT_EQ(web::percentEncode("1&UF=SP"), "1%26UF%3DSP");
    EXPECT_EQ(web::percentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(web::percentEncode("é "), "%C3%A9%20");
}

TEST(Iso8601, ReadsDatesTimesAndOffsets) {
    const double base = 45413.0;  // 2024-05-01
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        // clang-format off
      {"2024-05-01", base},
      {"2024-05-01T10:00:00", base + 10.0 / 24},
      {"2024-05-01T10:00:00Z", base + 10.0 / 24},
      {"2024-05-01T10:00:00-03:00", base + 13.0 / 24},
      {"2024-05-01T10:00:00.500+0200", base + (8.0 + 0.5 / 3600) / 24},
      {"2024-05-01T23:30:00-03:00", base + 1 + 2.5 / 24},
      {"2024-05-01 10:00", base + 10.0 / 24},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = web::readIso8601(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(*got, c.expected, 1e-9);
    }
    for (const char* bad :
         {"", "2024-13-01", "2024-02-30", "01/05/2024", "2024-05-01T10", "2024-05-01T10:00:00X"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(web::readIso8601(bad).has_value());
    }
}

}  // namespace
