#include "platform/data/UpdateSql.h"

#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/detail/EngineValue.h"
#include "platform/erpdb/Connection.h"

namespace data {

struct UpdateSql::Slot {
    // A change of the text drops the prepared statement.
    Slot() : sql([this] { unprepare(); }) {}
    void unprepare() noexcept {
        statement.reset();
        preparedOn = nullptr;
        sourcesIn = nullptr;
    }
    SqlText sql;
    std::unique_ptr<erpdb::Statement> statement;
    erpdb::Connection* preparedOn = nullptr;
    // Each bind's field (in bindNames() order) and whether it takes the value as read, found for
    // the statement prepared and the dataset's fields as they were (Dataset::fieldsStamp); none
    // while sourcesIn is null.
    struct Source {
        const Field* field;
        bool old;
    };
    std::vector<Source> sources;
    const Dataset* sourcesIn = nullptr;
    std::uint64_t sourcesStamp = 0;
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

// What a bind past the row's values takes, by reference: no copy per bind.
const Variant& nullValue() {
    static const Variant none = Variant::null();
    return none;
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
    for (auto& s : slots_) s->unprepare();
}

bool UpdateSql::isNoOp(UpdateKind kind) const {
    return detail::isBlankStatement(sql(kind).text());
}

void UpdateSql::findSources(Slot& slot, const Dataset& dataset, UpdateKind kind) {
    slot.sourcesIn = nullptr;
    slot.sources.clear();
    for (const auto& name : slot.statement->bindNames()) {
        bool old = name.rfind("OLD_", 0) == 0;
        const Field* field = dataset.findField(old ? std::string_view(name).substr(4) : name);
        if (!field && old) {
            field = dataset.findField(name);  // a field that is really called OLD_...
            old = false;
        }
        if (!field)
            throw Error("Update object (" + std::string(kindName(kind)) + " SQL) of dataset '" +
                        dataset.name() + "': parameter '" + name + "' names no field");
        slot.sources.push_back({field, old});
    }
    slot.sourcesIn = &dataset;
    slot.sourcesStamp = dataset.fieldsStamp();
}

void UpdateSql::apply(erpdb::Connection& connection, const Dataset& dataset, UpdateKind kind,
                      const std::vector<Variant>& values, const std::vector<Variant>& original,
                      const std::function<void(const erpdb::Statement&)>& onStatement) {
    rowsAffected_ = 0;
    Slot& slot = *slots_[static_cast<int>(kind)];
    // A blank text is never prepared: a statement kept prepared needs no look at its text.
    if (!slot.statement || slot.preparedOn != &connection) {
        if (isNoOp(kind)) return;
        slot.unprepare();
        slot.statement = connection.prepare(slot.sql.text());
        slot.preparedOn = &connection;
    }
    erpdb::Statement& st = *slot.statement;
    st.reset();
    if (slot.sourcesIn != &dataset || slot.sourcesStamp != dataset.fieldsStamp())
        findSources(slot, dataset, kind);
    const std::vector<std::string>& names = st.bindNames();
    for (std::size_t b = 0; b < names.size(); ++b) {
        const auto [field, old] = slot.sources[b];
        const auto i = static_cast<std::size_t>(field->index());
        const std::vector<Variant>& source = old ? original : values;
        // By place: the binds are walked in the statement's own order.
        st.bind(static_cast<int>(b) + 1,
                detail::toEngine(i < source.size() ? source[i] : nullValue(), field->dataType()));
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
