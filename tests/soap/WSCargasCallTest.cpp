// A caller binds ICargas by its GUID to a cargo service on 127.0.0.1 and calls it: the
// service sees the operation's SOAP action and request, and the caller gets the envelope back
// (a refusal included) or the service's fault as an exception.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/web/Errors.h"
#include "platform/web/soap/SoapClient.h"
#include "soap/Text.h"
#include "soap/Units.h"

namespace {

using namespace web::soap;

constexpr std::string_view kICargas = "{84AE44A1-D31A-3469-0250-07F89224BC94}";

// The cargo service: records the last request and answers with the text the test set.
class FakeCargoService {
 public:
  FakeCargoService() {
    server_.Post("/Cargas.svc", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      soapAction_ = req.get_header_value("SOAPAction");
      contentType_ = req.get_header_value("Content-Type");
      body_ = req.body;
      res.status = status_;
      res.set_content(answer_, "text/xml; charset=utf-8");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeCargoService() {
    server_.stop();
    thread_.join();
  }

  std::string url() const {
    return soap::cat({"http://127.0.0.1:", std::to_string(port_), "/Cargas.svc"});
  }
  void answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    answer_ = std::move(body);
  }
  std::string soapAction() const {
    std::lock_guard lock(mutex_);
    return soapAction_;
  }
  std::string contentType() const {
    std::lock_guard lock(mutex_);
    return contentType_;
  }
  std::string body() const {
    std::lock_guard lock(mutex_);
    return body_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  int status_ = 200;
  std::string answer_;
  std::string soapAction_;
  std::string contentType_;
  std::string body_;
};

class WSCargasCall : public ::testing::Test {
 protected:
  void SetUp() override { soap::registerUnits(registries); }

  const UnitDesc& unit = soap::describedUnit("WSCargas");
  Registries registries;
  FakeCargoService service;
};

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
  refusal.result = std::move(envelope);
  service.answer(200, codec.writeResponse(iface, confirmar, refusal));

  ObjectPtr protocolo = RemotableObject::make(*unit.findClass("Protocolos4"));
  protocolo->set("protocoloIntegracaoCarga", std::int32_t{4711});
  std::vector<Value> args;
  args.emplace_back(std::move(protocolo));
  Message answer = client.call("ConfirmarFrete", args);

  EXPECT_EQ(service.soapAction(), "\"http://tempuri.org/ICargas/ConfirmarFrete\"");
  EXPECT_EQ(service.contentType(), "text/xml; charset=utf-8");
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
  service.answer(500, EnvelopeCodec::writeFault(
                          {"s:Server", "Carga bloqueada para alteração.", "", ""}));
  try {
    client.call("BuscarCargasPorTransportador", {});
    FAIL() << "a fault must throw";
  } catch (const web::SoapFault& fault) {
    EXPECT_EQ(fault.faultString(), "Carga bloqueada para alteração.");
  }
  EXPECT_EQ(service.soapAction(), "\"http://tempuri.org/ICargas/BuscarCargasPorTransportador\"");
}

}  // namespace
