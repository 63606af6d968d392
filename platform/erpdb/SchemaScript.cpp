#include "platform/erpdb/detail/SchemaScript.h"

#include <cstdlib>

#include "platform/erpdb/Script.h"
#include "platform/erpdb/detail/Authorizer.h"
#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ColumnChecks.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/functions/OracleFunctions.h"
#include "platform/erpdb/sql/Tokenizer.h"
#include "platform/erpdb/sql/Translator.h"

namespace erpdb::detail {
namespace {

using sql::Token;
using sql::TokenKind;

[[noreturn]] void refuse(const std::string& what) {
    throw Error(code::kInvalidSql, "invalid SQL statement: " + what);
}

// "S.T" from the tokens at `i` (advances past them). Both parts required.
std::pair<std::string, std::string> qualifiedName(const std::vector<Token>& t, std::size_t& i) {
    auto part = [&](std::size_t k) {
        if (t[k].kind == TokenKind::Word) return t[k].value;
        if (t[k].kind == TokenKind::QuotedIdentifier) return t[k].value;
        refuse("a schema-qualified name is expected at line " + std::to_string(t[k].line) +
               ", column " + std::to_string(t[k].column));
    };
    std::string schema = part(i);
    if (!t[i + 1].isOp(".")) refuse("the name " + schema + " needs its schema (SCHEMA.NAME)");
    std::string name = part(i + 2);
    i += 3;
    return {schema, name};
}

std::int64_t signedNumber(const std::vector<Token>& t, std::size_t& i) {
    bool negative = false;
    if (t[i].isOp("-")) {
        negative = true;
        ++i;
    }
    if (t[i].kind != TokenKind::Number) refuse("a number is expected after " + t[i - 1].value);
    std::int64_t v = std::strtoll(t[i].value.c_str(), nullptr, 10);
    ++i;
    return negative ? -v : v;
}

void createSequence(sqlite3* seq, const std::vector<Token>& t) {
    std::size_t i = 2;
    auto [schema, name] = qualifiedName(t, i);
    std::int64_t start = 1, increment = 1;
    while (t[i].kind != TokenKind::End) {
        if (t[i].isWord("START") && t[i + 1].isWord("WITH")) {
            i += 2;
            start = signedNumber(t, i);
        } else if (t[i].isWord("INCREMENT") && t[i + 1].isWord("BY")) {
            i += 2;
            increment = signedNumber(t, i);
        } else {
            ++i;  // MINVALUE, MAXVALUE, CACHE, NOCYCLE, ORDER ... change nothing here
        }
    }
    if (increment == 0) refuse("INCREMENT BY must not be 0");
    StmtPtr q =
        prepare(seq, "INSERT INTO sequences (name, next_value, increment_by) VALUES (?1, ?2, ?3)");
    std::string full = base::asciiUpper(schema) + "." + base::asciiUpper(name);
    sqlite3_bind_text(q.get(), 1, full.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(q.get(), 2, start);
    sqlite3_bind_int64(q.get(), 3, increment);
    int rc = sqlite3_step(q.get());
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(-955, "name is already used by an existing object: " + full);
    if (rc != SQLITE_DONE) throw lastError(seq, rc);
}

void createTemporaryTable(sqlite3* db, std::string_view text, const std::vector<Token>& t) {
    std::size_t i = 4;  // CREATE GLOBAL TEMPORARY TABLE
    auto [schema, name] = qualifiedName(t, i);
    if (!t[i].isOp("(")) refuse("a column list is expected after " + name);
    std::size_t open = i;
    int depth = 0;
    for (; t[i].kind != TokenKind::End; ++i) {
        if (t[i].isOp("(")) ++depth;
        if (t[i].isOp(")") && --depth == 0) break;
    }
    if (t[i].kind == TokenKind::End) refuse("the column list of " + name + " is not closed");
    std::size_t close = i++;
    bool deleteOnCommit = false;
    if (t[i].isWord("ON") && t[i + 1].isWord("COMMIT")) {
        deleteOnCommit = t[i + 2].isWord("DELETE");
        if (!deleteOnCommit && !t[i + 2].isWord("PRESERVE"))
            refuse("ON COMMIT takes DELETE ROWS or PRESERVE ROWS");
    }
    std::string table = base::asciiUpper(name);
    std::string createSql =
        "CREATE TEMP TABLE " + quoteIdentifier(table) + " " +
        std::string(text.substr(t[open].offset, t[close].offset + 1 - t[open].offset));
    // Proves the definition the way every logon will run it, and keeps the handle that applies it
    // in step.
    createSessionTable(db, createSql);
    StmtPtr q = prepare(
        db,
        "INSERT INTO main.quarn_temp_tables (name, table_name, create_sql, delete_on_commit) "
        "VALUES (?1, ?2, ?3, ?4)");
    std::string full = base::asciiUpper(schema) + "." + table;
    sqlite3_bind_text(q.get(), 1, full.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q.get(), 2, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q.get(), 3, createSql.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(q.get(), 4, deleteOnCommit ? 1 : 0);
    int rc = sqlite3_step(q.get());
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(-955, "name is already used by an existing object: " + full);
    if (rc != SQLITE_DONE) throw lastError(db, rc);
}

// A script's statement rewritten for the one database file: each schema-qualified name of a
// table or index becomes its stored name (detail/Catalogue.h), a bare table name in REFERENCES or
// in an index's ON its stored name in `schema`, "DEFAULT SYSDATE" a default that reads the
// engine's clock when a row is inserted (so a pinned clock holds for defaults as for SYSDATE in
// statements) and "DEFAULT USER" one that reads the inserting session's database user.
class StoredNames {
  public:
    StoredNames(const std::string& text, const std::vector<Token>& t) : text_(text), t_(t) {}

    // Replaces the name at `i` (SCHEMA.NAME, or NAME standing for `schema`.NAME); advances past
    // it and returns the schema it names.
    std::string name(std::size_t& i, const std::string& schema) {
        const std::size_t first = i;
        std::string owner = schema;
        std::string bare;
        if (t_[i + 1].isOp(".")) {
            owner = partOf(t_[i]);
            bare = partOf(t_[i + 2]);
            i += 3;
        } else {
            bare = partOf(t_[i]);
            i += 1;
        }
        if (owner.empty()) refuse("the name " + bare + " needs its schema (SCHEMA.NAME)");
        replace(first, i - 1, quoteIdentifier(storedTableName(owner, bare)));
        return owner;
    }

    // The bare references (REFERENCES T) and the clock and user defaults from token `from` on.
    void references(std::size_t from, const std::string& schema) {
        for (std::size_t i = from; t_[i].kind != TokenKind::End; ++i) {
            if (t_[i].isWord("REFERENCES") && isName(t_[i + 1])) {
                std::size_t at = i + 1;
                name(at, schema);
                i = at - 1;
            } else if (t_[i].isWord("DEFAULT") && t_[i + 1].isWord("SYSDATE")) {
                replace(i + 1, i + 1, "(ora_sysdate())");
            } else if (t_[i].isWord("DEFAULT") && t_[i + 1].isWord("USER")) {
                replace(i + 1, i + 1, "(ora_user())");
            }
        }
    }

    std::string text() const {
        std::string out;
        std::size_t copied = 0;
        for (const auto& [first, last, by] : edits_) {
            out += text_.substr(copied, t_[first].offset - copied);
            out += by;
            copied = t_[last].offset + t_[last].text.size();
        }
        return out + text_.substr(copied);
    }

  private:
    static bool isName(const Token& token) {
        return token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdentifier;
    }
    std::string partOf(const Token& token) const {
        if (!isName(token))
            refuse("a name is expected at line " + std::to_string(token.line) + ", column " +
                   std::to_string(token.column));
        return token.kind == TokenKind::Word ? base::asciiUpper(token.value) : token.value;
    }
    void replace(std::size_t first, std::size_t last, std::string by) {
        edits_.push_back({first, last, std::move(by)});
    }

    struct Edit {
        std::size_t first;
        std::size_t last;
        std::string by;
    };
    const std::string& text_;
    const std::vector<Token>& t_;
    std::vector<Edit> edits_;  // in token order
};

// A view or a row of the script: Oracle SQL like any statement's, names mapped by the translator.
void runTranslated(sqlite3* db, const std::string& text) {
    auto translated = sql::translate(text);
    if (!translated.ok()) refuse(translated.error->message);
    exec(db, translated.sqlite);
}

void createTable(sqlite3* db, const std::string& text, const std::vector<Token>& t) {
    // SQLite reads Oracle's type names and keeps them as declared types; the triggers made from
    // them hold the types on every write.
    std::size_t i = 2;
    if (t[2].isWord("IF") && t[3].isWord("NOT") && t[4].isWord("EXISTS")) i = 5;
    std::size_t at = i;
    auto [schema, table] = qualifiedName(t, at);
    StoredNames stored(text, t);
    stored.name(i, "");
    stored.references(i, base::asciiUpper(schema));
    exec(db, stored.text());
    installColumnChecks(db, base::asciiUpper(schema), base::asciiUpper(table));
}

// CREATE [UNIQUE] INDEX [IF NOT EXISTS] SCHEMA.NAME ON TABLE (...): the table is in the index's
// schema unless named with its own.
void createIndex(sqlite3* db, const std::string& text, const std::vector<Token>& t) {
    std::size_t i = t[1].isWord("UNIQUE") ? 3 : 2;
    if (t[i].isWord("IF") && t[i + 1].isWord("NOT") && t[i + 2].isWord("EXISTS")) i += 3;
    StoredNames stored(text, t);
    const std::string schema = stored.name(i, "");
    if (!t[i].isWord("ON")) refuse("ON is expected after the index name");
    ++i;
    stored.name(i, schema);
    exec(db, stored.text());
}

void applyOne(sqlite3* db, sqlite3* seq, const std::string& text) {
    auto tokens = sql::tokenize(text);
    if (!tokens.ok()) refuse(tokens.error->message);
    const auto& t = tokens.tokens;
    if (t.size() > 2 && t[0].isWord("CREATE") && t[1].isWord("SEQUENCE")) {
        createSequence(seq, t);
    } else if (t.size() > 4 && t[0].isWord("CREATE") && t[1].isWord("GLOBAL") &&
               t[2].isWord("TEMPORARY") && t[3].isWord("TABLE")) {
        createTemporaryTable(db, text, t);
    } else if (t.size() > 2 && t[0].isWord("CREATE") &&
               (t[1].isWord("VIEW") || (t[1].isWord("OR") && t[2].isWord("REPLACE")))) {
        runTranslated(db, text);
    } else if (t.size() > 4 && (t[0].isWord("CREATE") || t[0].isWord("ALTER")) &&
               t[1].isWord("TABLE")) {
        createTable(db, text, t);
    } else if (t.size() > 4 && t[0].isWord("CREATE") &&
               (t[1].isWord("INDEX") || (t[1].isWord("UNIQUE") && t[2].isWord("INDEX")))) {
        createIndex(db, text, t);
    } else {
        runTranslated(db, text);  // rows the script writes
    }
}

}  // namespace

void applySchemaScript(const std::filesystem::path& folder, std::string_view ddl,
                       std::string_view origin) {
    auto statements = splitScript(ddl);
    // Rows a script inserts pass the column checks of the tables it made before.
    functions::FunctionContext functionContext;
    DbPtr db = openCatalogue(folder);
    functions::registerOracleFunctions(db.get(), &functionContext);
    DbPtr seq = openFile(sequencesPath(folder).string(), false);
    exec(db.get(), "BEGIN IMMEDIATE");
    exec(seq.get(), "BEGIN IMMEDIATE");
    int index = 0;
    try {
        for (const auto& s : statements) {
            ++index;
            try {
                applyOne(db.get(), seq.get(), s.text);
            } catch (const Error& e) {
                throw Error(e.code(), std::string(origin) + ": statement " + std::to_string(index) +
                                          " (line " + std::to_string(s.line) + "): " + e.text());
            }
        }
        exec(db.get(), "COMMIT");
    } catch (...) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(seq.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    exec(seq.get(), "COMMIT");
}

}  // namespace erpdb::detail
