// Values and the column kinds read from declared types.

#include <gtest/gtest.h>

#include "platform/erpdb/Error.h"
#include "platform/erpdb/Value.h"

namespace erpdb {
namespace {

// Checks how declared column types become a kind with length, precision and scale, and how values
// convert, compare, pass through views and print. Type declarations run as a table with the
// declared text as trace, so a failing row names itself and later rows still run. NUMBER without
// decimals is Integer up to 18 digits and Decimal from 19, since 64 signed bits hold every
// 18-digit number but not every 19-digit one.
TEST(ValueTest, DeclaredTypesGiveKindsAndSizes) {
    struct Case {
        const char* declared;
        ColumnType expected;
    };
    const Case cases[] = {
        // clang-format off
        {"NUMBER(5)", {ColumnKind::Integer, 0, 5, 0}},
        {"number(18, 0)", {ColumnKind::Integer, 0, 18, 0}},
        {"NUMBER(19)", {ColumnKind::Decimal, 0, 19, 0}},
        {"NUMBER(15,2)", {ColumnKind::Decimal, 0, 15, 2}},
        {"NUMBER", {ColumnKind::Decimal, 0, 0, 0}},
        {"INTEGER", {ColumnKind::Integer, 0, 0, 0}},
        {"VARCHAR2(60)", {ColumnKind::Text, 60, 0, 0}},
        {"varchar2(60 char)", {ColumnKind::Text, 60, 0, 0}},
        {"CHAR", {ColumnKind::Text, 1, 0, 0}},
        {"CHAR(3)", {ColumnKind::Text, 3, 0, 0}},
        {"DATE", {ColumnKind::Date, 0, 0, 0}},
        {"BLOB", {ColumnKind::Blob, 0, 0, 0}},
        {"LONG RAW", {ColumnKind::Blob, 0, 0, 0}},
        {"LONG", {ColumnKind::Clob, 0, 0, 0}},
        {"CLOB", {ColumnKind::Clob, 0, 0, 0}},
        {"", {ColumnKind::Unknown, 0, 0, 0}},
        {"GEOMETRY(", {ColumnKind::Unknown, 0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        EXPECT_EQ(columnTypeFromDeclared(c.declared), c.expected);
    }
}

TEST(ValueTest, LenientReadersAndTexts) {
    EXPECT_EQ(Value(2.7).asInteger(), 2);
    EXPECT_EQ(Value(-2.7).asInteger(), -2);
    EXPECT_EQ(Value(" 12 ").asInteger(), 12);
    EXPECT_EQ(Value("1.5").asDouble(), 1.5);
    EXPECT_EQ(Value("x").asDouble(), 0.0);
    // 1e300 is far beyond 64 bits, and the expected answer is 0, not the nearest limit.
    EXPECT_EQ(Value(1e300).asInteger(), 0);
    EXPECT_EQ(Value(3.0).asText(), "3");
    EXPECT_EQ(Value(0.1).asText(), "0.1");
    EXPECT_EQ(Value().asText(), "");
    // The kind counts in equality: integer 1 and real 1.0 differ although their numbers match.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(toDebugString(Value(Blob{{0x0a, 0xff}})), "x'0AFF'");
}

TEST(ValueTest, ViewsReadTheValueAndCopyBackToIt) {
    // Null, empty text and empty blob must each keep their own type, and the 0x00 byte shows that
    // length, not a terminator, ends a blob.
    const Value cases[] = {
        Value(),         Value(-7),     Value(std::int64_t{1} << 40),   Value(2.5), Value(""),
        Value("Ângela"), Value(Blob{}), Value(Blob{{0x00, 0x0a, 0xff}})};
    for (const Value& v : cases) {
        SCOPED_TRACE(toDebugString(v));
        const ValueView view = v.view();
        EXPECT_EQ(view.type, v.type());
        EXPECT_EQ(view.toValue(), v);
    }
    const Value text("abc");
    // Equal pointers mean the view borrows the buffer, so the Value must outlive it.
    EXPECT_EQ(text.view().bytes.data(), text.text().data());  // a view, not a copy
}

TEST(ValueTest, ErrorTextsCarryTheOracleCode) {
    EXPECT_STREQ(Error(-20001, "Pedido bloqueado").what(), "ORA-20001: Pedido bloqueado");
    // The code loses its sign and is padded to five digits, so -1 prints as 00001.
    EXPECT_STREQ(Error(-1, "x").what(), "ORA-00001: x");
    EXPECT_EQ(Error(-1403, "no data found").text(), "no data found");
}

}  // namespace
}  // namespace erpdb
