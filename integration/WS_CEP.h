// The postal-code service's proxy: IYRVCep (registered at load time from the service
// description soap/schema/WS_CEP.svc) bound to an address, with its two lookups typed.
//
// A proxy is bound to the SOAP endpoint directly, or to the endpoint that the service's own
// description (WSDL) gives for its port. pHashAut is a secret of the installation: it is sent
// only over https or to this machine, and an endpoint is taken only from a description read
// the same way.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/soap/SoapClient.h"

namespace WS_CEP {

// One answer element (CepStruct): cep comes as eight digits without a dash.
struct CepStruct {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

class IYRVCep {
  public:
    explicit IYRVCep(std::unique_ptr<web::soap::SoapClient> client) : client_(std::move(client)) {}
    std::vector<CepStruct> ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                       const std::string& pInfo);
    std::vector<CepStruct> ConsultaEndereco(const std::string& pHashAut,
                                            const std::string& endereco, const std::string& bairro,
                                            const std::string& nome_munic, const std::string& uf,
                                            int limit, const std::string& pInfo);
    const std::string& url() const { return client_->url(); }

  private:
    std::unique_ptr<web::soap::SoapClient> client_;
};

// The paths of the service's endpoint and of its description on the configured host, and the
// service and port whose endpoint the description gives.
inline constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/IYRVCep";
inline constexpr const char* kCaminhoDescricao = "/WS/ConsultaCepWS.dll/wsdl/IYRVCep";
inline constexpr const char* kServico = "IYRVCepservice";
inline constexpr const char* kPorta = "IYRVCepPort";

// A proxy of IYRVCep. Without `UseWSDL`, bound to `Addr` (empty: the configured host +
// kCaminhoSoap). With it, `Addr` is the address of the service description (empty: the
// configured host + kCaminhoDescricao), read at once by GET, and the proxy is bound to the
// endpoint it gives for port kPorta of service kServico. Calls (and the description's read) go
// through `HTTPRIO` when given, which the proxy then shares; otherwise through a transport of
// its own with the configured time-outs.
// Throws std::runtime_error, naming the address, for a description that cannot be read or gives
// no endpoint, and for a description or endpoint address that is neither https nor this
// machine.
std::unique_ptr<IYRVCep> GetIYRVCep(bool UseWSDL = false, const std::string& Addr = "",
                                    std::shared_ptr<const web::HttpTransport> HTTPRIO = nullptr);

// Test-only: the transport time-out of proxies bound afterwards (0 puts the setting back).
void testing_defineTempoLimite(std::chrono::milliseconds tempo);

}  // namespace WS_CEP
