// The rounding the order items compare prices with: decimal ties to even on what the user saw.
#include <gtest/gtest.h>

#include <stdexcept>

#include "orders/editing/Arredondamento.h"

namespace {

using U_DigitacaoPedidoDetalhe::ArredondaCasas;
using U_DigitacaoPedidoDetalhe::TruncaCasas;

// Ties go to the even digit: 2.345 keeps its 4 and gives 2.34, while 2.355 goes up to 2.36. 1.3 *
// 1.15 is not exactly 1.495 in binary but must still count as that tie, giving 1.50. 1e20 scaled
// by 10000 is past a 64-bit integer and has to come back unchanged.
TEST(Arredondamento, RoundsDecimalTiesToEven) {
    struct Case {
        int casas;
        double valor;
        double esperado;
    } cases[] = {
        // clang-format off
      {2, 2.355, 2.36},        {2, 2.345, 2.34},         {2, 1.3 * 1.15, 1.50},     {4, 12.34567, 12.3457},
      {2, 7.456, 7.46},        {4, 10.12345, 10.1234},   {4, 10.12355, 10.1236},    {2, -2.345, -2.34},
      {2, -2.355, -2.36},      {2, 0.1 + 0.2, 0.3},      {4, 3.00005, 3.0},         {2, 9.995, 10.0},
      {4, 1e20, 1e20},         {2, 0.0, 0.0},            {4, 99999.99995, 100000.0}, {2, 0.005, 0.0},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ArredondaCasas(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
}

// Negative values show the direction: -7.459 gives -7.45, where a floor would give -7.46. The
// product 1.3 * 1.15 ends as 1.49 here, against 1.50 when rounded.
TEST(Arredondamento, TruncatesTowardZero) {
    struct Case {
        int casas;
        double valor;
        double esperado;
    } cases[] = {
        {4, 10.12349, 10.1234}, {2, 7.459, 7.45},      {2, -7.459, -7.45},
        {4, 0.1 + 0.2, 0.3},    {2, 1.3 * 1.15, 1.49},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TruncaCasas(c.casas, c.valor), c.esperado) << c.casas << " " << c.valor;
}

TEST(Arredondamento, OnlyTwoOrFourPlaces) {
    EXPECT_THROW(ArredondaCasas(3, 1.0), std::invalid_argument);
    EXPECT_THROW(TruncaCasas(0, 1.0), std::invalid_argument);
}

}  // namespace
