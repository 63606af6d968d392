#include "orders/list/AbreTelaRomaneio.h"

#include "orders/editing/Indisponivel.h"

namespace U_DigitacaoPedido {

void AbreTelaRomaneio(TelaRomaneio, const std::string&, bool) {
    orders::Indisponivel("A montagem do romaneio dos pedidos (B_CarregamentoClick)");
}

}  // namespace U_DigitacaoPedido
