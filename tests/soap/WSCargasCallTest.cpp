// A caller binds ICargas by its GUID to a cargo service on 127.0.0.1 and calls it: the
// service sees the operation's SOAP action and request, and the caller gets the envelope back
// (a refusal included) or the service's fault as an exception.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/Errors.h"
#include "platform/web/soap/SoapClient.h"
#include "soap/Units.h"
#include "tests/support/web/FakeSoapService.h"

namespace {

using namespace web::soap;

constexpr std::string_view kICargas = "{84AE44A1-D31A-3469-0250-07F89224BC94}";

class WSCargasCall : public ::testing::Test {
  protected:
    // Runs before each test on a fresh fixture, so the client finds the interface already
    // registered.
    void SetUp() override { soap::registerUnits(registries); }

    const UnitDesc& unit = soap::describedUnit("WSCargas");
    Registries registries;
    web::soap::testing::FakeSoapService service{"/Cargas.svc"};
};

// The test plays both sides: its own codec writes the service's answer and later decodes the
// request the client sent.
TEST_F(WSCargasCall, ConfirmarFreteReachesTheServiceAndARefusalComesBackAsAnAnswer) {
    SoapClient client(registries, kICargas, service.url());
    const InterfaceInfo& iface = client.interfaceInfo();
    const MethodDesc& confirmar = *iface.method("ConfirmarFrete")->desc;
    EnvelopeCodec codec(registries);

    Message refusal;
    ObjectPtr envelope = RemotableObject::make(*unit.findClass("RetornoOfboolean2"));
    envelope->set("CodigoMensagem", std::int32_t{300});
    envelope->set("Mensagem", std::string("Protocolo não encontrado."));
    envelope->set("Status", false);
    // Objeto is left unset on purpose, so the envelope carries no such element. After the move,
    // the object is reachable only through refusal.
    refusal.result = std::move(envelope);
    // The answer has to be in place before the call, which returns only with the reply. Status 200
    // marks the refusal as an ordinary answer.
    service.answer(200, codec.writeResponse(iface, confirmar, refusal));

    ObjectPtr protocolo = RemotableObject::make(*unit.findClass("Protocolos4"));
    protocolo->set("protocoloIntegracaoCarga", std::int32_t{4711});
    std::vector<Value> args;
    args.emplace_back(std::move(protocolo));
    Message answer = client.call("ConfirmarFrete", args);

    // The quotes belong to the header value, as SOAP 1.1 writes it.
    EXPECT_EQ(service.soapAction(), "\"http://tempuri.org/ICargas/ConfirmarFrete\"");
    EXPECT_EQ(service.contentType(), "text/xml; charset=utf-8");
    // The body is decoded and compared by value, so prefixes and spacing don't matter. The
    // assertion on the result guards the access to params[0].
    ReadResult sent = codec.readRequest(iface, confirmar, service.body());
    ASSERT_TRUE(sent.ok()) << sent.errorText();
    EXPECT_TRUE(sent.message.params[0].equals(args[0]));

    const RemotableObject& got = *answer.result.get<ObjectPtr>();
    EXPECT_EQ(got.type().name, "RetornoOfboolean2");
    EXPECT_FALSE(got.get("Status").get<bool>());
    EXPECT_EQ(got.get("Mensagem").get<std::string>(), "Protocolo não encontrado.");
    EXPECT_FALSE(got.isSpecified("Objeto"));
}

TEST_F(WSCargasCall, AFaultOfTheServiceReachesTheCallerAsAnException) {
    SoapClient client(registries, kICargas, service.url());
    // SOAP 1.1 over HTTP sends faults with status 500.
    service.answer(
        500, EnvelopeCodec::writeFault({"s:Server", "Carga bloqueada para alteração.", "", ""}));
    try {
        client.call("BuscarCargasPorTransportador", {});
        // FAIL records the failure and returns from the test; it throws nothing that the catch
        // below could take for the fault.
        FAIL() << "a fault must throw";
    } catch (const web::SoapFault& fault) {
        EXPECT_EQ(fault.faultString(), "Carga bloqueada para alteração.");
    }
    // The action was recorded although the call threw, which shows that the fault came from the
    // service and not from a failure before sending.
    EXPECT_EQ(service.soapAction(), "\"http://tempuri.org/ICargas/BuscarCargasPorTransportador\"");
}

}  // namespace
