// The dataset engine against the raw SQLite API on the same statement: opening and walking
// 100,000 rows of a three-table join, the memory those rows take, and 10,000 cached edits
// written by one applyUpdates.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bench/support/BenchDatabase.h"
#include "bench/support/RowWalk.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/erpdb/sql/Translator.h"

namespace {

// This is also the number of rows the join yields: each order's client and product keys match
// exactly one row. kEdits has to stay at or below it, because the edit benchmark selects orders by
// ID <= kEdits and reports kEdits as its count without counting.
constexpr int kOrders = 100000;
constexpr int kEdits = 10000;

constexpr const char* kSchema = R"(
CREATE TABLE QUARN_PCP.BN_CLIENTE (ID NUMBER(9) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), CIDADE VARCHAR2(30));
CREATE TABLE QUARN_PCP.BN_PRODUTO (ID NUMBER(9) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40), PRECO NUMBER(15,4));
CREATE TABLE QUARN_PCP.BN_PEDIDO (ID NUMBER(9) NOT NULL PRIMARY KEY, NUMERO NUMBER(9), EMISSAO DATE,
  VALOR NUMBER(15,2), SITUACAO VARCHAR2(1), ID_CLIENTE NUMBER(9), ID_PRODUTO NUMBER(9))
)";

// The select list has ten columns, and that width is repeated as a literal in BM_RawSqliteWalk's
// column loop and in BM_EngineStatementWalk's row array; a column added here has to be added there
// too.
constexpr const char* kJoin =
    "SELECT P.ID, P.NUMERO, P.EMISSAO, P.VALOR, P.SITUACAO, C.ID ID_CLIENTE, C.NOME, C.CIDADE, "
    "R.DESCRICAO, R.PRECO FROM QUARN_PCP.BN_PEDIDO P "
    "JOIN QUARN_PCP.BN_CLIENTE C ON C.ID = P.ID_CLIENTE "
    "JOIN QUARN_PCP.BN_PRODUTO R ON R.ID = P.ID_PRODUTO ORDER BY P.ID";

// One database for the whole program, filled once.
struct Fixture {
    bench::BenchDatabase db{"bench-data"};

    Fixture() {
        db.createWithSchema(kSchema, "bench");
        // One transaction spans the three fills, so the 101,500 inserts share a single commit.
        db.connection->begin();
        fill("INSERT INTO QUARN_PCP.BN_CLIENTE (ID, NOME, CIDADE) VALUES (:1, :2, :3)", 1000,
             [](int i, erpdb::Statement& s) {
                 s.bind(1, erpdb::Value(i));
                 s.bind(2, erpdb::Value("Cliente número " + std::to_string(i)));
                 s.bind(3, erpdb::Value(i % 2 ? "Chapecó" : "Concórdia"));
             });
        fill("INSERT INTO QUARN_PCP.BN_PRODUTO (ID, DESCRICAO, PRECO) VALUES (:1, :2, :3)", 500,
             [](int i, erpdb::Statement& s) {
                 s.bind(1, erpdb::Value(i));
                 s.bind(2, erpdb::Value("Produto " + std::to_string(i)));
                 s.bind(3, erpdb::Value(i * 1.25));
             });
        fill(
            "INSERT INTO QUARN_PCP.BN_PEDIDO (ID, NUMERO, EMISSAO, VALOR, SITUACAO, ID_CLIENTE, "
            "ID_PRODUTO) "
            "VALUES (:1, :2, :3, :4, :5, :6, :7)",
            kOrders, [](int i, erpdb::Statement& s) {
                s.bind(1, erpdb::Value(i));
                s.bind(2, erpdb::Value(100000 + i));
                // The date is bound as a day number that cycles through 365 values: order 364 gets
                // 45364 and order 365 is back at 45000.
                s.bind(3, erpdb::Value(45000.0 + i % 365));
                s.bind(4, erpdb::Value(i * 0.5));
                s.bind(5, erpdb::Value(i % 3 ? "A" : "E"));
                // The remainder is shifted by one to land on the client IDs 1 to 1000: order 999
                // gets client 1000, order 1000 gets client 1. The schema declares no foreign keys,
                // so a range wider than the filled clients or products would silently drop orders
                // from the inner join.
                s.bind(6, erpdb::Value(1 + i % 1000));
                s.bind(7, erpdb::Value(1 + i % 500));
            });
        db.connection->commit();
        // The queries run on the same connection as the raw and statement walks, so the benchmarks
        // share one SQLite handle.
        db.database.adopt(db.connection.get());
    }

    // Prepares once and runs the statement for IDs 1 to `rows`; bindRow gets the ID and has to
    // bind the statement's parameters, counted from 1.
    template <typename F>
    void fill(const char* sql, int rows, F bindRow) {
        auto st = db.connection->prepare(sql);
        for (int i = 1; i <= rows; ++i) {
            st->reset();
            bindRow(i, *st);
            st->execute();
        }
    }
};

Fixture& fixture() {
    // Built on the first call, which each benchmark makes before its timed loop, so filling the
    // tables stays out of the measurements whichever benchmark runs first.
    static Fixture f;
    return f;
}

void BM_RawSqliteWalk(benchmark::State& state) {
    Fixture& f = fixture();
    // SQLite cannot be given the engine's dialect directly, so the join is translated once,
    // outside the timing. Preparing and finalizing stay inside the loop and are timed, whereas
    // BM_EngineStatementWalk prepares before its loop.
    const auto translated = erpdb::sql::translate(kJoin);
    if (!translated.ok()) throw std::runtime_error("translation refused");
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(f.db.connection->nativeHandle(), translated.sqlite.c_str(), -1, &st,
                               nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(f.db.connection->nativeHandle()));
        double sum = 0;
        std::size_t chars = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 10; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        sum += static_cast<double>(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        sum += sqlite3_column_double(st, c);
                        break;
                    case SQLITE_TEXT:
                        // The string is built only to pay for the copy. Its length comes in bytes,
                        // so "Chapecó" in UTF-8 adds 8.
                        chars +=
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(st, c)))
                                .size();
                        break;
                    default:
                        break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(st);
        // Without a visible use of the totals the compiler could drop the work that produces them.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_RawSqliteWalk)->Unit(benchmark::kMillisecond);

// The engine's own statement on the same join, without a dataset: the floor under Query, read
// as Query reads it (one call viewing the whole row; texts copied out, as the raw walk copies
// them).
void BM_EngineStatementWalk(benchmark::State& state) {
    Fixture& f = fixture();
    auto st = f.db.connection->prepare(kJoin);
    for (auto _ : state) {
        // Rewinds the one prepared statement so that each round walks the join from its first row.
        st->reset();
        erpdb::ValueView row[10];
        state.counters["rows"] = bench::walkStatement(*st, row);
    }
}
BENCHMARK(BM_EngineStatementWalk)->Unit(benchmark::kMillisecond);

void BM_QueryWalk(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query q;
    q.setDatabase(&f.db.database);
    q.sql().setText(kJoin);
    for (auto _ : state) {
        q.open();
        const int rows = bench::walkQuery(q);
        q.close();
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_QueryWalk)->Unit(benchmark::kMillisecond);

// Heap taken by 100,000 rows of 10 columns held by an open query.
void BM_QueryMemory(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new query each round, so no rows kept from an earlier open are already in the first
        // reading.
        data::Query q;
        q.setDatabase(&f.db.database);
        q.sql().setText(kJoin);
        malloc_trim(0);
        const auto before = mallinfo2().uordblks;
        q.open();
        // Asked before the second reading, so whatever memory the count itself takes is included.
        const int rows = q.recordCount();
        const auto after = mallinfo2().uordblks;
        state.counters["rows"] = rows;
        // The readings are unsigned and subtracted before the cast, so this relies on the heap in
        // use not shrinking across the open. A growth of 52,428,800 bytes shows as 50.
        state.counters["MB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
        q.close();
    }
}
BENCHMARK(BM_QueryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10,000 cached edits, one applyUpdates; the transaction is rolled back after each round so
// every round writes the same rows.
void BM_CachedEditsOneApply(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query q;
    data::UpdateSql upd;
    q.setDatabase(&f.db.database);
    q.sql().setText("SELECT ID, VALOR, SITUACAO FROM QUARN_PCP.BN_PEDIDO WHERE ID <= " +
                    std::to_string(kEdits) + " ORDER BY ID");
    q.setCachedUpdates(true);
    upd.modifySql().setText(
        "UPDATE QUARN_PCP.BN_PEDIDO SET VALOR = :VALOR, SITUACAO = :SITUACAO WHERE ID = :OLD_ID");
    q.setUpdateObject(&upd);
    for (auto _ : state) {
        // Started before the open, so the rows are read and written inside the transaction that
        // the rollback ends.
        f.db.database.startTransaction();
        q.open();
        // Looked up once per round, after the open, to keep the search by name out of the per-row
        // loop.
        data::Field& valor = q.fieldByName("VALOR");
        data::Field& situacao = q.fieldByName("SITUACAO");
        for (; !q.eof(); q.next()) {
            q.edit();
            // Both columns really change: order 1 goes from 0.5 to 1.5, and "F" differs from the
            // "A" and "E" of the fill.
            valor.setAsFloat(valor.asFloat() + 1);
            situacao.setAsString("F");
            q.post();
        }
        q.applyUpdates();
        q.commitUpdates();
        q.close();
        // Restores VALOR and SITUACAO, so the next round again starts from 0.5 for order 1 instead
        // of adding to 1.5.
        f.db.database.rollback();
    }
    state.counters["edits"] = kEdits;
}
BENCHMARK(BM_CachedEditsOneApply)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
