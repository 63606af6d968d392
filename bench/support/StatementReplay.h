// The "same statements on the engine" side of the form benchmarks: the statements a form ran,
// recorded once with their binds, then run again straight on the engine connection.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Database.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Value.h"

namespace bench {

// One statement a form ran: its text, its binds and whether it ran inside a transaction. A
// savepoint an apply set or released inside the transaction is recorded in its place with the
// savepoint's name as its text.
struct RecordedStatement {
    std::string sql;
    std::vector<std::pair<std::string, erpdb::Value>> binds;
    bool inTransaction = false;
    std::optional<data::Database::SavepointStep> savepoint;
};

// The statements `work` gave the engine through `database`, in the order they ran, with the
// savepoints of its applies.
std::vector<RecordedStatement> recordStatements(data::Database& database,
                                                const std::function<void()>& work);

// Runs recorded statements on a connection, each distinct text prepared once, every row read as
// the form benchmarks read theirs (walkStatement); those recorded inside a transaction run inside
// one, as the form ran them.
class StatementReplay {
  public:
    StatementReplay(erpdb::Connection& connection, const std::vector<RecordedStatement>& recorded);
    // One run of every statement; returns the rows read.
    std::size_t run();
    std::size_t size() const { return recorded_.size(); }

  private:
    void runSavepoint(const RecordedStatement& recorded);

    erpdb::Connection& connection_;
    const std::vector<RecordedStatement>& recorded_;
    std::map<std::string, std::unique_ptr<erpdb::Statement>> prepared_;
    std::vector<erpdb::ValueView> row_;
};

}  // namespace bench
