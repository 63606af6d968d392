/*
 * Carries out the payment-link and card-transaction operations of a sales order, with one shared
 * sequence behind thin public methods. Executa opens a connector, loads the order into a Pedido,
 * checks it, makes sure a current token exists, builds body and path, sends the operation's
 * request and hands the answer to the matching recording method. The connector in conn_ is shared
 * with the private helpers that query the database, so they work only while Executa is running.
 * The checks come before the token and the token before the request; a std::exception on the way
 * ends the sequence and its text becomes the result.
 */
#include "integration/Cielo.API.Checkout.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "integration/Cielo.API.Checkout.Leitura.h"
#include "integration/SqlIntegracao.h"
#include "platform/base/Text.h"
#include "platform/web/http/HttpClient.h"

namespace Cielo::API::Checkout {

using VantorixCheckout::API::Conn::TAutenticacao;
using VantorixCheckout::API::Conn::TVantorixCheckoutConn;

namespace {

using namespace Leitura;

// The resource name and the letter that Executa passes to the connector for one operation.
struct Definicao {
    const char* recurso;
    const char* letra;
};

// A text that is not a number counts as 0.
double NumeroDoTexto(const std::string& texto) {
    const std::string t = base::trim(texto);
    if (t.empty()) return 0;
    std::size_t fim = 0;
    try {
        // stod stops at the first character it cannot use and reports that place in fim, so
        // comparing it with the size rejects partial numbers: " 42 " gives 42, while "12abc" stops
        // at 2 of 5 characters and gives 0.
        const double v = std::stod(t, &fim);
        return fim == t.size() ? v : 0;
    } catch (const std::exception&) {
        // stod throws both when no number can be read and when the value does not fit a double.
        return 0;
    }
}

long long Centavos(double valor) {
    return std::llround(valor * 100.0);
}

}  // namespace

// One order as LePedido read it, shared by the checks, the body, the path and the recording. The
// valor fields are whole cents, so comparing them for equality is exact; peso is in thousandths of
// the column's unit.
struct TCieloCheckout::Pedido {
    std::string numero, idLink, orderNumber, cartaoSituacao;
    bool integracaoCheckout = false;
    std::string idApi;
    long long valorEnviado = 0, valorTotalNota = 0, valorTotal = 0, peso = 0;
};

TCieloCheckout::TCieloCheckout() = default;
TCieloCheckout::~TCieloCheckout() = default;

std::string TCieloCheckout::CriarLinkPagamento(const std::string& id, std::string& r) {
    return Executa(Operacao::Criar, id, r);
}
std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& id, std::string& r) {
    return Executa(Operacao::Atualizar, id, r);
}
std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& id, std::string& r) {
    return Executa(Operacao::Excluir, id, r);
}
std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& id, std::string& r) {
    return Executa(Operacao::Consultar, id, r);
}
std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& id, std::string& r) {
    return Executa(Operacao::PagamentoIDLink, id, r);
}
std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& id,
                                                                  std::string& r) {
    return Executa(Operacao::PagamentoOrderNumber, id, r);
}
std::string TCieloCheckout::CapturarTransacao(const std::string& id, std::string& r) {
    return Executa(Operacao::Capturar, id, r);
}
std::string TCieloCheckout::CancelarTransacao(const std::string& id, std::string& r) {
    return Executa(Operacao::Cancelar, id, r);
}

// Common path of the public operations. An exception raised while the answer is being recorded
// also comes back as text, after the request was made, so a result other than "OK" does not prove
// that nothing was sent.
std::string TCieloCheckout::Executa(Operacao operacao, const std::string& AIdPedido,
                                    std::string& AJsonRetorno) {
    // Indexed by the numeric value of Operacao, so the rows must follow the order of the enum:
    // Capturar is 6 and picks the seventh row, "CapturarTransacao" with "U". A new operation needs
    // its row at the matching position.
    static const Definicao kDefinicoes[] = {
        // clang-format off
      {"CriarLinkPagamento", "I"},       {"AtualizarLinkPagamento", "U"},   {"ExcluirLinkPagamento", "D"},
      {"ConsultarLinkPagamento", "G"},   {"ConsultarPagamentoIDLink", "G"}, {"ConsultarPagamentoCheckoutOrderNumber", "G"},
      {"CapturarTransacao", "U"},        {"CancelarTransacao", "U"},
        // clang-format on
    };
    const Definicao& def = kDefinicoes[static_cast<int>(operacao)];
    std::string resultado = "OK";
    try {
        conn_ = std::make_unique<TVantorixCheckoutConn>();
        // Must come before LePedido, so that the order is read after the procedure has committed
        // its change.
        if (operacao == Operacao::Criar) AtualizaPercPreAutorizacao(AIdPedido);
        const double sequencial = NumeroDoTexto(AIdPedido);
        const Pedido pedido = LePedido(sequencial);
        // Runs before the resource test, so an order that fails a check returns its message even
        // when the resource is disabled.
        ValidaPedido(operacao, pedido);
        if (!conn_->RecursoHabilitado(pedido.idApi, def.recurso)) {
            conn_.reset();
            return "OK";
        }
        bool vigente = true;
        // Queried only for the payments of a link, the one operation that also sets verifica; the
        // others pass false and true to RequestJson.
        if (operacao == Operacao::PagamentoIDLink) vigente = AutorizacaoVigente(sequencial);
        // The request below authenticates with OAUTH2, so a stored token that is no longer current
        // has to be replaced first.
        ValidaTokenAutenticacao(pedido.idApi, AIdPedido);
        const std::string servico = conn_->RetornaNomeServico(pedido.idApi, def.recurso);
        const nlohmann::ordered_json corpo = CorpoDaRequisicao(operacao, pedido, sequencial);
        int status = 0;
        const bool verifica = operacao == Operacao::PagamentoIDLink;
        resultado =
            conn_->RequestJson(pedido.idApi, def.letra, servico, def.recurso, AIdPedido, corpo,
                               SufixoDoRecurso(operacao, pedido), status, AJsonRetorno, def.letra,
                               TAutenticacao::OAUTH2, verifica, verifica ? vigente : true);
        // With any other result GravaResposta is skipped and the order keeps its recorded link and
        // payment data.
        if (resultado == "OK")
            GravaResposta(operacao, sequencial, AJsonRetorno, def.letra[0], pedido);
    } catch (const std::exception& e) {
        resultado = e.what();
    }
    // Reached after success and after a caught exception alike; the early return for a disabled
    // resource releases the connector itself.
    conn_.reset();
    return resultado;
}

// What the operation needs of the order before anything is sent.
void TCieloCheckout::ValidaPedido(Operacao operacao, const Pedido& pedido) {
    if (!pedido.integracaoCheckout)
        throw Falha("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    // These two groups must agree with SufixoDoRecurso, which puts idLink or orderNumber into the
    // path for the same operations. Criar belongs to neither, as its path needs no identifier.
    const bool usaLink = operacao == Operacao::Atualizar || operacao == Operacao::Excluir ||
                         operacao == Operacao::Consultar || operacao == Operacao::PagamentoIDLink;
    const bool usaOrderNumber = operacao == Operacao::PagamentoOrderNumber ||
                                operacao == Operacao::Capturar || operacao == Operacao::Cancelar;
    if (usaLink && base::trim(pedido.idLink).empty())
        throw Falha("ID Link Checkout Cielo não localizado, Verifique.");
    if (usaOrderNumber && pedido.orderNumber.empty())
        throw Falha("Order Number Link não gerado para o pedido, Verifique.");
    if (operacao == Operacao::Cancelar && pedido.cartaoSituacao == "C")
        throw Falha("A Transação já está cancelado no sistema Cielo, Verifique.");
    // The invoice may be lower than the amount sent but not higher: with 10000 cents sent, an
    // invoice of 8000 passes and one of 12000 is refused. An order without an invoice value
    // passes, because LePedido makes both amounts equal.
    if ((operacao == Operacao::Capturar || operacao == Operacao::Cancelar) &&
        pedido.valorEnviado < pedido.valorTotalNota)
        throw Falha(
            "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
            "Crédito, Verifique.");
}

// The link's description for a creation or an update; an empty object for the other operations.
nlohmann::ordered_json TCieloCheckout::CorpoDaRequisicao(Operacao operacao, const Pedido& pedido,
                                                         double sequencial) {
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    if (operacao != Operacao::Criar && operacao != Operacao::Atualizar) return corpo;
    corpo["Type"] = "Asset";
    corpo["name"] = "Pedido (" + pedido.numero + ")";
    corpo["description"] = DescricaoProdutos(sequencial);
    // Sent on creation only; an update leaves this member out.
    if (operacao == Operacao::Criar) corpo["showDescription"] = "true";
    // Price and weight travel as text holding whole numbers, so a total of 19.99 is sent as "1999"
    // and a PESO of 1.25 as "1250".
    corpo["price"] = std::to_string(pedido.valorTotal);
    corpo["weight"] = std::to_string(pedido.peso);
    corpo["shipping"] = nlohmann::ordered_json{{"type", "Free"}};
    corpo["SoftDescriptor"] = "Pedido" + pedido.numero;
    return corpo;
}

// The path after the service: the link or the order number, and for a capture or a void of
// less than was sent, the amount of the invoice.
std::string TCieloCheckout::SufixoDoRecurso(Operacao operacao, const Pedido& pedido) {
    const std::string link = web::percentEncode(base::trim(pedido.idLink));
    const std::string order = web::percentEncode(pedido.orderNumber);
    // Worked out for every operation but used only by capture and void. With 10000 sent and an
    // invoice of 8000 it is "?amount=8000"; with equal amounts it stays empty and the path names
    // no amount.
    const std::string quantia = pedido.valorEnviado != pedido.valorTotalNota
                                    ? "?amount=" + std::to_string(pedido.valorTotalNota)
                                    : std::string();
    switch (operacao) {
        case Operacao::Criar:
            break;
        case Operacao::Atualizar:
        case Operacao::Excluir:
        case Operacao::Consultar:
            return link;
        case Operacao::PagamentoIDLink:
            return link + "/payments";
        case Operacao::PagamentoOrderNumber:
            return order;
        case Operacao::Capturar:
            return order + "/capture" + quantia;
        case Operacao::Cancelar:
            return order + "/void" + quantia;
    }
    return {};
}

// Chooses the recording method by operation, and is called only after the request returned "OK".
// The letter matters only to the four link operations, which share one method; capture and void
// share another and are told apart by the true or false argument.
void TCieloCheckout::GravaResposta(Operacao operacao, double sequencial,
                                   const std::string& resposta, char letra, const Pedido& pedido) {
    switch (operacao) {
        case Operacao::Criar:
        case Operacao::Atualizar:
        case Operacao::Excluir:
        case Operacao::Consultar:
            AtualizaPedidoLinkPagamento(sequencial, resposta, letra);
            break;
        case Operacao::PagamentoIDLink:
            AtualizaPedidoPagamentoIDLink(sequencial, resposta);
            break;
        case Operacao::PagamentoOrderNumber:
            AtualizaPedidoPagamentoOrderNumber(sequencial, resposta);
            break;
        case Operacao::Capturar:
            AtualizaPedidoTransacao(sequencial, resposta, true, pedido.valorTotalNota);
            break;
        case Operacao::Cancelar:
            AtualizaPedidoTransacao(sequencial, resposta, false, pedido.valorTotalNota);
            break;
    }
}

void TCieloCheckout::AtualizaPercPreAutorizacao(const std::string& AIdPedido) {
    // Only an empty text or exactly "0" skips the procedure; other texts go through NumeroDoTexto
    // first.
    if (AIdPedido.empty() || AIdPedido == "0") return;
    auto q = conn_->NovaQuery();
    // The block commits by itself, so the change stays even if a later step of the operation
    // fails.
    q->sql().setText(
        "BEGIN QUARN_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:SEQUENCIAL_PEDIDO); COMMIT; "
        "END;");
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(NumeroDoTexto(AIdPedido));
    q->execSql();
}

// Loads the order and converts its amounts once, so that later steps work on whole numbers. An
// order that is not found throws, which ends the operation before anything is sent.
TCieloCheckout::Pedido TCieloCheckout::LePedido(double sequencial) {
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::PedidoCheckout);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->open();
    if (q->isEmpty()) throw Falha("Pedido não foi encontrado, Verifique.");
    Pedido p;
    p.numero = q->fieldByName("NUMERO_PEDIDO").asString();
    p.idLink = q->fieldByName("ID_LINK").asString();
    p.orderNumber = q->fieldByName("ORDER_NUMBER_LINK").asString();
    p.cartaoSituacao = q->fieldByName("CARTAO_SITUACAO").asString();
    // The null test comes first, so a missing integration type counts as not configured and
    // ValidaPedido refuses the order.
    p.integracaoCheckout = !q->fieldByName("TIPO_INTEGRACAO_API").isNull() &&
                           q->fieldByName("TIPO_INTEGRACAO_API").asFloat() == 1;
    p.idApi = q->fieldByName("ID_INTEGRACAO_API").asString();
    p.valorEnviado = Centavos(q->fieldByName("VALOR_ENVIADO").asFloat());
    // Without an invoice value the amount sent stands in for it, so the capture check passes and
    // no "?amount=" is added.
    p.valorTotalNota = q->fieldByName("VALOR_NOTA").isNull()
                           ? p.valorEnviado
                           : Centavos(q->fieldByName("VALOR_NOTA").asFloat());
    p.valorTotal = Centavos(q->fieldByName("VALOR_TOTAL").asFloat());
    p.peso = std::llround(q->fieldByName("PESO").asFloat() * 1000.0);
    return p;
}

// Joins the ENTRADA texts of the order's rows with commas into one description; an order without
// rows gives an empty text.
std::string TCieloCheckout::DescricaoProdutos(double sequencial) {
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::DescricaoProdutosCheckout);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->open();
    std::string texto;
    for (; !q->eof(); q->next())
        texto += (texto.empty() ? "" : ",") + q->fieldByName("ENTRADA").asString();
    // The limit counts bytes and is applied before the commas are removed, so the final text can
    // be shorter: 512 bytes with ten "|," pairs end as 502.
    if (texto.size() > 512) texto.resize(512);
    // Drops the comma after each "|", so the rows "A|" and "B|" become "A|,B|" and then "A|B|".
    // The search resumes just past the "|" that was kept.
    for (std::size_t p = texto.find("|,"); p != std::string::npos; p = texto.find("|,", p + 1))
        texto.erase(p + 1, 1);
    return texto;
}

bool TCieloCheckout::AutorizacaoVigente(double sequencial) {
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::AutorizacaoVigente);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->open();
    // Both conditions must hold: a count above zero and the VIGENTE flag equal to 1.
    return q->fieldByName("QUANTIDADE").asFloat() > 0 && q->fieldByName("VIGENTE").asFloat() == 1;
}

// Returns at once when the stored token is still current, and otherwise has GeraTokenAutenticacao
// obtain and store a new one.
void TCieloCheckout::ValidaTokenAutenticacao(const std::string& AIdAPI,
                                             const std::string& AIdPedido) {
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::TokenVigente);
    q->paramByName("id_integracao_api").setAsString(AIdAPI);
    q->open();
    if (!q->isEmpty() && q->fieldByName("VIGENTE").asFloat() == 1) return;
    q->close();
    try {
        GeraTokenAutenticacao(AIdAPI, AIdPedido);
    } catch (const std::exception&) {
        // Replaces whatever went wrong in the renewal with one fixed message, so the underlying
        // cause does not reach the caller.
        throw Falha("Falha ao gerar novo token.");
    }
}

// Requests a token with BASIC authentication, then stores it with its lifetime in seconds under
// the API's id. Nothing is written unless the request succeeded and both members could be read.
void TCieloCheckout::GeraTokenAutenticacao(const std::string& AIdAPI,
                                           const std::string& AIdPedido) {
    std::string token;
    double validadeSegundos = 0;
    {
        // A separate connector serves the token request and is destroyed at the end of this block,
        // before the token is written through conn_.
        TVantorixCheckoutConn renovacao;
        int status = 0;
        std::string resposta;
        std::string resultado = "OK";
        if (renovacao.RecursoHabilitado(AIdAPI, "Token")) {
            // No resource name: the answer carries the access token and is never logged.
            resultado =
                renovacao.RequestJson(AIdAPI, "I", renovacao.RetornaNomeServico(AIdAPI, "Token"),
                                      "", AIdPedido, nlohmann::ordered_json::object(), "", status,
                                      resposta, "I", TAutenticacao::BASIC, false, true);
        }
        // status starts at 0, so a disabled "Token" resource fails here too, although resultado is
        // still "OK".
        if (resultado != "OK" || status < 200 || status > 299)
            throw Falha("Falha ao gerar o Token de Autenticação.");
        const nlohmann::json j = Analisa(resposta);
        token = Texto(Membro(j, "access_token"));
        validadeSegundos = Numero(Membro(j, "expires_in"), "expires_in");
    }
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::GravaToken);
    q->paramByName("TOKEN").setAsString(token);
    q->paramByName("SEGUNDOS").setAsFloat(validadeSegundos);
    q->paramByName("id_integracao_api").setAsString(AIdAPI);
    q->execSql();
}

}  // namespace Cielo::API::Checkout
