#pragma once
// A temporary query of one statement with its binds, opened: the short look-ups of the order and
// item forms.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/data/Query.h"
#include "platform/data/Variant.h"

namespace U_DigitacaoPedidoDetalhe {

std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql,
                                            std::initializer_list<std::pair<const char*, data::Variant>> binds);

}  // namespace U_DigitacaoPedidoDetalhe
