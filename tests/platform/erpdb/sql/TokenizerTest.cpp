/*
 * Feeds literal SQL text to the tokenizer and compares the tokens or the error that come back. A
 * successful run is judged by kind, value and position, and the list closes with an End token that
 * counts towards its size. A failed run carries a message that starts with its line and column,
 * yet the tokens read before the fault stay in the result. Lines and columns count from 1, while
 * offsets count from 0.
 */
#include <gtest/gtest.h>

#include "platform/erpdb/sql/Tokenizer.h"

namespace erpdb::sql {
namespace {

TEST(TokenizerTest, KindsValuesAndPositions) {
    const TokenizeResult result =
        tokenize("select \"Ab\"\"c\", 'it''s' -- x\n/* y */ :Nome, :1, 1.5e3, .5 || x:=y=>z");
    ASSERT_TRUE(result.ok());
    struct Expected {
        TokenKind kind;
        const char* value;
        int line;
        int column;
    };
    const Expected expected[] = {
        // clang-format off
      {TokenKind::Word, "SELECT", 1, 1},      {TokenKind::QuotedIdentifier, "Ab\"c", 1, 8},
      {TokenKind::Operator, ",", 1, 15},      {TokenKind::String, "it's", 1, 17},
      {TokenKind::Bind, "NOME", 2, 9},        {TokenKind::Operator, ",", 2, 14},
      {TokenKind::Bind, "1", 2, 16},          {TokenKind::Operator, ",", 2, 18},
      {TokenKind::Number, "1.5e3", 2, 20},    {TokenKind::Operator, ",", 2, 25},
      {TokenKind::Number, ".5", 2, 27},       {TokenKind::Operator, "||", 2, 30},
      {TokenKind::Word, "X", 2, 33},          {TokenKind::Operator, ":=", 2, 34},
      {TokenKind::Word, "Y", 2, 36},          {TokenKind::Operator, "=>", 2, 37},
      {TokenKind::Word, "Z", 2, 39},          {TokenKind::End, "", 2, 40},
        // clang-format on
    };
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(result.tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < result.tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.tokens[i].kind, expected[i].kind);
        EXPECT_EQ(result.tokens[i].value, expected[i].value);
        EXPECT_EQ(result.tokens[i].line, expected[i].line);
        EXPECT_EQ(result.tokens[i].column, expected[i].column);
    }
    // The text keeps the source spelling, quotes and doubled quote included, where the value is
    // the bare name Ab"c.
    EXPECT_EQ(result.tokens[1].text, "\"Ab\"\"c\"");
}

// A quoted bind names a field whose name is no identifier; it compares without regard to the
// case of its ASCII letters, as every bind name does.
TEST(TokenizerTest, AQuotedBindKeepsItsName) {
    const TokenizeResult result = tokenize("x = :\"Preço Liberado\" + :\"a\"\"b\"");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.tokens.size(), 6u);
    EXPECT_EQ(result.tokens[2].kind, TokenKind::Bind);
    // Only ASCII letters are folded, so ç stays lower case between capitals.
    EXPECT_EQ(result.tokens[2].value, "PREçO LIBERADO");
    EXPECT_EQ(result.tokens[4].kind, TokenKind::Bind);
    EXPECT_EQ(result.tokens[4].value, "A\"B");
}

TEST(TokenizerTest, CommentMarkersInsideLiteralsAreText) {
    const TokenizeResult result = tokenize("'--x' \"/*y*/\" '/*'");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.tokens.size(), 4u);
    EXPECT_EQ(result.tokens[0].value, "--x");
    EXPECT_EQ(result.tokens[1].value, "/*y*/");
    EXPECT_EQ(result.tokens[2].value, "/*");
}

TEST(TokenizerTest, Refusals) {
    // An error points at the start of the faulty token, not at the end of input. A q'[ literal
    // closes only with ]', so a lone ] leaves it open.
    const std::pair<const char*, const char*> cases[] = {
        // clang-format off
      {"x 'abc", "line 1, column 3: unterminated string literal"},
      {"x q'[abc]", "line 1, column 3: unterminated string literal"},
      {"x\n  /* abc", "line 2, column 3: unterminated comment"},
      {"\"\"", "line 1, column 1: empty quoted identifier"},
      {"1abc", "line 1, column 1: malformed number"},
      {"a @b", "line 1, column 3: unexpected character"},
      {"x = :\"\"", "line 1, column 5: empty quoted bind name"},
      {"x = :\"abc", "line 1, column 6: unterminated quoted identifier"},
        // clang-format on
    };
    for (const auto& [sql, message] : cases) {
        SCOPED_TRACE(sql);
        const TokenizeResult result = tokenize(sql);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->message, message);
    }
}

TEST(TokenizerTest, TokensBeforeAFaultAreKept) {
    const TokenizeResult result = tokenize("SELECT 1; SELECT 'x");
    ASSERT_FALSE(result.ok());
    ASSERT_EQ(result.tokens.size(), 5u);
    EXPECT_TRUE(result.tokens[2].isOp(";"));
    EXPECT_EQ(result.tokens[4].kind, TokenKind::End);
    // End stands where the unterminated literal begins, at offset 17 (column 18), not at the end
    // of the input.
    EXPECT_EQ(result.tokens[4].offset, 17u);
    EXPECT_EQ(result.tokens[4].column, 18);
}

}  // namespace
}  // namespace erpdb::sql
