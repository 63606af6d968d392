/*
 * Runs SoapClient calls against a fake HTTP service and checks what is sent, what comes back and
 * how each kind of failure is reported. The fixture registers the sample unit once, and both sides
 * use the same registries: answerWith encodes a reply, the service hands it out and the client
 * decodes it. A test sets the reply on the service before the call that is to receive it. Failures
 * are told apart by exception type: SoapFault for a fault envelope, TransportError for HTTP and
 * connection trouble, SoapError for unreadable content or unknown names.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "SampleUnit.h"
#include "platform/web/soap/SoapClient.h"
#include "tests/support/web/FakeSoapService.h"

namespace web::soap {
namespace {

class SoapClientTest : public ::testing::Test {
  protected:
    SoapClientTest() {
        registries.registerUnit(*unit);
        iface = registries.invoke.findByName("ITeste");
        // Relies on the sample unit listing Enviar before Consultar; reordering them there would
        // make answerWith encode the response of the wrong method.
        consultar = &iface->desc->methods[1];
    }

    std::string answerWith(bool status) const {
        Message m;
        auto ret = RemotableObject::make(*unit->findClass("RetornoOfPedido2"));
        ret->set("Status", status);
        ret->set("Mensagem", std::string(status ? "ok" : "recusado"));
        m.result = std::move(ret);
        return EnvelopeCodec(registries).writeResponse(*iface, *consultar, m);
    }

    // Value cannot be copied, so the vector is filled in place; a braced initializer list would
    // have to copy its elements.
    std::vector<Value> args() const {
        std::vector<Value> a;
        a.emplace_back(std::string("N-1"));
        return a;
    }

    // Declared ahead of registries, iface and consultar, so it is built before them and destroyed
    // after them.
    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    Registries registries;
    const InterfaceInfo* iface = nullptr;
    const MethodDesc* consultar = nullptr;
    testing::FakeSoapService service{"/servico"};
};

TEST_F(SoapClientTest, CallSendsActionAndBodyAndReturnsTheAnswer) {
    service.answer(200, answerWith(false));
    SoapClient client(registries, testing::kDocGuid, service.url());
    Message answer = client.call("Consultar", args());
    // The quotes belong to the header value: SOAP 1.1 sends the action as a quoted URI, here
    // service namespace, interface name and method name.
    EXPECT_EQ(service.soapAction(), "\"http://tempuri.org/ITeste/Consultar\"");
    EXPECT_EQ(service.contentType(), "text/xml; charset=utf-8");
    EXPECT_NE(service.body().find("<ns1:Consultar xmlns:ns1=\"http://tempuri.org/\">"
                                  "<ns1:numero>N-1</ns1:numero></ns1:Consultar>"),
              std::string::npos)
        << service.body();
    // A refusal is an answer, not an error.
    const auto& ret = answer.result.get<ObjectPtr>();
    EXPECT_FALSE(ret->get("Status").get<bool>());
    EXPECT_EQ(ret->get("Mensagem").get<std::string>(), "recusado");
}

TEST_F(SoapClientTest, FailuresReachTheCallerAsErrors) {
    SoapClient client(registries, testing::kDocGuid, service.url());

    // A SOAP fault travels with HTTP 500, so the client has to look into the body before it treats
    // the status as a transport failure. The 404 below carries no envelope and stays a
    // TransportError.
    service.answer(500, EnvelopeCodec::writeFault({"s:Client", "numero invalido", "", ""}));
    try {
        client.call("Consultar", args());
        // FAIL returns from the test, so a missing exception here also skips the cases that
        // follow.
        FAIL() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.faultCode(), "s:Client");
        EXPECT_EQ(f.faultString(), "numero invalido");
    }

    service.answer(404, "not here");
    try {
        client.call("Consultar", args());
        FAIL() << "no error";
    } catch (const TransportError& e) {
        EXPECT_EQ(e.httpStatus(), 404);
    }

    service.answer(200,
                   "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                   "<ConsultarResponse><ConsultarResult><Status>talvez</Status>"
                   "</ConsultarResult></ConsultarResponse></s:Body></s:Envelope>");
    try {
        client.call("Consultar", args());
        FAIL() << "no error";
    } catch (const SoapFault&) {
        FAIL() << "not a fault";
    } catch (const SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("line 1: element <Status>"), std::string::npos)
            << e.what();
    }

    // An unknown method name is refused by call, an unknown interface GUID already by the
    // constructor.
    EXPECT_THROW(client.call("Nada", args()), SoapError);
    EXPECT_THROW(SoapClient(registries, "{00000000-0000-0000-0000-000000000000}", service.url()),
                 SoapError);
}

TEST_F(SoapClientTest, TransportFailuresAreTransportErrors) {
    // A port nobody listens on: bound and closed again, never listened on.
    int freePort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads
        // back which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        freePort = ntohs(addr.sin_port);
        ::close(fd);
    }
    SoapClient refused(registries, testing::kDocGuid,
                       "http://127.0.0.1:" + std::to_string(freePort) + "/servico");
    try {
        refused.call("Consultar", args());
        FAIL() << "no error";
    } catch (const TransportError& e) {
        // Status 0 means that no HTTP response arrived at all.
        EXPECT_EQ(e.httpStatus(), 0);
        EXPECT_NE(std::string(e.what()).find("failed"), std::string::npos) << e.what();
    }

    HttpOptions quick;
    quick.timeout = std::chrono::milliseconds(200);
    // The reply is held for 600 ms against a limit of 200 ms, so the client gives up well before
    // it comes.
    service.answer(200, answerWith(true), std::chrono::milliseconds(600));
    SoapClient slow(registries, testing::kDocGuid, service.url(), quick);
    try {
        slow.call("Consultar", args());
        FAIL() << "no time-out";
    } catch (const TransportError& e) {
        EXPECT_NE(std::string(e.what()).find("timed out"), std::string::npos) << e.what();
    }

    // Built outside EXPECT_THROW: the constructor has to accept the URL, and the call has to
    // refuse it.
    SoapClient notHttp(registries, testing::kDocGuid, "file:///etc/passwd");
    EXPECT_THROW(notHttp.call("Consultar", args()), TransportError);

    HttpOptions tiny;
    tiny.maxResponseBytes = 100;
    // Set again without the delay, so that the 100-byte cap is what stops this call.
    service.answer(200, answerWith(true));
    SoapClient capped(registries, testing::kDocGuid, service.url(), tiny);
    EXPECT_THROW(capped.call("Consultar", args()), TransportError);
}

}  // namespace
}  // namespace web::soap
