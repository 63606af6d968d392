#include "platform/data/UpdateSql.h"

#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/detail/EngineValue.h"
#include "platform/erpdb/Connection.h"

namespace data {

struct UpdateSql::Slot {
    // A change of the text drops the prepared statement.
    Slot() : sql([this] { statement.reset(); }) {}
    SqlText sql;
    std::unique_ptr<erpdb::Statement> statement;
    erpdb::Connection* preparedOn = nullptr;
};

namespace {
const char* kindName(UpdateKind kind) {
    switch (kind) {
        case UpdateKind::Modify:
            return "modify";
        case UpdateKind::Insert:
            return "insert";
        case UpdateKind::Delete:
            return "delete";
    }
    return "?";
}
}  // namespace

UpdateSql::UpdateSql() {
    for (auto& s : slots_) s = std::make_unique<Slot>();
}

UpdateSql::~UpdateSql() = default;

SqlText& UpdateSql::sql(UpdateKind kind) {
    return slots_[static_cast<int>(kind)]->sql;
}
const SqlText& UpdateSql::sql(UpdateKind kind) const {
    return slots_[static_cast<int>(kind)]->sql;
}

void UpdateSql::unprepare() noexcept {
    for (auto& s : slots_) {
        s->statement.reset();
        s->preparedOn = nullptr;
    }
}

bool UpdateSql::isNoOp(UpdateKind kind) const {
    return detail::isBlankStatement(sql(kind).text());
}

void UpdateSql::apply(erpdb::Connection& connection, const Dataset& dataset, UpdateKind kind,
                      const std::vector<Variant>& values, const std::vector<Variant>& original,
                      const std::function<void(const erpdb::Statement&)>& onStatement) {
    rowsAffected_ = 0;
    if (isNoOp(kind)) return;
    Slot& slot = *slots_[static_cast<int>(kind)];
    if (!slot.statement || slot.preparedOn != &connection) {
        slot.statement.reset();
        slot.statement = connection.prepare(slot.sql.text());
        slot.preparedOn = &connection;
    }
    erpdb::Statement& st = *slot.statement;
    st.reset();
    for (const auto& name : st.bindNames()) {
        bool old = name.rfind("OLD_", 0) == 0;
        const Field* field = dataset.findField(old ? name.substr(4) : name);
        if (!field && old) {
            field = dataset.findField(name);  // a field that is really called OLD_...
            old = false;
        }
        if (!field)
            throw Error("Update object (" + std::string(kindName(kind)) + " SQL) of dataset '" +
                        dataset.name() + "': parameter '" + name + "' names no field");
        const auto i = static_cast<std::size_t>(field->index());
        const std::vector<Variant>& source = old ? original : values;
        const Variant value = i < source.size() ? source[i] : Variant::null();
        st.bind(name, detail::toEngine(value, field->dataType()));
    }
    if (onStatement) onStatement(st);
    try {
        st.execute();
    } catch (...) {
        st.reset();
        throw;
    }
    rowsAffected_ = st.rowsAffected();
    st.reset();
}

}  // namespace data
