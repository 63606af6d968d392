/*
 * Makes SQLite hold a table's values to their declared Oracle sizes, precisions and date types, by
 * way of one AFTER INSERT and one AFTER UPDATE trigger per table. Both entry points work out where
 * the table is stored and what error texts call it, then hand over to a shared installer. That
 * installer reads the declared columns, keeps those with something to check and builds the trigger
 * text from them. The triggers call the SQL functions ora_column_fit and ora_column_value, so a
 * connection that writes to the table needs both registered.
 */
#include "platform/erpdb/detail/ColumnChecks.h"

#include <vector>

#include "platform/erpdb/Value.h"
#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ConnectionState.h"
#include "platform/erpdb/detail/Native.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/functions/ColumnFunctions.h"

namespace erpdb::detail {
namespace {

using functions::CheckedColumn;

// Columns per ora_column_fit call: SQLite passes at most 127 arguments to a function.
constexpr std::size_t kColumnsPerCall = 100;

// Oracle's INTEGER is NUMBER(38).
constexpr int kIntegerPrecision = 38;

// Lists the columns that need a check, in table order. Columns without a limit are left out, so a
// position in this list is not the column's number in the table.
std::vector<CheckedColumn> checkedColumns(sqlite3* db, const std::string& database,
                                          const std::string& table) {
    std::vector<CheckedColumn> out;
    StmtPtr q = prepare(db, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
    sqlite3_bind_text(q.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q.get(), 2, database.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
        // Both pointers belong to the current row and end with the next step, so the name is
        // copied into the result before then.
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
        const ColumnType type = columnTypeFromDeclared(declared ? declared : "");
        CheckedColumn c;
        c.name = name ? name : "";
        switch (type.kind) {
            case ColumnKind::Text:
                // Text without a positive size has no limit to check. This `continue` moves on to
                // the next row of the query, past the push_back below.
                if (type.size <= 0) continue;
                c.kind = CheckedColumn::Kind::Text;
                c.size = type.size;
                break;
            case ColumnKind::Integer:
                c.kind = CheckedColumn::Kind::Number;
                c.precision = type.precision > 0 ? type.precision : kIntegerPrecision;
                break;
            case ColumnKind::Decimal:
                c.kind = CheckedColumn::Kind::Number;
                c.precision = type.precision;
                c.scale = type.scale;
                break;
            case ColumnKind::Date:
                c.kind = CheckedColumn::Kind::Date;
                break;
            default:
                continue;
        }
        out.push_back(std::move(c));
    }
    // The loop also ends on an error; throwing here keeps a partial column list from becoming a
    // trigger that misses columns.
    if (rc != SQLITE_DONE) throw lastError(db, rc);
    return out;
}

// Quotes text for SQL by doubling each single quote: A'B becomes 'A''B'.
std::string literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The trigger of one event: the check runs for every written row; the row is written again with
// converted values only when some value needed converting.
std::string triggerSql(const TableLocation& where, const std::string& owner,
                       const std::string& table, const std::vector<CheckedColumn>& columns,
                       const char* event, const std::string& name) {
    std::string when;
    std::string assignments;
    // With 250 columns this makes three parts, of 100, 100 and 50. Each has its own description,
    // and a full call passes 101 arguments: the description and 100 values.
    for (std::size_t first = 0; first < columns.size(); first += kColumnsPerCall) {
        const std::vector<CheckedColumn> part(
            columns.begin() + static_cast<std::ptrdiff_t>(first),
            columns.begin() +
                static_cast<std::ptrdiff_t>(std::min(columns.size(), first + kColumnsPerCall)));
        const std::string description =
            literal(functions::describeColumns(owner, base::asciiUpper(table), part));
        // The calls are joined by "+" and the sum compared with 0, so every part's check is
        // evaluated; an OR could stop at the first true one.
        when += (when.empty() ? "" : " + ") + std::string("ora_column_fit(") + description;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const std::string column = quoteIdentifier(part[i].name);
            when += ", NEW." + column;
            // Text is checked but never rewritten. It still counts as a position: for a text
            // column A followed by a number B, B is assigned from ora_column_value(description, 2,
            // B).
            if (part[i].kind == CheckedColumn::Kind::Text) continue;
            assignments += (assignments.empty() ? "" : ", ") + column + " = ora_column_value(" +
                           description + ", " + std::to_string(i + 1) + ", " + column + ")";
        }
        when += ")";
    }
    // A trigger body needs at least one statement, so a table with only text columns gets an idle
    // SELECT; its check is done in the WHEN clause. The UPDATE names the table without its
    // database, as SQLite requires inside a trigger.
    const std::string body = assignments.empty()
                                 ? "SELECT NULL;"
                                 : "UPDATE " + quoteIdentifier(where.table) + " SET " +
                                       assignments + " WHERE rowid = NEW.rowid;";
    return "CREATE TRIGGER " + quoteIdentifier(where.database) + "." + quoteIdentifier(name) +
           " AFTER " + event + " ON " + quoteIdentifier(where.table) + " WHEN " + when +
           " > 0 BEGIN " + body + " END";
}

// Creates, or renews, the triggers of the table stored at `where`; `owner` and `table` are the
// names error texts give it.
void installChecks(sqlite3* db, const TableLocation& where, const std::string& owner,
                   const std::string& table) {
    const std::vector<CheckedColumn> columns = checkedColumns(db, where.database, where.table);
    const struct {
        const char* event;
        const char* suffix;
    } events[] = {{"INSERT", "_i"}, {"UPDATE", "_u"}};
    for (const auto& e : events) {
        const std::string name = "quarn_columns_" + base::asciiUpper(where.table) + e.suffix;
        exec(db, "DROP TRIGGER IF EXISTS " + quoteIdentifier(where.database) + "." +
                     quoteIdentifier(name));
        // The drop above is unconditional, so a table left with no checked column loses its old
        // triggers and gets no new ones.
        if (!columns.empty())
            exec(db, triggerSql(where, base::asciiUpper(owner), table, columns, e.event, name));
    }
}

}  // namespace

void installColumnChecks(sqlite3* db, const std::string& schema, const std::string& table) {
    installChecks(db, locateTable(schema, table), schema, table);
}

void installTempColumnChecks(sqlite3* db, const TempTable& table) {
    const std::string& name = table.qualifiedName;  // "QUARN.CLAUSULA_IN"
    // The owner is the part before the dot, here "QUARN"; a name without a dot is used whole.
    installChecks(db, {"temp", table.table}, name.substr(0, name.find('.')), table.table);
}

}  // namespace erpdb::detail
