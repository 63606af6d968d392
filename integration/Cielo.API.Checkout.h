// TCieloCheckout: the card-payment link client of a sales order on the card provider's checkout
// REST API. Each operation reads the order and its charging species on a connector of its own
// (VantorixCheckout.API.Conn), sends one request when the operation's resource is enabled for
// the species' API, and records what the answer says in the order and in its card-transaction
// history (QUARN_VEN.HISTORICO_TRANSACAO_CARTAO).
//
// What stays true:
// - No operation raises to its caller: the result is "OK" or a message fit for the user.
// - An operation whose resource is not enabled sends nothing, renews no token, writes nothing
//   and answers "OK" (CriarLinkPagamento still runs its pre-authorisation update first).
// - Every write is committed at once on the connector's session, apart from the caller's
//   transaction: callers commit the order before calling and re-read it afterwards.
// - ID_LINK and ORDER_NUMBER_LINK go into the path percent-encoded, each as one segment.
//
// Calling pattern: create one client per operation, call it, free it.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "integration/VantorixCheckout.API.Conn.h"

namespace Cielo::API::Checkout {

class TCieloCheckout {
  public:
    TCieloCheckout();
    ~TCieloCheckout();

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                      std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // The value (as text) of the first member named `value` (blanks trimmed, case ignored),
    // searched depth first through nested objects and the first element of arrays; "" when there
    // is none, the text is no JSON object, or an array on the way is empty or holds no object.
    static std::string getCamposJsonString(const std::string& json, const std::string& value);
    // The provider's payment status text as a code (1 pending ... 8 chargeback, 0 other); only
    // the letters a to z are turned to capitals before comparing.
    static int RetornaCodigoStatusPagamento(const std::string& status);

  private:
    enum class Operacao {
        Criar,
        Atualizar,
        Excluir,
        Consultar,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar
    };
    struct Pedido;

    std::string Executa(Operacao operacao, const std::string& AIdPedido, std::string& AJsonRetorno);
    void ValidaPedido(Operacao operacao, const Pedido& pedido);
    nlohmann::ordered_json CorpoDaRequisicao(Operacao operacao, const Pedido& pedido,
                                             double sequencial);
    std::string SufixoDoRecurso(Operacao operacao, const Pedido& pedido);
    void GravaResposta(Operacao operacao, double sequencial, const std::string& resposta,
                       char letra, const Pedido& pedido);
    void AtualizaPercPreAutorizacao(const std::string& AIdPedido);
    Pedido LePedido(double sequencial);
    std::string DescricaoProdutos(double sequencial);
    void ValidaTokenAutenticacao(const std::string& AIdAPI, const std::string& AIdPedido);
    void GeraTokenAutenticacao(const std::string& AIdAPI, const std::string& AIdPedido);
    bool AutorizacaoVigente(double sequencial);

    void AtualizaPedidoLinkPagamento(double sequencial, const std::string& resposta, char letra);
    void AtualizaPedidoPagamentoIDLink(double sequencial, const std::string& resposta);
    void AtualizaPedidoPagamentoOrderNumber(double sequencial, const std::string& resposta);
    void AtualizaPedidoTransacao(double sequencial, const std::string& resposta, bool captura,
                                 long long valorNota);

    std::unique_ptr<VantorixCheckout::API::Conn::TVantorixCheckoutConn> conn_;
};

}  // namespace Cielo::API::Checkout
