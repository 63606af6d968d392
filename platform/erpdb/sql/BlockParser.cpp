// Anonymous blocks: [DECLARE variable...] BEGIN statement... END; with calls, assignments, DML,
// COMMIT, ROLLBACK, NULL, RAISE_APPLICATION_ERROR, IF ... THEN ... [ELSIF ...] [ELSE ...] END IF
// and cursor FOR loops.
#include <algorithm>

#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {
namespace {

// Points the parser's bind context (and where variables read in SQL are noted) at `text` while an
// inner expression or statement is read.
class BindFrame {
  public:
    // Takes the parser's two pointers by reference, so it redirects the parser's own members.
    // Saving the old values lets frames nest: the destructor puts back whatever context was active
    // before. The SqlText must outlive the frame, as the parser writes straight into its lists.
    BindFrame(std::vector<Bind>*& binds, std::vector<VariableInSql>*& variables, SqlText& text)
        : binds_(binds), variables_(variables), savedBinds_(binds), savedVariables_(variables) {
        binds_ = &text.binds;
        variables_ = &text.variablesInSql;
    }
    ~BindFrame() {
        binds_ = savedBinds_;
        variables_ = savedVariables_;
    }
    BindFrame(const BindFrame&) = delete;
    BindFrame& operator=(const BindFrame&) = delete;

  private:
    std::vector<Bind>*& binds_;
    std::vector<VariableInSql>*& variables_;
    std::vector<Bind>* savedBinds_;
    std::vector<VariableInSql>* savedVariables_;
};

// Merges by name and keeps the order of first appearance. A later use only fills in a column hint
// that is still empty, so the first hint found stays: a bind seen first in an IF condition and
// then compared with a column in an UPDATE ends as one entry with that column.
void collect(std::vector<Bind>& all, const Bind& bind) {
    auto found =
        std::find_if(all.begin(), all.end(), [&](const Bind& b) { return b.name == bind.name; });
    if (found == all.end()) {
        all.push_back(bind);
    } else if (found->columnHint.empty()) {
        found->columnHint = bind.columnHint;
    }
}

void collect(std::vector<Bind>& all, const SqlText& text) {
    for (const Bind& bind : text.binds) collect(all, bind);
}

// Walks the fields in the order they are written in the block, which fixes the order of the
// caller's binds. A statement fills only the fields of its kind and the others are empty, so no
// switch on the kind is needed. For ":x := :y" the target is collected first, giving X, then Y.
void collect(std::vector<Bind>& all, const std::vector<BlockStatement>& statements) {
    for (const BlockStatement& statement : statements) {
        for (const Argument& argument : statement.arguments) collect(all, argument.value);
        if (!statement.target.empty()) collect(all, Bind{statement.target, {}});
        collect(all, statement.value);
        collect(all, statement.dml);
        for (const IfBranch& branch : statement.branches) {
            collect(all, branch.condition);
            collect(all, branch.body);
        }
        collect(all, statement.elseBody);
        collect(all, statement.cursor);
        collect(all, statement.body);
    }
}

// One spelling serves both sides: sqlCursorAttribute() creates the bind under this name and
// block() removes it from the caller's list by the same name.
constexpr std::string_view kRowCount = "SQL%ROWCOUNT";

// The longest VARCHAR2 a variable may declare.
constexpr int kMaxVariableText = 32767;

// Words an expression reads as something else, so a variable of that name could never be read.
bool shadowedWord(const Token& token) {
    for (std::string_view word :
         {"SYSDATE", "USER", "UID", "ROWID", "ROWNUM", "SQL", "DATE", "CASE", "CAST"}) {
        if (token.isWord(word)) return true;
    }
    return false;
}

}  // namespace

// Initial values become ordinary assignments at the head of the statement list, so the engine
// needs no separate step for them. The caller's bind list is built last, from the finished
// statements.
TranslateResult Parser::block() {
    inBlock_ = true;
    std::vector<BlockStatement> initial;
    if (acceptWord("DECLARE")) {
        while (!atWord("BEGIN")) declaration(initial);
    }
    expectWord("BEGIN");
    auto parsed = std::make_shared<Block>();
    parsed->statements = std::move(initial);
    for (BlockStatement& statement : blockStatements({"END"}))
        parsed->statements.push_back(std::move(statement));
    expectWord("END");
    expectStatementEnd();
    // Moved out only after the body is read, because names in the body are resolved against
    // variables_.
    parsed->variables = std::move(variables_);

    TranslateResult result;
    result.kind = StatementKind::Block;
    // For "DECLARE N NUMBER := :1; BEGIN UPDATE T SET A = N WHERE B = :2; END;" this gathers @N, 1
    // and 2, and the filter below leaves 1 and 2. Only this list is filtered; the statements keep
    // their own complete bind lists.
    collect(result.binds, parsed->statements);
    // The row count is the engine's to supply, not the caller's. So are the loop records' fields
    // (the only bind names with a dot) and the variables (the only ones beginning with "@").
    std::erase_if(result.binds, [](const Bind& bind) {
        return bind.name == kRowCount || bind.name.find('.') != std::string::npos ||
               bind.name.starts_with('@');
    });
    result.block = std::move(parsed);
    return result;
}

// Reads one declaration up to its semicolon. A variable without an initial value adds nothing to
// the list of assignments.
void Parser::declaration(std::vector<BlockStatement>& initial) {
    const Token& start = peek();
    if (start.isWord("CURSOR"))
        fail(start,
             "declared cursors are not supported in anonymous blocks; use FOR record IN (SELECT "
             "...) LOOP");
    // The end of the text is not a word either, so a block without BEGIN is refused here and the
    // loop in block() cannot run on.
    if (start.kind != TokenKind::Word || isReserved(start) || shadowedWord(start))
        unexpected("a variable name or BEGIN");
    const std::string name = nameKey(advance());
    if (variable(name) != nullptr)
        fail(start, "PLS-00371: at most one declaration for '" + name + "' is permitted");
    Variable declared;
    declared.name = name;
    declared.bindName = "@" + name;
    declared.type = variableType();
    // The ?1 is written by hand, outside bindIndex(), so exactly one bind has to be pushed with
    // it. VARCHAR2(10) passes the type T10.
    declared.fit.sqlite = "ora_variable_value(" + quoteString(declared.type) + ", ?1)";
    declared.fit.binds.push_back(Bind{declared.bindName, {}});
    if (acceptOp(":=") || acceptWord("DEFAULT")) {
        // Read before the variable is declared: its own initial value cannot name it.
        BlockStatement assign;
        assign.kind = BlockStatementKind::Assign;
        assign.line = start.line;
        assign.column = start.column;
        assign.target = declared.bindName;
        assign.value = blockExpression();
        initial.push_back(std::move(assign));
    }
    expectOp(";");
    // From here on later declarations can read the variable, as in "A NUMBER := 2; B NUMBER :=
    // A;". The push may move the vector's elements, so a pointer returned by variable() must not
    // be kept across it.
    variables_.push_back(std::move(declared));
}

std::string Parser::variableType() {
    const Token& type = peek();
    if (acceptWord("NUMBER")) return "N";
    if (acceptWord("DATE")) return "D";
    if (acceptWord("VARCHAR2")) {
        // The current token should be the opening parenthesis, so the size is looked at one token
        // ahead and nothing is consumed until it is accepted. Only plain digits, five at most,
        // reach stoi, which therefore cannot overflow: 99999 converts and then fails the range
        // test, while 1.5 leaves characters at 0 and fails it too.
        const Token& size = peek(1);
        int characters = 0;
        if (size.kind == TokenKind::Number &&
            std::all_of(size.text.begin(), size.text.end(),
                        [](char c) { return c >= '0' && c <= '9'; }) &&
            size.text.size() <= 5)
            characters = std::stoi(std::string(size.text));
        if (!atOp("(") || characters < 1 || characters > kMaxVariableText)
            fail(atOp("(") ? size : peek(),
                 "PLS-00215: String length constraints must be in range (1 .. 32767)");
        advance();
        advance();
        // The length unit is read and dropped: VARCHAR2(10 CHAR) and VARCHAR2(10 BYTE) both give
        // T10.
        if (!acceptWord("CHAR")) acceptWord("BYTE");
        expectOp(")");
        return "T" + std::to_string(characters);
    }
    if (type.kind == TokenKind::End) unexpected("a type");
    fail(type, "type " + std::string(type.text.substr(0, 30)) +
                   " is not supported for block variables; declare VARCHAR2(n), NUMBER or DATE");
}

const Variable* Parser::variable(const std::string& name) const {
    for (const Variable& declared : variables_) {
        if (declared.name == name) return &declared;
    }
    return nullptr;
}

// Judges a single token and not what follows it. Callers have to check the next token themselves,
// as they do for ":=", "," and ")".
const Variable* Parser::variableAt(std::size_t ahead) const {
    const Token& token = peek(ahead);
    if (token.kind != TokenKind::Word || variables_.empty()) return nullptr;
    return variable(token.value);
}

Expr Parser::variableBind(const Variable& declared, const Token& at) {
    // Open scopes mean the variable stands inside a SQL statement, where a column of the same name
    // could be meant. The use is noted with the tables in scope; a plain block expression has no
    // scopes and notes nothing.
    if (!scopes_.empty() && variablesInSql_ != nullptr) {
        VariableInSql use{declared.name, {}, at.line, at.column};
        for (std::size_t i = 0; i < scopes_.size(); ++i) {
            if (i == valuesScope_) continue;
            for (const ScopeEntry& entry : scopes_[i]) {
                if (entry.table.empty()) continue;
                // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is
                // taken: both "S.T" and "T" become "temp.T" when they are session tables.
                const std::size_t dot = entry.table.rfind('.');
                use.tables.push_back(options_.sessionTables.count(entry.table) != 0
                                         ? "temp." + entry.table.substr(dot + 1)
                                         : entry.table);
            }
        }
        if (!use.tables.empty()) variablesInSql_->push_back(std::move(use));
    }
    Expr bind;
    bind.shape = Expr::Shape::Bind;
    bind.bindIndex = bindIndex(declared.bindName);
    // bindIndex counts from 0 and SQLite's ?K from 1, so index 0 is written ?1.
    bind.text = "?" + std::to_string(bind.bindIndex + 1);
    return bind;
}

std::vector<BlockStatement> Parser::blockStatements(
    std::initializer_list<std::string_view> terminators) {
    std::vector<BlockStatement> statements;
    while (true) {
        // The terminator is left for the caller to consume, since IF has to see which one ended
        // the arm. A terminator word followed by ":=" is taken as the target of an assignment
        // instead.
        const bool atTerminator =
            std::any_of(terminators.begin(), terminators.end(),
                        [&](std::string_view word) { return atWord(word); }) &&
            !atOp(":=", 1);
        // A body needs at least one statement, as in PL/SQL, so a terminator standing first goes
        // on to blockStatement() rather than ending an empty body.
        if (atTerminator && !statements.empty()) return statements;
        if (peek().kind == TokenKind::End) unexpected("END");
        statements.push_back(blockStatement());
    }
}

// The order of the tests matters. Assignments and calls can both begin with a name, so ":=" is
// looked for first, and the call comes last because it takes any remaining name. Nested parsers do
// not set a position; it is copied into their result here.
BlockStatement Parser::blockStatement() {
    const Token& start = peek();
    BlockStatement statement;
    statement.line = start.line;
    statement.column = start.column;

    if (acceptWord("NULL")) {
        statement.kind = BlockStatementKind::Null;
        expectOp(";");
    } else if (atWord("COMMIT") || atWord("ROLLBACK")) {
        statement.kind =
            advance().isWord("COMMIT") ? BlockStatementKind::Commit : BlockStatementKind::Rollback;
        acceptWord("WORK");
        expectOp(";");
    } else if (atWord("IF")) {
        BlockStatement parsed = ifStatement();
        parsed.line = statement.line;
        parsed.column = statement.column;
        return parsed;
    } else if (atWord("FOR")) {
        BlockStatement parsed = forLoop();
        parsed.line = statement.line;
        parsed.column = statement.column;
        return parsed;
    } else if (atWord("EXIT")) {
        fail(start, "EXIT is not supported in anonymous blocks");
    } else if (atWord("INSERT") || atWord("UPDATE") || atWord("DELETE")) {
        statement.kind = BlockStatementKind::Dml;
        statement.dml = blockDml();
    } else if (start.kind == TokenKind::Bind && atOp(":=", 1)) {
        statement.kind = BlockStatementKind::Assign;
        statement.target = advance().value;
        advance();
        statement.value = blockExpression();
        expectOp(";");
    } else if (atName() && atOp(":=", 1)) {
        const Variable* target = variableAt();
        if (target == nullptr)
            fail(start, "PLS-00201: identifier '" + nameKey(start) + "' must be declared");
        statement.kind = BlockStatementKind::Assign;
        // The "@" keeps variable X apart from the caller's bind :x, whose target is plain "X".
        statement.target = target->bindName;
        advance();
        advance();
        statement.value = blockExpression();
        expectOp(";");
    } else if (atWord("RAISE_APPLICATION_ERROR")) {
        BlockStatement parsed = raiseApplicationError();
        parsed.line = statement.line;
        parsed.column = statement.column;
        return parsed;
    } else if (atWord("RAISE")) {
        fail(start, "RAISE is not supported in anonymous blocks; use RAISE_APPLICATION_ERROR");
    } else if (atName()) {
        BlockStatement parsed = callStatement();
        parsed.line = statement.line;
        parsed.column = statement.column;
        return parsed;
    } else {
        unexpected("a statement");
    }
    return statement;
}

BlockStatement Parser::callStatement() {
    BlockStatement statement;
    statement.kind = BlockStatementKind::Call;
    statement.routine = joinKey(dottedName());
    // Without a parenthesis nothing is consumed, and for "()" the second test consumes the closing
    // one. Both skip the argument loop and leave arguments empty.
    if (acceptOp("(") && !acceptOp(")")) {
        do {
            Argument argument;
            if (atName() && atOp("=>", 1)) {
                argument.name = nameKey(advance());
                advance();
            } else if (!statement.arguments.empty() && !statement.arguments.back().name.empty()) {
                // Looking at the last argument is enough: once one is named, each later one must
                // be named to get past this point.
                fail(peek(), "a positional argument cannot follow a named one");
            }
            // Decided before blockExpression() consumes the tokens. A single token followed by ","
            // or ")" is the whole value, so ":x" can receive an OUT value while ":x + 1" leaves
            // bindName empty.
            if (atOp(",", 1) || atOp(")", 1)) {
                if (peek().kind == TokenKind::Bind) argument.bindName = peek().value;
                if (const Variable* declared = variableAt()) argument.bindName = declared->bindName;
            }
            argument.value = blockExpression();
            statement.arguments.push_back(std::move(argument));
        } while (acceptOp(","));
        expectOp(")");
    }
    expectOp(";");
    return statement;
}

// RAISE_APPLICATION_ERROR(number, text): the number as a NUMBER variable would hold it, the
// text as the longest VARCHAR2 would.
BlockStatement Parser::raiseApplicationError() {
    BlockStatement statement;
    statement.kind = BlockStatementKind::Raise;
    expectWord("RAISE_APPLICATION_ERROR");
    expectOp("(");
    // The first pass reads the number and the second the text, with the comma expected only
    // between them. The wrapper is put around the finished expression and adds no bind, so the ?K
    // numbers still fit the list.
    for (const char* type : {"N", "T32767"}) {
        if (!statement.arguments.empty()) expectOp(",");
        Argument argument;
        argument.value = blockExpression();
        argument.value.sqlite =
            "ora_variable_value('" + std::string(type) + "', " + argument.value.sqlite + ")";
        statement.arguments.push_back(std::move(argument));
    }
    // Oracle's optional third argument gets its own message instead of a complaint about a missing
    // parenthesis.
    if (atOp(",")) fail(peek(), "RAISE_APPLICATION_ERROR takes an error number and a text");
    expectOp(")");
    expectOp(";");
    return statement;
}

BlockStatement Parser::ifStatement() {
    DepthGuard guard(*this);
    BlockStatement statement;
    statement.kind = BlockStatementKind::If;
    expectWord("IF");
    // The first pass reads the IF arm and each accepted ELSIF starts another, so branches keeps
    // the order in which conditions are to be tested.
    do {
        IfBranch branch;
        branch.condition = blockExpression();
        expectWord("THEN");
        branch.body = blockStatements({"ELSIF", "ELSE", "END"});
        statement.branches.push_back(std::move(branch));
    } while (acceptWord("ELSIF"));
    if (acceptWord("ELSE")) {
        statement.hasElse = true;
        // Only END closes this arm, so an ELSIF after ELSE does not start a new branch.
        statement.elseBody = blockStatements({"END"});
    }
    expectWord("END");
    expectWord("IF");
    expectOp(";");
    return statement;
}

BlockStatement Parser::forLoop() {
    DepthGuard guard(*this);
    BlockStatement statement;
    statement.kind = BlockStatementKind::ForLoop;
    expectWord("FOR");
    if (!atName() || isReserved(peek())) unexpected("a record name");
    statement.record = nameKey(advance());
    expectWord("IN");
    if (!atOp("(")) fail(peek(), "only cursor FOR loops over a parenthesised SELECT are supported");
    advance();
    if (!atQueryStart()) unexpected("a SELECT");
    {
        // The cursor numbers its binds from ?1 on its own. It is read before the loop's record is
        // registered, so it can use the records of enclosing loops but not its own.
        BindFrame frame(binds_, variablesInSql_, statement.cursor);
        statement.cursor.sqlite = query().text;
    }
    expectOp(")");
    expectWord("LOOP");
    loops_.push_back(LoopScope{statement.record, {}});
    statement.body = blockStatements({"END"});
    // Nested loops have removed their own entries by now, so back() is this loop again. The fields
    // are moved out before the entry is popped.
    statement.fields = std::move(loops_.back().fields);
    loops_.pop_back();
    expectWord("END");
    expectWord("LOOP");
    expectOp(";");
    return statement;
}

// Only the two-part form "record.COLUMN" can be a loop field; longer names and single words are
// left to other readings.
bool Parser::loopField(const std::vector<const Token*>& parts) const {
    if (parts.size() != 2 || loops_.empty()) return false;
    const std::string record = nameKey(*parts[0]);
    if (aliasInScope(record)) return false;  // a table alias of the statement wins
    return std::any_of(loops_.begin(), loops_.end(),
                       [&](const LoopScope& loop) { return loop.record == record; });
}

Expr Parser::recordField(const std::vector<const Token*>& parts) {
    const std::string record = nameKey(*parts[0]);
    const std::string column = nameKey(*parts[1]);
    // Searches from the innermost loop outwards, so when nested loops share a record name the
    // reference is noted on the nearest one. Without a match the bind would still be made, so
    // loopField() has to have agreed first.
    for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
        if (loop->record == record) {
            loop->fields.push_back(RecordField{column, parts[1]->line, parts[1]->column});
            break;
        }
    }
    Expr bind;
    bind.shape = Expr::Shape::Bind;
    bind.bindIndex = bindIndex(record + "." + column);
    bind.text = "?" + std::to_string(bind.bindIndex + 1);
    return bind;
}

// Each expression gets its own numbering: one that uses :a twice and :b once has A as ?1 and B as
// ?2, and the next expression starts at ?1 again. The text is declared before the frame so that it
// is destroyed after it.
SqlText Parser::blockExpression() {
    SqlText text;
    BindFrame frame(binds_, variablesInSql_, text);
    text.sqlite = expression().text;
    return text;
}

SqlText Parser::blockDml() {
    SqlText text;
    BindFrame frame(binds_, variablesInSql_, text);
    if (atWord("INSERT")) {
        text.sqlite = insertStatement();
    } else if (atWord("UPDATE")) {
        text.sqlite = updateStatement();
    } else {
        // Reached only for DELETE, because blockStatement() has already checked the three words.
        text.sqlite = deleteStatement();
    }
    expectOp(";");
    return text;
}

Expr Parser::sqlCursorAttribute() {
    advance();  // SQL
    advance();  // %
    const Token& attribute = peek();
    // The three attributes share this one bind. If it is the second of its expression,
    // SQL%NOTFOUND becomes "(?2 = 0)".
    const std::string rowCount = "?" + std::to_string(bindIndex(std::string(kRowCount)) + 1);
    if (acceptWord("ROWCOUNT")) return Expr{rowCount};
    if (acceptWord("FOUND")) return Expr{"(" + rowCount + " > 0)"};
    if (acceptWord("NOTFOUND")) return Expr{"(" + rowCount + " = 0)"};
    fail(attribute, "expected ROWCOUNT, FOUND or NOTFOUND after SQL%");
}

}  // namespace erpdb::sql::detail
