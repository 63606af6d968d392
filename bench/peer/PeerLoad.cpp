/*
 * Rebuilds tables of the engine in PostgreSQL from SQL scripts and fills them with the engine's
 * rows. tablesNamed picks the table names out of a statement, and copyTables takes each through
 * its script's CREATE TABLE, the columns added later, the rows and the indexes. The scripts are
 * matched as text, not parsed, so their spacing and upper-case names are part of the contract.
 * Rows stream through COPY, which occupies the connection until it is ended. Failures found on the
 * way are thrown as std::runtime_error.
 */
#include "bench/peer/PeerLoad.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "bench/peer/OracleToPostgres.h"

namespace peer {

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One column or key line of a CREATE TABLE in PostgreSQL's words.
std::string postgresLine(std::string line) {
    static const std::regex kReferences(R"(\s+REFERENCES\s+[A-Z_.]+\s*(\([^)]*\))?)");
    // VARCHAR2(60), VARCHAR2(60 CHAR) and VARCHAR2(60 BYTE) all become VARCHAR(60), which
    // PostgreSQL counts in characters.
    static const std::regex kVarchar2(R"(\bVARCHAR2\s*\((\d+)\s*(CHAR|BYTE)?\s*\))");
    // The word boundaries leave names such as NUMBER_X alone, and a precision stays in place:
    // NUMBER(10,2) becomes NUMERIC(10,2).
    static const std::regex kNumber(R"(\bNUMBER\b)");
    static const std::regex kDate(R"(\bDATE\b)");
    static const std::regex kSysdate(R"(\bSYSDATE\b)");
    line = std::regex_replace(line, kReferences, "");
    line = std::regex_replace(line, kVarchar2, "VARCHAR($1)");
    line = std::regex_replace(line, kNumber, "NUMERIC");
    // Oracle's DATE carries a time of day down to the second, which PostgreSQL's DATE would drop.
    line = std::regex_replace(line, kDate, "TIMESTAMP(0)");
    line = std::regex_replace(line, kSysdate, "LOCALTIMESTAMP");
    line = std::regex_replace(line, std::regex(R"(\bCLOB\b)"), "TEXT");
    line = std::regex_replace(line, std::regex(R"(\bBLOB\b)"), "BYTEA");
    return line;
}

// The CREATE TABLE of `table` in `script`, in PostgreSQL's words.
std::string createTable(const std::string& script, const std::string& table) {
    // The " (" after the name keeps a longer name with the same beginning from matching.
    const std::string head = "CREATE TABLE " + table + " (";
    const std::size_t start = script.find(head);
    if (start == std::string::npos) throw std::runtime_error("no CREATE TABLE for " + table);
    // The end is a line starting with ");", so the parentheses of a type such as NUMBER(10,2) do
    // not close the table early.
    const std::size_t end = script.find("\n);", start);
    std::istringstream body(script.substr(start + head.size(), end - start - head.size()));
    std::string out = head + "\n", line;
    while (std::getline(body, line)) {
        const std::size_t comment = line.find("--");
        // Cutting the comment also lets the trimming after the loop see a comma that stood before
        // it.
        if (comment != std::string::npos) line.erase(comment);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out += postgresLine(line) + "\n";
    }
    // A dropped REFERENCES clause may leave a trailing comma before the end.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    if (!out.empty() && out.back() == ',') out.pop_back();
    return out + "\n)";
}

// The script's indexes on `table`: "CREATE [UNIQUE] INDEX S.IX ON T (cols);" read as PostgreSQL
// wants it ("CREATE INDEX IX ON S.T (cols)").
std::vector<std::string> indexesOf(const std::string& script, const std::string& table) {
    static const std::regex kIndex(
        R"(CREATE\s+(UNIQUE\s+)?INDEX\s+([A-Z_]+)\.([A-Z_0-9]+)\s+ON\s+([A-Z_]+)\s*(\([^)]*\)))");
    std::vector<std::string> out;
    for (std::sregex_iterator it(script.begin(), script.end(), kIndex), end; it != end; ++it) {
        const std::smatch& m = *it;
        // The script leaves the table in ON unqualified, so the index's own schema supplies the
        // missing half of the name.
        if (m[2].str() + "." + m[4].str() != table) continue;
        // The first group is empty or "UNIQUE" with its trailing space, so the words join
        // correctly either way.
        out.push_back("CREATE " + m[1].str() + "INDEX " + m[3].str() + " ON " + table + " " +
                      m[5].str());
    }
    return out;
}

// The columns the script adds to `table` after creating it, as PostgreSQL ALTER TABLEs.
std::vector<std::string> addedColumnsOf(const std::string& script, const std::string& table) {
    // The group runs to the semicolon: "ALTER TABLE S.T ADD X NUMBER(3);" yields "X NUMBER(3)",
    // which ends as "ADD COLUMN X NUMERIC(3)".
    const std::regex added("ALTER TABLE " + table + R"( ADD (?:COLUMN )?([^;]+);)");
    std::vector<std::string> out;
    for (std::sregex_iterator it(script.begin(), script.end(), added), end; it != end; ++it)
        out.push_back("ALTER TABLE " + table + " ADD COLUMN " + postgresLine((*it)[1].str()));
    return out;
}

// A value in COPY's text form.
std::string copyText(const erpdb::Value& v, bool isDate) {
    // Tested first, so that a null stays distinct from an empty text, which goes out as an empty
    // field.
    if (v.isNull()) return "\\N";
    if (isDate) return timestampText(v.asDouble());
    std::string out;
    // COPY separates fields by tabs and rows by newlines, so a raw tab inside a value would split
    // it into two columns.
    for (char c : v.asText()) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void copyRows(erpdb::Connection& engine, PGconn* pg, const std::string& table) {
    auto st = engine.prepare("SELECT * FROM " + table);
    std::string columns;
    std::vector<bool> dates;
    for (int i = 0; i < st->columnCount(); ++i) {
        // Naming the columns ties each value to its column even if PostgreSQL holds them in
        // another order.
        columns += (i ? "," : "") + st->columnName(i);
        dates.push_back(st->columnType(i).kind == erpdb::ColumnKind::Date);
    }
    PGresult* r = PQexec(pg, ("COPY " + table + " (" + columns + ") FROM STDIN").c_str());
    const bool ready = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!ready) throw std::runtime_error(std::string("COPY: ") + PQerrorMessage(pg));
    std::string buffer;
    while (st->step()) {
        for (int i = 0; i < st->columnCount(); ++i) {
            if (i) buffer += '\t';
            buffer += copyText(st->value(i), dates[static_cast<std::size_t>(i)]);
        }
        buffer += '\n';
        // Flushes only between rows, once more than 1,048,576 bytes are waiting, so memory does
        // not grow with the table.
        if (buffer.size() > (1 << 20)) {
            PQputCopyData(pg, buffer.data(), static_cast<int>(buffer.size()));
            buffer.clear();
        }
    }
    PQputCopyData(pg, buffer.data(), static_cast<int>(buffer.size()));
    // A null message ends the COPY normally; a text here would make the server fail it.
    if (PQputCopyEnd(pg, nullptr) != 1)
        throw std::runtime_error(std::string("COPY: ") + PQerrorMessage(pg));
    // The server's verdict on the rows arrives as a separate result after the end of the data.
    r = PQgetResult(pg);
    const bool copied = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!copied) throw std::runtime_error("COPY " + table + ": " + PQerrorMessage(pg));
}

}  // namespace

void run(PGconn* pg, const std::string& sql) {
    PGresult* r = PQexec(pg, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(PQerrorMessage(pg)) + "in: " + sql.substr(0, 2000));
}

std::set<std::string> tablesNamed(std::string_view oracleSql) {
    // The lookahead rejects a name followed by a dot or parenthesis:
    // QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE( is a routine call and gives no table.
    static const std::regex kName(R"(\b(QUARN[A-Z_]*\.[A-Z_0-9]+)\b(?![.(\w]))");
    // The regex iterators point into this string, so it must outlive the loop.
    const std::string sql(oracleSql);
    std::set<std::string> out;
    for (std::sregex_iterator it(sql.begin(), sql.end(), kName), end; it != end; ++it)
        out.insert((*it)[1].str());
    return out;
}

void copyTables(erpdb::Connection& engine, PGconn* pg, const std::filesystem::path& schemaFolder,
                const std::set<std::string>& tables) {
    std::set<std::string> schemas;
    for (const auto& t : tables) schemas.insert(t.substr(0, t.find('.')));
    for (const auto& s : schemas) run(pg, "CREATE SCHEMA IF NOT EXISTS " + s);
    for (const auto& t : tables) {
        // One script per schema: QUARN_VEN.PEDIDO is looked up in QUARN_VEN.sql.
        const std::string script = readFile(schemaFolder / (t.substr(0, t.find('.')) + ".sql"));
        run(pg, "DROP TABLE IF EXISTS " + t);
        run(pg, createTable(script, t));
        // Must precede copyRows, whose SELECT * also returns the added columns and names them in
        // the COPY.
        for (const auto& column : addedColumnsOf(script, t)) run(pg, column);
        copyRows(engine, pg, t);
        // Created after the rows, so each index is built once over the full table instead of being
        // updated row by row.
        for (const auto& index : indexesOf(script, t)) run(pg, index);
    }
    // Gives the planner statistics on the new rows before anything is timed.
    run(pg, "ANALYZE");
}

}  // namespace peer
