// Queries: WITH, compound selects, select blocks, FROM and ORDER BY.
#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {
namespace {

// Keeps the FROM scope of one select block for as long as the block is being parsed.
class ScopeFrame {
  public:
    ScopeFrame(std::vector<std::vector<ScopeEntry>>& scopes, std::vector<ScopeEntry> entries)
        : scopes_(scopes) {
        scopes_.push_back(std::move(entries));
    }
    ~ScopeFrame() { scopes_.pop_back(); }
    ScopeFrame(const ScopeFrame&) = delete;
    ScopeFrame& operator=(const ScopeFrame&) = delete;

  private:
    std::vector<std::vector<ScopeEntry>>& scopes_;
};

}  // namespace

bool Parser::atQueryStart(std::size_t ahead) const {
    return atWord("SELECT", ahead) || atWord("WITH", ahead);
}

std::string Parser::columnNames() {
    expectOp("(");
    std::string text = "(";
    do {
        if (!atName()) unexpected("a column name");
        text += nameText(advance());
        if (atOp(",")) text += ", ";
    } while (acceptOp(","));
    expectOp(")");
    return text + ")";
}

QueryText Parser::query() {
    DepthGuard guard(*this);
    const std::size_t namedBefore = namedQueries_.size();
    std::string text;
    if (acceptWord("WITH")) {
        text = "WITH ";
        do {
            if (!atName()) unexpected("a query name");
            const std::string name = nameKey(peek());
            text += nameText(advance());
            if (atOp("(")) text += columnNames();
            expectWord("AS");
            expectOp("(");
            QueryText named = query();
            text += " AS (" + named.text + ")";
            namedQueries_.emplace_back(name, named.shape);
            expectOp(")");
            if (atOp(",")) text += ", ";
        } while (acceptOp(","));
        text += " ";
    }

    QueryText first = compoundMember();
    text += first.text;
    std::vector<std::size_t> members{first.shape};
    while (true) {
        std::string op;
        if (acceptWord("UNION")) {
            op = acceptWord("ALL") ? "UNION ALL" : "UNION";
        } else if (acceptWord("INTERSECT")) {
            op = "INTERSECT";
        } else if (acceptWord("MINUS") || acceptWord("EXCEPT")) {
            op = "EXCEPT";
        } else {
            break;
        }
        QueryText member = compoundMember();
        text += " " + op + " " + member.text;
        members.push_back(member.shape);
    }
    if (atWord("ORDER")) text += " " + orderBy();

    // OFFSET n ROWS / FETCH FIRST|NEXT n ROW|ROWS ONLY.
    std::string offset;
    std::string limit;
    if (acceptWord("OFFSET")) {
        offset = expression().text;
        if (!acceptWord("ROWS")) expectWord("ROW");
    }
    if (acceptWord("FETCH")) {
        if (!acceptWord("FIRST")) expectWord("NEXT");
        limit = expression().text;
        if (!acceptWord("ROWS")) expectWord("ROW");
        expectWord("ONLY");
    }
    if (!limit.empty() || !offset.empty()) {
        text += " LIMIT " + (limit.empty() ? std::string("-1") : limit);
        if (!offset.empty()) text += " OFFSET " + offset;
    }
    if (atWord("FOR") && atWord("UPDATE", 1))
        fail(peek(),
             "FOR UPDATE is not supported; the write lock is taken by the first write of the "
             "transaction");
    namedQueries_.resize(namedBefore);
    if (members.size() == 1) return {text, first.shape};
    const std::size_t compound = newShape();
    typing_.queries[compound].members = std::move(members);
    return {text, compound};
}

QueryText Parser::compoundMember() {
    if (atOp("(")) {
        // SQLite takes no parenthesised members in a compound select; a subquery keeps the meaning.
        DepthGuard guard(*this);
        advance();
        QueryText inner = query();
        expectOp(")");
        return {"SELECT * FROM (" + inner.text + ")", inner.shape};
    }
    return selectCore();
}

QueryText Parser::selectCore() {
    expectWord("SELECT");
    std::string text = "SELECT ";
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
        text += "DISTINCT ";
    } else {
        acceptWord("ALL");
    }
    std::vector<ScopeEntry> entries = prescanFrom();
    reserveSubqueryShapes(entries);
    ScopeFrame frame(scopes_, std::move(entries));

    QueryShape shape;
    text += selectItem(shape);
    while (acceptOp(",")) text += ", " + selectItem(shape);
    if (acceptWord("FROM")) text += " FROM " + fromClause();
    if (acceptWord("WHERE")) text += " WHERE " + expression().text;
    if (atWord("CONNECT") || atWord("START"))
        fail(peek(), "hierarchical queries (CONNECT BY) are not supported");
    if (acceptWord("GROUP")) {
        expectWord("BY");
        text += " GROUP BY " + expression().text;
        while (acceptOp(",")) text += ", " + expression().text;
    }
    if (acceptWord("HAVING")) text += " HAVING " + expression().text;
    const std::size_t index = newShape();
    typing_.queries[index] = std::move(shape);
    return {text, index};
}

std::string Parser::selectItem(QueryShape& shape) {
    QueryShape::Item item;
    if (acceptOp("*")) {
        item.star = true;
        item.sources = starSources({});
        shape.items.push_back(std::move(item));
        return "*";
    }

    // name.* and schema.table.*
    std::size_t ahead = 0;
    while (atName(ahead) && atOp(".", ahead + 1)) {
        if (atOp("*", ahead + 2)) {
            const std::vector<const Token*> parts = dottedName();
            expectOp(".");
            expectOp("*");
            item.star = true;
            item.sources = starSources(parts);
            shape.items.push_back(std::move(item));
            // S.T.* reads the columns of the table aliased T.
            if (!implicitAlias(parts).empty()) return implicitAlias(parts) + ".*";
            return tableText(parts) + ".*";
        }
        ahead += 2;
    }

    Expr value = expression();
    std::string text = value.text;
    item.node = value.type;
    if (value.shape == Expr::Shape::Column)
        item.name = value.column.substr(value.column.rfind('.') + 1);
    if (acceptWord("AS")) {
        if (peek().kind != TokenKind::Word && peek().kind != TokenKind::QuotedIdentifier)
            unexpected("an alias");
        item.name = nameKey(peek());
        text += " AS " + nameText(advance());
    } else if (atName()) {
        item.name = nameKey(peek());
        text += " AS " + nameText(advance());
    }
    shape.items.push_back(std::move(item));
    return text;
}

std::string Parser::fromClause() {
    std::string text = fromItem();
    while (true) {
        if (acceptOp(",")) {
            text += ", " + fromItem();
            continue;
        }
        std::string join;
        if (acceptWord("NATURAL")) join = "NATURAL ";
        if (acceptWord("INNER")) {
            join += "INNER ";
        } else if (atWord("LEFT") || atWord("RIGHT") || atWord("FULL")) {
            join += advance().value + " ";
            if (acceptWord("OUTER")) join += "OUTER ";
        } else if (acceptWord("CROSS")) {
            join += "CROSS ";
        }
        if (join.empty() && !atWord("JOIN")) return text;
        expectWord("JOIN");
        text += " " + join + "JOIN " + fromItem();
        if (acceptWord("ON")) {
            text += " ON " + expression().text;
        } else if (acceptWord("USING")) {
            text += " USING " + columnNames();
        }
    }
}

std::string Parser::fromItem() {
    std::string text;
    if (atOp("(")) {
        DepthGuard guard(*this);
        advance();
        // A subquery, possibly a compound one whose first member is parenthesised.
        if (!atQueryStart() && !atOp("(")) unexpected("a subquery");
        QueryText inner = query();
        attachSubquery(inner.shape);
        text = "(" + inner.text + ")";
        expectOp(")");
    } else if (atWord("TABLE") && atOp("(", 1)) {
        // TABLE(schema.package.function(args)): the engine registers each table function as an
        // eponymous virtual table named TF$ followed by the routine's name parts.
        DepthGuard guard(*this);
        advance();
        advance();
        const Token& start = peek();
        if (!atName()) unexpected("a table function call");
        const std::vector<const Token*> parts = dottedName();
        if (parts.size() < 2 || !atOp("("))
            fail(start, "TABLE(...) takes a call of a package function");
        std::string name = "TF";
        for (const Token* part : parts) name += "$" + nameKey(*part);
        std::string quoted = "\"";
        for (char c : name) {
            if (c == '"') quoted.push_back('"');
            quoted.push_back(c);
        }
        text = quoted + "\"(" + functionArguments(false) + ")";
        expectOp(")");
    } else if (atName()) {
        const std::vector<const Token*> parts = dottedName();
        text = tableText(parts);
        if (!atWord("AS") && !atName() && !implicitAlias(parts).empty())
            return text + " " + implicitAlias(parts);
    } else {
        unexpected("a table name");
    }
    if (acceptWord("AS")) {
        if (!atName()) unexpected("an alias");
        text += " " + nameText(advance());
    } else if (atName()) {
        text += " " + nameText(advance());
    }
    return text;
}

std::string Parser::orderBy() {
    expectWord("ORDER");
    expectWord("BY");
    std::string text = "ORDER BY ";
    bool first = true;
    do {
        if (!first) text += ", ";
        first = false;
        text += expression().text;
        bool descending = false;
        if (acceptWord("DESC")) {
            descending = true;
            text += " DESC";
        } else if (acceptWord("ASC")) {
            text += " ASC";
        }
        // Oracle sorts NULL as the greatest value: last ascending, first descending.
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST")) {
                text += " NULLS FIRST";
            } else {
                expectWord("LAST");
                text += " NULLS LAST";
            }
        } else {
            text += descending ? " NULLS FIRST" : " NULLS LAST";
        }
    } while (acceptOp(","));
    return text;
}

}  // namespace erpdb::sql::detail
