#pragma once
// A named connection to the stand-in ERP database, shared by the datasets that name it.
//
// It runs either on an adopted engine handle (the host's connection: the host owns it, its
// session state and transactions are the host's) or on a connection of its own, made from the
// parameter list (SERVER NAME = the database folder, USER NAME, PASSWORD) when a dataset needs
// it. Only an own connect runs the afterConnect hook; adopting runs nothing and opens nothing.
//
// Transactions: startTransaction/commit/rollback/inTransaction act on whichever connection is
// in use, so a transaction the host began on its handle is seen here and the other way round.
// Outside a transaction each statement commits on its own (the host's autocommit mode).
//
// Names compare without regard to case ("Data_Base" and "DATA_BASE" are one database);
// Database::find looks a live Database up by name (datasets that name their database use it).
//
// Error rule: throws data::Error for misuse, erpdb::Error for engine failures (a refused logon
// is ORA-01017; its text names neither the user nor the password).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/NameValueList.h"

namespace erpdb {
class Connection;
class Statement;
}  // namespace erpdb

namespace data {

class Dataset;

class Database {
  public:
    // Registers the database under `name` for find(). Several live databases may not share a
    // name: the later one throws data::Error.
    explicit Database(std::string name);
    // Closes its datasets and its own connection; an adopted handle stays with its owner.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The live database of that name (case-insensitive), or nullptr.
    static Database* find(std::string_view name);

    const std::string& name() const { return name_; }
    bool hasName(std::string_view name) const;

    // The "NAME=value" parameter list used by an own connect (and kept for callers that read
    // the session's settings: LANGUAGE, DEFAULT COMPANY, ...). Replace it with params() =.
    NameValueList& params() { return params_; }
    const NameValueList& params() const { return params_; }

    // Runs after an own connect succeeded, on this database (its statements run on the new
    // connection). If it throws, the connection is closed again and the error reaches whoever
    // caused the connect; statements after the failing one do not run.
    std::function<void(Database&)> afterConnect;

    // Runs just before each statement of this database's queries and update objects runs, with
    // its binds set (benchmarks record what a screen ran and replay it on the engine). Null: none.
    std::function<void(const erpdb::Statement&)> onStatement;
    // Runs when an apply inside the caller's transaction sets its savepoint and when a
    // successful apply releases it, with the savepoint's name (the same benchmarks replay the
    // transaction's shape). Null: none.
    enum class SavepointStep { Set, Release };
    std::function<void(SavepointStep, std::string_view name)> onSavepoint;

    // --- Connection ----------------------------------------------------------------------------
    // Runs on `handle` from now on; opens nothing and runs no hook. Not owned: the caller keeps
    // it alive until detach() or this database's destruction. An own connection is closed
    // first (its datasets are closed). REQUIRES: handle != nullptr.
    void adopt(erpdb::Connection* handle);
    // Stops using an adopted handle and returns it (nullptr when none). Open datasets first read
    // all their rows and stay open; statements prepared on the handle are dropped, so the owner
    // may close the handle after this. (Closing it while adopted is an error of the owner.)
    erpdb::Connection* detach();
    bool isAdopted() const { return adopted_ != nullptr; }

    // Connects on its own with the parameter list: SERVER NAME (the database folder),
    // USER NAME and PASSWORD; then afterConnect. Does nothing when connected (adopted or own).
    void open();
    // A second, independent connection for a logon check or a connector: connects with the
    // parameter list's SERVER NAME and the given account, runs afterConnect, and keeps the
    // password nowhere. Throws erpdb::Error ORA-01017 when refused.
    void login(std::string_view user, std::string_view password);
    // Closes the datasets and an own connection; detaches an adopted handle.
    void close();
    bool isConnected() const;
    // Tells this database's sessions apart: it changes whenever the database takes another
    // connection or leaves one (adopt, an own connect, detach, close), and no two sessions of
    // any database share it. Facts of a session read once may be kept under it.
    std::uint64_t sessionNumber() const { return sessionNumber_; }

    // The connection in use: the adopted handle, else the own one (connecting with open() when
    // there is none). Throws when connecting fails.
    erpdb::Connection& connection();

    // --- Transactions --------------------------------------------------------------------------
    // startTransaction throws data::Error when a transaction is already open; commit and
    // rollback throw data::Error when none is. All three connect first when needed.
    void startTransaction();
    void commit();
    void rollback();
    // False when not connected.
    bool inTransaction() const;
    // The connection's transaction token (erpdb::Connection::transactionToken); 0 when there is
    // no connection.
    std::uint64_t transactionToken() const;

    // --- Datasets ------------------------------------------------------------------------------
    // Closes every dataset attached to this database (events fire as on close()).
    void closeDatasets();
    const std::vector<Dataset*>& datasets() const { return datasets_; }

  private:
    friend class Dataset;
    void attach(Dataset* dataset);
    void detachDataset(Dataset* dataset);
    void connectOwn(std::string_view user, std::string_view password);
    void dropStatements() noexcept;
    void newSession() noexcept;

    std::string name_;
    NameValueList params_;
    erpdb::Connection* adopted_ = nullptr;
    std::unique_ptr<erpdb::Connection> own_;
    std::vector<Dataset*> datasets_;
    std::uint64_t sessionNumber_ = 0;
};

}  // namespace data
