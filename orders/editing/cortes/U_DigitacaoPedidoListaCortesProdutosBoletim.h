#pragma once
// The unit's re-invoicing routines: the load list and the link a return bulletin's re-invoicing
// order gets, their undoing, and the bulletin's re-invoicing situation. Each turns a database
// error into an error of its own first line (the database's text after a carriage return) and
// lets it go on to the caller.

#include "orders/editing/ContextoBoletim.h"
#include "platform/data/Variant.h"

namespace U_DigitacaoPedidoListaCortesProdutos {

using U_DigitacaoPedidoDetalhe::IContextoBoletim;

// The load list of the bulletin's oldest link whose order is neither invoiced nor has a
// cancelled invoice; 0 when there is none.
double BuscaRomaneioRefaturamento(IContextoBoletim& contexto, const data::Variant& boletim);
// Puts the order on the bulletin's load list (a new one, made from the header and the transport
// record, when there is none to reuse), links it and closes the order.
void GeraRomaneioRefaturamento(IContextoBoletim& contexto, const data::Variant& pedido,
                               const data::Variant& boletim);
// Links the order and its load list to the bulletin once, and commits.
void GravaBoletimPedidoRefaturado(IContextoBoletim& contexto, double romaneio,
                                  const data::Variant& pedido, const data::Variant& boletim);
// Deletes the order with its items and links (and, unless the context keeps it pending, clears
// the bulletin's pending flag); commits; then shows the bulletin's situation again.
void DesfazPedidoRefaturamento(IContextoBoletim& contexto, const data::Variant& pedido);
// Writes the bulletin's pending flag and its text ("SIM"/"NÃO") into the context's bulletin
// record while that record is being edited.
void BuscaSituacaoRefaturamento(IContextoBoletim& contexto);

// A plate as the load list stores it: a 7-character plate gets its blank after the letters; an
// empty one is null.
data::Variant PlacaDoRomaneio(const std::string& placa);

}  // namespace U_DigitacaoPedidoListaCortesProdutos
