/*
 * Rounds or cuts a double through Decimal, so that ties and digits are judged on decimal digits,
 * not on the binary fraction. Both functions check the places first, even for values they return
 * unchanged.
 */
#include "orders/editing/Arredondamento.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/Decimal.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using base::Decimal;

void exigeCasas(int casas) {
    if (casas != 2 && casas != 4) throw std::invalid_argument("casas decimais devem ser 2 ou 4");
}

// Values beyond the decimal's range keep no fraction worth cutting.
bool foraDaFaixa(const Decimal& d) {
    return d.exponent > Decimal::kLargestExponent || d.exponent < Decimal::kSmallestExponent;
}

}  // namespace

double ArredondaCasas(int casas, double valor) {
    exigeCasas(casas);
    // Infinities and NaN come back as they are, before the conversion.
    if (!std::isfinite(valor)) return valor;
    Decimal d = Decimal::fromDouble(valor);
    if (foraDaFaixa(d)) return valor;
    // A tie goes to the even digit: 2.345 gives 2.34.
    d.roundHalfEven(casas);
    return d.toDouble();
}

double TruncaCasas(int casas, double valor) {
    exigeCasas(casas);
    if (!std::isfinite(valor)) return valor;
    Decimal d = Decimal::fromDouble(valor);
    if (foraDaFaixa(d)) return valor;
    // Toward zero also for negatives: -1.239 gives -1.23.
    d.truncate(casas);
    return d.toDouble();
}

}  // namespace U_DigitacaoPedidoDetalhe
