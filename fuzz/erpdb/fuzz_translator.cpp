// Feeds arbitrary text to the translator. Beyond not crashing or hanging, it checks that:
// (1) the same text gives the same translation (and the same refusal) every time;
// (2) a refusal names its position: the message starts with "line L, column C: " for the
//     error's own line and column, and the offset lies within the text;
// (3) a query q and "SELECT * FROM (q)" translate alike: the wrapper adds nothing but itself;
// (4) a cached translation equals a fresh one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/erpdb/sql/Translator.h"

namespace {

using erpdb::sql::Bind;
using erpdb::sql::StatementKind;
using erpdb::sql::TranslateResult;

void check(bool condition, const char* what, std::string_view input) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_translator: %s\ninput: %.*s\n", what, static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

bool sameBinds(const std::vector<Bind>& a, const std::vector<Bind>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].columnHint != b[i].columnHint) return false;
    }
    return true;
}

bool same(const TranslateResult& a, const TranslateResult& b) {
    if (a.ok() != b.ok()) return false;
    if (!a.ok()) {
        return a.error->message == b.error->message && a.error->offset == b.error->offset &&
               a.error->line == b.error->line && a.error->column == b.error->column;
    }
    return a.kind == b.kind && a.sqlite == b.sqlite && sameBinds(a.binds, b.binds) &&
           a.role == b.role && a.password == b.password &&
           (a.block == nullptr) == (b.block == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TranslateResult first = erpdb::sql::translate(input);
    const TranslateResult second = erpdb::sql::translate(input);
    check(same(first, second), "the same text translated differently", input);

    erpdb::sql::TranslationCache cache;
    check(same(*cache.translate(input), first), "the cache differs from a fresh translation",
          input);

    if (!first.ok()) {
        const auto& error = *first.error;
        const std::string prefix = "line " + std::to_string(error.line) + ", column " +
                                   std::to_string(error.column) + ": ";
        check(error.message.rfind(prefix, 0) == 0 && error.message.size() > prefix.size(),
              "a refusal does not name its position", input);
        check(error.offset <= size, "a refusal points past the text", input);
        return 0;
    }

    if (first.kind == StatementKind::Query) {
        const erpdb::sql::TokenizeResult tokens = erpdb::sql::tokenize(input);
        check(tokens.ok() && tokens.tokens.size() >= 2, "an accepted query does not tokenize",
              input);
        const bool endsWithSemicolon = tokens.tokens[tokens.tokens.size() - 2].isOp(";");
        if (!endsWithSemicolon) {
            const std::string wrapped = "SELECT * FROM (\n" + std::string(input) + "\n)";
            const TranslateResult outer = erpdb::sql::translate(wrapped);
            const bool tooDeep =
                !outer.ok() && outer.error->message.find("nested too deeply") != std::string::npos;
            if (!tooDeep) {
                check(outer.ok(), "a query is refused inside SELECT * FROM (q)", input);
                check(outer.sqlite == "SELECT * FROM (" + first.sqlite + ")",
                      "SELECT * FROM (q) changes q", input);
                check(sameBinds(outer.binds, first.binds),
                      "SELECT * FROM (q) changes the binds of q", input);
            }
        }
    }
    return 0;
}
