// Type rules of result columns: which Oracle functions keep the type of which argument, and
// where a column name is looked up.
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/erpdb/sql/Parser.h"

namespace erpdb::sql::detail {
namespace {

using Op = TypeNode::Op;

bool among(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Nodes refer to each other by index into typing_.nodes, so they stay linked when the vector
// grows.
std::size_t Parser::typeNode(TypeNode node) {
    typing_.nodes.push_back(std::move(node));
    return typing_.nodes.size() - 1;
}

std::size_t Parser::typeNode(TypeNode::Op op, std::vector<std::size_t> operands) {
    TypeNode node;
    node.op = op;
    node.operands = std::move(operands);
    return typeNode(std::move(node));
}

Expr Parser::typed(Expr expr, TypeNode::Op op) {
    expr.type = typeNode(op);
    return expr;
}

// Adds an empty query shape and returns its index, which can be handed out before the shape has
// any members.
std::size_t Parser::newShape() {
    typing_.queries.emplace_back();
    return typing_.queries.size() - 1;
}

// `arguments` holds the type node of each argument in call order. The name has to be upper-case to
// match, and a function not listed gives kNoTyping.
std::size_t Parser::functionType(const std::string& name,
                                 const std::vector<std::size_t>& arguments) {
    // Oracle gives these the type of their first argument that is not NULL.
    if (among(name, {"NVL", "COALESCE", "GREATEST", "LEAST", "MIN", "MAX"}))
        return typeNode(Op::FirstOf, arguments);
    if (name == "NVL2") {
        // The first argument of NVL2 is only tested, so the type comes from the others. This check
        // also keeps begin() + 1 within range.
        if (arguments.size() < 2) return kNoTyping;
        return typeNode(Op::FirstOf,
                        std::vector<std::size_t>(arguments.begin() + 1, arguments.end()));
    }
    if (name == "DECODE") {
        // DECODE(expr, search1, result1, ..., [default]): the results decide.
        std::vector<std::size_t> results;
        // Results stand at 2, 4 and so on, and an even count means a default at the end. DECODE(x,
        // 1, a, 2, b, d) has six arguments: the loop takes a and b, then d is added. Without d
        // there are five and nothing is added.
        for (std::size_t i = 2; i < arguments.size(); i += 2) results.push_back(arguments[i]);
        if (arguments.size() >= 4 && arguments.size() % 2 == 0) results.push_back(arguments.back());
        return typeNode(Op::FirstOf, std::move(results));
    }
    if (among(name, {"TRUNC", "ROUND"})) {
        if (arguments.empty()) return kNoTyping;
        // These work on dates and numbers alike, so the choice is left open and hangs on the first
        // argument.
        return typeNode(Op::DateOrNumber, {arguments.front()});
    }
    if (among(name, {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"})) return typeNode(Op::Date);
    if (among(name, {"TO_NUMBER", "MONTHS_BETWEEN", "COUNT", "SUM", "AVG", "MOD", "ABS", "FLOOR",
                     "CEIL", "SIGN", "LENGTH", "INSTR"}))
        return typeNode(Op::Number);
    return kNoTyping;
}

std::size_t Parser::castType(const std::string& typeName) {
    // Cuts off length and further words: VARCHAR2(30) is looked up as VARCHAR2. A name with
    // neither a space nor a parenthesis is kept whole.
    const std::string base = typeName.substr(0, typeName.find_first_of(" ("));
    if (among(base, {"DATE", "TIMESTAMP"})) return typeNode(Op::Date);
    if (among(base,
              {"NUMBER", "NUMERIC", "DECIMAL", "INTEGER", "INT", "SMALLINT", "FLOAT", "REAL"}))
        return typeNode(Op::Number);
    if (among(base, {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR"}))
        return typeNode(Op::Text);
    return kNoTyping;
}

ColumnSource Parser::sourceOf(const ScopeEntry& entry) const {
    ColumnSource source;
    if (entry.subquery) {
        source.query = entry.query;
        return source;
    }
    // Searched from the latest name back, so a later definition hides an earlier one, and before
    // the entry is taken for a table, so a named query hides a table of the same name.
    for (auto named = namedQueries_.rbegin(); named != namedQueries_.rend(); ++named) {
        if (named->first == entry.table) {
            source.query = named->second;
            return source;
        }
    }
    source.table = entry.table;
    return source;
}

// Records where a column may come from without deciding its type. One part is a bare column, two
// are alias and column, three are schema, table and column. If nothing matches, the node is still
// made, with no sources.
std::size_t Parser::columnType(const std::vector<const Token*>& parts) {
    TypeNode node;
    node.op = Op::Column;
    node.name = nameKey(*parts.back());
    if (parts.size() == 1) {
        // The text does not tell which FROM entry holds a bare column, so all of them become
        // candidates, innermost scope first, keeping nearer queries ahead of enclosing ones.
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            for (const auto& entry : *scope) node.sources.push_back(sourceOf(entry));
        }
    } else if (parts.size() == 2) {
        const std::string qualifier = nameKey(*parts[0]);
        bool found = false;
        // The innermost scope with this alias wins: the break leaves its entries and `found` stops
        // the walk outwards, so an inner alias hides an outer one.
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend() && !found; ++scope) {
            for (const auto& entry : *scope) {
                if (entry.alias != qualifier) continue;
                node.sources.push_back(sourceOf(entry));
                found = true;
                break;
            }
        }
    } else if (parts.size() == 3) {
        // The name already identifies the table, so no scope is searched: QUARN_VEN.PEDIDO.DATA
        // gets the source QUARN_VEN.PEDIDO.
        node.sources.push_back(
            ColumnSource{nameKey(*parts[0]) + "." + nameKey(*parts[1]), kNoTyping});
    }
    return typeNode(std::move(node));
}

// Finds what a star expands to, in the innermost scope only. No qualifier takes every FROM entry
// in order, one part is compared with aliases, and two parts with table names.
std::vector<ColumnSource> Parser::starSources(const std::vector<const Token*>& qualifier) const {
    std::vector<ColumnSource> sources;
    if (scopes_.empty()) return sources;
    const std::string key = joinKey(qualifier);
    for (const auto& entry : scopes_.back()) {
        const bool named = qualifier.size() == 1 ? entry.alias == key : entry.table == key;
        if (qualifier.empty() || named) sources.push_back(sourceOf(entry));
    }
    // A schema-qualified table that no entry matches is still named as the source.
    if (sources.empty() && qualifier.size() == 2) sources.push_back(ColumnSource{key, kNoTyping});
    return sources;
}

// Gives each subquery in FROM an empty shape, so columns can point to it by index before
// attachSubquery() fills it in.
void Parser::reserveSubqueryShapes(std::vector<ScopeEntry>& entries) {
    for (auto& entry : entries) {
        if (entry.subquery) entry.query = newShape();
    }
}

void Parser::attachSubquery(std::size_t shape) {
    if (scopes_.empty()) return;
    // The FROM clause is read in the order the prescan found its entries, so the first subquery
    // still without its shape is this one.
    for (const auto& entry : scopes_.back()) {
        if (entry.query == kNoTyping) continue;
        auto& slot = typing_.queries[entry.query];
        // A shape with members already belongs to an earlier subquery. With two subqueries in
        // FROM, the first call fills the first slot and the second call passes over it, so calls
        // have to follow FROM order.
        if (!slot.members.empty()) continue;
        slot.members.push_back(shape);
        return;
    }
}

}  // namespace erpdb::sql::detail
