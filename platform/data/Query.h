#pragma once
// A dataset read by an Oracle SELECT on a Database, or a statement run with execSql.
//
// SQL and parameters: the SQL is a list of lines (SqlText); `:name` and `:1` outside quotes
// and comments are parameters, one Param per distinct name (a name used twice takes one
// value). Changing the SQL closes the query and re-reads the parameter list; a parameter whose
// name is still used keeps its type and value. Values stay across close and reopen. A
// parameter's type goes to the engine with its value, so a column that is the parameter
// (":DATA DATA") or an expression over it has a field of that type.
//
// Fields: each column's field has the type the engine gives the column (a date for NVL over
// dates, date + n, TRUNC of a date; a number for date - date); for the few it leaves untyped,
// the first row's value decides.
//
// Reading: open() reads every row of the result and ends the statement before it returns (in
// process about 0.1 s per 100,000 rows; views paint only the rows they show). So no statement
// stays open while a person looks at the rows: the session holds no read snapshot between a
// person's actions, never keeps another session's writer waiting, and its next query and save
// see every commit made meanwhile.
//
// Editing: a query is modifiable with cached updates (changes stay in the cache until
// applyUpdates, which runs the update object) or with an update object (each post and delete
// runs it at once). Otherwise insert/edit/delete throw data::Error.
//
// Master-detail: with a master data source set, each parameter named like a field of the
// master dataset takes that field's value of the master's active row; when the master moves
// to another row (or reopens) an open detail reopens with the new values.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Param.h"
#include "platform/data/SqlText.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Value.h"

namespace erpdb {
class Statement;
class Connection;
}  // namespace erpdb

namespace data {

class DataSource;
class UpdateSql;

class Query : public Dataset {
  public:
    Query();
    ~Query() override;

    // The SQL lines; see the header comment for what a change does.
    SqlText& sql() { return sql_; }
    const SqlText& sql() const { return sql_; }

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    // Throws data::Error "Query 'X': parameter 'Y' not found".
    Param& paramByName(std::string_view name);
    Param* findParam(std::string_view name) { return params_.find(name); }

    // Master data source (not owned; nullptr unlinks). An open detail takes the master's values
    // at once (reopening when they differ); unlinking leaves it as it is. Throws data::Error
    // when the master's dataset is this query.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const;

    // The update object (not owned; nullptr for none). It must outlive its use by this query,
    // and is used by one query at a time.
    void setUpdateObject(UpdateSql* updateObject);
    UpdateSql* updateObject() const { return updateObject_; }

    // Runs the SQL as a statement that returns no rows (DML, an anonymous block, SET ROLE).
    // OUT values a block writes to its binds are stored back into the parameters. REQUIRES:
    // closed (an open query throws), every parameter bound.
    void execSql();
    // Rows changed by the last execSql (blocks: SQL%ROWCOUNT at their end).
    std::int64_t rowsAffected() const { return rowsAffected_; }

    // Translates and prepares the statement now (open and execSql do it when needed). Throws the
    // engine's error for SQL it refuses.
    void prepare();
    void unprepare() noexcept;
    bool isPrepared() const { return static_cast<bool>(statement_); }

  protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>& values) override;
    void closeCursor() noexcept override;
    void writeRow(UpdateKind kind, const RowImage& row) override;
    bool isModifiable() const override;
    void beginApply() override;
    std::optional<std::uint64_t> openTransaction() const override;
    void endApply(bool success) override;
    void connectionChanged() noexcept override;

  private:
    void tellSavepoint(Database::SavepointStep step);
    class MasterLink;
    void sqlChanged();
    void bindParams(erpdb::Statement& statement);
    void takeMasterValues();
    void masterMoved();

    SqlText sql_;
    Params params_;
    UpdateSql* updateObject_ = nullptr;
    std::unique_ptr<MasterLink> master_;
    // From the session's statement cache: a query made again for the same text (a temporary
    // query of a screen's rule) finds it prepared.
    erpdb::CachedStatement statement_;
    erpdb::Connection* preparedOn_ = nullptr;
    std::vector<FieldType> columnTypes_;  // the field type each column's values convert to
    // fetchRow's view of the row it reads, one per column; valid only until the statement steps.
    std::vector<erpdb::ValueView> rowViews_;
    bool cursorOpen_ = false;  // the statement is reading rows
    bool pendingRow_ = false;  // openCursor stepped onto a row not yet fetched
    std::int64_t rowsAffected_ = 0;
    bool applyOwnsTransaction_ = false;
};

}  // namespace data
