// Feeds arbitrary text to the engine through a real session, as `SELECT <text> FROM DUAL`, as
// the body of an anonymous block and as a block's declarations and body ("DECLARE <text> END;"),
// rolling back after each input. Beyond not crashing (under
// AddressSanitizer and UndefinedBehaviorSanitizer), it checks that:
// (1) every failure is an erpdb::Error (the engine's one error rule), never another exception;
// (2) after the rollback no transaction is open and DUAL still holds its one row;
// (3) the session's boundary holds: the engine's own tables stay out of reach.
// The result columns' types are read too, with every bind declared a date, so that the typing of
// expressions meets whatever the text makes of subqueries and names.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/erpdb/Connection.h"

namespace {

void check(bool condition, const char* what, std::string_view input) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_engine: %s\ninput: %.*s\n", what, static_cast<int>(input.size()),
                 input.data());
    std::abort();
}

// One database with the built-in schema and a logged-on session for the whole run; the folder
// goes when the process ends.
struct Engine {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-engine-" + std::to_string(::getpid()));
    std::unique_ptr<erpdb::Connection> session;

    Engine() {
        std::filesystem::remove_all(folder);
        erpdb::Database::create(folder);
        erpdb::Database::applyBuiltInSchema(folder);
        erpdb::Database::createAccount(folder, "FUZZ", "fuzz-password");
        erpdb::Database::setLockWait(folder, std::chrono::milliseconds(100));
        session = erpdb::Connection::open(folder, "FUZZ", "fuzz-password");
    }
    ~Engine() {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// Runs one statement; an erpdb::Error is an expected answer, anything else a finding.
void run(erpdb::Connection& c, const std::string& sql, std::string_view input) {
    try {
        auto st = c.prepare(sql);
        for (const auto& name : st->bindNames())
            st->bind(name, erpdb::Value("1"), erpdb::ColumnKind::Date);
        for (int i = 0; i < st->columnCount(); ++i) st->columnType(i);
        for (int rows = 0; rows < 1000 && st->step(); ++rows) {
            for (int i = 0; i < st->columnCount(); ++i) st->value(i);
        }
    } catch (const erpdb::Error&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_engine: %s\n", e.what());
        check(false, "a failure that is no erpdb::Error", input);
    }
}

}  // namespace

// The database is built before the first input: built inside it, its set-up counts against that
// input's time-out, which a loaded machine exceeds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    erpdb::Connection& c = *engine().session;
    c.begin();
    run(c, "SELECT " + text + " FROM DUAL", text);
    run(c, "BEGIN " + text + " END;", text);
    run(c, "DECLARE " + text + " END;", text);
    c.rollback();
    check(!c.inTransaction(), "a transaction is still open after the rollback", text);
    auto dual = c.execute("SELECT COUNT(*) FROM DUAL");
    check(dual.rows.at(0).at(0).asInteger() == 1, "DUAL lost its one row", text);
    bool refused = false;
    try {
        c.execute("SELECT COUNT(*) FROM quarn_settings");
    } catch (const erpdb::Error&) {
        refused = true;
    }
    check(refused, "the engine's settings became readable", text);
    return 0;
}
