#pragma once
// The checks that a customer's addresses can be invoiced: the postal code, its city and the
// city's IBGE code, of the customer's entity and of the customer itself. The order form's
// customer exit and the order header's save both refuse with the same texts; each opens the
// statements (SqlPedidoDetalhe::EnderecoEntidadeDoCliente and EnderecoDoCliente, on
// :CODIGO_CLIENTE) its own way and hands the open query over.

#include "platform/data/Query.h"

namespace orders::endereco {

// Refuses (a warning box, then the silent abort) when the entity's address is incomplete.
void VerificaEnderecoEntidade(data::Query& endereco);
// Refuses the same way when the customer's own address is incomplete.
void VerificaEnderecoCliente(data::Query& endereco);

}  // namespace orders::endereco
