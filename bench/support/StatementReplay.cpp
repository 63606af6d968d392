/*
 * Records the statements and savepoint steps that a piece of work sends through the data layer,
 * and plays them back directly on a connection. recordStatements listens through the database's
 * two hooks and returns one list in order of execution. StatementReplay prepares that list's
 * statements when constructed, and run then repeats them with the recorded values and transaction
 * bounds.
 */
#include "bench/support/StatementReplay.h"

#include "bench/support/RowWalk.h"

namespace bench {

std::vector<RecordedStatement> recordStatements(data::Database& database,
                                                const std::function<void()>& work) {
    std::vector<RecordedStatement> recorded;
    database.onStatement = [&recorded, &database](const erpdb::Statement& st) {
        RecordedStatement r{st.sql(), {}, database.inTransaction(), std::nullopt};
        for (const std::string& name : st.bindNames())
            r.binds.emplace_back(name, st.bindValue(name));
        recorded.push_back(std::move(r));
    };
    database.onSavepoint = [&recorded](data::Database::SavepointStep step, std::string_view name) {
        // A savepoint entry carries its name in the SQL field and counts as inside a transaction,
        // so run has one open by then.
        recorded.push_back({std::string(name), {}, true, step});
    };
    work();
    // The hooks refer to the local list, so they must be gone before it is returned.
    database.onStatement = nullptr;
    database.onSavepoint = nullptr;
    return recorded;
}

StatementReplay::StatementReplay(erpdb::Connection& connection,
                                 const std::vector<RecordedStatement>& recorded)
    : connection_(connection), recorded_(recorded) {
    // Repeated texts share one prepared statement; savepoint entries have no SQL to prepare.
    for (const RecordedStatement& r : recorded_)
        if (!r.savepoint && !prepared_.count(r.sql)) prepared_[r.sql] = connection_.prepare(r.sql);
}

std::size_t StatementReplay::run() {
    std::size_t rows = 0;
    bool inTransaction = false;
    for (const RecordedStatement& r : recorded_) {
        // Only a change of the flag acts: for no, yes, yes, no it begins before the second entry
        // and commits before the fourth.
        if (r.inTransaction != inTransaction) {
            if (r.inTransaction)
                connection_.begin();
            else
                connection_.commit();
            inTransaction = r.inTransaction;
        }
        if (r.savepoint) {
            runSavepoint(r);
            continue;
        }
        erpdb::Statement& st = *prepared_[r.sql];
        st.reset();
        for (const auto& [name, value] : r.binds) st.bind(name, value);
        // walkStatement needs one view for each column of this statement.
        row_.resize(static_cast<std::size_t>(st.columnCount()));
        rows += static_cast<std::size_t>(walkStatement(st, row_));
    }
    // Ends a transaction still open after the last entry.
    if (inTransaction) connection_.commit();
    return rows;
}

void StatementReplay::runSavepoint(const RecordedStatement& recorded) {
    if (*recorded.savepoint == data::Database::SavepointStep::Set)
        connection_.savepoint(recorded.sql);
    else
        connection_.releaseSavepoint(recorded.sql);
}

}  // namespace bench
