// Statement level: dispatch on the first keyword, DML, SET ROLE and DDL pass-through.
#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {

TranslateResult Parser::statement() {
    // The outer join operator is refused wherever it stands, before anything else is read.
    for (std::size_t i = 0; i + 2 < tokens_.size(); ++i) {
        if (tokens_[i].isOp("(") && tokens_[i + 1].isOp("+") && tokens_[i + 2].isOp(")"))
            fail(tokens_[i], "outer join operator (+) is not supported; write an ANSI join");
    }
    if (atStatementEnd()) fail(peek(), "empty statement");
    return dispatch();
}

TranslateResult Parser::dispatch() {
    TranslateResult result;
    binds_ = &result.binds;
    if (atQueryStart() || atOp("(")) {
        result.kind = StatementKind::Query;
        QueryText text = query();
        result.sqlite = std::move(text.text);
        typing_.result = text.shape;
        result.typing = std::move(typing_);
    } else if (atWord("INSERT")) {
        result.kind = StatementKind::Dml;
        result.sqlite = insertStatement();
    } else if (atWord("UPDATE")) {
        result.kind = StatementKind::Dml;
        result.sqlite = updateStatement();
    } else if (atWord("DELETE")) {
        result.kind = StatementKind::Dml;
        result.sqlite = deleteStatement();
    } else if (atWord("TRUNCATE") && atWord("TABLE", 1)) {
        advance();
        advance();
        if (!atName()) unexpected("a table name");
        result.kind = StatementKind::Dml;
        result.sqlite = "DELETE FROM " + tableText(dottedName());
    } else if (atWord("BEGIN") || atWord("DECLARE")) {
        return block();
    } else if (atWord("SET") && atWord("ROLE", 1)) {
        return setRole();
    } else if (atWord("COMMIT") || atWord("ROLLBACK")) {
        result.kind = advance().isWord("COMMIT") ? StatementKind::Commit : StatementKind::Rollback;
        acceptWord("WORK");
    } else if (atWord("CREATE") &&
               (atWord("VIEW", 1) || (atWord("OR", 1) && atWord("REPLACE", 2)))) {
        result.kind = StatementKind::Other;
        result.sqlite = createView();
    } else if (atWord("CREATE") || atWord("DROP") || atWord("ALTER") || atWord("COMMENT")) {
        result.kind = StatementKind::Other;
        result.sqlite = passThrough();
    } else {
        unexpected("a statement");
    }
    expectStatementEnd();
    return result;
}

std::string Parser::targetTable(std::string& hintTable, std::string& aliasText) {
    if (!atName()) unexpected("a table name");
    const std::vector<const Token*> parts = dottedName();
    hintTable = joinKey(parts);
    ScopeEntry entry{nameKey(*parts.back()), hintTable};
    aliasText.clear();
    if (atName() || (atWord("AS") && atName(1))) {
        acceptWord("AS");
        const Token& alias = advance();
        entry.alias = nameKey(alias);
        aliasText = nameText(alias);
    }
    // An UPDATE's or DELETE's columns written S.T.C or T.C read through the implicit alias.
    if (aliasText.empty()) aliasText = implicitAlias(parts);
    scopes_.push_back({std::move(entry)});
    return tableText(parts);
}

std::string Parser::insertStatement() {
    expectWord("INSERT");
    expectWord("INTO");
    std::string hintTable;
    std::string alias;
    // An INSERT alias only qualifies the column list, which SQLite takes unqualified.
    std::string text = "INSERT INTO " + targetTable(hintTable, alias);
    std::vector<std::string> columnHints;
    if (atOp("(") && !atQueryStart(1)) {
        advance();
        text += " (";
        do {
            if (!atName()) unexpected("a column name");
            const std::vector<const Token*> parts = dottedName();
            text += (columnHints.empty() ? "" : ", ") + nameText(*parts.back());
            columnHints.push_back(hintTable + "." + nameKey(*parts.back()));
        } while (acceptOp(","));
        expectOp(")");
        text += ")";
    }
    if (acceptWord("VALUES")) {
        expectOp("(");
        text += " VALUES (";
        const std::size_t outerValuesScope = valuesScope_;
        valuesScope_ = scopes_.size() - 1;
        std::size_t index = 0;
        do {
            Expr value = expression();
            if (index < columnHints.size()) hintBind(value, columnHints[index]);
            text += (index == 0 ? "" : ", ") + value.text;
            ++index;
        } while (acceptOp(","));
        valuesScope_ = outerValuesScope;
        expectOp(")");
        text += ")";
    } else if (atQueryStart() || atOp("(")) {
        text += " " + query().text;
    } else {
        unexpected("VALUES or a query");
    }
    scopes_.pop_back();
    return text;
}

std::string Parser::updateStatement() {
    expectWord("UPDATE");
    std::string hintTable;
    std::string alias;
    std::string text = "UPDATE " + targetTable(hintTable, alias);
    if (!alias.empty()) text += " AS " + alias;
    expectWord("SET");
    text += " SET ";
    bool first = true;
    do {
        if (!first) text += ", ";
        first = false;
        if (acceptOp("(")) {
            // (a, b) = (subquery)
            text += "(";
            bool firstColumn = true;
            do {
                if (!atName()) unexpected("a column name");
                const std::vector<const Token*> parts = dottedName();
                text += (firstColumn ? "" : ", ") + nameText(*parts.back());
                firstColumn = false;
            } while (acceptOp(","));
            expectOp(")");
            expectOp("=");
            expectOp("(");
            if (!atQueryStart()) unexpected("a subquery");
            text += ") = (" + query().text + ")";
            expectOp(")");
            continue;
        }
        if (!atName()) unexpected("a column name");
        // SQLite takes SET targets unqualified.
        const std::vector<const Token*> parts = dottedName();
        expectOp("=");
        Expr value = expression();
        hintBind(value, hintTable + "." + nameKey(*parts.back()));
        text += nameText(*parts.back()) + " = " + value.text;
    } while (acceptOp(","));
    if (acceptWord("WHERE")) text += " WHERE " + expression().text;
    scopes_.pop_back();
    return text;
}

std::string Parser::deleteStatement() {
    expectWord("DELETE");
    acceptWord("FROM");
    std::string hintTable;
    std::string alias;
    std::string text = "DELETE FROM " + targetTable(hintTable, alias);
    if (!alias.empty()) text += " AS " + alias;
    if (acceptWord("WHERE")) text += " WHERE " + expression().text;
    scopes_.pop_back();
    return text;
}

TranslateResult Parser::setRole() {
    secret_ = true;
    TranslateResult result;
    result.kind = StatementKind::SetRole;
    expectWord("SET");
    expectWord("ROLE");
    const Token& role = peek();
    if (role.kind == TokenKind::Word) {
        result.role = role.value;
    } else if (role.kind == TokenKind::QuotedIdentifier) {
        result.role = role.value;
    } else {
        unexpected("a role name");
    }
    advance();
    if (acceptWord("IDENTIFIED")) {
        expectWord("BY");
        const Token& password = peek();
        if (password.kind == TokenKind::Word || password.kind == TokenKind::Number) {
            result.password = std::string(password.text);
        } else if (password.kind == TokenKind::QuotedIdentifier ||
                   password.kind == TokenKind::String) {
            result.password = password.value;
        } else {
            unexpected("a password");
        }
        advance();
    }
    expectStatementEnd();
    return result;
}

std::string Parser::createView() {
    expectWord("CREATE");
    // SQLite has no OR REPLACE for views; creating over an existing view fails visibly.
    if (acceptWord("OR")) expectWord("REPLACE");
    acceptWord("FORCE");
    expectWord("VIEW");
    if (!atName()) unexpected("a view name");
    std::string text = "CREATE VIEW " + tableText(dottedName());
    if (atOp("(")) text += columnNames();
    expectWord("AS");
    if (!atQueryStart() && !atOp("(")) unexpected("a query");
    return text + " AS " + query().text;
}

std::string Parser::passThrough() {
    std::string text;
    const Token* previous = nullptr;
    while (!atStatementEnd()) {
        const Token& token = peek();
        if (token.isOp(";")) fail(token, "only one statement may be given at a time");
        std::string piece;
        switch (token.kind) {
            case TokenKind::Word:
            case TokenKind::QuotedIdentifier:
                piece = nameText(token);
                break;
            case TokenKind::String:
                piece = token.value.empty() ? "NULL" : quoteString(token.value);
                break;
            case TokenKind::Bind:
                piece = "?" + std::to_string(bindIndex(token.value) + 1);
                break;
            default:
                piece = std::string(token.text);
                break;
        }
        const bool tight =
            previous != nullptr &&
            (token.isOp(",") || token.isOp(")") || token.isOp(".") || previous->isOp(".") ||
             previous->isOp("(") || (token.isOp("(") && previous->kind == TokenKind::Word));
        if (previous != nullptr && !tight) text += ' ';
        text += piece;
        previous = &token;
        advance();
    }
    return text;
}

}  // namespace erpdb::sql::detail
