#pragma once
// The translating parser behind translate(): a recursive-descent parser over the tokens of one
// statement that writes the SQLite text as it recognises each construct. Internal to this
// library; the public entry points are in Translator.h.
//
// Invariants the parser keeps:
// (1) Every parse method either consumes at least one token or throws ParseFailure, so no input
//     makes a loop spin.
// (2) Nesting (parentheses, subqueries, NOT, unary signs, CASE, IF) is limited by kMaxDepth; a
//     deeper statement is refused with its position instead of exhausting the stack.
// (3) Binds are numbered ?1..?N in the order their names first appear in the text, per bind
//     context (the statement, or one expression or DML statement of a block).
// (4) Error texts quote at most a short piece of a token, and never a token of SET ROLE.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql::detail {

inline constexpr int kMaxDepth = 200;

struct ParseFailure {
    SqlError error;
};

// A translated expression, what it is (for bind column hints) and its type rule.
struct Expr {
    enum class Shape { Other, Bind, Column };
    std::string text;
    Shape shape = Shape::Other;
    std::size_t bindIndex = 0;     // Bind: index into the bind context
    std::string column;            // Column: the resolved upper-cased reference
    std::size_t type = kNoTyping;  // node of the statement's ResultTyping; kNoTyping: unknown

    Expr() = default;
    explicit Expr(std::string translated) : text(std::move(translated)) {}
};

// One table or subquery of a FROM clause as seen by name resolution.
struct ScopeEntry {
    std::string alias;      // upper-cased alias, or the table's last name part when none is written
    std::string table;      // upper-cased full table name as written; empty for subqueries
    bool subquery = false;  // a parenthesised query (not a table function)
    std::size_t query = kNoTyping;  // subquery: the shape its columns are typed by
};

// A translated query and the shape of its result columns (an index into the ResultTyping).
struct QueryText {
    std::string text;
    std::size_t shape = kNoTyping;
};

class Parser {
  public:
    // REQUIRES: `tokens` is a successful tokenize() of `sql` (ends with End); both outlive the
    // parser.
    Parser(std::string_view sql, const std::vector<Token>& tokens, const TranslateOptions& options);

    // Parses the whole statement. Throws ParseFailure when it is refused.
    TranslateResult statement();

  private:
    class DepthGuard;
    friend class DepthGuard;

    // ---- cursor and errors (ParserCore.cpp)
    const Token& peek(std::size_t ahead = 0) const;
    const Token& advance();
    bool atWord(std::string_view keyword, std::size_t ahead = 0) const;
    bool atOp(std::string_view op, std::size_t ahead = 0) const;
    bool acceptWord(std::string_view keyword);
    bool acceptOp(std::string_view op);
    void expectWord(std::string_view keyword);
    void expectOp(std::string_view op);
    [[noreturn]] void fail(const Token& at, const std::string& what) const;
    [[noreturn]] void unexpected(const std::string& expected) const;
    bool atStatementEnd() const;  // at End, or at ";" followed by End
    void expectStatementEnd();

    // ---- binds (ParserCore.cpp)
    std::size_t bindIndex(const std::string& name);
    void hintBind(const Expr& bind, const std::string& column);
    void hintPair(const Expr& left, const Expr& right);

    // ---- names and scopes (ParserCore.cpp)
    bool atName(std::size_t ahead = 0) const;
    std::string nameText(const Token& part) const;  // as SQLite should read it
    static std::string nameKey(const Token& part);  // upper-cased, quotes removed
    std::vector<const Token*> dottedName();         // parts of a.b.c (REQUIRES: atName())
    std::string joinText(const std::vector<const Token*>& parts, std::size_t from = 0) const;
    static std::string joinKey(const std::vector<const Token*>& parts, std::size_t from = 0);
    bool isSessionTable(const std::vector<const Token*>& parts) const;
    // The table as SQLite names it: a session table is temp.X; a schema's table S.T is the one
    // identifier "S.T" (the schemas share one database file).
    std::string tableText(const std::vector<const Token*>& parts) const;
    // The alias that lets S.T's columns be written T.C, as Oracle reads them, when a statement
    // gives the table none; empty for names that keep their bare name in SQLite.
    std::string implicitAlias(const std::vector<const Token*>& parts) const;
    bool isReserved(const Token& token) const;
    bool aliasInScope(const std::string& alias) const;
    bool tableInScope(const std::string& table) const;
    std::string resolveColumn(const std::vector<const Token*>& parts) const;
    std::vector<ScopeEntry> prescanFrom() const;
    std::size_t skipParens(std::size_t index) const;  // REQUIRES: tokens_[index] is "("

    // ---- expressions (Expressions.cpp)
    Expr expression();
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr comparison();
    // The parenthesised subquery or expression list after IN, = ANY or <> ALL, without its
    // parentheses; each listed expression hints its binds from `left`.
    std::string inList(const Expr& left);
    Expr additive();
    Expr multiplicative();
    Expr unary();
    Expr primary();
    Expr nameExpression();
    Expr caseExpression();
    Expr castExpression();
    // The arguments' texts; their type rules are appended to `types` when it is given.
    std::string functionArguments(bool allowStar, std::vector<std::size_t>* types = nullptr);
    std::string windowSpec();
    std::string typeName();
    static std::string quoteString(std::string_view value);

    // ---- types of result columns (Typing.cpp)
    std::size_t typeNode(TypeNode node);
    std::size_t typeNode(TypeNode::Op op, std::vector<std::size_t> operands = {});
    std::size_t newShape();
    Expr typed(Expr expr, TypeNode::Op op);  // `expr` with a new node of a fixed type
    // The type rule of a call of the Oracle function `name` (upper-cased) with these arguments.
    std::size_t functionType(const std::string& name, const std::vector<std::size_t>& arguments);
    std::size_t castType(const std::string& typeName);
    // Where the column `parts` is looked up: the FROM entry its qualifier names, or for a bare
    // name every entry of the innermost FROM first, then the enclosing ones.
    std::size_t columnType(const std::vector<const Token*>& parts);
    ColumnSource sourceOf(const ScopeEntry& entry) const;
    // What `*` (no qualifier) or `qualifier.*` of the current select block stands for.
    std::vector<ColumnSource> starSources(const std::vector<const Token*>& qualifier) const;
    // The select list is read before the FROM clause: each subquery of the block gets an empty
    // shape first, which the subquery's own shape fills once its FROM item has been read.
    void reserveSubqueryShapes(std::vector<ScopeEntry>& entries);
    void attachSubquery(std::size_t shape);

    // ---- queries (Queries.cpp)
    QueryText query();  // [WITH ...] compound [ORDER BY] [FOR UPDATE ...]
    QueryText compoundMember();
    QueryText selectCore();
    std::string selectItem(QueryShape& shape);
    std::string fromClause();
    std::string fromItem();
    std::string orderBy();
    bool atQueryStart(std::size_t ahead = 0) const;
    // A parenthesised list of plain column names, from its "(" on, as "(A, B)" (a WITH query's,
    // a view's or a USING join's columns).
    std::string columnNames();

    // ---- statements (Statements.cpp)
    TranslateResult dispatch();
    std::string insertStatement();
    std::string updateStatement();
    std::string deleteStatement();
    std::string targetTable(std::string& hintTable, std::string& aliasText);
    TranslateResult setRole();
    std::string createView();
    std::string passThrough();

    // ---- blocks (BlockParser.cpp)
    TranslateResult block();
    std::vector<BlockStatement> blockStatements(
        std::initializer_list<std::string_view> terminators);
    BlockStatement blockStatement();
    BlockStatement callStatement();
    BlockStatement ifStatement();
    BlockStatement forLoop();
    BlockStatement raiseApplicationError();
    // One declaration of the DECLARE section, added to variables_; its initial value, if any, is
    // appended to `initial` as an assignment.
    void declaration(std::vector<BlockStatement>& initial);
    std::string variableType();
    // The declared variable named `name` (upper-cased), or nullptr.
    const Variable* variable(const std::string& name) const;
    // The variable named by the current token when it is a plain word, or nullptr.
    const Variable* variableAt(std::size_t ahead = 0) const;
    // The variable's bind; inside a SQL statement, also notes the tables whose columns are in
    // scope there (VariableInSql).
    Expr variableBind(const Variable& variable, const Token& at);
    // A record field of an enclosing FOR loop ("r.COLUMN"), as a bind; REQUIRES: loopField(parts).
    Expr recordField(const std::vector<const Token*>& parts);
    bool loopField(const std::vector<const Token*>& parts) const;
    SqlText blockExpression();
    SqlText blockDml();
    Expr sqlCursorAttribute();

    std::string_view sql_;
    const std::vector<Token>& tokens_;
    const TranslateOptions& options_;
    std::size_t pos_ = 0;
    int depth_ = 0;

    std::vector<Bind>* binds_ = nullptr;           // current bind context
    std::vector<std::vector<ScopeEntry>> scopes_;  // innermost last
    bool inBlock_ = false;                         // dotted names are routines; SQL% allowed
    struct LoopScope {
        std::string record;
        std::vector<RecordField> fields;
    };
    std::vector<LoopScope> loops_;                          // enclosing FOR loops, innermost last
    std::vector<Variable> variables_;                       // the block's declared variables
    std::vector<VariableInSql>* variablesInSql_ = nullptr;  // of the current block SqlText
    // The scope of an INSERT's target while its VALUES list is read (its columns are not visible
    // there); npos otherwise.
    std::size_t valuesScope_ = static_cast<std::size_t>(-1);
    bool secret_ = false;  // SET ROLE: errors quote no token
    ResultTyping typing_;  // the statement's type rules
    // The queries the enclosing WITH clauses named (name, shape), innermost last.
    std::vector<std::pair<std::string, std::size_t>> namedQueries_;
};

// RAII nesting counter (invariant 2).
class Parser::DepthGuard {
  public:
    explicit DepthGuard(Parser& parser);
    ~DepthGuard() { --parser_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    Parser& parser_;
};

}  // namespace erpdb::sql::detail
