/*
 * Binds a postal-code proxy to a SOAP endpoint and turns the answers into CepStruct lists.
 * GetIYRVCep settles on an address, swaps it for the one a WSDL gives when asked, checks it and
 * hands it to a SoapClient with the transport. The two lookups then only pack their arguments in
 * order and unpack the result through Lista. The test time-out is shared by the whole process and
 * is read when a transport is built, not at each call.
 */
#include "integration/WS_CEP.h"

#include <atomic>
#include <cctype>
#include <stdexcept>

#include "framework/ConfiguracaoImplantacao.h"
#include "platform/web/http/HttpClient.h"
#include "platform/web/soap/Registries.h"
#include "platform/web/soap/ServiceDescription.h"

namespace WS_CEP {

namespace {

constexpr const char* kGuid = "{970E358F-ECA0-4258-BB6B-3C70D5CA1D7C}";
std::atomic<long> tempoLimiteDeTeste{0};

bool DestinoSeguro(const std::string& url) {
    std::string baixa = url;
    for (char& c : baixa) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (baixa.rfind("https://", 0) == 0) return true;
    if (baixa.rfind("http://", 0) != 0) return false;
    // With no path, find_first_of gives npos; npos - 7 is still a huge count, so substr takes the
    // rest.
    const std::string autoridade = baixa.substr(7, baixa.find_first_of("/?#", 7) - 7);
    if (autoridade.find('@') != std::string::npos) return false;
    const std::string host = autoridade.substr(0, autoridade.find(':'));
    if (host == "localhost") return true;
    // The digits-and-dots test keeps out names that merely start alike, such as "127.example.com".
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

std::string HostConfigurado(const framework::ConfiguracaoImplantacao& config) {
    std::string host = config.hostCep;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

web::HttpOptions OpcoesConfiguradas(const framework::ConfiguracaoImplantacao& config) {
    web::HttpOptions opcoes;
    // Only a positive test value replaces the configured limit. The same limit is set for the
    // connection and for the whole-request option, each on its own.
    const long limite =
        tempoLimiteDeTeste > 0 ? tempoLimiteDeTeste.load() : config.tempoLimiteCepMs;
    opcoes.timeout = std::chrono::milliseconds(limite);
    opcoes.connectTimeout = std::chrono::milliseconds(limite);
    return opcoes;
}

// The endpoint that the description at `descricao` gives for the service's port, read with the
// transport's time-outs. The description decides where pHashAut goes, so it is read only under
// the rule that guards pHashAut itself.
std::string EnderecoPelaDescricao(const std::string& descricao, const web::HttpOptions& opcoes) {
    // Common start of the error texts below, so that each one names the description's address.
    const std::string falha = "A descrição do serviço de CEP em " + descricao;
    // Must come before the request is built and sent.
    if (!DestinoSeguro(descricao)) throw std::runtime_error(falha + " não usa https.");
    web::HttpClientOptions cliente;
    cliente.connectTimeout = opcoes.connectTimeout;
    cliente.readTimeout = opcoes.timeout;
    cliente.maxResponseBytes = opcoes.maxResponseBytes;
    cliente.caBundle = opcoes.caBundle;
    web::HttpRequest pedido;
    pedido.url = descricao;
    web::HttpResponse resposta;
    try {
        resposta = web::HttpClient(cliente).send(pedido);
    } catch (const std::exception& e) {
        // Rethrown as runtime_error so that a transport failure also names the address.
        throw std::runtime_error(falha + " não pôde ser lida: " + e.what());
    }
    // Anything outside 200 to 299 is a failure, so an error page is never parsed as a description.
    if (resposta.status < 200 || resposta.status >= 300)
        throw std::runtime_error(falha + " não pôde ser lida: HTTP status " +
                                 std::to_string(resposta.status) + ".");
    const web::soap::PortAddressResult porta =
        web::soap::portAddress(resposta.body, kServico, kPorta);
    if (!porta.ok())
        throw std::runtime_error(falha + " não indica o endereço do serviço: " + porta.errorText());
    return porta.address;
}

// A value of another type gives empty text, which callers cannot tell from a field sent empty.
std::string Texto(const web::soap::RemotableObject& objeto, const char* nome) {
    const web::soap::Value& v = objeto.get(nome);
    if (const auto* s = v.as<std::string>()) return *s;
    return {};
}

// A result that is not an array gives an empty list, the same as no match. Items that are not
// objects, or are null, are skipped, so the list can be shorter than the answer.
std::vector<CepStruct> Lista(const web::soap::Message& resposta) {
    std::vector<CepStruct> lista;
    const auto* itens = resposta.result.as<web::soap::Array>();
    if (itens == nullptr) return lista;
    for (const web::soap::Value& item : itens->items) {
        const auto* objeto = item.as<web::soap::ObjectPtr>();
        if (objeto == nullptr || !*objeto) continue;
        const web::soap::RemotableObject& o = **objeto;
        // The order must follow the declaration of CepStruct: all six members are strings, so a
        // swap would still compile.
        lista.push_back({Texto(o, "cod_munic"), Texto(o, "cep"), Texto(o, "endereco"),
                         Texto(o, "uf"), Texto(o, "nome_munic"), Texto(o, "bairro")});
    }
    return lista;
}

}  // namespace

// Has no effect on a proxy that is given its own HTTPRIO.
void testing_defineTempoLimite(std::chrono::milliseconds tempo) {
    tempoLimiteDeTeste = static_cast<long>(tempo.count());
}

// Arguments go by position, in the order of the parameters; errors from the call pass through to
// the caller.
std::vector<CepStruct> IYRVCep::ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                            const std::string& pInfo) {
    std::vector<web::soap::Value> args;
    args.emplace_back(pHashAut);
    args.emplace_back(cep);
    args.emplace_back(pInfo);
    return Lista(client_->call("ConsultaCep", args));
}

std::vector<CepStruct> IYRVCep::ConsultaEndereco(
    const std::string& pHashAut, const std::string& endereco, const std::string& bairro,
    const std::string& nome_munic, const std::string& uf, int limit, const std::string& pInfo) {
    std::vector<web::soap::Value> args;
    for (const std::string* texto : {&pHashAut, &endereco, &bairro, &nome_munic, &uf})
        args.emplace_back(*texto);
    // Sent as a 32-bit integer, not as text, and placed between uf and pInfo.
    args.emplace_back(std::int32_t{limit});
    args.emplace_back(pInfo);
    return Lista(client_->call("ConsultaEndereco", args));
}

std::unique_ptr<IYRVCep> GetIYRVCep(bool UseWSDL, const std::string& Addr,
                                    std::shared_ptr<const web::HttpTransport> HTTPRIO) {
    const framework::ConfiguracaoImplantacao config = framework::ConfiguracaoImplantacao::carrega();
    // Must precede the description's read, which takes its time-outs from this transport's
    // options.
    if (!HTTPRIO) HTTPRIO = std::make_shared<const web::HttpTransport>(OpcoesConfiguradas(config));
    std::string endereco = Addr;
    if (endereco.empty())
        endereco = HostConfigurado(config) + (UseWSDL ? kCaminhoDescricao : kCaminhoSoap);
    if (UseWSDL) endereco = EnderecoPelaDescricao(endereco, HTTPRIO->options());
    // Checked for both ways of binding: a description read over https may still name a plain http
    // endpoint.
    if (!DestinoSeguro(endereco))
        throw std::runtime_error("O endereço do serviço de CEP não usa https.");
    return std::make_unique<IYRVCep>(std::make_unique<web::soap::SoapClient>(
        web::soap::libraryRegistries(), kGuid, endereco, std::move(HTTPRIO)));
}

}  // namespace WS_CEP
