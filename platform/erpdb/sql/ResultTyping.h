#pragma once
// What the text of a query tells about the types of its result columns, in the terms Oracle uses
// to type an expression: NVL(d1, d2) over two DATE columns is a DATE, d + 1 a DATE, d1 - d2 a
// NUMBER. The translator cannot know a column's declared type or the type a caller declares for
// a bind, so it keeps the rules as a graph of nodes; the engine resolves them against its
// catalogue and the statement's binds (platform/erpdb/detail/ResultTypes.h).
//
// Nodes and query shapes refer to each other by index, never by pointer: a subquery's columns
// are read after the select list that names them, and a malformed statement may even make a
// name refer back to itself, which the resolver cuts short.

#include <cstddef>
#include <string>
#include <vector>

namespace erpdb::sql {

inline constexpr std::size_t kNoTyping = static_cast<std::size_t>(-1);

// Where a column name is looked up: a table ("SCHEMA.TABLE", upper-cased) or a query shape.
struct ColumnSource {
    std::string table;
    std::size_t query = kNoTyping;
};

struct TypeNode {
    enum class Op {
        Unknown,  // nothing known (a routine call, a concatenation, a comparison)
        Null,     // the NULL literal: takes no part in choosing among alternatives
        Text,
        Number,
        Date,
        Column,      // the column `name` of the first of `sources` that has it
        Bind,        // the type the caller declares for bind `index` (0-based, as in `binds`)
        FirstOf,     // the type of the first operand that is not Null (NVL, COALESCE, CASE, DECODE)
        Sum,         // a + b: a date when either side is a date, a number when both are numbers
        Difference,  // a - b: date - date is a number, date - number a date
        DateOrNumber,  // TRUNC, ROUND: a date for a date, a number for any other known type
        FirstColumn,   // a scalar subquery: the type of the first column of query shape `index`
    };
    Op op = Op::Unknown;
    std::string name;                   // Column: upper-cased column name
    std::vector<ColumnSource> sources;  // Column
    std::size_t index = 0;              // Bind, FirstColumn
    std::vector<std::size_t> operands;  // node indexes
};

// The result columns of one select block, or of a compound select or FROM subquery (`members`).
struct QueryShape {
    struct Item {
        std::size_t node = kNoTyping;  // the column's type; kNoTyping for a star
        std::string name;              // upper-cased output name; empty when the text gives none
        bool star = false;             // * or X.*: every column of `sources`, in order
        std::vector<ColumnSource> sources;  // star
    };
    std::vector<Item> items;
    // A compound select (or the slot of a FROM subquery): the shapes of its members, whose columns
    // are the first member's, each typed by the first member whose column is not a NULL.
    std::vector<std::size_t> members;
};

struct ResultTyping {
    std::vector<TypeNode> nodes;
    std::vector<QueryShape> queries;
    std::size_t result = kNoTyping;  // the statement's own query (queries only)
};

}  // namespace erpdb::sql
