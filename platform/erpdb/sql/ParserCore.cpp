// Cursor, errors, binds and name resolution shared by the parser's parts.
#include <algorithm>
#include <array>

#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {
namespace {

// Words that end an expression or a FROM item, so they are never taken as an alias.
constexpr std::array<std::string_view, 52> kReserved = {
    "ALL",       "AND",       "AS",       "ASC",    "BETWEEN", "BY",     "CASE",   "CONNECT",
    "CROSS",     "DESC",      "DISTINCT", "ELSE",   "ELSIF",   "END",    "EXCEPT", "EXISTS",
    "FETCH",     "FOR",       "FROM",     "FULL",   "GROUP",   "HAVING", "IN",     "INNER",
    "INTERSECT", "INTO",      "IS",       "JOIN",   "LEFT",    "LIKE",   "MINUS",  "NATURAL",
    "NOT",       "NULL",      "NULLS",    "OFFSET", "ON",      "OR",     "ORDER",  "OVER",
    "PARTITION", "RETURNING", "RIGHT",    "SELECT", "SET",     "START",  "THEN",   "UNION",
    "USING",     "VALUES",    "WHEN",     "WHERE"};

bool plainIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

Parser::DepthGuard::DepthGuard(Parser& parser) : parser_(parser) {
    if (++parser_.depth_ > kMaxDepth) {
        // The destructor does not run when the constructor throws.
        --parser_.depth_;
        parser_.fail(parser_.peek(), "statement nested too deeply");
    }
}

Parser::Parser(std::string_view sql, const std::vector<Token>& tokens,
               const TranslateOptions& options)
    : sql_(sql), tokens_(tokens), options_(options) {}

const Token& Parser::peek(std::size_t ahead) const {
    const std::size_t index = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[index];
}

const Token& Parser::advance() {
    const Token& token = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
}

bool Parser::atWord(std::string_view keyword, std::size_t ahead) const {
    return peek(ahead).isWord(keyword);
}
bool Parser::atOp(std::string_view op, std::size_t ahead) const {
    return peek(ahead).isOp(op);
}

bool Parser::acceptWord(std::string_view keyword) {
    if (!atWord(keyword)) return false;
    advance();
    return true;
}

bool Parser::acceptOp(std::string_view op) {
    if (!atOp(op)) return false;
    advance();
    return true;
}

void Parser::expectWord(std::string_view keyword) {
    if (!acceptWord(keyword)) unexpected(std::string(keyword));
}

void Parser::expectOp(std::string_view op) {
    if (!acceptOp(op)) unexpected("\"" + std::string(op) + "\"");
}

void Parser::fail(const Token& at, const std::string& what) const {
    throw ParseFailure{errorAt(sql_, at.offset, what)};
}

void Parser::unexpected(const std::string& expected) const {
    const Token& token = peek();
    std::string found;
    if (token.kind == TokenKind::End) {
        found = "the end of the statement";
    } else if (secret_) {
        found = "another word";
    } else {
        constexpr std::size_t kQuoted = 30;
        std::string_view text = token.text.substr(0, kQuoted);
        found = "\"" + std::string(text) + (token.text.size() > kQuoted ? "...\"" : "\"");
    }
    fail(token, "expected " + expected + " but found " + found);
}

bool Parser::atStatementEnd() const {
    return peek().kind == TokenKind::End || (atOp(";") && peek(1).kind == TokenKind::End);
}

void Parser::expectStatementEnd() {
    acceptOp(";");
    if (peek().kind != TokenKind::End) unexpected("the end of the statement");
}

std::size_t Parser::bindIndex(const std::string& name) {
    for (std::size_t i = 0; i < binds_->size(); ++i) {
        if ((*binds_)[i].name == name) return i;
    }
    binds_->push_back(Bind{name, {}});
    return binds_->size() - 1;
}

void Parser::hintBind(const Expr& bind, const std::string& column) {
    if (bind.shape != Expr::Shape::Bind || column.empty()) return;
    std::string& hint = (*binds_)[bind.bindIndex].columnHint;
    if (hint.empty()) hint = column;
}

void Parser::hintPair(const Expr& left, const Expr& right) {
    if (left.shape == Expr::Shape::Column) hintBind(right, left.column);
    if (right.shape == Expr::Shape::Column) hintBind(left, right.column);
}

bool Parser::atName(std::size_t ahead) const {
    const Token& token = peek(ahead);
    return token.kind == TokenKind::QuotedIdentifier ||
           (token.kind == TokenKind::Word && !isReserved(token));
}

std::string Parser::nameText(const Token& part) const {
    if (part.kind == TokenKind::QuotedIdentifier) return quoteIdentifier(part.value);
    if (plainIdentifier(part.text)) return std::string(part.text);
    return quoteIdentifier(part.value);
}

std::string Parser::nameKey(const Token& part) {
    return part.value;
}

std::vector<const Token*> Parser::dottedName() {
    std::vector<const Token*> parts{&advance()};
    while (atOp(".") &&
           (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::QuotedIdentifier)) {
        advance();
        parts.push_back(&advance());
    }
    return parts;
}

std::string Parser::joinText(const std::vector<const Token*>& parts, std::size_t from) const {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += '.';
        out += nameText(*parts[i]);
    }
    return out;
}

std::string Parser::joinKey(const std::vector<const Token*>& parts, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += '.';
        out += nameKey(*parts[i]);
    }
    return out;
}

bool Parser::isSessionTable(const std::vector<const Token*>& parts) const {
    return parts.size() == 2 && options_.sessionTables.count(joinKey(parts)) != 0;
}

std::string Parser::tableText(const std::vector<const Token*>& parts) const {
    // Session-private tables live in the connection's temp schema under their bare name.
    if (isSessionTable(parts)) return "temp." + nameText(*parts[1]);
    // Every schema's tables live in one database under the name "SCHEMA.TABLE".
    if (parts.size() == 2) return quoteIdentifier(joinKey(parts));
    return joinText(parts);
}

std::string Parser::implicitAlias(const std::vector<const Token*>& parts) const {
    if (parts.size() != 2 || isSessionTable(parts)) return {};
    return nameText(*parts[1]);
}

bool Parser::isReserved(const Token& token) const {
    return token.kind == TokenKind::Word &&
           std::find(kReserved.begin(), kReserved.end(), std::string_view(token.value)) !=
               kReserved.end();
}

bool Parser::aliasInScope(const std::string& alias) const {
    for (const auto& scope : scopes_) {
        for (const auto& entry : scope) {
            if (entry.alias == alias) return true;
        }
    }
    return false;
}

bool Parser::tableInScope(const std::string& table) const {
    for (const auto& scope : scopes_) {
        for (const auto& entry : scope) {
            if (entry.table == table) return true;
        }
    }
    return false;
}

std::string Parser::resolveColumn(const std::vector<const Token*>& parts) const {
    const std::string column = nameKey(*parts.back());
    if (parts.size() == 1) {
        if (!scopes_.empty() && scopes_.back().size() == 1 && !scopes_.back().front().table.empty())
            return scopes_.back().front().table + "." + column;
        return column;
    }
    if (parts.size() == 2) {
        const std::string qualifier = nameKey(*parts[0]);
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            for (const auto& entry : *scope) {
                if (entry.alias == qualifier)
                    return (entry.table.empty() ? qualifier : entry.table) + "." + column;
            }
        }
    }
    return joinKey(parts);
}

std::size_t Parser::skipParens(std::size_t index) const {
    int depth = 0;
    for (; index < tokens_.size(); ++index) {
        const Token& token = tokens_[index];
        if (token.kind == TokenKind::End) return index;
        if (token.isOp("(")) ++depth;
        if (token.isOp(")") && --depth == 0) return index + 1;
    }
    return tokens_.size() - 1;
}

// Reads ahead (without consuming) the FROM clause of the query block whose select list starts at
// the cursor, so that names in the select list resolve against its tables and aliases.
std::vector<ScopeEntry> Parser::prescanFrom() const {
    std::vector<ScopeEntry> entries;
    std::size_t i = pos_;
    auto at = [&](std::size_t index) -> const Token& {
        return tokens_[std::min(index, tokens_.size() - 1)];
    };
    auto endsBlock = [&](const Token& token) {
        static constexpr std::string_view enders[] = {"UNION", "INTERSECT", "MINUS", "EXCEPT",
                                                      "ORDER"};
        for (std::string_view word : enders) {
            if (token.isWord(word)) return true;
        }
        return token.kind == TokenKind::End || token.isOp(";") || token.isOp(")");
    };

    // Find FROM at this nesting level.
    while (!at(i).isWord("FROM")) {
        if (endsBlock(at(i))) return entries;
        i = at(i).isOp("(") ? skipParens(i) : i + 1;
    }
    ++i;

    auto isName = [&](const Token& token) {
        return token.kind == TokenKind::QuotedIdentifier ||
               (token.kind == TokenKind::Word && !isReserved(token));
    };
    static constexpr std::string_view joinWords[] = {"JOIN", "INNER", "LEFT",    "RIGHT",
                                                     "FULL", "CROSS", "NATURAL", "OUTER"};
    auto isJoinWord = [&](const Token& token) {
        for (std::string_view word : joinWords) {
            if (token.isWord(word)) return true;
        }
        return false;
    };

    while (true) {
        ScopeEntry entry;
        if (at(i).isOp("(")) {
            entry.subquery = true;
            i = skipParens(i);
        } else if (at(i).isWord("TABLE") && at(i + 1).isOp("(")) {
            i = skipParens(i + 1);
        } else if (isName(at(i))) {
            entry.table = at(i).value;
            entry.alias = at(i).value;
            ++i;
            while (at(i).isOp(".") && (at(i + 1).kind == TokenKind::Word ||
                                       at(i + 1).kind == TokenKind::QuotedIdentifier)) {
                entry.table += "." + at(i + 1).value;
                entry.alias = at(i + 1).value;
                i += 2;
            }
        } else {
            return entries;
        }
        if (at(i).isWord("AS")) ++i;
        if (isName(at(i)) && !isJoinWord(at(i))) {
            entry.alias = at(i).value;
            ++i;
        }
        entries.push_back(std::move(entry));

        // Skip join conditions up to the next item.
        while (true) {
            const Token& token = at(i);
            if (token.isOp(",")) {
                ++i;
                break;
            }
            if (token.isWord("JOIN")) {
                ++i;
                break;
            }
            static constexpr std::string_view clauseWords[] = {
                "WHERE",  "GROUP",   "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS",
                "EXCEPT", "CONNECT", "START",  "FOR",   "FETCH", "OFFSET"};
            bool clause = token.kind == TokenKind::End || token.isOp(")") || token.isOp(";");
            for (std::string_view word : clauseWords) clause = clause || token.isWord(word);
            if (clause) return entries;
            i = token.isOp("(") ? skipParens(i) : i + 1;
        }
    }
}

}  // namespace erpdb::sql::detail
