// The answer handlers of TCieloCheckout: what each successful answer of the provider does to
// the order's card state and its card-transaction history. Each handler checks the whole
// answer before it writes, so a missing member writes nothing; its writes run as one block on
// the operation's connector and are committed there.

#include <optional>
#include <stdexcept>

#include "integration/CamposJson.h"
#include "integration/Cielo.API.Checkout.Leitura.h"
#include "integration/Cielo.API.Checkout.h"
#include "integration/SqlIntegracao.h"
#include "platform/base/Text.h"
#include "platform/data/Variant.h"
#include "platform/web/http/HttpClient.h"

namespace Cielo::API::Checkout {

namespace {

using namespace Leitura;

// Goes through Texto, so a member that is no string reaches the date reader as its JSON text, and
// one the reader cannot read becomes a Falha naming the field.
double Data(const nlohmann::json& v, const char* nome) {
    auto d = web::readIso8601(Texto(v));
    if (!d) throw Falha(std::string("Data inválida no campo \"") + nome + "\" do retorno da API.");
    return *d;
}

}  // namespace

// Maps the Portuguese and English status words to one code, ignoring ASCII case: "Paid" becomes
// "PAID" and gives 2. The match is on the whole text, and an unknown word gives 0, which the
// callers' switches treat as nothing to record.
int TCieloCheckout::RetornaCodigoStatusPagamento(const std::string& status) {
    const std::string s = base::asciiUpper(status);
    struct Par {
        const char* texto;
        int codigo;
    };
    static const Par kTabela[] = {
        // clang-format off
      {"PENDENTE", 1},  {"PENDING", 1},  {"PAGO", 2},       {"PAID", 2},          {"NEGADO", 3},
      {"DENIED", 3},    {"EXPIRADO", 4}, {"EXPIRED", 4},    {"CANCELADO", 5},     {"CANCELED", 5},
      {"ANULADO", 5},   {"VOIDED", 5},   {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7},
      {"AUTHORIZED", 7}, {"CHARGEBACK", 8},
        // clang-format on
    };
    for (const Par& p : kTabela)
        if (s == p.texto) return p.codigo;
    return 0;
}

// With letra 'D' the order's link is deleted and resposta is never looked at, so it may be empty;
// with any other letter resposta must be a full answer, whose link is stored.
void TCieloCheckout::AtualizaPedidoLinkPagamento(double sequencial, const std::string& resposta,
                                                 char letra) {
    auto q = conn_->NovaQuery();
    if (letra == 'D') {
        q->sql().setText(SqlIntegracao::ExcluiLinkPagamento);
        q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
        q->execSql();
        return;
    }
    const nlohmann::json j = Analisa(resposta);
    const std::string id = Texto(Membro(j, "id"));
    const std::string url = Texto(Membro(j, "shortUrl"));
    const double preco = Numero(Membro(j, "price"), "price");
    std::optional<double> validade;
    // The expiry may be absent, which stores a null VIGENCIA, but one that is present and
    // unreadable is a Falha.
    if (j.contains("expirationDate")) validade = Data(j.at("expirationDate"), "expirationDate");
    q->sql().setText(SqlIntegracao::GravaLinkPagamento);
    q->paramByName("ID_LINK").setAsString(id);
    q->paramByName("URL_LINK").setAsString(url);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    if (validade) {
        q->paramByName("VIGENCIA").setAsDateTime(data::DateTime{*validade});
    } else {
        // The type is given explicitly because this branch has no setAsDateTime call to go with
        // the null.
        q->paramByName("VIGENCIA").setDataType(data::FieldType::DateTime);
        q->paramByName("VIGENCIA").clear();
    }
    q->paramByName("VALOR").setAsFloat(preco);
    q->execSql();
}

// Records the payment of the first order listed under a link; later entries of "orders" are not
// read. An answer without orders ends quietly, while an order lacking a required member is a
// Falha.
void TCieloCheckout::AtualizaPedidoPagamentoIDLink(double sequencial, const std::string& resposta) {
    const nlohmann::json j = Analisa(resposta);
    // The value is not used, but the member must exist: without it the answer is refused even when
    // it lists no orders.
    Membro(j, "productId");
    const nlohmann::json& pedidos = Membro(j, "orders");
    if (!pedidos.is_array() || pedidos.empty()) return;
    const nlohmann::json& pedido = pedidos.at(0);
    const std::string orderNumber = Texto(Membro(pedido, "orderNumber"));
    const nlohmann::json& pagamento = Membro(pedido, "payment");
    const double criado = Data(Membro(pagamento, "createdDate"), "createdDate");
    const int codigo = RetornaCodigoStatusPagamento(Texto(Membro(pagamento, "status")));
    // Date and price are read before the status is judged, so a pending order without a price is a
    // Falha rather than being ignored.
    const double preco = Numero(Membro(pagamento, "price"), "price");
    const char *situacao = nullptr, *cartao = nullptr, *operacao = nullptr;
    // Codes 0, 1 and 6 leave the order untouched. For example, "DENIED" gives 3 and writes C, R
    // and C, while "PAID" gives 2 and writes A, A and P.
    switch (codigo) {
        case 3:
            situacao = "C", cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            situacao = "C", cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            situacao = "A", cartao = "A", operacao = "P";
            break;
        default:
            return;
    }
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::GravaPagamentoIDLink);
    // The member is required, but null or "" in it is stored as a null ORDER_NUMBER instead of an
    // empty text.
    if (orderNumber.empty()) {
        q->paramByName("ORDER_NUMBER").setDataType(data::FieldType::String);
        q->paramByName("ORDER_NUMBER").clear();
    } else {
        q->paramByName("ORDER_NUMBER").setAsString(orderNumber);
    }
    q->paramByName("SITUACAO").setAsString(situacao);
    q->paramByName("CARTAO_SITUACAO").setAsString(cartao);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->paramByName("OPERACAO").setAsString(operacao);
    q->paramByName("DATA_EVENTO").setAsDateTime(data::DateTime{criado});
    q->paramByName("VALOR").setAsFloat(preco);
    q->paramByName("STATUS").setAsInteger(codigo);
    q->execSql();
}

// Records a payment looked up by order number. Unlike the link handler, it takes the amount from
// the first cart item, not from the payment, and also stores the finishing date, brand and
// authorization code.
void TCieloCheckout::AtualizaPedidoPagamentoOrderNumber(double sequencial,
                                                        const std::string& resposta) {
    const nlohmann::json j = Analisa(resposta);
    const nlohmann::json& itens = Membro(Membro(j, "cart"), "items");
    const nlohmann::json& pagamento = Membro(j, "payment");
    std::optional<std::string> quantia;
    // Three outcomes are kept apart: no first item leaves quantia unset, an item without
    // "unitPrice" gives "0", and otherwise the member's text is taken. Only the unset case fails
    // below.
    if (itens.is_array() && !itens.empty())
        quantia = itens.at(0).contains("unitPrice") ? Texto(itens.at(0).at("unitPrice"))
                                                    : std::string("0");
    const double criado = Data(Membro(pagamento, "createdDate"), "createdDate");
    // Required whatever the status, so a payment without "finishedDate" is refused even if its
    // code would write nothing.
    const double finalizado = Data(Membro(pagamento, "finishedDate"), "finishedDate");
    const int codigo = RetornaCodigoStatusPagamento(Texto(Membro(pagamento, "status")));
    // Authorization code and brand are optional: absent or null, they are stored as "".
    const std::string autorizacao =
        pagamento.contains("authorizationCode") ? Texto(pagamento.at("authorizationCode")) : "";
    const std::string bandeira = pagamento.contains("brand") ? Texto(pagamento.at("brand")) : "";
    const char *cartao = nullptr, *operacao = nullptr;
    // The groups are those of the link handler, but codes 2 and 7 write operation F here instead
    // of P.
    switch (codigo) {
        case 3:
            cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            cartao = "A", operacao = "F";
            break;
        default:
            return;
    }
    // Tested only after the switch: an empty cart is ignored while the payment is pending (code 1)
    // and becomes a Falha once it is paid (code 2).
    if (!quantia) throw Falha("'' is not a valid floating point value");
    // The text is wrapped as a JSON string so that Numero parses it: "1500" gives 1500.0, while ""
    // from a null price is refused.
    const double valor = Numero(nlohmann::json(*quantia), "unitPrice");
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::GravaPagamentoOrderNumber);
    q->paramByName("CARTAO_SITUACAO").setAsString(cartao);
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->paramByName("OPERACAO").setAsString(operacao);
    q->paramByName("DATA_EVENTO").setAsDateTime(data::DateTime{criado});
    q->paramByName("FINALIZADO").setAsDateTime(data::DateTime{finalizado});
    q->paramByName("VALOR").setAsFloat(valor);
    q->paramByName("STATUS").setAsInteger(codigo);
    q->paramByName("BANDEIRA").setAsString(bandeira);
    q->paramByName("AUTORIZACAO").setAsString(autorizacao);
    q->execSql();
}

// Records a capture when captura is true and a cancellation otherwise. The status comes as a
// number here, not as a word, and the amount written is the caller's valorNota, not one from the
// answer.
void TCieloCheckout::AtualizaPedidoTransacao(double sequencial, const std::string& resposta,
                                             bool captura, long long valorNota) {
    const nlohmann::json j = Analisa(resposta);
    const double status = Numero(Membro(j, "status"), "status");
    const int codigo = static_cast<int>(status);
    // Only a capture treats a status as an error. Codes 2 and 7 go on to the write, whereas
    // without captura every whole code from 1 to 8 is written.
    if (captura) {
        const char* texto = nullptr;
        switch (codigo) {
            case 1:
            case 6:
                texto = "Transação em processamento";
                break;
            case 3:
                texto = "Transação não autorizada";
                break;
            case 4:
                texto = "Transação expirada";
                break;
            case 5:
                texto = "Transação cancelada pelo logista";
                break;
            case 8:
                texto = "Transação cancelada pelo cliente";
                break;
            default:
                break;
        }
        if (texto != nullptr) throw Falha(std::string("Erro ao capturar a transação: ") + texto);
    }
    // Comparing with the truncated code drops fractions: 2.5 gives codigo 2, which differs from
    // 2.5, so nothing is written. Codes outside 1 to 8 end just as quietly.
    if (codigo < 1 || codigo > 8 || status != codigo) return;
    auto q = conn_->NovaQuery();
    q->sql().setText(SqlIntegracao::GravaTransacao);
    q->paramByName("CARTAO_SITUACAO").setAsString(captura ? "A" : "C");
    q->paramByName("SEQUENCIAL_PEDIDO").setAsFloat(sequencial);
    q->paramByName("OPERACAO").setAsString(captura ? "V" : "C");
    q->paramByName("VALOR").setAsFloat(static_cast<double>(valorNota));
    q->paramByName("STATUS").setAsInteger(codigo);
    q->execSql();
}

// For callers that can do without the member: a failed lookup gives "" where Membro would throw a
// Falha.
std::string TCieloCheckout::getCamposJsonString(const std::string& json, const std::string& value) {
    return CamposJson::Procura(json, value);
}

}  // namespace Cielo::API::Checkout
