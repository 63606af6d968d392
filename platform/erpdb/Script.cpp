#include "platform/erpdb/Script.h"

#include "platform/erpdb/Error.h"
#include "platform/erpdb/sql/Tokenizer.h"

namespace erpdb {
namespace {

// The offset just after the "/" line that ends a block starting at `from`, and the offset where
// the block's text ends; npos when there is none.
std::pair<std::size_t, std::size_t> findSlashLine(std::string_view s, std::size_t from) {
    std::size_t lineStart = s.rfind('\n', from);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    while (lineStart < s.size()) {
        std::size_t lineEnd = s.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = s.size();
        std::string_view line = s.substr(lineStart, lineEnd - lineStart);
        std::size_t b = line.find_first_not_of(" \t\r");
        std::size_t e = line.find_last_not_of(" \t\r");
        if (lineStart > from && b != std::string_view::npos && line.substr(b, e - b + 1) == "/") {
            return {lineEnd, lineStart};
        }
        lineStart = lineEnd + 1;
    }
    return {std::string_view::npos, std::string_view::npos};
}

}  // namespace

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> out;
    std::size_t pos = 0;
    int lineBase = 0;  // lines before `pos`
    while (pos < script.size()) {
        std::string_view rest = script.substr(pos);
        auto tokens = sql::tokenize(rest);
        if (!tokens.ok() && tokens.tokens.empty()) {
            throw Error(code::kInvalidSql, "invalid SQL statement: " + tokens.error->message);
        }
        const auto& t = tokens.tokens;
        if (t.empty() || t.front().kind == sql::TokenKind::End) break;
        const sql::Token& first = t.front();
        int line = lineBase + first.line;
        std::size_t begin = first.offset;
        std::size_t consumed;
        std::string text;
        if (first.isWord("BEGIN") || first.isWord("DECLARE")) {
            auto [after, end] = findSlashLine(rest, begin);
            if (after == std::string_view::npos) {
                text = std::string(rest.substr(begin));
                consumed = rest.size();
            } else {
                text = std::string(rest.substr(begin, end - begin));
                consumed = after;
            }
        } else {
            std::size_t i = 0;
            while (t[i].kind != sql::TokenKind::End && !t[i].isOp(";")) ++i;
            if (t[i].kind == sql::TokenKind::End && !tokens.ok()) {
                throw Error(code::kInvalidSql, "invalid SQL statement: " + tokens.error->message);
            }
            std::size_t end = t[i].kind == sql::TokenKind::End ? rest.size() : t[i].offset;
            text = std::string(rest.substr(begin, end - begin));
            consumed = t[i].kind == sql::TokenKind::End ? rest.size() : t[i].offset + 1;
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                                 text.back() == '\t')) {
            text.pop_back();
        }
        if (!text.empty()) out.push_back({std::move(text), line});
        for (std::size_t i = 0; i < consumed && pos + i < script.size(); ++i) {
            if (script[pos + i] == '\n') ++lineBase;
        }
        pos += consumed;
    }
    return out;
}

}  // namespace erpdb
