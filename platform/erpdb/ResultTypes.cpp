/*
 * Works out the types of a query's result columns from a graph of type nodes and query shapes.
 * Expanding the shapes gives a list of columns, each with the nodes that may decide its type;
 * evaluating those nodes may in turn need the columns of other shapes, so the two walks call each
 * other. Both keep their results and mark work in progress, which makes shared parts cheap and
 * ends cycles. Whatever cannot be determined stays at the default column type instead of raising
 * an error.
 */
#include "platform/erpdb/detail/ResultTypes.h"

#include <algorithm>

namespace erpdb::detail {
namespace {

using sql::kNoTyping;
using Op = sql::TypeNode::Op;

// What Oracle would call an expression's type, as far as typing result columns needs it.
enum class Kind { Unknown, Null, Text, Number, Date };

// Clob counts as Text, and both Integer and Decimal as Number. Blob has no Kind of its own and
// becomes Unknown.
Kind kindOfDeclared(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::Date:
            return Kind::Date;
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            return Kind::Number;
        case ColumnKind::Text:
        case ColumnKind::Clob:
            return Kind::Text;
        case ColumnKind::Blob:
        case ColumnKind::Unknown:
            break;
    }
    return Kind::Unknown;
}

// Text, Null and Unknown all give the default ColumnType, so a column known to be text is not
// reported as such here.
ColumnType columnTypeOf(Kind kind) {
    ColumnType type;
    if (kind == Kind::Date) type.kind = ColumnKind::Date;
    // Oracle describes a computed number as NUMBER without precision.
    if (kind == Kind::Number) type.kind = ColumnKind::Decimal;
    return type;
}

// One result column of a query shape with its stars expanded.
struct Column {
    // Holds one node for a plain item and more after a compound select is merged; empty for a
    // table star.
    std::vector<std::size_t> alternatives;  // type nodes; the first that is not a NULL decides
    std::string name;
    bool tableStar = false;  // stands for all the columns of `table`, however many
    std::string table;
};

// Evaluates lazily with memoised results. One instance serves one typing, since the marks and
// results are indexed by that typing's nodes and queries.
class Resolver {
  public:
    Resolver(const sql::ResultTyping& typing, const TableColumnType& tableColumn,
             std::span<const ColumnKind> bindKinds)
        : typing_(typing),
          tableColumn_(tableColumn),
          bindKinds_(bindKinds),
          nodeMarks_(typing.nodes.size(), Mark::New),
          nodeKinds_(typing.nodes.size(), Kind::Unknown),
          shapeMarks_(typing.queries.size(), Mark::New),
          shapes_(typing.queries.size()) {}

    // The columns of a query shape. A shape met again while its own columns are being read (a
    // name of a malformed statement that refers back to its query) has none.
    const std::vector<Column>& columns(std::size_t shape) {
        static const std::vector<Column> kNone;
        // An index beyond the shapes is treated like a cycle: no columns.
        if (shape >= shapes_.size() || shapeMarks_[shape] == Mark::Busy) return kNone;
        if (shapeMarks_[shape] == Mark::New) {
            // Set before read(), which can come back to this shape through a star or a compound
            // member.
            shapeMarks_[shape] = Mark::Busy;
            shapes_[shape] = read(typing_.queries[shape]);
            shapeMarks_[shape] = Mark::Done;
        }
        // The reference stays valid during further recursion because shapes_ gets its full size in
        // the constructor and never grows.
        return shapes_[shape];
    }

    // Only Null is passed over; Unknown ends the search. {Null, Date} gives Date, but {Null,
    // Unknown, Number} gives Unknown, because the undetermined node might be the one that decides.
    // An empty list is Unknown, while a list of nothing but NULLs is Null.
    Kind firstOf(const std::vector<std::size_t>& nodes) {
        for (std::size_t node : nodes) {
            const Kind kind = kindOf(node);
            if (kind != Kind::Null) return kind;
        }
        return nodes.empty() ? Kind::Unknown : Kind::Null;
    }

  private:
    enum class Mark { New, Busy, Done };

    std::vector<Column> read(const sql::QueryShape& shape) {
        if (!shape.members.empty()) return compound(shape.members);
        std::vector<Column> out;
        for (const auto& item : shape.items) {
            if (!item.star) {
                out.push_back(Column{{item.node}, item.name, false, {}});
                continue;
            }
            // A star without sources still takes up an unknown number of result columns, so it is
            // kept as a table star with no table name.
            if (item.sources.empty()) out.push_back(Column{{}, {}, true, {}});
            for (const auto& source : item.sources) {
                if (source.query == kNoTyping) {
                    out.push_back(Column{{}, {}, true, source.table});
                    continue;
                }
                // A star over a subquery is replaced by that subquery's columns, which may
                // themselves contain table stars.
                const auto& inner = columns(source.query);
                out.insert(out.end(), inner.begin(), inner.end());
            }
        }
        return out;
    }

    // A compound select has its first member's columns; where every member has the same plain
    // columns, a NULL of the first member lets the next member's column decide.
    std::vector<Column> compound(const std::vector<std::size_t>& members) {
        std::vector<Column> out = columns(members.front());
        // Plain means as wide as the first member and without table stars; otherwise position i in
        // one member need not match position i in another.
        const auto plain = [&](const std::vector<Column>& list) {
            return list.size() == out.size() &&
                   std::none_of(list.begin(), list.end(),
                                [](const Column& c) { return c.tableStar; });
        };
        if (!plain(out)) return out;
        for (std::size_t m = 1; m < members.size(); ++m) {
            const auto& member = columns(members[m]);
            // Stops merging at the first unsuitable member; alternatives added from earlier
            // members remain.
            if (!plain(member)) return out;
            for (std::size_t i = 0; i < out.size(); ++i) {
                // Appending keeps member order, so for SELECT NULL ... UNION SELECT a date,
                // firstOf skips the NULL and finds Date.
                out[i].alternatives.insert(out[i].alternatives.end(),
                                           member[i].alternatives.begin(),
                                           member[i].alternatives.end());
            }
        }
        return out;
    }

    Kind kindOf(std::size_t node) {
        // A node reached again during its own evaluation is Unknown, which stops the recursion; so
        // is an index out of range.
        if (node >= nodeMarks_.size() || nodeMarks_[node] == Mark::Busy) return Kind::Unknown;
        if (nodeMarks_[node] == Mark::New) {
            nodeMarks_[node] = Mark::Busy;
            nodeKinds_[node] = evaluate(typing_.nodes[node]);
            nodeMarks_[node] = Mark::Done;
        }
        return nodeKinds_[node];
    }

    Kind evaluate(const sql::TypeNode& node) {
        switch (node.op) {
            case Op::Unknown:
                return Kind::Unknown;
            case Op::Null:
                return Kind::Null;
            case Op::Text:
                return Kind::Text;
            case Op::Number:
                return Kind::Number;
            case Op::Date:
                return Kind::Date;
            case Op::Column:
                return columnKind(node);
            case Op::Bind:
                // Binds beyond the kinds supplied by the caller are Unknown.
                return node.index < bindKinds_.size()
                           ? kindOfDeclared(ColumnType{bindKinds_[node.index]})
                           : Kind::Unknown;
            case Op::FirstOf:
                return firstOf(node.operands);
            case Op::Sum:
                return sum(operand(node, 0), operand(node, 1));
            case Op::Difference:
                return difference(operand(node, 0), operand(node, 1));
            case Op::DateOrNumber: {
                const Kind kind = operand(node, 0);
                if (kind == Kind::Date) return Kind::Date;
                // Text counts as a number here, while Null or Unknown leaves the result
                // undetermined.
                return kind == Kind::Number || kind == Kind::Text ? Kind::Number : Kind::Unknown;
            }
            case Op::FirstColumn: {
                const auto& list = columns(node.index);
                // A leading table star hides which column comes first, so nothing can be said
                // about it.
                if (list.empty() || list.front().tableStar) return Kind::Unknown;
                return firstOf(list.front().alternatives);
            }
        }
        return Kind::Unknown;
    }

    // A missing operand counts as Unknown, so a node with too few operands does not read out of
    // range.
    Kind operand(const sql::TypeNode& node, std::size_t i) {
        return i < node.operands.size() ? kindOf(node.operands[i]) : Kind::Unknown;
    }

    // One Date is enough, even beside Unknown or Null; without a Date, both sides must be Number.
    static Kind sum(Kind a, Kind b) {
        if (a == Kind::Date || b == Kind::Date) return Kind::Date;
        return a == Kind::Number && b == Kind::Number ? Kind::Number : Kind::Unknown;
    }

    // Date minus Date is a number of days and Date minus Number is a Date. Date minus Unknown
    // could be either, so it stays Unknown.
    static Kind difference(Kind a, Kind b) {
        if (a == Kind::Date && b == Kind::Date) return Kind::Number;
        if (a == Kind::Date && b == Kind::Number) return Kind::Date;
        return a == Kind::Number && b == Kind::Number ? Kind::Number : Kind::Unknown;
    }

    // Searches the sources in order. A table that yields Unknown for the name lets the search go
    // on, but a subquery column with a matching name settles it, even when its own type is
    // Unknown. Names are compared exactly, so both sides must use the same case.
    Kind columnKind(const sql::TypeNode& node) {
        for (const auto& source : node.sources) {
            if (source.query == kNoTyping) {
                const Kind kind = tableColumnKind(source.table, node.name);
                if (kind != Kind::Unknown) return kind;
                continue;
            }
            for (const Column& column : columns(source.query)) {
                if (column.tableStar) {
                    // The subquery passes through all columns of this table, so the table itself
                    // is asked for the name.
                    const Kind kind = tableColumnKind(column.table, node.name);
                    if (kind != Kind::Unknown) return kind;
                } else if (column.name == node.name) {
                    return firstOf(column.alternatives);
                }
            }
        }
        return Kind::Unknown;
    }

    Kind tableColumnKind(const std::string& table, const std::string& column) {
        if (table.empty()) return Kind::Unknown;
        return kindOfDeclared(tableColumn_(table, column));
    }

    // Both references belong to the caller and must outlive the resolver.
    const sql::ResultTyping& typing_;
    const TableColumnType& tableColumn_;
    std::span<const ColumnKind> bindKinds_;
    std::vector<Mark> nodeMarks_;
    std::vector<Kind> nodeKinds_;
    std::vector<Mark> shapeMarks_;
    std::vector<std::vector<Column>> shapes_;
};

}  // namespace

std::vector<ColumnType> expressionTypes(const sql::ResultTyping& typing, std::size_t count,
                                        const TableColumnType& tableColumn,
                                        std::span<const ColumnKind> bindKinds) {
    std::vector<ColumnType> types(count);
    Resolver resolver(typing, tableColumn, bindKinds);
    // An invalid result index gives an empty list, which fails the fit test below for any non-zero
    // count and leaves all types at their default.
    const std::vector<Column> columns = resolver.columns(typing.result);
    const auto isTableStar = [](const Column& c) { return c.tableStar; };
    const auto firstStar = std::find_if(columns.begin(), columns.end(), isTableStar);
    // Searching from the end makes back the number of columns after the last table star.
    const auto lastStar = std::find_if(columns.rbegin(), columns.rend(), isTableStar);
    const auto front = static_cast<std::size_t>(firstStar - columns.begin());
    const auto back = static_cast<std::size_t>(lastStar - columns.rbegin());
    // Without a star the widths must agree exactly. With one, the columns outside the stars must
    // fit into count and the stars take up the rest.
    const bool fits = firstStar == columns.end() ? columns.size() == count : front + back <= count;
    if (!fits) return types;
    for (std::size_t i = 0; i < front; ++i)
        types[i] = columnTypeOf(resolver.firstOf(columns[i].alternatives));
    // Without a star, front already covered every column and back equals the full width too, so
    // the loop below would repeat the work.
    if (firstStar == columns.end()) return types;
    for (std::size_t i = 0; i < back; ++i) {
        // Counts from the right, since the width of the stars is unknown. For A, T.*, B and a
        // count of 5, A types position 0, B types position 4, and positions 1 to 3 keep the
        // default. Columns between two stars also keep it, as their positions cannot be known.
        types[count - 1 - i] =
            columnTypeOf(resolver.firstOf(columns[columns.size() - 1 - i].alternatives));
    }
    return types;
}

}  // namespace erpdb::detail
