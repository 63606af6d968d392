#pragma once
// The host side of the plug-in ABI: what the ERP's main program does with a plug-in library.
// It owns the database connection, leaves the session rows for the library, loads the library
// with dlopen, calls its exports and unloads it with LibExit then dlclose. The erp-host program
// and the end-to-end tests both use it.
//
// Error rule: every failure throws host::HostError with a clear text (dlerror's included).

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace erpdb {
class Connection;
}

namespace host {

struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The connection parameters the host hands to a library before its DBSync. The password is what
// the library's own second connections speak; it is written to the session row and nowhere else.
struct SessionParameters {
    std::string language = "1";  // 1 Portuguese, 2 Spanish, 3 English
    std::string serverName;      // the database the session runs on (a stand-in folder)
    std::string userName;
    std::string password;
    std::string defaultCompany = "1";
    std::vector<std::pair<std::string, std::string>> extra;  // further engine parameters
};

// Writes one "*BDE*<name>" row per parameter into quarn.quarn_session on `connection`, numbered
// from 1 in this order: LANGUAGE, SERVER NAME, USER NAME, PASSWORD, DEFAULT COMPANY, extras.
// Rows the host left before are deleted first. Nothing is committed here.
void writeSessionRows(erpdb::Connection& connection, const SessionParameters& parameters);

// One loaded plug-in library.
class Plugin {
  public:
    // dlopen with RTLD_NOW | RTLD_LOCAL; throws HostError with dlerror's text.
    static std::unique_ptr<Plugin> load(const std::filesystem::path& file);
    // Calls LibExit when it was not called yet, then dlclose.
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The export's address, or nullptr when the library itself defines no such export. A name
    // that resolves only in another object (a library it depends on, such as the C library's
    // `exit`) counts as missing: only the plug-in's own functions are ever called.
    void* symbol(std::string_view name) const;

    // DBSync(nullptr, &connection, nullptr): the library adopts the host's session.
    void dbSync(erpdb::Connection& connection);
    // A screen export (reserved pointer, Modal): a name beginning with "Ex_F_", the ABI's prefix
    // of the functions with that signature. Throws HostError for any other name and when the
    // plug-in defines no such export.
    void openScreen(std::string_view exportName, bool modal);
    // A print export, which takes the host's certificate form: a name beginning with
    // "ex_impressao" or "ex_Impressao", the ABI's prefixes of the functions with that signature.
    // Throws HostError for any other name and when the plug-in defines no such export.
    using PrintExport = void (*)(void* form);
    PrintExport printExport(std::string_view exportName) const;
    // LibExit: frees the library's singletons. Calling it twice calls the export once.
    void libExit();

    const std::filesystem::path& file() const { return file_; }

  private:
    Plugin(std::filesystem::path file, void* handle) : file_(std::move(file)), handle_(handle) {}
    void* require(std::string_view name) const;

    std::filesystem::path file_;
    void* handle_ = nullptr;
    bool exited_ = false;
};

}  // namespace host
