// Expressions: Oracle precedence (OR < AND < NOT < comparison < + - || < * / < unary sign).
#include "platform/erpdb/functions/FunctionNames.h"
#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {
namespace {

// The lookup needs the upper-cased Oracle name, since entries are compared exactly. A name with no
// entry goes out as `written`, so an unlisted function reaches the SQLite text under its own
// spelling and is not refused here.
std::string sqliteFunctionName(const std::string& oracleName, std::string written) {
    for (const auto& rename : functions::kRenamedFunctions) {
        if (rename.oracleName == oracleName) return std::string(rename.sqliteName);
    }
    return written;
}

bool isComparison(const Token& token) {
    static constexpr std::string_view ops[] = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
    for (std::string_view op : ops) {
        if (token.isOp(op)) return true;
    }
    return false;
}

}  // namespace

// An embedded quote is doubled so that the literal cannot end early: O'Neil becomes 'O''Neil'.
// Routine and sequence names passed to the ora_ functions are quoted here too.
std::string Parser::quoteString(std::string_view value) {
    std::string out = "'";
    for (char c : value) {
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

// Entry point for every nested expression. The guard lasts for one call, so a long list parsed
// item by item does not use up depth; only real nesting does.
Expr Parser::expression() {
    DepthGuard guard(*this);
    return orExpr();
}

Expr Parser::orExpr() {
    Expr left = andExpr();
    while (acceptWord("OR")) {
        left.text += " OR " + andExpr().text;
        // A lone operand passes through with its shape intact. Once joined, it is no longer a bare
        // bind or column, and a stale shape would let a caller's hintPair() treat the whole
        // condition as one.
        left.shape = Expr::Shape::Other;
        left.type = kNoTyping;
    }
    return left;
}

Expr Parser::andExpr() {
    Expr left = notExpr();
    while (acceptWord("AND")) {
        left.text += " AND " + notExpr().text;
        left.shape = Expr::Shape::Other;
        left.type = kNoTyping;
    }
    return left;
}

// The operand is again a notExpr(), so NOT NOT is accepted and NOT a = 1 negates the whole
// comparison. The guard is taken only when a NOT is present, because each one adds a level of
// recursion.
Expr Parser::notExpr() {
    if (!atWord("NOT")) return comparison();
    DepthGuard guard(*this);
    advance();
    return Expr{"NOT " + notExpr().text};
}

// Handles at most one comparison and does not loop: in a = b = c the second "=" is left for the
// caller. Without an operator the additive operand is returned unchanged, keeping its shape and
// type.
Expr Parser::comparison() {
    Expr left = additive();
    if (acceptWord("IS")) {
        const bool negated = acceptWord("NOT");
        expectWord("NULL");
        return Expr{left.text + (negated ? " IS NOT NULL" : " IS NULL")};
    }
    // NOT is consumed only when the token after it shows that it belongs to this operator.
    // Otherwise the cursor stays on NOT and the caller decides.
    const bool negated =
        atWord("NOT") && (atWord("LIKE", 1) || atWord("BETWEEN", 1) || atWord("IN", 1));
    if (negated) advance();
    const std::string notText = negated ? " NOT" : "";

    if (acceptWord("LIKE")) {
        Expr pattern = additive();
        hintPair(left, pattern);
        std::string text = left.text + notText + " LIKE " + pattern.text;
        if (acceptWord("ESCAPE")) text += " ESCAPE " + additive().text;
        return Expr{text};
    }
    if (acceptWord("BETWEEN")) {
        // The bounds are read with additive(), because expression() would swallow the AND between
        // them. In x BETWEEN 1 AND 5 AND y = 2, low is 1, high is 5, and the second AND is left
        // for andExpr().
        Expr low = additive();
        expectWord("AND");
        Expr high = additive();
        // Each bound is paired with the tested value, so a bind in either place can take its hint
        // from the column on the left.
        hintPair(left, low);
        hintPair(left, high);
        return Expr{left.text + notText + " BETWEEN " + low.text + " AND " + high.text};
    }
    if (acceptWord("IN")) return Expr{left.text + notText + " IN (" + inList(left) + ")"};
    if (negated) unexpected("LIKE, BETWEEN or IN");

    if (isComparison(peek())) {
        std::string op = advance().value;
        // Folding the spellings into "<>" gives SQLite one form it knows and lets the quantifier
        // test below check a single operator.
        if (op == "!=" || op == "^=" || op == "~=") op = "<>";
        if (atWord("ANY") || atWord("SOME") || atWord("ALL")) {
            // SQLite has no quantified comparisons; the two forms with an IN equivalent are kept.
            const bool all = atWord("ALL");
            // The test runs before advance(), so the error points at the quantifier. x != ALL (1,
            // 2) arrives as "<>" with `all` true and becomes x NOT IN (1, 2); = ALL and <> ANY are
            // refused.
            if (!(op == "=" && !all) && !(op == "<>" && all))
                fail(peek(), "only = ANY and <> ALL are supported among quantified comparisons");
            advance();
            return Expr{left.text + (all ? " NOT IN (" : " IN (") + inList(left) + ")"};
        }
        Expr right = additive();
        hintPair(left, right);
        return Expr{left.text + " " + op + " " + right.text};
    }
    return left;
}

// The caller writes the surrounding parentheses. An empty list is refused, because expression()
// needs at least one operand. A subquery is returned as it stands, without hints from `left`.
std::string Parser::inList(const Expr& left) {
    DepthGuard guard(*this);
    expectOp("(");
    std::string list;
    if (atQueryStart()) {
        list = query().text;
    } else {
        do {
            Expr item = expression();
            hintPair(left, item);
            list += (list.empty() ? "" : ", ") + item.text;
        } while (acceptOp(","));
    }
    expectOp(")");
    return list;
}

// The three operators share one level and group from the left: a || b || c becomes
// ora_concat(ora_concat(a, b), c), and 'a' || 1 + 2 becomes ora_concat('a', 1) + 2.
Expr Parser::additive() {
    Expr left = multiplicative();
    while (true) {
        if (acceptOp("||")) {
            // Oracle concatenation treats NULL as ''; ora_concat keeps that rule and SQL's length
            // limit, ora_plsql_concat the longer one of a block's own expressions.
            Expr right = multiplicative();
            // An empty scopes_ means that no FROM is open, so the expression belongs to the block
            // itself and not to a query inside it.
            const bool plsql = inBlock_ && scopes_.empty();
            left = Expr{std::string(plsql ? "ora_plsql_concat(" : "ora_concat(") + left.text +
                        ", " + right.text + ")"};
        } else if (atOp("+") || atOp("-")) {
            const std::string op = advance().value;
            const Expr right = multiplicative();
            // The spaces around the operator matter: 1 - -1 has to stay "1 - -1", since two
            // adjacent minus signs would start a comment.
            left.text += " " + op + " " + right.text;
            left.shape = Expr::Shape::Other;
            // The result type depends on both sides: in Oracle a DATE minus a DATE is a number,
            // but a DATE minus a number is a DATE. The node therefore records both operands
            // instead of a fixed type.
            left.type = typeNode(op == "+" ? TypeNode::Op::Sum : TypeNode::Op::Difference,
                                 {left.type, right.type});
        } else {
            return left;
        }
    }
}

// `left` holds everything read so far, so a * b / c becomes ora_div(a * b, c) and a / b * c
// becomes ora_div(a, b) * c.
Expr Parser::multiplicative() {
    Expr left = unary();
    while (atOp("*") || atOp("/")) {
        const std::string op = advance().value;
        if (op == "/") {
            // Oracle divides as NUMBER (7 / 2 = 3.5, a zero divisor is an error); ora_div keeps
            // that.
            left = Expr{"ora_div(" + left.text + ", " + unary().text + ")"};
        } else {
            left.text += " " + op + " " + unary().text;
            left.shape = Expr::Shape::Other;
        }
        // Set for both operators, since a product or quotient is a number whatever its operands
        // are.
        left.type = typeNode(TypeNode::Op::Number);
    }
    return left;
}

// Stacked signs recurse, so the guard is taken once per sign. The signed result is a new Expr, so
// -:x no longer counts as a bare bind.
Expr Parser::unary() {
    if (!atOp("+") && !atOp("-")) return primary();
    DepthGuard guard(*this);
    const std::string op = advance().value;
    Expr operand = unary();
    // "- -1" must not become "--1", which starts a comment.
    const bool space =
        !operand.text.empty() && (operand.text.front() == '-' || operand.text.front() == '+');
    return typed(Expr{op + (space ? " " : "") + operand.text}, TypeNode::Op::Number);
}

// A case that recognises its token consumes it and returns. A case that leaves the switch has
// consumed nothing, so the error at the end still points at the offending token. Some cases read
// `token` after advance(), so peek() must return a reference that moving the cursor does not
// change.
Expr Parser::primary() {
    const Token& token = peek();
    switch (token.kind) {
        case TokenKind::Number:
            advance();
            return typed(Expr{std::string(token.text)}, TypeNode::Op::Number);
        case TokenKind::String:
            advance();
            // Oracle stores '' as NULL and compares it as NULL.
            if (token.value.empty()) return typed(Expr{"NULL"}, TypeNode::Op::Null);
            return typed(Expr{quoteString(token.value)}, TypeNode::Op::Text);
        case TokenKind::Bind: {
            advance();
            Expr bind;
            bind.shape = Expr::Shape::Bind;
            bind.bindIndex = bindIndex(token.value);
            // bindIndex counts from 0 while SQLite's numbered parameters start at 1, so index 0 is
            // written ?1.
            bind.text = "?" + std::to_string(bind.bindIndex + 1);
            TypeNode declared;
            declared.op = TypeNode::Op::Bind;
            declared.index = bind.bindIndex;
            bind.type = typeNode(std::move(declared));
            return bind;
        }
        case TokenKind::QuotedIdentifier:
            return nameExpression();
        case TokenKind::Operator:
            if (token.isOp("(")) {
                // Parentheses around an expression take two levels of kMaxDepth: one here and one
                // in expression().
                DepthGuard guard(*this);
                advance();
                if (atQueryStart()) {
                    QueryText subquery = query();
                    expectOp(")");
                    TypeNode firstColumn;
                    firstColumn.op = TypeNode::Op::FirstColumn;
                    // What `index` means depends on the node's op: here it is the number of a
                    // query shape, while in a Bind node it is the bind's position.
                    firstColumn.index = subquery.shape;
                    Expr scalar{"(" + subquery.text + ")"};
                    scalar.type = typeNode(std::move(firstColumn));
                    return scalar;
                }
                Expr first = expression();
                std::string list = first.text;
                bool single = true;
                while (acceptOp(",")) {
                    list += ", " + expression().text;
                    single = false;
                }
                expectOp(")");
                // The new Expr has shape Other, so (:b) is not treated as a bare bind. One
                // parenthesised expression keeps its type, but a list such as (a, b) has none.
                Expr parenthesised{"(" + list + ")"};
                if (single) parenthesised.type = first.type;
                return parenthesised;
            }
            break;
        case TokenKind::Word:
            if (token.isWord("CASE")) return caseExpression();
            // The lookahead keeps CAST from being taken as the conversion when no "(" follows.
            // DATE below likewise needs a string after it.
            if (token.isWord("CAST") && atOp("(", 1)) return castExpression();
            if (token.isWord("NULL")) {
                advance();
                return typed(Expr{"NULL"}, TypeNode::Op::Null);
            }
            if (token.isWord("EXISTS")) {
                DepthGuard guard(*this);
                advance();
                expectOp("(");
                if (!atQueryStart()) unexpected("a subquery");
                std::string subquery = query().text;
                expectOp(")");
                return Expr{"EXISTS (" + subquery + ")"};
            }
            // DATE '2024-01-31' becomes TO_DATE('2024-01-31', 'YYYY-MM-DD').
            if (token.isWord("DATE") && peek(1).kind == TokenKind::String) {
                advance();
                return typed(Expr{"TO_DATE(" + quoteString(advance().value) + ", 'YYYY-MM-DD')"},
                             TypeNode::Op::Date);
            }
            if (token.isWord("SQL") && atOp("%", 1) && inBlock_) return sqlCursorAttribute();
            if (token.isWord("ROWNUM"))
                fail(token, "ROWNUM is not supported; use FETCH FIRST n ROWS ONLY");
            // These words stand for values only when alone. Followed by "." or "(", they go on to
            // the ordinary name handling below.
            if (!atOp(".", 1) && !atOp("(", 1)) {
                if (token.isWord("SYSDATE"))
                    return advance(), typed(Expr{"ora_sysdate()"}, TypeNode::Op::Date);
                if (token.isWord("USER"))
                    return advance(), typed(Expr{"ora_user()"}, TypeNode::Op::Text);
                if (token.isWord("UID"))
                    return advance(), typed(Expr{"ora_uid()"}, TypeNode::Op::Number);
                if (token.isWord("ROWID")) return advance(), Expr{"rowid"};
            }
            if (!isReserved(token)) return nameExpression();
            break;
        case TokenKind::End:
            break;
    }
    unexpected("an expression");
}

// The order of the tests decides what a name means: a call first, then a loop record's field, a
// declared variable, a sequence, a package member, and finally a column. A variable therefore
// hides a column of the same name.
Expr Parser::nameExpression() {
    const std::vector<const Token*> parts = dottedName();
    const std::string key = joinKey(parts);

    if (atOp("(")) {
        if (parts.size() == 1) {
            std::vector<std::size_t> argumentTypes;
            // The upper-cased key drives both the rename lookup and functionType(), so typing
            // follows the Oracle name even when SQLite is given another.
            std::string text = sqliteFunctionName(key, nameText(*parts[0])) + "(" +
                               functionArguments(true, &argumentTypes) + ")";
            if (acceptWord("OVER")) text += " OVER " + windowSpec();
            Expr call{text};
            call.type = functionType(key, argumentTypes);
            return call;
        }
        // A dotted call goes through ora_call with the routine's name as its first argument.
        // Passing false means that *, DISTINCT, UNIQUE and ALL get no special treatment.
        const std::string arguments = functionArguments(false);
        return Expr{"ora_call(" + quoteString(key) + (arguments.empty() ? "" : ", " + arguments) +
                    ")"};
    }

    if (loopField(parts)) return recordField(parts);
    // Only an unquoted single word can name a variable; a quoted identifier goes on to be read as
    // a column.
    if (parts.size() == 1 && parts[0]->kind == TokenKind::Word) {
        if (const Variable* declared = variable(parts[0]->value))
            return variableBind(*declared, *parts[0]);
    }

    const Token& last = *parts.back();
    // This must come before the package member test, which would turn S.NEXTVAL in a block
    // expression into an ora_call. The last part is dropped and the rest names the sequence. A
    // bare NEXTVAL has only one part and is not matched.
    if (parts.size() >= 2 && (last.isWord("NEXTVAL") || last.isWord("CURRVAL"))) {
        const std::string sequence =
            joinKey(std::vector<const Token*>(parts.begin(), parts.end() - 1));
        return Expr{(last.isWord("NEXTVAL") ? "ora_nextval(" : "ora_currval(") +
                    quoteString(sequence) + ")"};
    }

    // Outside any FROM (block expressions), a dotted name can only be a package member. Inside a
    // query, A.B.C is a column only when A is an alias or A.B a table of an enclosing FROM.
    const bool packageMember = (parts.size() >= 2 && inBlock_ && scopes_.empty()) ||
                               (parts.size() == 3 && !aliasInScope(nameKey(*parts[0])) &&
                                !tableInScope(nameKey(*parts[0]) + "." + nameKey(*parts[1])));
    // A member named without parentheses is called with no arguments. Inside a query a two-part
    // name stays a column, since only three-part names are checked against the scopes.
    if (packageMember) return Expr{"ora_call(" + quoteString(key) + ")"};

    Expr column;
    // `column` carries the resolved reference used for bind hints, while `text` is the spelling
    // written for SQLite; the two can differ.
    column.shape = Expr::Shape::Column;
    column.column = resolveColumn(parts);
    column.type = columnType(parts);
    // Session tables live in SQLite's temp schema, so the written schema is replaced: S.T.C
    // becomes temp.T.C.
    if (parts.size() == 3 &&
        options_.sessionTables.count(nameKey(*parts[0]) + "." + nameKey(*parts[1])) != 0)
        column.text = "temp." + joinText(parts, 1);
    else if (parts.size() == 3)
        column.text = joinText(parts, 1);  // S.T.C through the table's alias T
    else
        column.text = joinText(parts);
    return column;
}

// Returns the text without parentheses, empty for "()". `types` gets one entry per parsed argument
// in order, so both "()" and "*" leave it empty.
std::string Parser::functionArguments(bool aggregateForms, std::vector<std::size_t>* types) {
    DepthGuard guard(*this);
    expectOp("(");
    std::string text;
    if (acceptOp(")")) return text;
    if (aggregateForms && atOp("*") && atOp(")", 1)) {
        advance();
        advance();
        return "*";
    }
    // UNIQUE is written as DISTINCT, the only one of the two that SQLite knows. ALL is consumed
    // and dropped because it is the default.
    if (aggregateForms && (atWord("DISTINCT") || atWord("UNIQUE"))) {
        advance();
        text = "DISTINCT ";
    } else if (aggregateForms && atWord("ALL")) {
        advance();
    }
    // Checked before the argument is parsed, so the error names the real cause instead of a stray
    // "=>". The loop below repeats the check for each later argument.
    if (atName() && atOp("=>", 1))
        fail(peek(), "named arguments are supported only in procedure calls of anonymous blocks");
    auto argument = [&] {
        Expr value = expression();
        if (types) types->push_back(value.type);
        return value.text;
    };
    text += argument();
    while (acceptOp(",")) {
        if (atName() && atOp("=>", 1))
            fail(peek(),
                 "named arguments are supported only in procedure calls of anonymous blocks");
        text += ", " + argument();
    }
    expectOp(")");
    return text;
}

// All three parts are optional but must come in this order. The parentheses are included in the
// result, so OVER () yields "()".
std::string Parser::windowSpec() {
    DepthGuard guard(*this);
    expectOp("(");
    std::string text;
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        text = "PARTITION BY " + expression().text;
        while (acceptOp(",")) text += ", " + expression().text;
    }
    if (atWord("ORDER")) text += (text.empty() ? "" : " ") + orderBy();
    if (atWord("ROWS") || atWord("RANGE")) {
        // Frame: ROWS|RANGE [BETWEEN] n|UNBOUNDED|CURRENT PRECEDING|FOLLOWING|ROW [AND ...].
        while (!atOp(")")) {
            // Frame tokens are copied one by one. Refusing anything but words and numbers also
            // ends the loop at the end of the input, where no ")" would ever come.
            const Token& token = peek();
            if (token.kind != TokenKind::Word && token.kind != TokenKind::Number)
                unexpected("a window frame or \")\"");
            text += (text.empty() ? "" : " ") + token.value;
            advance();
        }
    }
    expectOp(")");
    return "(" + text + ")";
}

Expr Parser::caseExpression() {
    DepthGuard guard(*this);
    expectWord("CASE");
    std::string text = "CASE";
    if (!atWord("WHEN")) text += " " + expression().text;
    // Covers both forms, with or without a selector, and guarantees that the loop below reads at
    // least one branch, so `results` is never empty.
    if (!atWord("WHEN")) unexpected("WHEN");
    // Only THEN and ELSE values are collected, because the selector and the conditions do not
    // affect the result's type. CASE x WHEN 1 THEN 'a' ELSE NULL END records a Text and then a
    // Null node.
    std::vector<std::size_t> results;
    auto result = [&] {
        Expr value = expression();
        results.push_back(value.type);
        return value.text;
    };
    while (acceptWord("WHEN")) {
        // Condition and result are parsed in separate statements. Parsing moves the cursor and
        // numbers binds, and C++ does not fix the order in which the operands of + are evaluated.
        text += " WHEN " + expression().text;
        expectWord("THEN");
        text += " THEN " + result();
    }
    if (acceptWord("ELSE")) text += " ELSE " + result();
    expectWord("END");
    Expr chosen{text + " END"};
    chosen.type = typeNode(TypeNode::Op::FirstOf, std::move(results));
    return chosen;
}

Expr Parser::castExpression() {
    DepthGuard guard(*this);
    expectWord("CAST");
    expectOp("(");
    std::string text = "CAST(" + expression().text;
    expectWord("AS");
    // The same text is written into the CAST and handed to castType(), so the two cannot disagree.
    const std::string type = typeName();
    text += " AS " + type;
    expectOp(")");
    Expr cast{text + ")"};
    cast.type = castType(type);
    return cast;
}

// Reads every consecutive word, so DOUBLE PRECISION stays whole. A caller must not expect a
// keyword straight after the type name, as it would be swallowed; in a CAST the next token is ")".
std::string Parser::typeName() {
    if (peek().kind != TokenKind::Word) unexpected("a type name");
    std::string text = advance().value;
    while (peek().kind == TokenKind::Word) text += " " + advance().value;
    if (acceptOp("(")) {
        text += "(";
        do {
            if (peek().kind != TokenKind::Number) unexpected("a number");
            text += std::string(advance().text);
            // atOp() only looks at the comma; acceptOp() in the loop condition then consumes it.
            // NUMBER(10,2) comes out as NUMBER(10, 2).
            if (atOp(",")) text += ", ";
        } while (acceptOp(","));
        expectOp(")");
        text += ")";
    }
    return text;
}

}  // namespace erpdb::sql::detail
