#pragma once
// The load-list screens the order list hands its listed orders to (B_CarregamentoClick).

#include <string>

namespace U_DigitacaoPedido {

// Which load-list screen the sales parameter utiliza_ordem_carregamento chooses.
enum class TelaRomaneio {
    AdicionaPedidoRomaneio,              // 0: orders into load lists by region and team
    AdicionaPedidoRomaneioCarregamento,  // otherwise: load lists of a loading order
};

// Creates the screen `tela` with the list's vFiltro_digitacao_pedido, narrows its order queries
// to the orders under key 2 of QUARN.CLAUSULA_IN when `pedidosAdicionados`, shows it modally and
// releases it.
void AbreTelaRomaneio(TelaRomaneio tela, const std::string& filtroDigitacaoPedido,
                      bool pedidosAdicionados);

}  // namespace U_DigitacaoPedido
