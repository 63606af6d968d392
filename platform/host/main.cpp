// erp-host: the host program. Opens (or creates, with the schema and the demo seed) a stand-in
// database, logs on as the demo user, and for each plug-in given: writes the session rows,
// loads it, calls DBSync, opens the asked screen, then LibExit and unloads it. It prints what it
// did, one line per step; the password goes to the session row only.
//
//   erp-host --db DIR [--plugin FILE]... [--language N] [--company N] [--open EXPORT] [--modal]
//            [--answers FILE] [--transcript FILE] [--desktop]
//            [--print EXPORT --orders N,... [--document N] [--pdf FILE]]
//
// --answers and --transcript hand the plug-in's headless user its script of answers and the file
// where it records every dialog and form it shows (QUARN_HEADLESS_ANSWERS / _TRANSCRIPT, read by
// the plug-in when it loads); without --transcript the plug-in writes that record to stderr. An
// answers file that cannot be read ends the host with status 2 before anything is loaded.
//
// --desktop shows the plug-in's screens and dialogs in windows and waits until the last one is
// closed; without a display it says so and ends with status 1. Headless is the default.
//
// --print fills key 0 with the orders, sets up the certificate form, opens a job, calls the print
// export with the form and writes the pages to --pdf; it says where and how the print ended. It
// takes a print export of the plug-in itself (ex_impressao... or ex_Impressao...). The PDF is
// written whole or not at all: a --pdf path where no file can be created is an error before the
// export runs, and pages that cannot be put there leave the database as it was. Order and
// document numbers are digits, at most the largest 64-bit number; others end with status 2.
//
// Each plug-in runs on a session of its own, as the ERP opens one per library it loads.
//
// A --db folder that does not exist gets a new demo database; one that exists but cannot be read
// is an error naming it (never a new database in its place). --open takes a screen export of the
// plug-in itself (Ex_F_...); any other name, or one the plug-in does not define, is an error.
// Errors end the program with status 1, after the plug-in loaded so far is shut down.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Database.h"
#include "platform/host/PluginHost.h"
#include "platform/host/PrintCommand.h"
#ifdef QUARN_DESKTOP
#include "platform/host/Desktop.h"
#endif

namespace {

const std::string kLargestNumber = std::to_string(std::numeric_limits<std::int64_t>::max());

struct Options {
    std::filesystem::path database;
    std::vector<std::filesystem::path> plugins;
    std::string language = "1";
    std::string company = "1";
    std::string screen;
    bool modal = false;
    bool desktop = false;
    std::string answers;
    std::string transcript;
    host::PrintRequest print;
};

// The numbers of a comma-separated list of digits; empty when a piece is empty, holds anything
// but digits or is too large for a 64-bit number.
std::vector<std::int64_t> orderList(const std::string& text) {
    std::vector<std::int64_t> orders;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos)
            return {};
        std::int64_t number = 0;
        if (std::from_chars(piece.data(), piece.data() + piece.size(), number).ec != std::errc())
            return {};
        orders.push_back(number);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return orders;
}

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "erp-host: " << problem << "\n"
              << "usage: erp-host --db DIR [--plugin FILE]... [--language N] [--company N]"
                 " [--open EXPORT] [--modal] [--answers FILE] [--transcript FILE] [--desktop]"
                 " [--print EXPORT --orders N,... [--document N] [--pdf FILE]]\n";
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(argument + " needs a value");
            return argv[++i];
        };
        if (argument == "--db")
            options.database = next();
        else if (argument == "--plugin")
            options.plugins.emplace_back(next());
        else if (argument == "--language")
            options.language = next();
        else if (argument == "--company")
            options.company = next();
        else if (argument == "--open")
            options.screen = next();
        else if (argument == "--modal")
            options.modal = true;
        else if (argument == "--desktop")
            options.desktop = true;
        else if (argument == "--answers")
            options.answers = next();
        else if (argument == "--transcript")
            options.transcript = next();
        else if (argument == "--print")
            options.print.exportName = next();
        else if (argument == "--orders") {
            options.print.orders = orderList(next());
            if (options.print.orders.empty())
                usage("--orders takes order numbers separated by commas, each at most " +
                      kLargestNumber);
        } else if (argument == "--document") {
            const auto number = orderList(next());
            if (number.size() != 1) usage("--document takes one number, at most " + kLargestNumber);
            options.print.documentNumber = number[0];
        } else if (argument == "--pdf")
            options.print.pdf = next();
        else
            usage("unknown argument " + argument);
    }
    if (options.database.empty()) usage("--db is required");
    if (!options.print.exportName.empty() && options.print.orders.empty())
        usage("--print needs --orders");
    return options;
}

// The plug-in reads the answers file when it loads and cannot start without it; a file that
// cannot be read ends the host before anything is loaded, naming it.
void requireReadableAnswers(const std::string& file) {
    if (file.empty()) return;
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char first = 0;
    const bool readable = descriptor >= 0 && ::read(descriptor, &first, 1) >= 0;
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    if (readable) return;
    std::cerr << "erp-host: cannot read the answers file " << file << ": " << std::strerror(reason)
              << "\n";
    std::exit(2);
}

std::int64_t sessionRowsLeft(erpdb::Connection& connection) {
    const auto result = connection.execute(
        "SELECT COUNT(*) AS N FROM quarn.quarn_session WHERE name LIKE '*BDE*%'");
    return result.rows.at(0).at(0).asInteger();
}

// Whether `folder` holds a stand-in database. A missing folder holds none; a folder that exists
// but cannot be read, or is not a folder, is a HostError naming it.
bool databaseExists(const std::filesystem::path& folder) {
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw host::HostError("cannot read the database folder " + folder.string() + ": " +
                              error.message());
    if (!std::filesystem::exists(status)) return false;
    if (!std::filesystem::is_directory(status))
        throw host::HostError("the database folder " + folder.string() + " is not a folder");
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        throw host::HostError("cannot read the database folder " + folder.string() + ": " +
                              std::strerror(errno));
    return erpdb::Database::exists(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    requireReadableAnswers(options.answers);
    try {
#ifdef QUARN_DESKTOP
        std::unique_ptr<host::Desktop> desktop;
        if (options.desktop) desktop = host::Desktop::start(argv[0]);
#else
        if (options.desktop)
            throw host::HostError(
                "--desktop: this build has no desktop renderer (Qt 6 was missing)");
#endif
        if (!databaseExists(options.database)) {
            erpdb::Database::createDemo(options.database);
            std::cout << "created demo database " << options.database.string() << "\n";
        } else {
            std::cout << "opened database " << options.database.string() << "\n";
        }
        const std::string password = erpdb::Database::readDemoPassword(options.database);
        auto connection = erpdb::Connection::open(options.database, "DEMO", password);
        std::cout << "logged on as " << connection->session().user << "\n";

        host::SessionParameters parameters;
        parameters.language = options.language;
        parameters.serverName = std::filesystem::absolute(options.database).string();
        parameters.userName = connection->session().user;
        parameters.password = password;
        parameters.defaultCompany = options.company;

        if (options.plugins.empty()) {
            host::writeSessionRows(*connection, parameters);
            std::cout << "session rows written: " << sessionRowsLeft(*connection) << "\n";
            connection->execute("DELETE FROM quarn.quarn_session WHERE name LIKE '*BDE*%'");
            std::cout << "no plug-in given; session rows removed\n";
            return 0;
        }
        if (!options.answers.empty())
            ::setenv("QUARN_HEADLESS_ANSWERS", options.answers.c_str(), 1);
        if (!options.transcript.empty())
            ::setenv("QUARN_HEADLESS_TRANSCRIPT", options.transcript.c_str(), 1);
        connection.reset();
        for (const auto& file : options.plugins) {
            // The session outlives the plug-in, also when an error unwinds: the plug-in's
            // shut-down still runs on the connection it adopted.
            auto session = erpdb::Connection::open(options.database, "DEMO", password);
            // The host works in its company: the session's current company, which the screens read.
            session->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:EMPRESA); END;",
                                  {{"EMPRESA", erpdb::Value(options.company)}});
            auto plugin = host::Plugin::load(file);
            std::cout << "loaded " << file.filename().string() << "\n";
            host::writeSessionRows(*session, parameters);
            std::cout << "session rows written for " << file.filename().string() << "\n";
            plugin->dbSync(*session);
            std::cout << "DBSync done; session rows left: " << sessionRowsLeft(*session) << "\n";
            if (!options.screen.empty()) {
                plugin->openScreen(options.screen, options.modal);
                std::cout << "called " << options.screen << (options.modal ? " (modal)" : "")
                          << "\n";
#ifdef QUARN_DESKTOP
                if (desktop != nullptr) desktop->run();
#endif
            }
            bool printFailed = false;
            if (!options.print.exportName.empty()) {
                host::selectOrders(*session, options.print.orders);
                host::CertificateForm form(*session);
                const auto result =
                    host::printThroughPlugin(*plugin, *session, form, options.print);
                std::cout << options.print.exportName << ": "
                          << host::describe(result, options.print) << "\n";
                printFailed = result.outcome == print::PrintOutcome::Failed;
            }
            plugin->libExit();
            std::cout << "LibExit done\n";
            plugin.reset();
            session.reset();
            std::cout << "unloaded " << file.filename().string() << "\n";
            if (printFailed) return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "erp-host: " << error.what() << "\n";
        return 1;
    }
}
