/*
 * Runs a named database on one of two connections, an adopted handle or one it opens itself, and
 * makes its datasets let go of their statements before that connection is given up. The
 * transaction calls go through connection(), which prefers the adopted handle and otherwise opens
 * an own connection on demand. Live databases stand in a registry, so a dataset can hold just a
 * name until it first needs the database.
 */
#include "platform/data/Database.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/detail/Text.h"
#include "platform/erpdb/Connection.h"

namespace data {
namespace {
// Live databases of this copy of the library, for look-up by name. Main thread only.
std::vector<Database*>& registry() {
    static std::vector<Database*> all;
    return all;
}

// Shared by all databases, which keeps session numbers distinct between them; the first session
// gets 1, and 0 means none yet.
std::uint64_t lastSessionNumber = 0;
}  // namespace

Database::Database(std::string name) : name_(std::move(name)) {
    // Checked before registering: a constructor that throws runs no destructor, so an entry made
    // first would stay behind as a dangling pointer.
    if (find(name_)) throw Error("Database '" + name_ + "' already exists");
    registry().push_back(this);
}

Database::~Database() {
    dropStatements();
    for (Dataset* d : std::vector<Dataset*>(datasets_)) {
        try {
            d->close();
        } catch (...) {
            // An event of a closing dataset failed; the dataset is closed all the same.
        }
        // The dataset keeps its databaseName_, so a later use can find a new database of that
        // name.
        d->database_ = nullptr;
    }
    datasets_.clear();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(std::string_view name) {
    for (Database* db : registry())
        if (db->hasName(name)) return db;
    return nullptr;
}

bool Database::hasName(std::string_view name) const {
    return detail::iequals(name_, base::trimmedView(name));
}

void Database::attach(Dataset* dataset) {
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::detachDataset(Dataset* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void Database::adopt(erpdb::Connection* handle) {
    if (!handle) throw Error("Database '" + name_ + "': cannot adopt a null handle");
    // Adopting the same handle again keeps the session number, so facts kept under it stay valid.
    if (handle == adopted_) return;
    if (own_) {
        closeDatasets();
        dropStatements();
        own_.reset();
    } else if (adopted_) {
        // Changing from one adopted handle to another drops only statements; the datasets are not
        // closed as they are when an own connection goes.
        dropStatements();
    }
    adopted_ = handle;
    newSession();
}

erpdb::Connection* Database::detach() {
    if (adopted_) dropStatements();
    erpdb::Connection* handle = adopted_;
    adopted_ = nullptr;
    newSession();
    return handle;
}

void Database::dropStatements() noexcept {
    // Prepared statements belong to the connection they were prepared on and must not outlive
    // it; a dataset prepares again on the next connection.
    for (Dataset* d : datasets_) d->connectionChanged();
}

void Database::newSession() noexcept {
    sessionNumber_ = ++lastSessionNumber;
}

void Database::open() {
    if (isConnected()) return;
    connectOwn(params_.value("USER NAME"), params_.value("PASSWORD"));
}

void Database::login(std::string_view user, std::string_view password) {
    if (isConnected()) throw Error("Database '" + name_ + "' is already connected");
    connectOwn(user, password);
}

void Database::connectOwn(std::string_view user, std::string_view password) {
    const std::string folder = params_.value("SERVER NAME");
    if (folder.empty()) throw Error("Database '" + name_ + "': parameter SERVER NAME is empty");
    // own_ and the session number are in place before the hook runs, so its statements find an
    // open connection and do not start another connect.
    own_ = erpdb::Connection::open(folder, user, password);
    newSession();
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // The connect failed as a whole: nothing runs on a half-prepared session.
            closeDatasets();
            dropStatements();
            own_.reset();
            throw;
        }
    }
}

void Database::close() {
    // Datasets close while the connection is still there; own_ goes only after their statements.
    closeDatasets();
    dropStatements();
    own_.reset();
    adopted_ = nullptr;
    newSession();
}

bool Database::isConnected() const {
    return adopted_ != nullptr || (own_ && own_->isOpen());
}

erpdb::Connection& Database::connection() {
    if (adopted_) return *adopted_;
    if (!own_ || !own_->isOpen()) {
        // An own connection that has closed by itself still has statements prepared on it, so they
        // go before it is replaced.
        dropStatements();
        own_.reset();
        open();
    }
    return *own_;
}

void Database::startTransaction() {
    erpdb::Connection& c = connection();
    if (c.inTransaction()) throw Error("Database '" + name_ + "': a transaction is already active");
    c.begin();
}

void Database::commit() {
    erpdb::Connection& c = connection();
    if (!c.inTransaction()) throw Error("Database '" + name_ + "': no transaction is active");
    c.commit();
}

void Database::rollback() {
    erpdb::Connection& c = connection();
    if (!c.inTransaction()) throw Error("Database '" + name_ + "': no transaction is active");
    c.rollback();
}

// Looks only at a connection already there, unlike commit and rollback, so asking never connects.
bool Database::inTransaction() const {
    if (adopted_) return adopted_->inTransaction();
    return own_ && own_->isOpen() && own_->inTransaction();
}

std::uint64_t Database::transactionToken() const {
    if (adopted_) return adopted_->transactionToken();
    return own_ && own_->isOpen() ? own_->transactionToken() : 0;
}

void Database::closeDatasets() {
    // Walks a copy because a close event may attach or detach datasets.
    for (Dataset* d : std::vector<Dataset*>(datasets_)) d->close();
}

}  // namespace data
