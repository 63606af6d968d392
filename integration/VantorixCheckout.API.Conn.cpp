/*
 * Sends JSON requests to an HTTP API whose URL and credentials are read from the database, and
 * logs how each one ended. RequestJson is the main path: MontaRequisicao builds the request, Envia
 * sends it and judges the status, and GravaLogIntegracao writes the log rows. A failed request
 * travels between them as FalhaRequisicao and ends as an error JSON in the return value, while
 * status and answer go back through reference arguments. The queries run on a connection of the
 * object's own, which Conectada opens on first need with the library connection's parameters.
 */
#include "integration/VantorixCheckout.API.Conn.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "framework/ConfiguracaoImplantacao.h"
#include "framework/Consultas.h"
#include "framework/U_Datamodule_Library.h"
#include "integration/SqlIntegracao.h"
#include "platform/base/Days.h"
#include "platform/base/Text.h"
#include "platform/web/Errors.h"
#include "platform/web/http/HttpClient.h"

namespace VantorixCheckout::API::Conn {

namespace {

// Zero means no override: OpcoesHttp then takes the limit from the deployment configuration.
std::atomic<long> tempoLimiteDeTeste{0};
// Counts the objects created and is never lowered, so each connection name ends in a number not
// used before in this process.
std::atomic<int> conectores{0};

// Pairs the HTTP verb with the label that the log rows show for it.
struct Metodo {
    web::HttpMethod metodo;
    const char* rotulo;
};

// The operation letters: only the first character counts.
Metodo RetornaMetodoRequisicao(const std::string& letra) {
    // "INSERT" and "I" both give POST. The letters are compared as they are, so a lower-case "i",
    // an empty text and an unknown letter all end in PATCH.
    switch (letra.empty() ? '\0' : letra[0]) {
        case 'I':
            return {web::HttpMethod::Post, "INCLUSÃO"};
        case 'U':
            return {web::HttpMethod::Put, "ALTERAÇÃO"};
        case 'G':
            return {web::HttpMethod::Get, "CONSULTA"};
        case 'D':
            return {web::HttpMethod::Delete, "EXCLUSÃO"};
        default:
            return {web::HttpMethod::Patch, "PATCH"};
    }
}

// The API key bound as an integer: a text that is not one fails as the conversion does.
std::int64_t ChaveInteira(const std::string& texto) {
    const std::string t = base::trim(texto);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Refuses an empty text and a sign standing alone.
    if (i >= t.size()) throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    // Each character is checked because stoll stops at the first one that is not a digit: "42abc"
    // would pass as 42. Surrounding blanks are accepted, so " 42 " gives 42.
    for (std::size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k])))
            throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    // A number too large for the type raises out_of_range here, also a std::exception, so callers
    // handle it like a malformed key.
    return std::stoll(t);
}

// Credentials may go only over https, or to this machine.
bool DestinoSeguro(const std::string& url) {
    // Compares a prefix without regard to case. `p` must be given in lower case, since only the
    // URL's characters are converted.
    auto comeca = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (comeca("https://")) return true;
    if (!comeca("http://")) return false;
    std::string resto = url.substr(7);
    // The host part ends at the first slash, question mark or hash sign. Without one,
    // find_first_of gives npos and substr takes the rest.
    const auto fimHost = resto.find_first_of("/?#");
    std::string autoridade = resto.substr(0, fimHost);
    // What stands before "@" is user data, not the host. In "localhost:80@outro" the cut at the
    // colon below would read "localhost", although the request would go to "outro".
    if (autoridade.find('@') != std::string::npos) return false;
    std::string host = autoridade;
    // A bracketed IPv6 host holds colons itself, so it is cut after the bracket: "[::1]:8080"
    // gives "[::1]". Without a closing bracket npos + 1 is 0, the host becomes empty and the URL
    // is refused.
    if (!host.empty() && host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) == 0) {
        for (char c : host)
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
        return true;
    }
    return false;
}

// Deliberately simple in type: it does not derive from std::exception, so a handler for that type
// does not catch it. RequestJson relies on this to tell a failed request, which is logged, from
// any other error, which is not.
struct FalhaRequisicao {
    std::string mensagem;
};

// Connecting and reading each get the same limit. The configuration is loaded on each call, and
// only when no test limit is set.
web::HttpClientOptions OpcoesHttp() {
    web::HttpClientOptions opcoes;
    const long limite = tempoLimiteDeTeste > 0
                            ? tempoLimiteDeTeste.load()
                            : framework::ConfiguracaoImplantacao::carrega().tempoLimiteCheckoutMs;
    opcoes.readTimeout = std::chrono::milliseconds(limite);
    opcoes.connectTimeout = std::chrono::milliseconds(limite);
    return opcoes;
}

// What a log row says of an answer's status.
struct SituacaoDoLog {
    // These defaults stand for a status that SituacaoPorStatus does not list. 422, for example,
    // lies between its ranges and is logged as "ERRO DESCONHECIDO" with resolve 1.
    const char* situacao = "ERRO DESCONHECIDO";
    const char* ultima = "Integração com pendências";
    int resolve = 1;
};

// Only 200 to 299 sets resolve to 0. The ranges for client and server change the situation text
// alone and keep the default "Integração com pendências" as last message.
SituacaoDoLog SituacaoPorStatus(int status) {
    SituacaoDoLog s;
    if (status >= 200 && status <= 299) {
        s.situacao = "Integração Concluida";
        s.ultima = "Integração OK";
        s.resolve = 0;
    } else if (status >= 300 && status <= 414) {
        s.situacao = "Integração Pendente (Cliente)";
    } else if (status >= 500 && status <= 511) {
        s.situacao = "Integração Pendente (Servidor)";
    } else if (status == 10061) {
        s.situacao = "Conexão Recusada (Servidor não está online)";
        s.ultima = "Não Houve Integração";
    }
    return s;
}

}  // namespace

// Wraps a message in the error object that RequestJson returns. errorCode is a fixed text; the
// status of the request travels separately in AStatusCode.
std::string RetornaJsonErro(const std::string& mensagem) {
    nlohmann::ordered_json j;
    j["errorCode"] = "404";
    j["status"] = "Erro";
    j["message"] = mensagem;
    // The message may hold an answer's raw body. With the `replace` handler, bytes that are not
    // valid UTF-8 become a substitution character; the default handler would throw, and this
    // function is called from inside catch blocks.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds an answer with one order and one payment marked EXPIRED, so that a caller can read it
// like a received answer. `agora` is a moment counted in days, as the database query in Envia
// delivers it.
std::string RetornaJsonPagamentoExpirado(double agora) {
    const base::CivilDateTime c = base::fromDays(agora);
    char texto[96];
    // The widths pad with zeros: month 5 is written "05" and millisecond 7 as "007". The one text
    // serves all three createdDate fields.
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month,
                  c.day, c.hour, c.minute, c.second, c.millisecond);
    nlohmann::ordered_json pagamento;
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = texto;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = texto;
    // Assignment copies the value, so the payment has to be complete before it is put into the
    // order; a later change to `pagamento` would not show.
    pedido["payment"] = pagamento;
    nlohmann::ordered_json resposta;
    resposta["$id"] = "1";
    resposta["productId"] = "";
    resposta["createdDate"] = texto;
    // The order is wrapped in an array of one element, because `orders` is a list.
    resposta["orders"] = nlohmann::ordered_json::array({pedido});
    return resposta.dump();
}

// Looks at the first letter only. Whatever is neither "D" nor "I", an empty text included, gives
// "update".
std::string RetornaOperacao(const std::string& AOperacao) {
    if (!AOperacao.empty() && AOperacao[0] == 'D') return "delete";
    if (!AOperacao.empty() && AOperacao[0] == 'I') return "insert";
    return "update";
}

// The id is parsed as JSON and not stored as text: "42" becomes the number 42, and an object stays
// an object. Text that is not valid JSON raises a parse error to the caller.
nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                       const std::string& Aid_integracao) {
    nlohmann::ordered_json j;
    j["documento"] = ADocumento;
    j["operacao"] = AOperacao;
    j["id_integracao"] = nlohmann::ordered_json::parse(Aid_integracao);
    return j;
}

TVantorixCheckoutConn::TVantorixCheckoutConn() {
    // Nothing connects here; creating the object needs no reachable database.
    FDConnection_ = std::make_unique<data::Database>("VantorixCheckoutConn.FDConnection." +
                                                     std::to_string(++conectores));
    // The callback keeps `this`, so the object must stay at its address for as long as the
    // connection can open.
    FDConnection_->afterConnect = [this](data::Database& database) {
        FDConnectionAfterConnect(database);
    };
}

TVantorixCheckoutConn::~TVantorixCheckoutConn() = default;

void TVantorixCheckoutConn::testing_defineTempoLimite(std::chrono::milliseconds tempo) {
    tempoLimiteDeTeste = static_cast<long>(tempo.count());
}

// Copies server, user and password from the library's connection just before opening, so the
// values in force at that moment are used. Conectada calls it directly. Without the library module
// there is nothing to copy, and it raises an error.
void TVantorixCheckoutConn::FDConnectionBeforeConnect() {
    auto* modulo = U_Datamodule_Library::DataModule_Library;
    if (modulo == nullptr) throw std::runtime_error("Não foi possível conectar ao banco de dados.");
    const data::NameValueList& origem = modulo->Database1.params();
    FDConnection_->params().setLines({"SERVER NAME=" + origem.value("SERVER NAME"),
                                      "USER NAME=" + origem.value("USER NAME"),
                                      "PASSWORD=" + origem.value("PASSWORD")});
}

// This connection has a session of its own, so what was enabled on the library's session does not
// reach it. The call is repeated each time the connection opens.
void TVantorixCheckoutConn::FDConnectionAfterConnect(data::Database& database) {
    U_Datamodule_Library::HabilitaPapelAplicacao(database);
}

// The single way to the connection: it opens on first use, and again if it was found closed. Using
// FDConnection_ directly for a query would skip the parameters.
data::Database& TVantorixCheckoutConn::Conectada() {
    if (!FDConnection_->isConnected()) {
        FDConnectionBeforeConnect();
        FDConnection_->open();
    }
    return *FDConnection_;
}

// The caller owns the query, but the query points to this object's connection and must not outlive
// the object. Creating one may open the connection, and so may fail.
std::unique_ptr<data::Query> TVantorixCheckoutConn::NovaQuery() {
    auto q = std::make_unique<data::Query>();
    q->setDatabase(&Conectada());
    return q;
}

// Returns the query already open, at its first row if there is one. An API id that is not an
// integer raises before the query runs.
std::unique_ptr<data::Query> TVantorixCheckoutConn::RecursosHabilitados(
    const std::string& AIdAPI, const std::string& ANomeRecurso) {
    auto q = NovaQuery();
    q->sql().setText(SqlIntegracao::RecursosHabilitados);
    q->paramByName("NomeRecurso").setAsString(ANomeRecurso);
    q->paramByName("IDIntegracaoAPI").setAsLargeInt(ChaveInteira(AIdAPI));
    q->open();
    return q;
}

bool TVantorixCheckoutConn::RecursoHabilitado(const std::string& AIdAPI,
                                              const std::string& ANomeRecurso) {
    return !RecursosHabilitados(AIdAPI, ANomeRecurso)->isEmpty();
}

// Falls back to the resource's own name when no enabled row is found, so the caller gets a usable
// text either way.
std::string TVantorixCheckoutConn::RetornaNomeServico(const std::string& AIdAPI,
                                                      const std::string& ANomeRecurso) {
    auto q = RecursosHabilitados(AIdAPI, ANomeRecurso);
    if (q->isEmpty()) return ANomeRecurso;
    return q->fieldByName("SERVICO").asString();
}

std::string TVantorixCheckoutConn::RequestJson(
    const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
    const std::string& ARecurso, const std::string& Aid_integracao,
    const nlohmann::ordered_json& AJson, const std::string& AParametro, int& AStatusCode,
    std::string& AJsonRetorno, const std::string& AMetodoLog, TAutenticacao AAutenticacao,
    bool AVerificaVigencia, bool ADataVigente) {
    // Cleared first, so an answer from an earlier call cannot pass for this one. AStatusCode is
    // not reset: it keeps the caller's value when no answer arrives.
    AJsonRetorno.clear();
    std::string resultado = "OK";
    // A null JSON is sent as an empty object. The body goes with every verb, GET and DELETE
    // included.
    const std::string corpo = AJson.is_null() ? std::string("{}") : AJson.dump();
    try {
        const Metodo metodo = RetornaMetodoRequisicao(AOperacao);
        // Two levels of handling. A FalhaRequisicao is caught inside and logged with its error
        // JSON; another error, such as a malformed API id or a failed query while the request is
        // built, goes to the outer handler and is only returned.
        try {
            // The parameter becomes a further path segment: service "pedidos" with "15" gives
            // "pedidos/15".
            const web::HttpRequest requisicao = MontaRequisicao(
                AIdAPI, metodo.metodo, AServico + (AParametro.empty() ? "" : "/" + AParametro),
                corpo, AAutenticacao, AStatusCode, AJsonRetorno);
            // An empty 404 is read as expiry only when the check was asked for and the date is no
            // longer valid. With true and false the call returns "OK" and an EXPIRED payment in
            // AJsonRetorno; with true and true the same 404 is a failure.
            const bool expirado =
                Envia(requisicao, AVerificaVigencia && !ADataVigente, AStatusCode, AJsonRetorno);
            // An expiry answer is made here, not received: the log keeps no answer for it.
            GravaLogIntegracao(AIdAPI, ARecurso, AMetodoLog, AStatusCode, Aid_integracao, corpo,
                               expirado ? std::string() : AJsonRetorno, "");
        } catch (const FalhaRequisicao& f) {
            resultado = RetornaJsonErro(f.mensagem);
            GravaLogIntegracao(AIdAPI, ARecurso, AMetodoLog, AStatusCode, Aid_integracao, corpo,
                               resultado, "");
        }
    } catch (const std::exception& e) {
        resultado = RetornaJsonErro(e.what());
    }
    return resultado;
}

// The request to the API's URL, with its credentials. An API without a URL, or whose URL would
// carry the credentials in the clear, fails the request with status 500.
web::HttpRequest TVantorixCheckoutConn::MontaRequisicao(
    const std::string& AIdAPI, web::HttpMethod metodo, const std::string& recurso,
    const std::string& corpo, TAutenticacao AAutenticacao, int& AStatusCode,
    std::string& AJsonRetorno) {
    auto api = NovaQuery();
    api->sql().setText(SqlIntegracao::IntegracaoApi);
    api->paramByName("id_integracao_api").setAsLargeInt(ChaveInteira(AIdAPI));
    api->open();
    // Sets both output arguments and returns the failure for the caller to throw, so each refusal
    // leaves status, answer and message in agreement.
    auto recusa = [&](const std::string& mensagem) {
        AStatusCode = 500;
        AJsonRetorno = RetornaJsonErro(mensagem);
        return FalhaRequisicao{mensagem};
    };
    if (api->isEmpty() || api->fieldByName("URL").isNull()) throw recusa("URL API não informado.");
    std::string url = api->fieldByName("URL").asString();
    // One slash at the end is dropped here and one is added below when needed: "base/" with
    // "pedidos/15", or with "/pedidos/15", gives "base/pedidos/15". An empty resource adds
    // nothing.
    if (!url.empty() && url.back() == '/') url.pop_back();
    // Tested before the user, password or token is put into the request.
    if (!DestinoSeguro(url)) throw recusa("URL API não usa https.");
    web::HttpRequest requisicao;
    requisicao.method = metodo;
    requisicao.url = url + (recurso.empty() || recurso[0] == '/' ? "" : "/") + recurso;
    requisicao.body = corpo;
    requisicao.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    requisicao.maxRedirects = 5;
    // Any authentication other than BASIC sends the stored token as a bearer token.
    if (AAutenticacao == TAutenticacao::BASIC) {
        requisicao.basic = web::BasicCredentials{api->fieldByName("USUARIO").asString(),
                                                 api->fieldByName("SENHA").asString()};
    } else {
        requisicao.bearerToken = api->fieldByName("TOKEN").asString();
    }
    return requisicao;
}

// Sends the request; true when an empty 404 means that the payment's authorisation expired
// (`expiraSem404`), and the answer is then made here. Any other failure fails the request.
bool TVantorixCheckoutConn::Envia(const web::HttpRequest& requisicao, bool expiraSem404,
                                  int& AStatusCode, std::string& AJsonRetorno) {
    web::HttpClient cliente(OpcoesHttp());
    try {
        const web::HttpResponse resposta = cliente.send(requisicao);
        // Kept before the status is judged, so the caller still finds the server's own text here
        // when the request fails.
        AJsonRetorno = resposta.body;
        AStatusCode = static_cast<int>(resposta.status);
        // A redirect status that is still there after sending is above 299 and counts as a
        // failure.
        if (resposta.status <= 299) return false;
        if (!(expiraSem404 && resposta.body.empty() && resposta.status == 404))
            throw FalhaRequisicao{"Erro ao executar " + resposta.body};
        // The moment comes from the database clock, not from this machine's. AStatusCode remains
        // 404, so the log row reads "Integração Pendente (Cliente)" although RequestJson returns
        // "OK".
        auto agora = NovaQuery();
        agora->sql().setText("SELECT SYSDATE AGORA FROM DUAL");
        agora->open();
        AJsonRetorno = RetornaJsonPagamentoExpirado(agora->fieldByName("AGORA").asFloat());
        return true;
    } catch (const FalhaRequisicao&) {
        throw;
    } catch (const std::exception&) {
        // Also reached when no answer came or the clock query failed. The original error text is
        // not passed on; the message carries only what AJsonRetorno holds, which is empty when
        // nothing was received.
        throw FalhaRequisicao{"Erro ao executar " + AJsonRetorno};
    }
}

// Takes the next number of a database sequence. Each call uses one up, so a log that fails
// afterwards leaves a gap in the numbers.
double TVantorixCheckoutConn::RetornaProximoSequencial(const std::string& sequencia) {
    const std::string nome = base::trimSpaces(sequencia);
    try {
        auto q = NovaQuery();
        // An identifier cannot be bound as a parameter, so the name becomes part of the statement;
        // callers must pass a fixed sequence name.
        q->sql().setText("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q->open();
        return q->fieldByName("SEQUENCIAL").asFloat();
    } catch (const std::exception&) {
        // Every error in the block ends in this one message, a failed connection included.
        throw std::runtime_error("Sequence " + nome + " não existe!");
    }
}

void TVantorixCheckoutConn::GravaLogIntegracao(
    const std::string& AIdAPI, const std::string& ARecurso, const std::string& AOperacao,
    int AStatusCode, const std::string& AChave, const std::string& AJsonEnvio,
    const std::string& AJsonRetorno, const std::string& APrefixo) {
    // Logging never changes the outcome of the request: every error here is swallowed.
    try {
        // An empty resource name means that the caller wants no log.
        if (ARecurso.empty()) return;
        const std::optional<double> idRecurso = IdRecursoDoLog(AIdAPI, ARecurso);
        // Without a resource row there is nothing to attach the log to, so no sequence number is
        // taken either.
        if (!idRecurso) return;
        const double idLog = RetornaProximoSequencial("quarn_mat.sq_integracao_log");
        // `AOperacao` is an operation letter here as well. RequestJson passes AMetodoLog, so the
        // label in the log can differ from the verb that was sent.
        const std::string rotulo = RetornaMetodoRequisicao(AOperacao).rotulo;
        // With the prefix "LOTE" and the letter "I" the row is identified as "LOTE INCLUSÃO";
        // without a prefix only the label is used.
        const std::string identificador = APrefixo.empty() ? rotulo : APrefixo + " " + rotulo;
        InsereLog(idLog, *idRecurso, identificador, AChave, AStatusCode, AJsonEnvio, AJsonRetorno);
    } catch (const std::exception&) {
    }
}

// Gives nullopt when no row matches the name and the API. A malformed API id raises instead, and
// GravaLogIntegracao swallows that.
std::optional<double> TVantorixCheckoutConn::IdRecursoDoLog(const std::string& AIdAPI,
                                                            const std::string& ARecurso) {
    auto recurso = framework::ConsultaAberta(
        Conectada(), SqlIntegracao::RecursoDoLog,
        {{"NomeRecurso", ARecurso}, {"IDIntegracaoAPI", ChaveInteira(AIdAPI)}});
    if (recurso->isEmpty()) return std::nullopt;
    return recurso->fieldByName("ID_INTEGRACAO_RECURSO").asFloat();
}

// The log row, its request and answer (as memos: either may pass a text column's size), and the
// resource's last message.
void TVantorixCheckoutConn::InsereLog(double idLog, double idRecurso,
                                      const std::string& identificador, const std::string& AChave,
                                      int AStatusCode, const std::string& AJsonEnvio,
                                      const std::string& AJsonRetorno) {
    const SituacaoDoLog situacao = SituacaoPorStatus(AStatusCode);
    data::Database& conexao = Conectada();
    // Comes first, because the next statement refers to the log row by the same ID. If one of the
    // three statements fails, those after it are not run.
    framework::ExecutaSql(conexao, SqlIntegracao::InsereLogIntegracao,
                          {{"ID", idLog},
                           {"RECURSO", idRecurso},
                           {"IDENTIFICADOR", identificador},
                           {"CHAVE", AChave},
                           {"SITUACAO", situacao.situacao},
                           {"RESOLVE", situacao.resolve}});
    framework::ExecutaSql(conexao, SqlIntegracao::GravaJsonLogIntegracao,
                          {{"ENVIO", AJsonEnvio, data::FieldType::Memo},
                           {"RETORNO", AJsonRetorno, data::FieldType::Memo},
                           {"ID", idLog}});
    // The resource takes the short message, not the situation: status 200 leaves "Integração OK",
    // status 404 "Integração com pendências".
    framework::ExecutaSql(conexao, SqlIntegracao::AtualizaPonteiroRecurso,
                          {{"ULTIMA", situacao.ultima}, {"RECURSO", idRecurso}});
}

}  // namespace VantorixCheckout::API::Conn
