#pragma once
// Translation of the Oracle SQL subset that system code writes into SQLite SQL.
//
// Error rule: translate() never throws for bad input. A refused statement gives a result whose
// `error` names the line and column ("line 1, column 17: outer join operator (+) is not
// supported; write an ANSI join"). The error text never contains a SET ROLE password.
//
// What the translation does (on tokens, by a recursive-descent parser; never by text patterns):
// - SYSDATE -> ora_sysdate(), USER -> ora_user(), UID -> ora_uid(), ROWID -> rowid.
// - A.B.NEXTVAL / B.NEXTVAL -> ora_nextval('A.B'); CURRVAL -> ora_currval('A.B').
// - A dotted routine call A.B.C(args) or A.B(args) -> ora_call('A.B.C', args...); a three-part
//   name A.B.C without parentheses whose A is no alias and A.B no table of an enclosing FROM ->
//   ora_call('A.B.C'). In block expressions (no FROM at all) every dotted name is a routine.
// - TABLE(A.B.C(args)) in FROM -> "TF$A$B$C"(args).
// - Oracle function names listed in platform/erpdb/functions/FunctionNames.h are renamed.
// - '' -> NULL; a || b -> ora_concat(a, b) (same precedence as + and -), in a block's own
//   expressions (outside any query) ora_plsql_concat(a, b); MINUS -> EXCEPT;
//   DELETE t WHERE -> DELETE FROM t WHERE.
// - ORDER BY items without NULLS FIRST/LAST get NULLS LAST ascending, NULLS FIRST descending.
// - Comments are dropped; quoted identifiers are kept; :name and :1 binds become ?1..?N.
// - Every ERP schema's tables are stored in one database under the name "SCHEMA.TABLE":
//   a table SCHEMA.TABLE -> "SCHEMA.TABLE", given the alias TABLE in FROM, UPDATE and DELETE
//   when the statement gives it none (so TABLE.COLUMN reads as in Oracle); a column
//   SCHEMA.TABLE.COLUMN -> TABLE.COLUMN; SCHEMA.TABLE.* -> TABLE.*; CREATE VIEW SCHEMA.V ->
//   CREATE VIEW "SCHEMA.V".
// - A qualified reference to a session-private table (TranslateOptions) -> temp.TABLE.
// - Also: OFFSET/FETCH FIRST -> LIMIT/OFFSET; = ANY (...) -> IN, <> ALL (...) -> NOT IN;
//   DATE 'yyyy-mm-dd' -> TO_DATE(..., 'YYYY-MM-DD'); TRUNCATE TABLE t -> DELETE FROM t;
//   a parenthesised member of a compound select -> SELECT * FROM (member); SET targets and
//   INSERT columns lose their qualifier (SQLite takes them bare).
// - Refused with their position: (+), ROWNUM, CONNECT BY, FOR UPDATE, named arguments outside
//   block calls, quantified comparisons other than = ANY and <> ALL.
// - Bind column hints resolve aliases to their tables, and a bare column of a one-table FROM to
//   that table ("QUARN_VEN.PEDIDO P ... P.DATA = :d" gives "QUARN_VEN.PEDIDO.DATA").
// - A query's result columns are typed as Oracle types expressions, as far as the text tells:
//   NVL(a, b) like a, d + 1 a date, d1 - d2 a number (`typing`; the engine resolves the names).
//
// Thread safety: translate() is a pure function; TranslationCache is safe to share.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/erpdb/sql/Block.h"
#include "platform/erpdb/sql/ResultTyping.h"
#include "platform/erpdb/sql/Tokenizer.h"

namespace erpdb::sql {

enum class StatementKind {
    Query,     // SELECT / WITH (also set operations of selects)
    Dml,       // INSERT, UPDATE, DELETE
    Block,     // BEGIN ... END;  (see `block`)
    SetRole,   // SET ROLE r IDENTIFIED BY p  (see `role`, `password`)
    Commit,    // COMMIT [WORK]
    Rollback,  // ROLLBACK [WORK]
    Other,     // DDL (CREATE, DROP, ALTER, COMMENT): passed through token by token, with comments
               // dropped, '' as NULL and binds numbered; the query of CREATE [OR REPLACE] VIEW is
               // translated like any query (and OR REPLACE is dropped)
};

struct TranslateOptions {
    // Upper-case "SCHEMA.TABLE" names of the tables the engine keeps per connection in SQLite's
    // `temp` schema (for example "QUARN.CLAUSULA_IN").
    std::set<std::string> sessionTables;

    bool operator==(const TranslateOptions&) const = default;
};

struct TranslateResult {
    std::optional<SqlError> error;  // set when the statement is refused; nothing below is then set
    StatementKind kind = StatementKind::Other;

    // The SQLite text with binds ?1..?N. Empty for Block, SetRole, Commit and Rollback.
    std::string sqlite;
    // binds[K-1] is ?K: one entry per distinct bind name in order of first appearance. For a Block,
    // every distinct bind name used anywhere in the block (each inner SqlText numbers its own).
    std::vector<Bind> binds;

    std::string role;      // SetRole: the role name, upper-cased unless it was quoted
    std::string password;  // SetRole: the password as written (quotes removed); never log it

    std::shared_ptr<const Block> block;  // Block: the parsed block; null otherwise

    // Query: what the text tells about the types of the result columns (ResultTyping.h).
    ResultTyping typing;

    bool ok() const { return !error.has_value(); }
};

// Translates one statement (a trailing ";" is allowed except where it belongs to a block).
TranslateResult translate(std::string_view oracleSql);
TranslateResult translate(std::string_view oracleSql, const TranslateOptions& options);

// One translation per distinct statement text, for one TranslateOptions value. Refusals are kept
// too (they are as deterministic as translations). SetRole results are never kept, so that no
// password stays in the cache. The least recently used entry goes when `capacity` is reached.
class TranslationCache {
  public:
    // REQUIRES: capacity > 0.
    explicit TranslationCache(TranslateOptions options = {}, std::size_t capacity = 4096);

    TranslationCache(const TranslationCache&) = delete;
    TranslationCache& operator=(const TranslationCache&) = delete;

    // Returns the translation of `oracleSql` (never null); the result stays valid after eviction.
    std::shared_ptr<const TranslateResult> translate(std::string_view oracleSql);

    const TranslateOptions& options() const { return options_; }
    std::size_t size() const;
    std::size_t capacity() const { return capacity_; }

  private:
    using Entry = std::pair<std::string, std::shared_ptr<const TranslateResult>>;
    const TranslateOptions options_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  // keys view order_
};

}  // namespace erpdb::sql
