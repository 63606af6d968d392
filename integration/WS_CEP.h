// The postal-code service's proxy: IYRVCep (registered at load time from the service
// description soap/schema/WS_CEP.svc) bound to an address, with its two lookups typed.
//
// Every call goes to the SOAP endpoint; binding through the service description is not built:
// GetIYRVCep with that flag raises. pHashAut is a secret of the installation: it is sent only
// over https or to this machine.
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
  std::vector<CepStruct> ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo);
  std::vector<CepStruct> ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                          const std::string& bairro, const std::string& nome_munic,
                                          const std::string& uf, int limit, const std::string& pInfo);
  const std::string& url() const { return client_->url(); }

 private:
  std::unique_ptr<web::soap::SoapClient> client_;
};

// The endpoint path of the service on the configured host.
inline constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/IYRVCep";

// A proxy of IYRVCep at `Addr` (empty: the configured host + kCaminhoSoap). `UseWSDL` true
// raises: binding through the service description is not available in this build. Throws
// std::runtime_error for an address that is neither https nor this machine.
std::unique_ptr<IYRVCep> GetIYRVCep(bool UseWSDL = false, const std::string& Addr = "");

// Test-only: the transport time-out of proxies bound afterwards (0 puts the setting back).
void testing_defineTempoLimite(std::chrono::milliseconds tempo);

}  // namespace WS_CEP
