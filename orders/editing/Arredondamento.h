#pragma once
// The rounding of the order items' prices and values: every price and value comparison of the
// order and item forms goes through these two, on the engine's decimal view of a double (15
// significant digits), so that what the user saw is what is compared: 2.355 rounds to 2.36 and
// 1.3 * 1.15 to 1.50.

namespace U_DigitacaoPedidoDetalhe {

// `valor` rounded to `casas` places (2 or 4), a tie to the even digit. Throws
// std::invalid_argument for any other number of places.
double ArredondaCasas(int casas, double valor);
// `valor` cut toward zero to `casas` places (2 or 4): TruncaCasas(4, 10.12349) = 10.1234.
double TruncaCasas(int casas, double valor);

}  // namespace U_DigitacaoPedidoDetalhe
