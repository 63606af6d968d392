#pragma once
// Anonymous PL/SQL blocks ("BEGIN ... END;") as the engine executes them.
//
// Every expression and DML statement inside a block is already translated to SQLite and is
// self-contained: its text numbers its own binds ?1..?N, and its `binds` list says which block
// bind name each ?K stands for. The engine evaluates an expression as "SELECT <sqlite>".
//
// Cursor FOR loops ("FOR r IN (SELECT ...) LOOP ... END LOOP;"): inside the loop's body (and in
// the cursors of loops nested in it) "r.COLUMN" is the current row's value, written as a bind
// named "R.COLUMN" that the engine supplies like any other bind; such names never reach the
// caller's bind list.
//
// Variables of the DECLARE section (VARCHAR2(n), NUMBER and DATE, each with an optional initial
// value): a variable is read and assigned as a bind named "@NAME" that the engine supplies and
// keeps; such names never reach the caller's bind list, and a variable's value is never written
// into the SQL text. A declaration's initial value is an assignment placed before the block's
// first statement, in declaration order.
//
// Reserved bind name: "SQL%ROWCOUNT" stands for the row count of the block's most recent DML
// statement; the engine supplies it like any other bind. SQL%FOUND is translated to
// "(?K > 0)" and SQL%NOTFOUND to "(?K = 0)" over that bind.

#include <string>
#include <vector>

namespace erpdb::sql {

// One distinct bind of a statement or expression, in order of first appearance.
struct Bind {
    // Upper-cased bind name without the colon (":empresa" gives "EMPRESA", ":1" gives "1").
    std::string name;
    // The column the bind is compared with or assigned to, as written ("SCHEMA.TABLE.COLUMN",
    // "TABLE.COLUMN" or "COLUMN", upper-cased; for INSERT column lists and UPDATE SET the target
    // table is put in front). Empty when the bind stands anywhere else.
    std::string columnHint;
};

// A variable read inside a SQL statement of the block (a DML statement, a cursor, a subquery),
// where Oracle would read a column of the same name of a table in scope instead.
struct VariableInSql {
    std::string variable;  // upper-cased name
    // The tables whose columns are in scope where it stands, as "SCHEMA.TABLE" or "TABLE"
    // (upper-cased; a session-private table as "temp.TABLE"). Subqueries of a FROM are not listed.
    std::vector<std::string> tables;
    int line = 1;
    int column = 1;
};

// A translated SQLite expression or statement with its own bind numbering.
struct SqlText {
    std::string sqlite;
    std::vector<Bind> binds;  // binds[K-1] is ?K
    std::vector<VariableInSql> variablesInSql;
};

// An argument of a procedure call.
struct Argument {
    std::string name;  // upper-cased parameter name for `name => value`; empty when positional
    SqlText value;
    // When the value is exactly one bind (":x"), its upper-cased name: the engine writes OUT
    // parameters back into it. Empty otherwise.
    std::string bindName;
};

struct BlockStatement;

// One IF or ELSIF arm.
struct IfBranch {
    SqlText condition;
    std::vector<BlockStatement> body;
};

enum class BlockStatementKind {
    Call,    // routine + arguments
    Assign,  // target := value
    Dml,     // dml: an INSERT, UPDATE or DELETE
    Commit,
    Rollback,
    Null,     // NULL;
    If,       // branches, then elseBody when hasElse
    ForLoop,  // record, cursor, body
    Raise,    // RAISE_APPLICATION_ERROR: arguments[0] the error number, arguments[1] the text
};

// A "record.COLUMN" reference of a loop's body, where it is written.
struct RecordField {
    std::string name;  // the column, upper-cased
    int line = 1;
    int column = 1;
};

struct BlockStatement {
    BlockStatementKind kind = BlockStatementKind::Null;
    int line = 1;  // where the statement begins in the block text
    int column = 1;

    std::string routine;  // Call: upper-cased dotted name, e.g. "QUARN.PKG_QUARN.SET_EMPRESA"
    std::vector<Argument> arguments;  // Call: in written order; empty for "A.B;" and "A.B();"

    std::string target;  // Assign: upper-cased bind name of ":x := ..." ("@V" for a variable V)
    SqlText value;       // Assign: the value expression

    SqlText dml;  // Dml: the translated statement, as translate() gives it for that statement alone

    std::vector<IfBranch> branches;        // If: the IF arm first, then each ELSIF arm
    std::vector<BlockStatement> elseBody;  // If: the ELSE arm
    bool hasElse = false;

    std::string record;                // ForLoop: upper-cased record name
    SqlText cursor;                    // ForLoop: the translated SELECT
    std::vector<RecordField> fields;   // ForLoop: every reference to the record, in text order
    std::vector<BlockStatement> body;  // ForLoop
};

// A variable of the block's DECLARE section.
struct Variable {
    std::string name;      // upper-cased, as declared
    std::string bindName;  // "@" + name: the bind that stands for it
    // The declared type as ora_variable_value reads it: "T<n>" for VARCHAR2(n), "N" for NUMBER,
    // "D" for DATE.
    std::string type;
    // "ora_variable_value(type, ?1)" over the variable's own bind: what it holds once a value was
    // put in it (the engine evaluates it after every assignment).
    SqlText fit;
};

struct Block {
    std::vector<Variable> variables;
    std::vector<BlockStatement> statements;
};

}  // namespace erpdb::sql
