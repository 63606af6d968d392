#pragma once
// Declared column types held on every write. The engine creates, with each table, triggers that
// pass the row's values to ora_column_fit together with a description of the columns
// (describeColumns); the function raises Oracle's error for a value that does not fit, and the
// trigger stores the converted values (ora_column_value) when a text was written to a NUMBER or
// DATE column or a number has more decimals than the column's scale. Both functions are
// registered by registerOracleFunctions() as innocuous, so they run in triggers whatever the
// connection trusts.

#include <string>
#include <string_view>
#include <vector>

namespace erpdb::functions {

// A column whose declared type limits what it holds.
struct CheckedColumn {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    std::string name;   // as the error message names it (upper case)
    int size = 0;       // Text: the most characters it holds
    int precision = 0;  // Number: total digits; 0 for none (no rounding, no digit limit)
    int scale = 0;      // Number: decimals kept, the rest rounded half away from zero
};

// The description ora_column_fit and ora_column_value read, for `columns` in the order their
// values are passed. `schema` and `table` name the owner in ORA-12899's text.
std::string describeColumns(std::string_view schema, std::string_view table,
                            const std::vector<CheckedColumn>& columns);

}  // namespace erpdb::functions
