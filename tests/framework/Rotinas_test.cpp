/*
 * Runs the text, rounding and date helpers of Rotinas on fixed inputs and compares what they
 * return. No database, session or fixture takes part, so each test stands alone. Text and rounding
 * cases sit in tables whose id is printed with a failed comparison, so a new case is one more row.
 * Dates travel as a count of days whose fraction is the time of day.
 */
#include "framework/Rotinas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Rotinas;

// 31/03/2024 14:30 as days since 1899-12-30.
constexpr double k31Mar2024 = 45382.0;
// 14:30 is 14.5 hours, so the fraction is 14.5 / 24 = 0.604...; added to a whole day number it
// gives that day at 14:30.
constexpr double k1430 = 14.5 / 24.0;

TEST(Rotinas, TextFillingAndTrimming) {
    struct Case {
        const char* id;
        std::string got;
        std::string want;
    } cases[] = {
        // clang-format off
        {"sonumeros-1", SoNumeros("1.2/3-4"), "1234"},
        {"sonumeros-2", SoNumeros("12.345.678/0001-90"), "12345678000190"},
        {"sonumeros-3", SoNumeros("abc"), ""},
        {"preenche-1", PreencheEsquerda("42", 6), "    42"},
        {"preenche-2", PreencheEsquerda(" 42 ", 6), "  42"},
        {"preenche-3", PreencheEsquerda("1234567", 6), "1234567"},
        {"preenche-4", PreencheEsquerda("Março", 7), "  Março"},  // characters, not bytes
        {"trim-1", TrimEsquerda("    ab"), "ab"},
        {"trim-2", TrimDireita("ab  "), "ab"},
        {"trim-3", TrimAmbos("  a b  "), "a b"},
        {"trim-4", TrimAmbos("\tab\t"), "\tab\t"},  // blanks only, not tabs
        {"trim-5", TrimAmbos("   "), ""},
        {"replica-1", ReplicaCaractere("-", 5), "-----"},
        {"replica-2", ReplicaCaractere("-", 0), ""},
        {"replica-3", ReplicaCaractere("ç", 3), "ççç"},
        {"replica-4", ReplicaTexto("ab", 3), "ababab"},
        {"replica-5", ReplicaTexto("ab", -1), ""},
        {"mes-1", NomeMes(3), "Março"},
        {"mes-2", NomeMes(12), "Dezembro"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.id;
}

// "ab cd ef" has 8 characters and needs 4 more for 12: each gap gets one blank in a single pass
// from the left, and the 2 left over go to the last gap. With "a b c d" and width 9 the 2 blanks
// run out before the third gap. A text without blanks stays short, and one that is too long is cut
// to the width.
TEST(Rotinas, JustificaTextoWidensOnceFromTheLeft) {
    EXPECT_EQ(JustificaTexto("ab cd ef", 12), "ab  cd    ef");
    EXPECT_EQ(JustificaTexto("abcdef", 10), "abcdef");
    EXPECT_EQ(JustificaTexto("abc def", 5), "abc d");
    EXPECT_EQ(JustificaTexto("a b c d", 9), "a  b  c d");
    EXPECT_EQ(JustificaTexto("São Paulo", 11), "São   Paulo");
}

// Values such as 2.375 and 0.25 are exact in binary and so are true ties: 237.5 goes to the even
// 238, and 2.5 tenths go to 2.
TEST(Rotinas, ArredondaDecimaisRoundsTheStoredValueHalfToEven) {
    struct Case {
        const char* id;
        int places;
        double value;
        double want;
    } cases[] = {
        // clang-format off
        {"round-1", 0, 2.5, 2.0},       {"round-2", 0, 3.5, 4.0},
        {"round-3", 2, 2.345, 2.34},    {"round-4", 2, 2.375, 2.38},
        {"round-5", 0, -2.5, -2.0},     {"round-6", 0, -3.5, -4.0},
        {"round-7", 2, 1.005, 1.0},     {"round-8", 1, 0.25, 0.2},
        {"round-9", 3, 10.0, 10.0},     {"round-10", 0, 2.5000001, 3.0},
        {"round-11", 255, 0.1, 0.1},      {"round-12", 2, 1e306, 1e306}, {"round-13", 2, 9.995, 10.0}, {"round-14", 0, 0.5, 0.0}, {"round-15", 1, -0.05, -0.0},
        // clang-format on
    };
    // EXPECT_DOUBLE_EQ allows a distance of four units in the last place and takes 0.0 and -0.0 as
    // equal.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArredondaDecimais(c.places, c.value), c.want) << c.id;
}

TEST(Rotinas, DatePartsAndFirstDayOfMonth) {
    const TDataHora parts = DecompoeDataHora(k31Mar2024 + k1430);
    EXPECT_EQ(parts.ano, 2024);
    EXPECT_EQ(parts.mes, 3);
    EXPECT_EQ(parts.dia, 31);
    EXPECT_EQ(parts.hora, 14);
    EXPECT_EQ(parts.minuto, 30);
    EXPECT_EQ(parts.segundo, 0);
    EXPECT_EQ(parts.milissegundo, 0);

    // The time of day is dropped as well: 45382.604 gives 45352, the 1st of March at midnight.
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(k31Mar2024 + k1430), k31Mar2024 - 30);

    // One millisecond short of midnight rounds within the same day; the epoch is 30/12/1899.
    const TDataHora late = DecompoeDataHora(k31Mar2024 + (86'399'999.0 / 86'400'000.0));
    EXPECT_EQ(late.dia, 31);
    // Adding the fraction to a five-digit day number costs low-order bits, so the milliseconds
    // must be rounded; cutting them off could yield 998.
    EXPECT_EQ(late.milissegundo, 999);
    const TDataHora epoch = DecompoeDataHora(0.0);
    EXPECT_EQ(epoch.ano, 1899);
    EXPECT_EQ(epoch.mes, 12);
    EXPECT_EQ(epoch.dia, 30);
}

}  // namespace
