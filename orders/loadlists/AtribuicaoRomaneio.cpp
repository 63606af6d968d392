/*
 * Puts orders on a load list and takes them off, one statement per order, and checks an order's
 * cost object against the list's. AtribuiPedidos skips an order that cannot join and goes on with
 * the next, while the other two functions end the whole command through Recusa. AtribuiPedidos
 * does not compare cost objects itself, so a caller that needs that check runs
 * ValidaObjetoCustoRomaneio first.
 */
#include "orders/loadlists/AtribuicaoRomaneio.h"

#include <cmath>

#include "framework/Consultas.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace loadlists {

namespace {

std::string Numero(double valor) {
    return std::to_string(static_cast<long long>(std::llround(valor)));
}

void Recusa(const std::string& texto) {
    ui::messageDlg(texto, ui::MessageKind::Error, ui::Buttons::OK);
    throw ui::Abort();
}

}  // namespace

std::vector<double> AtribuiPedidos(double romaneio, const std::vector<PedidoAtribuido>& pedidos,
                                   OrdemDoLote ordem, const ValidaCliente& validaCliente) {
    framework::Consultas consultas;
    std::vector<double> atribuidos;
    int proxima = ordem.valor;
    for (const PedidoAtribuido& p : pedidos) {
        const Consentimento consentimento = validaCliente(p.empresa, p.cliente);
        if (!consentimento.aceito) continue;
        // The number stays a candidate until the update succeeds. With valor 5 in Sequencial mode
        // and three orders of which the second is refused, the first gets 6 and the third gets 7.
        const int valor = ordem.modo == OrdemDoLote::Modo::Sequencial ? proxima + 1 : ordem.valor;
        const int atribuido = consultas.Executa(
            SqlRomaneio::AtribuiPedido,
            {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)},
             {"DEFINE_ORDEM", data::Variant(ordem.modo == OrdemDoLote::Modo::Mantem ? 0 : 1)},
             {"ORDEM_CARREGAMENTO", data::Variant(valor)},
             {"USUARIO_INCLUSAO_ROMANEIO", data::Variant(consentimento.usuario)},
             {"DATA_INCLUSAO_ROMANEIO", data::Variant(consentimento.data)},
             {"SEQUENCIAL_PEDIDO", data::Variant(p.pedido)}});
        // A zero result counts as not joined. Leaving before the next two lines keeps the order
        // out of the returned vector and its number free for the next one.
        if (atribuido == 0) continue;
        proxima = valor;
        atribuidos.push_back(p.pedido);
    }
    return atribuidos;
}

void ValidaObjetoCustoRomaneio(double romaneio, const std::vector<double>& pedidos) {
    framework::Consultas consultas;
    for (double pedido : pedidos) {
        const data::Variant diferentes = consultas.Valor(
            SqlRomaneio::ObjetoCustoDiferente, {{"SEQUENCIAL_PEDIDO", data::Variant(pedido)},
                                                {"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
        if (diferentes.toFloatOrZero() > 0)
            Recusa("A categoria do pedido (" + Numero(pedido) +
                   ") não possui o mesmo objeto de custo do romaneio!");
    }
}

void RetiraPedidos(const std::vector<double>& pedidos) {
    framework::Consultas consultas;
    // This pass must finish before the updates start: in a single loop, orders ahead of an
    // invoiced one would already be off the list when Recusa throws.
    for (double pedido : pedidos) {
        const data::Variant situacao = consultas.Valor(
            SqlRomaneio::SituacaoPedido, {{"SEQUENCIAL_PEDIDO", data::Variant(pedido)}});
        if (situacao.toText() == "F")
            Recusa("Operação não Permitida! O Pedido (" + Numero(pedido) + "), está Faturado!");
    }
    for (double pedido : pedidos)
        consultas.Executa(SqlRomaneio::RetiraPedido,
                          {{"SEQUENCIAL_PEDIDO", data::Variant(pedido)}});
}

}  // namespace loadlists
