#pragma once
// The rules every price-release path shares: the table price a release departs from, and the
// release bands inside which a user may grant a price below it. The record form, the list's save
// checks and the release sheet all call these, so a release is judged alike wherever it is made.

#include <optional>
#include <string>

#include "framework/Consultas.h"
#include "platform/data/Variant.h"

namespace liberacao_preco {

// A table's price of a product for a payment condition and a quantity: the base price (less the
// line's discount when the line allows one), moved by the quantity band the quantity falls in
// when the table's price varies with the quantity sold, plus the condition's surcharge and less
// its discount limit, each rounded to the condition's precision.
struct PrecoTabela {
    double preco = 0;
    double precoCusto = 0;
    data::Variant vendaLiberada;
};

// Empty when the table has no line for the product.
std::optional<PrecoTabela> BuscaPrecoTabela(framework::Consultas& consultas,
                                            const data::Variant& tabela,
                                            const data::Variant& produto,
                                            const data::Variant& condicao, double quantidade);

enum class Faixa {
    Dentro,   // a band of the user holds the discount
    Fora,     // the user has bands and none holds it
    Nenhuma,  // the user has no band, or the previous price is unknown
};

struct VerificacaoFaixa {
    Faixa faixa = Faixa::Nenhuma;
    std::string mensagem;  // the refusal's text; empty for Dentro
};

// Whether a release from `anterior` to `liberado` needs a band: a price below a known previous
// price, or any price when the previous one is unknown (null).
bool ExigeFaixa(const data::Variant& anterior, double liberado);

// The record form's band check: the user's bands in the order of their minimum; the first that
// holds the discount (the amount for a 'V' band, the percentage for any other) decides; with
// none holding, the last band's type words the refusal. A previous price that is null or not
// above zero measures nothing: the outcome is Nenhuma, as for a user without bands.
VerificacaoFaixa VerificaFaixa(framework::Consultas& consultas, const data::Variant& anterior,
                               double liberado);

// The sheet's band check: the user's bands joined per type into one range from the lowest
// minimum to the highest maximum (a gap between two bands of a type is not seen), and only the
// range with the highest minimum decides. Unknown previous prices as above.
VerificacaoFaixa VerificaFaixaPlanilha(framework::Consultas& consultas,
                                       const data::Variant& anterior, double liberado);

// Whether the connected user may release prices outside his bands; read afresh on every call,
// so a right granted meanwhile counts at once.
bool PermiteForaDaFaixa(framework::Consultas& consultas);

}  // namespace liberacao_preco
