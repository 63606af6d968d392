#pragma once
// The update object of a cached query: the statements that write one pending row back. Each
// kind (modify, insert, delete) has its own SQL; a statement that is empty or holds only
// comments does nothing for that kind (so rows of that kind can be changed in the cache
// without being written).
//
// Binds: `:NAME` takes the row's current value of field NAME, `:OLD_NAME` the value the row had
// when it was read (Field::oldValue); names compare without regard to case. A bind that names
// no field of the dataset throws data::Error naming the bind and the statement kind.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DatasetState.h"
#include "platform/data/SqlText.h"

namespace erpdb {
class Statement;
class Connection;
}  // namespace erpdb

namespace data {

class Query;
class Dataset;
class Variant;

class UpdateSql {
  public:
    UpdateSql();
    ~UpdateSql();
    UpdateSql(const UpdateSql&) = delete;
    UpdateSql& operator=(const UpdateSql&) = delete;

    SqlText& modifySql() { return sql(UpdateKind::Modify); }
    SqlText& insertSql() { return sql(UpdateKind::Insert); }
    SqlText& deleteSql() { return sql(UpdateKind::Delete); }
    SqlText& sql(UpdateKind kind);
    const SqlText& sql(UpdateKind kind) const;

    // True when the statement of `kind` is empty or only comments and blanks.
    bool isNoOp(UpdateKind kind) const;

    // Rows changed by the last statement this object ran.
    std::int64_t rowsAffected() const { return rowsAffected_; }

  private:
    friend class Query;
    struct Slot;
    static void findSources(Slot& slot, const Dataset& dataset, UpdateKind kind);
    // Runs the statement of `kind` on `connection` for one row of `dataset`; `onStatement` (when
    // set) sees it with its binds just before it runs.
    void apply(erpdb::Connection& connection, const Dataset& dataset, UpdateKind kind,
               const std::vector<Variant>& values, const std::vector<Variant>& original,
               const std::function<void(const erpdb::Statement&)>& onStatement);

    // Drops the prepared statements (their connection changes or goes).
    void unprepare() noexcept;

    std::unique_ptr<Slot> slots_[3];
    std::int64_t rowsAffected_ = 0;
};

}  // namespace data
