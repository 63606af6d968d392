#pragma once
// Tokens of the Oracle SQL subset that system code writes.
//
// Error rule of this layer: nothing throws for bad input. The tokenizer, the translator and the
// block parser return a result that carries an `SqlError` naming the line and column of the
// fault; callers decide what to raise.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erpdb::sql {

// A refusal with its position. `message` already starts with "line L, column C: " so that it
// can be shown as it stands. `offset` is the byte offset into the statement text; `line` and
// `column` are 1-based, the column counted in characters (UTF-8 code points).
struct SqlError {
    std::string message;
    std::size_t offset = 0;
    int line = 1;
    int column = 1;
};

enum class TokenKind {
    Word,              // identifier or keyword; `value` is the upper-cased text
    QuotedIdentifier,  // "Name"; `value` is the name without quotes, "" pairs undone, case kept
    String,            // 'text'; `value` is the text without quotes, '' pairs undone
    Number,            // 12, 1.5, .5, 1e3; `value` is the text as written
    Bind,              // :name or :1; `value` is the upper-cased name without the colon
    Operator,          // ( ) , . ; + - * / || = <> != ^= < > <= >= := => % and other symbols
    End,               // end of text; always the last token
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string value;
    std::string_view text;   // the token as written (a view into the tokenized statement)
    std::size_t offset = 0;  // byte offset of the token's first character
    int line = 1;
    int column = 1;

    // True for a Word whose upper-cased text is `keyword` (given upper-case).
    bool isWord(std::string_view keyword) const {
        return kind == TokenKind::Word && value == keyword;
    }
    // True for an Operator spelled `op`.
    bool isOp(std::string_view op) const { return kind == TokenKind::Operator && value == op; }
};

struct TokenizeResult {
    // Comments and blanks dropped; always ends with one End token. On a fault, the tokens read
    // before it followed by an End token at the fault's offset, so that a caller splitting a
    // script can still take the complete statements that precede the fault.
    std::vector<Token> tokens;
    std::optional<SqlError> error;
    bool ok() const { return !error.has_value(); }
};

// Splits `sql` into tokens. Comments ("-- ..." to end of line and "/* ... */") are dropped
// wherever they stand. Unterminated strings, quoted identifiers and comments, an empty quoted
// identifier, a colon without a bind name and bytes that start no token are errors naming the
// position where the token began.
// The returned tokens' `text` views point into `sql`: keep it alive while using them.
TokenizeResult tokenize(std::string_view sql);

// The SqlError for a fault at byte `offset` of `sql`: computes line and column and prefixes
// "line L, column C: " to `what`.
SqlError errorAt(std::string_view sql, std::size_t offset, std::string_view what);

}  // namespace erpdb::sql
