// The order list's search on the engine against the same search on PostgreSQL 15 with orafce,
// over the same generated data: run by bench/peer/run, which starts the server and points libpq's
// environment (PGHOST, PGPORT, PGUSER, PGDATABASE, PGPASSFILE) at it.
//
// Each side reads every row and every column of the search, warm, in interleaved pairs (the
// order alternating); the time is the client's wall time. Both sides must give the same rows
// and the same sums, or the program stops with status 1.
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/peer/OracleToPostgres.h"
#include "bench/peer/PeerLoad.h"
#include "bench/peer/PeerRoutines.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/OrderList.h"
#include "bench/support/OrderListData.h"
#include "bench/support/RowWalk.h"
#include "platform/ui/Application.h"

namespace {

using Clock = std::chrono::steady_clock;
// Must stay even: the median averages the two middle ratios, and each side then goes first in half
// of the pairs, five of ten.
constexpr int kPairs = 10;
// Numeric columns both sides must sum alike.
const std::vector<std::string> kSummed = {"VALOR_TOTAL", "PESO", "QUANTIA_ITENS",
                                          "QUANTIDADE_EXPEDIDO", "RESTANTE_MIX_PRODUTO"};

// What one side read: sums[k] belongs to kSummed[k] and starts at zero.
struct Totals {
    long rows = 0;
    std::vector<double> sums = std::vector<double>(kSummed.size());
};

// The search detached from the form: its text and the values of its parameters, so that both sides
// can run it after the form is gone.
struct Search {
    std::string oracleSql;
    std::vector<peer::LiteralBind> binds;
};

// The list's own search over March 2024, as the form builds it.
Search searchOfTheList(ui::Application& app) {
    auto& lista = bench::abreListaDeMarco(app);
    // The click sets up MainTable's statement and parameters, so they are read only after it.
    lista.B_LocalizaClick(lista.B_Localiza);
    data::Query& q = lista.MainTable;
    Search search{q.sql().text(), {}};
    for (const data::Param& p : q.params()) {
        const bool isDate =
            p.dataType() == data::FieldType::Date || p.dataType() == data::FieldType::DateTime;
        search.binds.push_back({p.name(), bench::valorDoParametro(p), isDate});
    }
    q.close();
    return search;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Runs the search on the engine. The statement is prepared once in the constructor, outside the
// timed part, and every run resets and binds it again. It keeps a reference to the Search, which
// must outlive it.
class EngineSide {
  public:
    EngineSide(erpdb::Connection& connection, const Search& search)
        : search_(search), st_(connection.prepare(search.oracleSql)) {
        row_.resize(static_cast<std::size_t>(st_->columnCount()));
    }
    double timeOneRun() {
        const auto start = Clock::now();
        bind();
        // row_ was sized to the column count in the constructor and is reused, so a run does not
        // allocate it anew.
        rows_ = bench::walkStatement(*st_, row_);
        return seconds(Clock::now() - start);
    }
    Totals totals() {
        bind();
        std::vector<int> columns;
        // Positions are looked up once, in kSummed's order, so the row loop compares no names.
        for (const auto& name : kSummed) {
            for (int i = 0; i < st_->columnCount(); ++i)
                if (st_->columnName(i) == name) columns.push_back(i);
        }
        Totals t;
        while (st_->step()) {
            ++t.rows;
            for (std::size_t k = 0; k < columns.size(); ++k)
                t.sums[k] += st_->value(columns[k]).asDouble();
        }
        return t;
    }
    int rows() const { return rows_; }

  private:
    void bind() {
        // The previous run left the statement at its last row; it has to be rewound before it
        // takes binds and steps again.
        st_->reset();
        for (const auto& b : search_.binds) st_->bind(b.name, b.value);
    }
    const Search& search_;
    std::unique_ptr<erpdb::Statement> st_;
    std::vector<erpdb::ValueView> row_;
    int rows_ = 0;
};

// Runs the translated search on PostgreSQL. Each run sends the whole text through PQexec, so its
// time includes the server's parsing and planning and the transfer of the complete result. The
// connection is borrowed: runComparison closes it, and no method may be called after that.
class PostgresSide {
  public:
    PostgresSide(PGconn* pg, std::string sql) : pg_(pg), sql_(std::move(sql)) {}
    double timeOneRun() {
        const auto start = Clock::now();
        PGresult* r = query();
        std::size_t chars = 0;
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int i = 0; i < rows; ++i) {
            // Taking the length of each value makes the client touch every cell, the counterpart
            // of the engine's walk over its rows.
            for (int c = 0; c < columns; ++c) chars += std::strlen(PQgetvalue(r, i, c));
        }
        // Freed before the clock is read, so releasing the result counts as part of the run.
        PQclear(r);
        const double elapsed = seconds(Clock::now() - start);
        // Nothing else uses the count; without this the compiler could drop the loop that produces
        // it.
        benchmark::DoNotOptimize(chars);
        return elapsed;
    }
    Totals totals() {
        PGresult* r = query();
        Totals t;
        t.rows = PQntuples(r);
        for (std::size_t k = 0; k < kSummed.size(); ++k) {
            std::string lower = kSummed[k];
            // PostgreSQL folds unquoted names to lower case, so PESO comes back as peso.
            for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
            const int column = PQfnumber(r, lower.c_str());
            // A column that is not in the result leaves its sum at zero, which sameTotals reports
            // unless the engine's sum is about zero too.
            if (column < 0) continue;
            // A NULL reads as an empty string, which atof turns into 0, so it adds nothing.
            for (int i = 0; i < t.rows; ++i) t.sums[k] += std::atof(PQgetvalue(r, i, column));
        }
        PQclear(r);
        return t;
    }

  private:
    // Returns a result the caller must PQclear; on failure it frees the result itself and throws.
    PGresult* query() {
        PGresult* r = PQexec(pg_, sql_.c_str());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string message = PQerrorMessage(pg_);
            PQclear(r);
            throw std::runtime_error("PostgreSQL: " + message);
        }
        return r;
    }
    PGconn* pg_;
    std::string sql_;
};

std::string show(PGconn* pg, const char* setting) {
    PGresult* r = PQexec(pg, ("SHOW " + std::string(setting)).c_str());
    // The value is copied out because PQgetvalue points into the result freed next; a setting that
    // cannot be read shows as "?".
    std::string value = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "?";
    PQclear(r);
    return value;
}

bool sameTotals(const Totals& a, const Totals& b) {
    if (a.rows != b.rows) return false;
    for (std::size_t k = 0; k < a.sums.size(); ++k) {
        // Doubles added in a different row order can differ in their last digits, so the tolerance
        // is relative: a sum of 2,000,000 may differ by 2, while sums below 1 may differ by
        // 0.000001.
        if (std::fabs(a.sums[k] - b.sums[k]) > 1e-6 * std::max(1.0, std::fabs(a.sums[k])))
            return false;
    }
    return true;
}

void printTotals(const char* side, const Totals& t) {
    std::printf("%-10s rows %ld", side, t.rows);
    for (std::size_t k = 0; k < kSummed.size(); ++k)
        std::printf("  %s %.2f", kSummed[k].c_str(), t.sums[k]);
    std::printf("\n");
}

// Fills the engine, takes the search from the form, copies its tables to PostgreSQL, checks that
// both sides agree and only then times them. Returns 1 when the connection fails or the totals
// differ; other failures reach main as exceptions.
int runComparison() {
    bench::BenchDatabase db{"peer-orders"};
    db.createErp(bench::dia(2024, 3, 31));
    std::printf("filling the engine: %d orders, %d items each\n", bench::kPedidosDaLista,
                bench::kItensPorPedido);
    bench::preencheBaseDaLista(*db.connection);
    db.selectCompanyAndAdopt(1);
    ui::Application app;
    const Search search = searchOfTheList(app);
    app.destroyComponents();

    PGconn* pg = PQconnectdb("");
    if (PQstatus(pg) != CONNECTION_OK) {
        std::fprintf(stderr, "cannot connect to PostgreSQL: %s", PQerrorMessage(pg));
        // libpq hands back a connection object even when connecting fails, and it must still be
        // released.
        PQfinish(pg);
        return 1;
    }
    peer::run(pg, "CREATE EXTENSION IF NOT EXISTS orafce");
    // Lets orafce's functions in the schema oracle be called without a prefix. The setting belongs
    // to this session, so the timed queries must use the same connection.
    peer::run(pg, "SET search_path = public, oracle");
    std::printf(
        "PostgreSQL %s, max_parallel_workers_per_gather %s, jit %s, shared_buffers %s, "
        "work_mem %s\n",
        show(pg, "server_version").c_str(), show(pg, "max_parallel_workers_per_gather").c_str(),
        show(pg, "jit").c_str(), show(pg, "shared_buffers").c_str(), show(pg, "work_mem").c_str());
    std::set<std::string> tables = peer::tablesNamed(search.oracleSql);
    // The set keeps a table named by both the search and the routines from being copied twice.
    for (const auto& t : peer::kRoutineTables) tables.insert(t);
    std::printf("copying %zu tables to PostgreSQL\n", tables.size());
    peer::copyTables(*db.connection, pg, QUARN_SCHEMA_FOLDER, tables);
    // Comes after the tables because PostgreSQL checks the body of an SQL function when it is
    // created, and these bodies read the copied tables.
    peer::createRoutines(pg);

    EngineSide engine(*db.connection, search);
    PostgresSide postgres(
        pg, peer::toPostgres(search.oracleSql, search.binds, db.connection->session().user));
    const Totals engineTotals = engine.totals(), postgresTotals = postgres.totals();
    printTotals("engine", engineTotals);
    printTotals("PostgreSQL", postgresTotals);
    // A ratio between searches that return different rows would mean nothing, so timing starts
    // only past this check.
    if (!sameTotals(engineTotals, postgresTotals)) {
        std::fprintf(stderr, "the two sides differ\n");
        PQfinish(pg);
        return 1;
    }
    engine.timeOneRun();  // warm both
    postgres.timeOneRun();
    std::vector<double> ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        double e = 0, p = 0;
        if (pair % 2 == 0) {
            e = engine.timeOneRun();
            p = postgres.timeOneRun();
        } else {
            p = postgres.timeOneRun();
            e = engine.timeOneRun();
        }
        // Above 1 the engine was the slower side: 0.6 s against 0.3 s gives 2.00.
        ratios.push_back(e / p);
        std::printf("pair %2d: engine %.3f s, PostgreSQL %.3f s, ratio %.2f\n", pair + 1, e, p,
                    e / p);
    }
    PQfinish(pg);
    std::sort(ratios.begin(), ratios.end());
    // With ten sorted ratios these are the fifth and sixth, at indexes 4 and 5.
    const double median = (ratios[kPairs / 2 - 1] + ratios[kPairs / 2]) / 2;
    std::printf("order list search: engine/PostgreSQL min / median / max = %.2f / %.2f / %.2f\n",
                ratios.front(), median, ratios.back());
    return 0;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows as it happens through a pipe
    try {
        // Exceptions end with the same status 1 as a failed connection or differing totals.
        return runComparison();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
