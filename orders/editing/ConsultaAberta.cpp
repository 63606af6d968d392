/*
 * Opens a query on a temporary query object, which the caller then owns.
 */
#include "orders/editing/ConsultaAberta.h"

#include "framework/U_QUARN.h"

namespace U_DigitacaoPedidoDetalhe {

std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql,
                                            std::initializer_list<std::pair<const char*, data::Variant>> binds) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText(sql);
  // The names must match the parameters of the text set just before.
  for (const auto& [nome, valor] : binds) q->paramByName(nome).setValue(valor);
  q->open();
  return q;
}

}  // namespace U_DigitacaoPedidoDetalhe
