#include "platform/data/Query.h"

#include <new>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Error.h"
#include "platform/data/UpdateSql.h"
#include "platform/data/detail/EngineValue.h"
#include "platform/erpdb/Connection.h"

namespace data {

namespace {
// Undoes one apply inside the caller's transaction.
constexpr const char* kApplySavepoint = "quarn_data_apply";
}  // namespace

// Follows the master dataset: a move to another row (or an open, close or refresh) reopens
// the detail with the master's new values.
class Query::MasterLink : public DataLink {
  public:
    explicit MasterLink(Query& query) : query_(query) {}

  protected:
    void activeChanged() override { query_.masterMoved(); }
    void datasetChanged() override { query_.masterMoved(); }
    void datasetScrolled() override { query_.masterMoved(); }
    void recordChanged(Field* field) override {
        if (!field) query_.masterMoved();
    }

  private:
    Query& query_;
};

Query::Query() : sql_([this] { sqlChanged(); }) {}

Query::~Query() {
    // The statement must go before the connection; closing drops rows and the cursor.
    if (isActive()) closeCursor();
    statement_.reset();
}

Param& Query::paramByName(std::string_view name) {
    if (Param* p = params_.find(name)) return *p;
    fail("parameter '" + std::string(name) + "' not found");
}

void Query::sqlChanged() {
    sourceChanged();
    unprepare();
    Params fresh;
    for (const auto& name : detail::parameterNames(sql_.text())) fresh.add(name);
    fresh.assignValues(params_);
    params_ = std::move(fresh);
}

void Query::setMasterSource(DataSource* master) {
    if (master && master->dataset() == this) fail("a query cannot be its own master");
    if (!master) {
        master_.reset();
        return;
    }
    if (!master_) master_ = std::make_unique<MasterLink>(*this);
    master_->setDataSource(master);
    masterMoved();
}

void Query::connectionChanged() noexcept {
    closeCursor();
    unprepare();
    if (updateObject_) updateObject_->unprepare();
}

DataSource* Query::masterSource() const {
    return master_ ? master_->dataSource() : nullptr;
}

void Query::setUpdateObject(UpdateSql* updateObject) {
    updateObject_ = updateObject;
}

bool Query::isModifiable() const {
    return cachedUpdates() || updateObject_ != nullptr;
}

void Query::prepare() {
    erpdb::Connection& c = database().connection();
    // A statement stays prepared until its text changes: a run again skips the text checks.
    if (statement_ && preparedOn_ == &c) return;
    if (detail::isBlankStatement(sql_.text())) fail("no SQL statement");
    statement_.reset();
    statement_ = c.cachedStatement(sql_.text());
    preparedOn_ = &c;
}

void Query::unprepare() noexcept {
    cursorOpen_ = false;
    statement_.reset();
    preparedOn_ = nullptr;
}

void Query::takeMasterValues() {
    if (!master_ || !master_->isActive()) return;
    Dataset& master = *master_->dataset();
    for (Param& p : params_) {
        if (Field* f = master.findField(p.name())) {
            if (p.dataType() == FieldType::Unknown) p.setDataType(f->dataType());
            p.setValue(f->value());
        }
    }
}

void Query::masterMoved() {
    if (!isActive() || !master_ || !master_->dataset()) return;
    Dataset& master = *master_->dataset();
    if (!master.isActive()) {
        close();
        return;
    }
    bool changed = false;
    for (const Param& p : params_) {
        if (Field* f = master.findField(p.name())) changed = changed || !(f->value() == p.value());
    }
    if (!changed) return;
    close();
    open();
}

void Query::bindParams(erpdb::Statement& statement) {
    const std::vector<std::string>& names = statement.bindNames();
    for (std::size_t b = 0; b < names.size(); ++b) {
        const std::string& name = names[b];
        const Param* p = params_.find(name);
        if (!p) fail("parameter '" + name + "' not found");
        if (!p->isBound()) fail("parameter '" + name + "' has no value");
        const erpdb::ColumnKind declared = detail::declaredKind(p->dataType());
        erpdb::Value value = detail::toEngine(p->value(), p->dataType());
        // A bind that declares no type goes by its place, without looking its name up again.
        if (declared == erpdb::ColumnKind::Unknown)
            statement.bind(static_cast<int>(b) + 1, std::move(value));
        else
            statement.bind(name, std::move(value), declared);
    }
}

void Query::openCursor() {
    prepare();
    if (statement_->kind() != erpdb::StatementKind::Query)
        fail("the SQL returns no rows (use execSql)");
    takeMasterValues();
    statement_->reset();
    bindParams(*statement_);
    if (database().onStatement) database().onStatement(*statement_);
    const bool hasRow = statement_->step();
    cursorOpen_ = true;
    pendingRow_ = hasRow;
    columnTypes_.clear();
    for (int i = 0; i < statement_->columnCount(); ++i) {
        const erpdb::ColumnType column = statement_->columnType(i);
        // Only a column the engine leaves untyped needs its first value to decide.
        erpdb::Value sample;
        const bool sampled = hasRow && column.kind == erpdb::ColumnKind::Unknown;
        if (sampled) sample = statement_->value(i);
        int size = 0;
        const FieldType type = detail::fieldTypeOf(column, sampled ? &sample : nullptr, size);
        addDataField(statement_->columnName(i), type, size);
        columnTypes_.push_back(type);
    }
    rowViews_.resize(columnTypes_.size());
}

namespace {

// The slots of a row being read are empty: each value is built in its slot instead of in a
// temporary moved into it (a move right after the build stalls the processor on every value).
void readValue(Variant& slot, const erpdb::ValueView& view, FieldType type) {
    if (!slot.isEmpty()) {
        slot = detail::fromEngine(view, type);
        return;
    }
    try {
        ::new (static_cast<void*>(&slot)) Variant(detail::fromEngine(view, type));
    } catch (...) {
        ::new (static_cast<void*>(&slot)) Variant();
        throw;
    }
}

}  // namespace

bool Query::fetchRow(std::vector<Variant>& values) {
    if (!cursorOpen_) return false;
    if (!pendingRow_ && !statement_->step()) {
        cursorOpen_ = false;
        statement_->reset();  // the statement stops reading; it stays prepared for the next open
        return false;
    }
    pendingRow_ = false;
    statement_->viewRow(rowViews_);
    for (std::size_t i = 0; i < columnTypes_.size(); ++i)
        readValue(values[i], rowViews_[i], columnTypes_[i]);
    return true;
}

void Query::closeCursor() noexcept {
    if (!cursorOpen_) return;
    cursorOpen_ = false;
    pendingRow_ = false;
    try {
        statement_->reset();
    } catch (...) {
        // A connection closed underneath: the statement is unusable anyway.
        unprepare();
    }
}

void Query::execSql() {
    if (isActive()) fail("cannot run execSql on an open query");
    prepare();
    takeMasterValues();
    statement_->reset();
    bindParams(*statement_);
    if (database().onStatement) database().onStatement(*statement_);
    try {
        statement_->execute();
    } catch (...) {
        statement_->reset();
        throw;
    }
    rowsAffected_ = statement_->rowsAffected();
    for (Param& p : params_) {
        if (p.direction() == ParamDirection::Input) continue;
        p.setValue(detail::fromEngine(statement_->bindValue(p.name()), p.dataType()));
    }
    statement_->reset();
}

void Query::writeRow(UpdateKind kind, const RowImage& row) {
    if (!updateObject_) fail("no update object to write the cached changes");
    updateObject_->apply(database().connection(), *this, kind, row.values, row.original,
                         database().onStatement);
}

// applyUpdates writes all rows or none (invariant 6 of Dataset.cpp): outside a transaction
// it runs in one of its own; inside the caller's, a savepoint undoes just this apply.
std::optional<std::uint64_t> Query::openTransaction() const {
    const Database& db = database();
    if (!db.inTransaction()) return std::nullopt;
    return db.transactionToken();
}

void Query::beginApply() {
    Database& db = database();
    erpdb::Connection& c = db.connection();
    if (!c.inTransaction()) {
        c.begin();
        applyOwnsTransaction_ = true;
    } else {
        c.savepoint(kApplySavepoint);
        applyOwnsTransaction_ = false;
        tellSavepoint(Database::SavepointStep::Set);
    }
}

void Query::tellSavepoint(Database::SavepointStep step) {
    if (database().onSavepoint) database().onSavepoint(step, kApplySavepoint);
}

void Query::endApply(bool success) {
    erpdb::Connection& c = database().connection();
    if (success) {
        if (applyOwnsTransaction_) {
            c.commit();
        } else {
            c.releaseSavepoint(kApplySavepoint);
            tellSavepoint(Database::SavepointStep::Release);
        }
        return;
    }
    try {
        if (applyOwnsTransaction_) {
            c.rollback();
        } else {
            c.rollbackToSavepoint(kApplySavepoint);
            c.releaseSavepoint(kApplySavepoint);
        }
    } catch (...) {
        // The apply's own error is what the caller must see; a failed undo leaves the
        // transaction to the caller's rollback.
    }
}

}  // namespace data
