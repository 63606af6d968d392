#pragma once
// The filter expression of a dataset, compiled once against its field list:
//   expr    := and { OR and }          and := not { AND not }     not := NOT not | primary
//   primary := '(' expr ')' | operand ( op operand | IS [NOT] NULL )
//   operand := field name | [field name] | 'text' ('' inside for a quote) | number | NULL
//   op      := = <> != < > <= >=
// Keywords ignore case. A comparison with null is false except `= NULL` / `<> NULL`, which
// test for null. With partial compare, a text constant ending in '*' matches by prefix.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Variant.h"

namespace data::detail {

class FilterExpression {
  public:
    // Resolves a field name to its index, or -1.
    using Resolver = std::function<int(std::string_view)>;
    // Throws data::Error naming the position of a syntax error or the unknown field.
    FilterExpression(std::string_view text, const Resolver& resolve);
    ~FilterExpression();

    // Evaluates on a row whose field values `row` yields by index.
    bool matches(const std::vector<Variant>& row, bool caseInsensitive, bool partialCompare) const;

    struct Node;

  private:
    std::unique_ptr<Node> root_;
};

}  // namespace data::detail
