#pragma once
// QUARN.PKG_ERRO.MENSAGEM_ERRO: the wording a user sees for a raw error text.

#include <string>
#include <string_view>

namespace erpdb::packages {

// The user message for a raw error text (an Oracle error possibly followed by its call stack,
// possibly preceded by the driver's own words):
// - the first "ORA-nnnnn" of the text that is an application error (ORA-20000 to ORA-20999)
//   or a mapped engine error decides;
// - an application error gives its own text, up to the next "ORA-" line, trimmed;
// - a mapped engine error gives its Portuguese sentence (ORA-01400 / ORA-01407 name the column,
//   ORA-12899 the column and the sizes);
// - a text without either comes back unchanged.
// Never throws.
std::string mensagemErro(std::string_view raw);

}  // namespace erpdb::packages
