// A cached statement run through the stand-in engine against the same statement on the raw
// SQLite API on the same file, on a table of 100,000 rows: a full scan reading every row, and a
// lookup by the primary key. The engine's overhead is the difference between each pair.
// Commits: 1,000 single-row committed updates, and 200 transactions that write three schemas,
// through the engine (one file, write-ahead log, full sync) against the same statements on raw
// SQLite over the earlier layout (a file per schema attached, rollback journal), in wall time.
//
// Two raw baselines: "Typed" reads each column with the accessor of its known type (the least
// any client can do); "Generic" first asks each value's type, as every client must that reads
// statements whose result types it does not know (the dataset layer above the engine is one).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchDatabase.h"

namespace {

constexpr int kRows = 100000;

// One database for the whole program, removed at exit, and a raw SQLite handle on its table.
struct BenchTable {
    bench::BenchDatabase db{"erpdb-bench"};
    erpdb::Connection* conn = nullptr;
    sqlite3* raw = nullptr;

    BenchTable() {
        db.createWithSchema(
            "CREATE TABLE QUARN_VEN.T_BENCH (ID NUMBER(10) NOT NULL PRIMARY KEY, "
            "NOME VARCHAR2(40), VALOR NUMBER(15,2), GRUPO NUMBER(5));"
            // The same columns without declared types: no column checks on its writes.
            "CREATE TABLE QUARN_VEN.T_BENCH_FREE (ID PRIMARY KEY, NOME, VALOR, GRUPO);"
            "CREATE TABLE QUARN.T_COMMIT (ID NUMBER(10) NOT NULL PRIMARY KEY, VALOR NUMBER(15,2));"
            "CREATE TABLE QUARN_VEN.T_COMMIT (ID NUMBER(10) NOT NULL PRIMARY KEY, VALOR "
            "NUMBER(15,2));"
            "CREATE TABLE QUARN_FIN.T_COMMIT (ID NUMBER(10) NOT NULL PRIMARY KEY, VALOR "
            "NUMBER(15,2));",
            "bench.sql");
        conn = db.connection.get();
        conn->begin();
        auto insert = conn->prepare(
            "INSERT INTO QUARN_VEN.T_BENCH (ID, NOME, VALOR, GRUPO) VALUES (:1, :2, :3, :4)");
        for (int i = 1; i <= kRows; ++i) {
            insert->reset();
            insert->bind(1, erpdb::Value(i));
            insert->bind(2, erpdb::Value("Cliente " + std::to_string(i)));
            insert->bind(3, erpdb::Value(i * 0.25));
            insert->bind(4, erpdb::Value(i % 100));
            insert->execute();
        }
        for (const char* table : {"QUARN.T_COMMIT", "QUARN_VEN.T_COMMIT", "QUARN_FIN.T_COMMIT"}) {
            auto fill =
                conn->prepare(std::string("INSERT INTO ") + table + " (ID, VALOR) VALUES (:1, :2)");
            for (int i = 1; i <= 1000; ++i) {
                fill->reset();
                fill->bind(1, erpdb::Value(i));
                fill->bind(2, erpdb::Value(i * 0.5));
                fill->execute();
            }
        }
        conn->commit();
        sqlite3_open_v2((db.folder / "erp.db").c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Pages read as the engine's sessions read them (mapped), so that the comparison is of
        // the engine's own work.
        sqlite3_exec(raw, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    }
    ~BenchTable() { sqlite3_close_v2(raw); }
};

BenchTable& database() {
    static BenchTable table;
    return table;
}

sqlite3_stmt* rawPrepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(database().raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return s;
}

// Reads each row as the dataset layer does: one call viewing the whole row, the text copied out
// (as the raw baselines copy it).
void BM_FullScan_Engine(benchmark::State& state) {
    auto st = database().conn->prepare(
        "SELECT ID, NOME, VALOR FROM QUARN_VEN.T_BENCH WHERE VALOR >= :minimo");
    for (auto _ : state) {
        st->reset();
        st->bind(":minimo", erpdb::Value(0));
        std::int64_t rows = 0;
        while (st->step()) {
            erpdb::ValueView row[3];
            st->viewRow(row);
            std::string nome(row[1].bytes);
            benchmark::DoNotOptimize(row[0]);
            benchmark::DoNotOptimize(nome);
            benchmark::DoNotOptimize(row[2]);
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same scan reading each value as an owning erpdb::Value.
void BM_FullScan_EngineValue(benchmark::State& state) {
    auto st = database().conn->prepare(
        "SELECT ID, NOME, VALOR FROM QUARN_VEN.T_BENCH WHERE VALOR >= :minimo");
    for (auto _ : state) {
        st->reset();
        st->bind(":minimo", erpdb::Value(0));
        std::int64_t rows = 0;
        while (st->step()) {
            erpdb::Value id = st->value(0), nome = st->value(1), valor = st->value(2);
            benchmark::DoNotOptimize(id);
            benchmark::DoNotOptimize(nome);
            benchmark::DoNotOptimize(valor);
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The full scan through the raw SQLite API; `readRow(s)` reads the current row's three columns
// and hands them to benchmark::DoNotOptimize.
template <class ReadRow>
void rawFullScan(benchmark::State& state, ReadRow readRow) {
    sqlite3_stmt* s =
        rawPrepare("SELECT ID, NOME, VALOR FROM \"QUARN_VEN.T_BENCH\" WHERE VALOR >= ?1");
    for (auto _ : state) {
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, 0);
        std::int64_t rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            readRow(s);
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FullScan_RawSqliteTyped(benchmark::State& state) {
    rawFullScan(state, [](sqlite3_stmt* s) {
        std::int64_t id = sqlite3_column_int64(s, 0);
        std::string nome(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        double valor = sqlite3_column_double(s, 2);
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
    });
}

// What a client reading values of unknown type does per value.
struct GenericValue {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

GenericValue readGeneric(sqlite3_stmt* s, int i) {
    GenericValue v;
    v.type = sqlite3_column_type(s, i);
    if (v.type == SQLITE_INTEGER) {
        v.integer = sqlite3_column_int64(s, i);
    } else if (v.type == SQLITE_FLOAT) {
        v.real = sqlite3_column_double(s, i);
    } else if (v.type == SQLITE_TEXT) {
        v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                      static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
    }
    return v;
}

void BM_FullScan_RawSqliteGeneric(benchmark::State& state) {
    rawFullScan(state, [](sqlite3_stmt* s) {
        GenericValue id = readGeneric(s, 0), nome = readGeneric(s, 1), valor = readGeneric(s, 2);
        benchmark::DoNotOptimize(id);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
    });
}

// Reads the row as the dataset layer does (one call viewing it, the text copied out as the raw
// lookup copies it); `readRow(st)` reads the current row and hands it to DoNotOptimize.
template <class ReadRow>
void engineLookup(benchmark::State& state, ReadRow readRow) {
    auto st = database().conn->prepare("SELECT NOME, VALOR FROM QUARN_VEN.T_BENCH WHERE ID = :id");
    std::int64_t id = 0;
    for (auto _ : state) {
        id = id % kRows + 1;
        st->reset();
        st->bind(":id", erpdb::Value(id));
        if (!st->step()) state.SkipWithError("row missing");
        readRow(*st);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IndexedLookup_Engine(benchmark::State& state) {
    engineLookup(state, [](const erpdb::Statement& st) {
        erpdb::ValueView row[2];
        st.viewRow(row);
        std::string nome(row[0].bytes);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(row[1]);
    });
}

// The same lookup reading each value as an owning erpdb::Value.
void BM_IndexedLookup_EngineValue(benchmark::State& state) {
    engineLookup(state, [](const erpdb::Statement& st) {
        erpdb::Value nome = st.value(0), valor = st.value(1);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
    });
}

void BM_IndexedLookup_RawSqlite(benchmark::State& state) {
    sqlite3_stmt* s = rawPrepare("SELECT NOME, VALOR FROM \"QUARN_VEN.T_BENCH\" WHERE ID = ?1");
    std::int64_t id = 0;
    for (auto _ : state) {
        id = id % kRows + 1;
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) != SQLITE_ROW) state.SkipWithError("row missing");
        std::string nome(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        double valor = sqlite3_column_double(s, 1);
        benchmark::DoNotOptimize(nome);
        benchmark::DoNotOptimize(valor);
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations());
}

// Inserts kInsertRows rows through the engine in a transaction that is rolled back.
constexpr int kInsertRows = 1000;

void engineInserts(benchmark::State& state, const char* table) {
    auto& conn = *database().conn;
    auto insert = conn.prepare(std::string("INSERT INTO QUARN_VEN.") + table +
                               " (ID, NOME, VALOR, GRUPO) VALUES (:1, :2, :3, :4)");
    for (auto _ : state) {
        conn.begin();
        for (int i = 1; i <= kInsertRows; ++i) {
            insert->reset();
            insert->bind(1, erpdb::Value(kRows + i));
            insert->bind(2, erpdb::Value("Cliente novo"));
            insert->bind(3, erpdb::Value(i * 0.25));
            insert->bind(4, erpdb::Value(i % 100));
            insert->execute();
        }
        conn.rollback();
    }
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}

// Rows written into declared columns, each checked against its type.
void BM_Insert_EngineChecked(benchmark::State& state) {
    engineInserts(state, "T_BENCH");
}
// The same rows into columns without declared types.
void BM_Insert_EngineUnchecked(benchmark::State& state) {
    engineInserts(state, "T_BENCH_FREE");
}

// --- Commits ---------------------------------------------------------------------------------

constexpr int kCommitRows = 1000;
constexpr int kSaves = 200;
constexpr const char* kCommitTables[] = {"QUARN.T_COMMIT", "QUARN_VEN.T_COMMIT",
                                         "QUARN_FIN.T_COMMIT"};

// The earlier layout for the same statements: a catalogue file with the ten schema files attached,
// each with the rollback journal and SQLite's default full sync, the commit tables filled alike.
struct EarlierLayout {
    sqlite3* raw = nullptr;

    explicit EarlierLayout(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        sqlite3_open_v2((folder / "catalogue.db").c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string setup = "PRAGMA journal_mode = DELETE;";
        for (std::string_view schema : erpdb::kSchemas) {
            const std::string name(schema);
            setup +=
                "ATTACH DATABASE '" + (folder / (name + ".db")).string() + "' AS " + name + ";";
            setup += "PRAGMA " + name + ".journal_mode = DELETE;";
        }
        sqlite3_exec(raw, setup.c_str(), nullptr, nullptr, nullptr);
        fill();
    }
    ~EarlierLayout() { sqlite3_close_v2(raw); }

    void fill() {
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* table : kCommitTables) {
            sqlite3_exec(raw,
                         (std::string("CREATE TABLE ") + table +
                          " (ID INTEGER PRIMARY KEY, VALOR NUMBER(15,2))")
                             .c_str(),
                         nullptr, nullptr, nullptr);
            for (int i = 1; i <= kCommitRows; ++i) {
                sqlite3_exec(raw,
                             (std::string("INSERT INTO ") + table + " VALUES (" +
                              std::to_string(i) + ", " + std::to_string(i * 0.5) + ")")
                                 .c_str(),
                             nullptr, nullptr, nullptr);
            }
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
};

EarlierLayout& earlierLayout() {
    static EarlierLayout layout(database().db.folder / "earlier-layout");
    return layout;
}

// The statement each commit benchmark runs on table `table`, in Oracle SQL and as the earlier
// layout's SQLite took it.
std::string updateOf(const char* table) {
    return std::string("UPDATE ") + table + " SET VALOR = VALOR + 1 WHERE ID = ";
}

void BM_CommittedUpdates_Engine(benchmark::State& state) {
    auto st = database().conn->prepare(updateOf("QUARN_VEN.T_COMMIT") + ":id");
    for (auto _ : state) {
        for (int i = 1; i <= kCommitRows; ++i) {
            st->reset();
            st->bind(":id", erpdb::Value(i));
            st->execute();  // commits on its own
        }
    }
    state.SetItemsProcessed(state.iterations() * kCommitRows);
}

void BM_CommittedUpdates_RawEarlierLayout(benchmark::State& state) {
    sqlite3* raw = earlierLayout().raw;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(raw, (updateOf("QUARN_VEN.T_COMMIT") + "?1").c_str(), -1,
                       SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    for (auto _ : state) {
        for (int i = 1; i <= kCommitRows; ++i) {
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, i);
            if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(raw));
        }
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kCommitRows);
}

// A save that writes a row in each of three schemas, in one transaction.
void BM_ThreeSchemaSaves_Engine(benchmark::State& state) {
    auto& conn = *database().conn;
    std::vector<std::unique_ptr<erpdb::Statement>> updates;
    for (const char* table : kCommitTables)
        updates.push_back(conn.prepare(updateOf(table) + ":id"));
    for (auto _ : state) {
        for (int i = 1; i <= kSaves; ++i) {
            conn.begin();
            for (auto& st : updates) {
                st->reset();
                st->bind(":id", erpdb::Value(i));
                st->execute();
            }
            conn.commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSaves);
}

void BM_ThreeSchemaSaves_RawEarlierLayout(benchmark::State& state) {
    sqlite3* raw = earlierLayout().raw;
    std::vector<sqlite3_stmt*> updates;
    for (const char* table : kCommitTables) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(raw, (updateOf(table) + "?1").c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s,
                           nullptr);
        updates.push_back(s);
    }
    for (auto _ : state) {
        for (int i = 1; i <= kSaves; ++i) {
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (sqlite3_stmt* s : updates) {
                sqlite3_reset(s);
                sqlite3_bind_int(s, 1, i);
                if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(raw));
            }
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    for (sqlite3_stmt* s : updates) sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kSaves);
}

BENCHMARK(BM_FullScan_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScan_EngineValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScan_RawSqliteTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScan_RawSqliteGeneric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedLookup_Engine);
BENCHMARK(BM_IndexedLookup_EngineValue);
BENCHMARK(BM_IndexedLookup_RawSqlite);
BENCHMARK(BM_Insert_EngineChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_EngineUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommittedUpdates_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CommittedUpdates_RawEarlierLayout)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_ThreeSchemaSaves_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ThreeSchemaSaves_RawEarlierLayout)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
