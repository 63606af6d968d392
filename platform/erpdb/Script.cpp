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
    // The script is tokenized once; only a block whose "/" line cuts through a token (or whose
    // text holds the fault that ended the tokens) makes the rest be tokenized again from the
    // line after it, so the work stays linear in the script's length.
    std::vector<ScriptStatement> out;
    std::size_t base = 0;  // offset of the text `tokens` was made from
    int baseLine = 0;      // lines before `base`
    sql::TokenizeResult tokens = sql::tokenize(script);
    std::size_t k = 0;  // the next token
    auto fault = [&]() -> Error {
        return Error(code::kInvalidSql, "invalid SQL statement: " + tokens.error->message);
    };
    auto add = [&](std::size_t begin, std::size_t end, int line) {
        std::string_view text = script.substr(begin, end - begin);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                                 text.back() == '\t')) {
            text.remove_suffix(1);
        }
        if (!text.empty()) out.push_back({std::string(text), line});
    };
    for (;;) {
        const auto& t = tokens.tokens;
        const sql::Token& first = t[k];
        if (first.kind == sql::TokenKind::End) {
            if (!tokens.ok()) throw fault();
            break;
        }
        int line = baseLine + first.line;
        std::size_t begin = base + first.offset;
        if (first.isWord("BEGIN") || first.isWord("DECLARE")) {
            auto [after, end] = findSlashLine(script, begin);
            if (after == std::string_view::npos) {
                add(begin, script.size(), line);
                break;
            }
            add(begin, end, line);
            while (t[k].kind != sql::TokenKind::End && base + t[k].offset < after) ++k;
            bool cut = k > 0 && base + t[k - 1].offset + t[k - 1].text.size() > after;
            bool faultBefore = t[k].kind == sql::TokenKind::End && !tokens.ok();
            if (cut || faultBefore) {
                for (std::size_t i = base; i < after; ++i) {
                    if (script[i] == '\n') ++baseLine;
                }
                base = after;
                tokens = sql::tokenize(script.substr(after));
                k = 0;
            }
            continue;
        }
        std::size_t i = k;
        while (t[i].kind != sql::TokenKind::End && !t[i].isOp(";")) ++i;
        if (t[i].kind == sql::TokenKind::End && !tokens.ok()) throw fault();
        bool last = t[i].kind == sql::TokenKind::End;
        add(begin, last ? script.size() : base + t[i].offset, line);
        if (last) break;
        k = i + 1;
    }
    return out;
}

}  // namespace erpdb
