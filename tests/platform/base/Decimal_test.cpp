// Rounding on the decimal view of a number: half away from zero (Oracle's ROUND) and half to
// even (the order prices), both on the decimal the user saw.
#include "platform/base/Decimal.h"

#include <gtest/gtest.h>

namespace {

using base::Decimal;

double arredonda(double v, int casas, bool par) {
    Decimal d = Decimal::fromDouble(v);
    if (par) {
        d.roundHalfEven(casas);
    } else {
        d.round(casas);
    }
    return d.toDouble();
}

TEST(Decimal, TiesRoundAwayFromZeroOrToEven) {
    struct Case {
        double valor;
        int casas;
        double longe, par;
    } cases[] = {
        // clang-format off
      {2.345, 2, 2.35, 2.34},   {2.355, 2, 2.36, 2.36},   {1.3 * 1.15, 2, 1.50, 1.50}, {-2.345, 2, -2.35, -2.34},
      {0.5, 0, 1, 0},           {1.5, 0, 2, 2},           {2.5, 0, 3, 2},              {9.995, 2, 10, 10},
      {2.3451, 2, 2.35, 2.35},  {12.34567, 4, 12.3457, 12.3457}, {125, -1, 130, 120},  {0.05, 0, 0, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(arredonda(c.valor, c.casas, false), c.longe) << c.valor << " " << c.casas;
        EXPECT_DOUBLE_EQ(arredonda(c.valor, c.casas, true), c.par) << c.valor << " " << c.casas;
    }
}

}  // namespace
