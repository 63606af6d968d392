// erpdb-sql: runs Oracle statements and blocks against a stand-in database folder.
//
//   erpdb-sql (--db DIR | --create-demo DIR) [--user NAME] [--password-file FILE] [-e SQL]...
//
// --create-demo DIR creates a demo database in DIR when DIR holds none yet (an existing one is
// used as it is) and runs the statements against it. Statements come from each -e argument, or
// from standard input when there is none: ';'-terminated, blocks (BEGIN/DECLARE ...) ended by a
// line holding only "/". Query rows go to standard output as tab-separated text after a header
// line; an error goes to standard error as one line and the program exits with status 1.
//
// Transactions as in an Oracle session: what the statements change stays in one transaction
// until a COMMIT or ROLLBACK statement (which starts the next one), and is committed when the
// statements come to their normal end. An error stops the run and rolls back what was not
// committed, and so does a run that is killed: nothing of it reaches the database.
//
// The password is never taken from the command line: it comes from the environment variable
// QUARN_DB_PASSWORD, else from --password-file, else (for the demo accounts) from the folder's
// demo-credentials file written by --create-demo. --user defaults to DEMO.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Script.h"
#include "platform/erpdb/functions/NlsFormat.h"

namespace {

struct Options {
    std::string folder;
    bool createDemo = false;
    std::string user = "DEMO";
    std::string passwordFile;
    std::vector<std::string> scripts;
};

[[noreturn]] void usage(const std::string& why) {
    std::cerr << "erpdb-sql: " << why << "\n"
              << "usage: erpdb-sql (--db DIR | --create-demo DIR) [--user NAME] [--password-file "
                 "FILE] [-e SQL]...\n"
              << "Statements run in one transaction until COMMIT or ROLLBACK; the work is "
                 "committed at a normal end and rolled back after an error.\n";
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--db") {
            o.folder = next();
        } else if (a == "--create-demo") {
            o.folder = next();
            o.createDemo = true;
        } else if (a == "--user") {
            o.user = next();
        } else if (a == "--password-file") {
            o.passwordFile = next();
        } else if (a == "-e") {
            o.scripts.push_back(next());
        } else if (a == "--password" || a.rfind("--password=", 0) == 0) {
            usage(
                "passwords are not taken on the command line; use QUARN_DB_PASSWORD or "
                "--password-file");
        } else {
            usage("unknown argument " + a);
        }
    }
    if (o.folder.empty()) usage("--db or --create-demo is required");
    return o;
}

std::string password(const Options& o) {
    if (const char* env = std::getenv("QUARN_DB_PASSWORD"); env != nullptr && *env != '\0')
        return env;
    if (!o.passwordFile.empty()) {
        std::ifstream in(o.passwordFile);
        if (!in) throw std::runtime_error("cannot read the password file " + o.passwordFile);
        std::string line;
        std::getline(in, line);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        return line;
    }
    return erpdb::Database::readDemoPassword(o.folder, o.user);
}

// One line, whatever the message holds.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::string cell(const erpdb::Value& v, const erpdb::ColumnType& type,
                 const erpdb::Session& session) {
    using erpdb::ValueType;
    if (v.isNull()) return {};
    erpdb::functions::NlsSettings nls;
    nls.dateFormat = session.nlsDateFormat;
    nls.decimalSeparator = session.decimalSeparator();
    nls.groupSeparator = session.groupSeparator();
    std::string s;
    if (v.type() == ValueType::Blob) {
        s = "(BLOB, " + std::to_string(v.blob().bytes.size()) + " bytes)";
    } else if (type.kind == erpdb::ColumnKind::Date && v.isNumber()) {
        s = erpdb::functions::formatDate(v.asDouble(), "DD/MM/YYYY HH24:MI:SS", nls);
    } else {
        s = v.asText();
    }
    std::string out;
    for (char c : s) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

void runStatement(erpdb::Connection& conn, const std::string& text) {
    using erpdb::StatementKind;
    auto st = conn.prepare(text);
    if (st->kind() != StatementKind::Query) {
        // The transaction (and its write lock) starts with the first statement that may write,
        // so that a script that only reads keeps no other session waiting.
        bool mayWrite = st->kind() == StatementKind::Dml || st->kind() == StatementKind::Block ||
                        st->kind() == StatementKind::Other;
        if (mayWrite && !conn.inTransaction()) conn.begin();
        st->execute();
        return;
    }
    int n = st->columnCount();
    for (int i = 0; i < n; ++i) std::cout << (i ? "\t" : "") << st->columnName(i);
    std::cout << "\n";
    while (st->step()) {
        for (int i = 0; i < n; ++i)
            std::cout << (i ? "\t" : "") << cell(st->value(i), st->columnType(i), conn.session());
        std::cout << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    try {
        if (o.createDemo && !erpdb::Database::exists(o.folder))
            erpdb::Database::createDemo(o.folder);
        if (o.scripts.empty()) {
            std::ostringstream in;
            in << std::cin.rdbuf();
            o.scripts.push_back(in.str());
        }
        auto conn = erpdb::Connection::open(o.folder, o.user, password(o));
        for (const auto& script : o.scripts) {
            for (const auto& s : erpdb::splitScript(script)) {
                try {
                    runStatement(*conn, s.text);
                } catch (const std::exception& e) {
                    std::cerr << "erpdb-sql: line " << s.line << ": " << oneLine(e.what()) << "\n";
                    conn->rollback();
                    return 1;
                }
            }
        }
        std::cout.flush();
        if (!std::cout) {
            conn->rollback();
            return 1;
        }
        conn->commit();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "erpdb-sql: " << oneLine(e.what()) << "\n";
        return 1;
    }
}
