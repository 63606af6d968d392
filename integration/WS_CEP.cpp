#include "integration/WS_CEP.h"

#include <atomic>
#include <cctype>
#include <stdexcept>

#include "framework/ConfiguracaoImplantacao.h"
#include "platform/web/soap/Registries.h"

namespace WS_CEP {

namespace {

constexpr const char* kGuid = "{970E358F-ECA0-4258-BB6B-3C70D5CA1D7C}";
std::atomic<long> tempoLimiteDeTeste{0};

bool DestinoSeguro(const std::string& url) {
  std::string baixa = url;
  for (char& c : baixa) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (baixa.rfind("https://", 0) == 0) return true;
  if (baixa.rfind("http://", 0) != 0) return false;
  const std::string autoridade = baixa.substr(7, baixa.find_first_of("/?#", 7) - 7);
  if (autoridade.find('@') != std::string::npos) return false;
  const std::string host = autoridade.substr(0, autoridade.find(':'));
  if (host == "localhost") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

std::string Texto(const web::soap::RemotableObject& objeto, const char* nome) {
  const web::soap::Value& v = objeto.get(nome);
  if (const auto* s = v.as<std::string>()) return *s;
  return {};
}

std::vector<CepStruct> Lista(const web::soap::Message& resposta) {
  std::vector<CepStruct> lista;
  const auto* itens = resposta.result.as<web::soap::Array>();
  if (itens == nullptr) return lista;
  for (const web::soap::Value& item : itens->items) {
    const auto* objeto = item.as<web::soap::ObjectPtr>();
    if (objeto == nullptr || !*objeto) continue;
    const web::soap::RemotableObject& o = **objeto;
    lista.push_back({Texto(o, "cod_munic"), Texto(o, "cep"), Texto(o, "endereco"), Texto(o, "uf"),
                     Texto(o, "nome_munic"), Texto(o, "bairro")});
  }
  return lista;
}

}  // namespace

void testing_defineTempoLimite(std::chrono::milliseconds tempo) { tempoLimiteDeTeste = static_cast<long>(tempo.count()); }

std::vector<CepStruct> IYRVCep::ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                            const std::string& pInfo) {
  std::vector<web::soap::Value> args;
  args.emplace_back(pHashAut);
  args.emplace_back(cep);
  args.emplace_back(pInfo);
  return Lista(client_->call("ConsultaCep", args));
}

std::vector<CepStruct> IYRVCep::ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                                 const std::string& bairro, const std::string& nome_munic,
                                                 const std::string& uf, int limit, const std::string& pInfo) {
  std::vector<web::soap::Value> args;
  for (const std::string* texto : {&pHashAut, &endereco, &bairro, &nome_munic, &uf}) args.emplace_back(*texto);
  args.emplace_back(std::int32_t{limit});
  args.emplace_back(pInfo);
  return Lista(client_->call("ConsultaEndereco", args));
}

std::unique_ptr<IYRVCep> GetIYRVCep(bool UseWSDL, const std::string& Addr) {
  if (UseWSDL)
    throw std::runtime_error("GetIYRVCep pela descrição do serviço (WSDL) não está disponível nesta versão da biblioteca.");
  const framework::ConfiguracaoImplantacao config = framework::ConfiguracaoImplantacao::carrega();
  std::string endereco = Addr;
  if (endereco.empty()) {
    std::string host = config.hostCep;
    while (!host.empty() && host.back() == '/') host.pop_back();
    endereco = host + kCaminhoSoap;
  }
  if (!DestinoSeguro(endereco)) throw std::runtime_error("O endereço do serviço de CEP não usa https.");
  web::HttpOptions opcoes;
  const long limite = tempoLimiteDeTeste > 0 ? tempoLimiteDeTeste.load() : config.tempoLimiteCepMs;
  opcoes.timeout = std::chrono::milliseconds(limite);
  opcoes.connectTimeout = std::chrono::milliseconds(limite);
  return std::make_unique<IYRVCep>(
      std::make_unique<web::soap::SoapClient>(web::soap::libraryRegistries(), kGuid, endereco, opcoes));
}

}  // namespace WS_CEP
