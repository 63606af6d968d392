// TVantorixCheckoutConn: the REST integration connector. It gives an outside REST API described
// by the integration tables (QUARN_MAT.INTEGRACAO_API, INTEGRACAO_RECURSO) a database session of
// its own, one generic JSON request (RequestJson) and the call log (QUARN_MAT.INTEGRACAO_LOG).
//
// What stays true:
// - The session is its own: it logs on with SERVER NAME, USER NAME and PASSWORD of the library's
//   Database1, enables the application role and the ERP's NLS settings, and every statement
//   commits on its own. Nothing it writes waits for the host's transaction.
// - RequestJson never raises for a failure of the request: it answers "OK" or the JSON text of
//   the error answer.
// - Credentials and token are sent only over https or to this machine (loopback); an API whose
//   URL is anything else gets no request ("URL API não usa https."). Redirects are followed at
//   most five times and only within the URL's scheme, host and port.
// - USUARIO, SENHA and TOKEN never reach the log, an error text or a message. The token call
//   (no resource name) is never logged at all.
// - "now" in what the connector writes is the database server's clock (SYSDATE), so every time
//   in the integration tables comes from one clock.
#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/web/http/HttpClient.h"

namespace VantorixCheckout::API::Conn {

enum class TAutenticacao { BASIC = 0, OAUTH2 = 1 };

// The error answer: {"errorCode":"404","status":"Erro","message":<mensagem>}.
std::string RetornaJsonErro(const std::string& mensagem);
// The expired-payment answer, its dates the local time `agora` (days since 1899-12-30) written
// in ISO 8601 with milliseconds and "Z" appended (not converted to UTC).
std::string RetornaJsonPagamentoExpirado(double agora);
// "delete" for "D...", "insert" for "I...", "update" otherwise.
std::string RetornaOperacao(const std::string& AOperacao);
// {"documento":..., "operacao":..., "id_integracao":<number written with the text>}.
nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                       const std::string& Aid_integracao);

class TVantorixCheckoutConn {
  public:
    TVantorixCheckoutConn();
    ~TVantorixCheckoutConn();
    TVantorixCheckoutConn(const TVantorixCheckoutConn&) = delete;
    TVantorixCheckoutConn& operator=(const TVantorixCheckoutConn&) = delete;

    // The connector's own connection; it connects on its first query.
    data::Database& FDConnection() { return *FDConnection_; }
    // The connector's connection, connected (FDConnectionBeforeConnect and
    // FDConnectionAfterConnect run on the first connect), and a query on it.
    data::Database& Conectada();
    std::unique_ptr<data::Query> NovaQuery();

    // Sends one request and logs it; see the file comment. `AStatusCode` keeps its value when no
    // answer arrives.
    std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                            const std::string& AServico, const std::string& ARecurso,
                            const std::string& Aid_integracao, const nlohmann::ordered_json& AJson,
                            const std::string& AParametro, int& AStatusCode,
                            std::string& AJsonRetorno, const std::string& AMetodoLog,
                            TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);
    // A resource row of that name (compared in upper case) exists for the API and the API has a
    // URL. Throws for an API key that is not an integer text.
    bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
    // STORED_PROCEDURE of the first enabled resource row ("" when null); the name itself when no
    // row matches. Throws for an API key that is not an integer text.
    std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);

    void FDConnectionBeforeConnect();
    void FDConnectionAfterConnect(data::Database& database);

    // Test-only: the HTTP time-out of every connector created afterwards (0 puts the setting back).
    static void testing_defineTempoLimite(std::chrono::milliseconds tempo);

  private:
    web::HttpRequest MontaRequisicao(const std::string& AIdAPI, web::HttpMethod metodo,
                                     const std::string& recurso, const std::string& corpo,
                                     TAutenticacao AAutenticacao, int& AStatusCode,
                                     std::string& AJsonRetorno);
    bool Envia(const web::HttpRequest& requisicao, bool expiraSem404, int& AStatusCode,
               std::string& AJsonRetorno);
    std::optional<double> IdRecursoDoLog(const std::string& AIdAPI, const std::string& ARecurso);
    void InsereLog(double idLog, double idRecurso, const std::string& identificador,
                   const std::string& AChave, int AStatusCode, const std::string& AJsonEnvio,
                   const std::string& AJsonRetorno);

    // The enabled resource rows of that name for the API, opened, in key order.
    std::unique_ptr<data::Query> RecursosHabilitados(const std::string& AIdAPI,
                                                     const std::string& ANomeRecurso);
    void GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso,
                            const std::string& AOperacao, int AStatusCode,
                            const std::string& AChave, const std::string& AJsonEnvio,
                            const std::string& AJsonRetorno, const std::string& APrefixo);
    double RetornaProximoSequencial(const std::string& sequencia);

    std::unique_ptr<data::Database> FDConnection_;
};

}  // namespace VantorixCheckout::API::Conn
