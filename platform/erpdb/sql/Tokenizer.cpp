/*
 * Splits a statement into tokens in one forward pass. run() alternates skipBlanksAndComments() and
 * next(), which both move pos_ on; next() stores its token through push(), and the first fault
 * recorded in error_ ends the loop. Line and column come from a second cursor, scanned_, that
 * trails pos_ and never goes back, so tokens have to be stored in text order. The result closes
 * with an End token, placed at the fault or at the end of the text.
 */
#include "platform/erpdb/sql/Tokenizer.h"

#include "platform/base/Text.h"

namespace erpdb::sql {
namespace {

bool isIdentifierStart(unsigned char c) {
    // Every byte from 0x80 up counts as a letter, so a multi-byte UTF-8 character stays whole
    // inside a name.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isIdentifierPart(unsigned char c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The closing delimiter of an Oracle q'X...X' literal.
char closingOf(char open) {
    switch (open) {
        case '[':
            return ']';
        case '(':
            return ')';
        case '{':
            return '}';
        case '<':
            return '>';
        default:
            return open;
    }
}

// Serves one run: run() moves tokens_ and error_ out and does not reset the cursors. sql_ is a
// view, so the statement text has to outlive the lexer and the tokens.
class Lexer {
  public:
    explicit Lexer(std::string_view sql) : sql_(sql) {}

    TokenizeResult run() {
        TokenizeResult result;
        while (true) {
            skipBlanksAndComments();
            // skipBlanksAndComments() returns nothing, so an unterminated comment shows only in
            // error_. Without this test next() would read the opening slash as an operator.
            if (error_) break;
            if (pos_ >= sql_.size()) break;
            if (!next()) break;
        }
        // On a fault the End token stands at the fault, after the tokens read before it.
        Token end;
        end.kind = TokenKind::End;
        // Read before error_ is moved into the result. A fault is reported where its token began,
        // which is never before a token already stored, so position() can still scan forward to
        // it.
        end.offset = error_ ? error_->offset : sql_.size();
        end.text = sql_.substr(end.offset, 0);
        position(end);
        result.error = std::move(error_);
        tokens_.push_back(std::move(end));
        result.tokens = std::move(tokens_);
        return result;
    }

  private:
    void fail(std::size_t at, std::string_view what) { error_ = errorAt(sql_, at, what); }

    // Gives 0 past the end, so callers can look one or two bytes ahead without a bounds check; 0
    // is no digit, letter, quote or operator.
    unsigned char at(std::size_t i) const {
        return i < sql_.size() ? static_cast<unsigned char>(sql_[i]) : 0;
    }

    // Fills line and column of `token` from its offset. Tokens come in text order, so the scan
    // resumes where the previous token's scan stopped.
    void position(Token& token) {
        // Stops before the token's own first byte, so line_ and column_ describe that byte. Over a
        // whole run each byte is visited at most once, which keeps positioning linear in the text
        // length.
        for (; scanned_ < token.offset; ++scanned_) {
            const auto c = static_cast<unsigned char>(sql_[scanned_]);
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column_;
            }
        }
        token.line = line_;
        token.column = column_;
    }

    void skipBlanksAndComments() {
        // Loops because blanks and comments may follow each other in any mix. A line comment stops
        // at its newline, which the next round skips as a blank.
        while (pos_ < sql_.size()) {
            const unsigned char c = at(pos_);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '-' && at(pos_ + 1) == '-') {
                while (pos_ < sql_.size() && sql_[pos_] != '\n') ++pos_;
            } else if (c == '/' && at(pos_ + 1) == '*') {
                const std::size_t close = sql_.find("*/", pos_ + 2);
                if (close == std::string_view::npos) {
                    fail(pos_, "unterminated comment");
                    return;
                }
                pos_ = close + 2;
            } else {
                return;
            }
        }
    }

    // Call it only after pos_ has passed the token, since the text runs from begin to pos_. The
    // value is passed separately because it may differ from that text: quotes removed, case
    // raised, or a prefix dropped.
    void push(TokenKind kind, std::size_t begin, std::string value) {
        Token token;
        token.kind = kind;
        token.value = std::move(value);
        token.offset = begin;
        token.text = sql_.substr(begin, pos_ - begin);
        position(token);
        tokens_.push_back(std::move(token));
    }

    // Reads a quoted run starting at the opening quote `pos_`; doubled quotes stand for one.
    bool quoted(char quote, std::string& value) {
        // Kept for the error, which names the opening quote and not the end of the text, where the
        // missing end is noticed.
        const std::size_t begin = pos_;
        ++pos_;
        while (true) {
            if (pos_ >= sql_.size()) {
                fail(begin, quote == '\'' ? "unterminated string literal"
                                          : "unterminated quoted identifier");
                return false;
            }
            if (sql_[pos_] == quote) {
                // Two quotes in a row add one to the value and the run goes on; a single one ends
                // it. 'it''s' gives it's, and '' gives an empty value because the first quote was
                // consumed before the loop.
                if (at(pos_ + 1) == static_cast<unsigned char>(quote)) {
                    value.push_back(quote);
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return true;
            }
            value.push_back(sql_[pos_++]);
        }
    }

    // q'X...X' with X any delimiter; [ ( { < close with their partner.
    bool alternativeQuoted(std::size_t begin, std::string& value) {
        // pos_ stands on the quote, and the caller has made sure that a delimiter byte follows it.
        const char open = sql_[pos_ + 1];
        const char close = closingOf(open);
        const std::size_t bodyStart = pos_ + 2;
        // The delimiter closes the literal only when a quote comes right after it, and quotes in
        // the body are not doubled. For q'[a]b]' the body starts at 3; the bracket at 4 is
        // followed by b, the one at 6 by a quote, so the value is a]b and pos_ becomes 8.
        for (std::size_t i = bodyStart; i + 1 < sql_.size(); ++i) {
            if (sql_[i] == close && sql_[i + 1] == '\'') {
                value.assign(sql_.substr(bodyStart, i - bodyStart));
                pos_ = i + 2;
                return true;
            }
        }
        fail(begin, "unterminated string literal");
        return false;
    }

    // Reads one token at pos_, which must be inside the text and on no blank or comment. It
    // returns false only after fail(), and then stores nothing. The order of the cases matters: a
    // prefixed literal before a word, := before a bind, two-character operators before single
    // ones.
    bool next() {
        const std::size_t begin = pos_;
        const unsigned char c = at(pos_);

        // N'...' (national) and Q'X...X' (alternative quoting) literals.
        if ((c == 'n' || c == 'N') && at(pos_ + 1) == '\'') {
            // Steps over the prefix so that quoted() starts at the quote. begin stays on the
            // prefix, so the token's text and offset include it while the value does not.
            ++pos_;
            std::string value;
            if (!quoted('\'', value)) return false;
            push(TokenKind::String, begin, std::move(value));
            return true;
        }
        // The length test guarantees a byte after the quote, which alternativeQuoted() reads
        // directly as the delimiter.
        if ((c == 'q' || c == 'Q') && at(pos_ + 1) == '\'' && pos_ + 2 < sql_.size()) {
            ++pos_;
            const unsigned char delimiter = at(pos_ + 1);
            if (delimiter == ' ' || delimiter == '\t' || delimiter == '\n' || delimiter == '\r') {
                fail(begin, "a q'...' literal needs a delimiter right after the quote");
                return false;
            }
            std::string value;
            if (!alternativeQuoted(begin, value)) return false;
            push(TokenKind::String, begin, std::move(value));
            return true;
        }
        if (isIdentifierStart(c)) {
            while (pos_ < sql_.size() && isIdentifierPart(at(pos_))) ++pos_;
            push(TokenKind::Word, begin, base::asciiUpper(sql_.substr(begin, pos_ - begin)));
            return true;
        }
        // A leading dot needs a digit behind it, otherwise it is the operator that joins names.
        // For .5 the first digit loop reads nothing and the fraction branch takes the rest; 5. is
        // accepted as well.
        if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)))) {
            while (isDigit(at(pos_))) ++pos_;
            if (at(pos_) == '.' && at(pos_ + 1) != '.') {
                ++pos_;
                while (isDigit(at(pos_))) ++pos_;
            }
            // An exponent counts only if a digit follows, directly or after a sign. The jump of
            // two passes e3 in 1e3 and e- in 1e-5, and the loop takes any digits left.
            if ((at(pos_) == 'e' || at(pos_) == 'E') &&
                (isDigit(at(pos_ + 1)) ||
                 ((at(pos_ + 1) == '+' || at(pos_ + 1) == '-') && isDigit(at(pos_ + 2))))) {
                pos_ += 2;
                while (isDigit(at(pos_))) ++pos_;
            }
            // Refuses text such as 12abc, which would otherwise split into a number and a word
            // that could pass for an alias. An e without digits also ends here.
            if (isIdentifierStart(at(pos_))) {
                fail(begin, "malformed number");
                return false;
            }
            push(TokenKind::Number, begin, std::string(sql_.substr(begin, pos_ - begin)));
            return true;
        }
        if (c == '\'') {
            std::string value;
            if (!quoted('\'', value)) return false;
            push(TokenKind::String, begin, std::move(value));
            return true;
        }
        if (c == '"') {
            std::string value;
            if (!quoted('"', value)) return false;
            if (value.empty()) {
                fail(begin, "empty quoted identifier");
                return false;
            }
            push(TokenKind::QuotedIdentifier, begin, std::move(value));
            return true;
        }
        if (c == ':') {
            // Tested before the bind cases, because a colon followed by = would be refused below
            // for lacking a name.
            if (at(pos_ + 1) == '=') {
                pos_ += 2;
                push(TokenKind::Operator, begin, ":=");
                return true;
            }
            // A quoted bind name (:"Preço Liberado") names a field whose name is no identifier.
            if (at(pos_ + 1) == '"') {
                ++pos_;
                std::string value;
                if (!quoted('"', value)) return false;
                if (value.empty()) {
                    fail(begin, "empty quoted bind name");
                    return false;
                }
                // Upper-cased like an unquoted bind, unlike a quoted identifier, so :"abc" and
                // :abc carry the same value.
                push(TokenKind::Bind, begin, base::asciiUpper(value));
                return true;
            }
            // Accepts characters that may continue a name, not only those that may start one,
            // which is what lets :1 through.
            std::size_t end = pos_ + 1;
            while (end < sql_.size() && isIdentifierPart(at(end))) ++end;
            if (end == pos_ + 1) {
                fail(begin, "a colon must be followed by a bind name");
                return false;
            }
            pos_ = end;
            push(TokenKind::Bind, begin, base::asciiUpper(sql_.substr(begin + 1, end - begin - 1)));
            return true;
        }
        static constexpr std::string_view twoCharacter[] = {
            "||", "<>", "!=", "^=", "~=", "<=", ">=", "=>"};
        // Runs before the single characters, or <= would come out as < and =. At the last byte
        // substr() yields one character and matches no pair.
        for (std::string_view op : twoCharacter) {
            if (sql_.substr(pos_, 2) == op) {
                pos_ += 2;
                push(TokenKind::Operator, begin, std::string(op));
                return true;
            }
        }
        // The characters |, !, ^ and ~ are absent because they count only as part of a pair; alone
        // they are an unexpected character.
        static constexpr std::string_view oneCharacter = "(),.;+-*/=<>%";
        if (oneCharacter.find(static_cast<char>(c)) != std::string_view::npos) {
            ++pos_;
            push(TokenKind::Operator, begin, std::string(1, static_cast<char>(c)));
            return true;
        }
        fail(begin, "unexpected character");
        return false;
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
    // Bytes already counted into line_ and column_; position() alone advances the three together.
    std::size_t scanned_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::vector<Token> tokens_;
    std::optional<SqlError> error_;
};

}  // namespace

TokenizeResult tokenize(std::string_view sql) {
    return Lexer(sql).run();
}

// Counts from the start of the text by the same rules as Lexer::position(), so an error and the
// End token placed at its offset agree. Change both together.
SqlError errorAt(std::string_view sql, std::size_t offset, std::string_view what) {
    SqlError error;
    // An offset beyond the text is pulled back to its end, which keeps the loop in range.
    error.offset = offset < sql.size() ? offset : sql.size();
    for (std::size_t i = 0; i < error.offset; ++i) {
        const auto c = static_cast<unsigned char>(sql[i]);
        if (c == '\n') {
            ++error.line;
            error.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++error.column;
        }
    }
    error.message =
        "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": ";
    error.message += what;
    return error;
}

}  // namespace erpdb::sql
