/*
 * Loads a plug-in library, leaves it the session parameters as database rows and calls its exports
 * by name. Rows are written and dbSync called on the same connection, rows first, because nothing
 * here commits them. Calls that need an export go through require, which turns the null of symbol
 * into a HostError; the destructor asks symbol directly, so a library without LibExit can still be
 * unloaded. The exited_ flag, shared by libExit and the destructor, keeps a completed shutdown
 * from running again.
 */
#include "platform/host/PluginHost.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <iterator>

#include "platform/erpdb/Connection.h"

namespace host {
namespace {

using DBSyncExport = void (*)(void*, void*, void*);
using LibExitExport = void (*)();
using ScreenExport = void (*)(void*, bool);

// The DELETE in writeSessionRows spells this prefix out in its LIKE pattern; change both together,
// or old rows survive.
constexpr std::string_view kPrefix = "*BDE*";
// The exports that take (reserved pointer, Modal); the others take other arguments.
constexpr std::string_view kScreenPrefix = "Ex_F_";
// The exports that take the certificate form, named in one of two spellings.
constexpr std::string_view kPrintPrefixes[] = {"ex_impressao", "ex_Impressao"};

// A name that begins with the prefix and goes on after it.
bool hasPrefix(std::string_view name, std::string_view prefix) {
    // The size test refuses the bare prefix: "Ex_F_" fails, "Ex_F_A" passes.
    return name.starts_with(prefix) && name.size() > prefix.size();
}

}  // namespace

void writeSessionRows(erpdb::Connection& connection, const SessionParameters& parameters) {
    std::vector<std::pair<std::string, std::string>> rows = {
        // clang-format off
        {"LANGUAGE", parameters.language},
        {"SERVER NAME", parameters.serverName},
        {"USER NAME", parameters.userName},
        {"PASSWORD", parameters.password},
        {"DEFAULT COMPANY", parameters.defaultCompany},
        // clang-format on
    };
    rows.insert(rows.end(), parameters.extra.begin(), parameters.extra.end());

    connection.execute("DELETE FROM quarn.quarn_session WHERE name LIKE '*BDE*%'");
    auto insert = connection.prepare(
        "INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES (:name, :c_value, "
        ":n_value)");
    // Incremented before each bind, so LANGUAGE gets 1, DEFAULT COMPANY 5 and the first extra 6.
    std::int64_t order = 0;
    for (const auto& [name, value] : rows) {
        insert->reset();
        insert->bind("name", std::string(kPrefix) + name);
        insert->bind("c_value", value);
        insert->bind("n_value", ++order);
        insert->execute();
    }
}

std::unique_ptr<Plugin> Plugin::load(const std::filesystem::path& file) {
    // RTLD_NOW makes an unresolved function fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols from satisfying those of libraries loaded afterwards.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so it is called once and the pointer kept.
        const char* reason = dlerror();
        throw HostError("cannot load " + file.string() + ": " +
                        (reason ? reason : "unknown error"));
    }
    return std::unique_ptr<Plugin>(new Plugin(file, handle));
}

Plugin::~Plugin() {
    if (handle_ == nullptr) return;
    if (!exited_) {
        // Must run before dlclose, which may unmap the export's code.
        if (auto* exitExport = reinterpret_cast<LibExitExport>(symbol("LibExit"))) exitExport();
    }
    dlclose(handle_);
}

void* Plugin::symbol(std::string_view name) const {
    // A string_view need not end in a NUL, which dlsym requires, hence the copy.
    void* address = dlsym(handle_, std::string(name).c_str());
    if (address == nullptr) return nullptr;
    // dlsym searches the plug-in's dependencies too; the address must lie in the plug-in itself.
    link_map* plugin = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &plugin) != 0 || plugin == nullptr) return nullptr;
    Dl_info info{};
    link_map* owner = nullptr;
    // Unlike dlinfo, dladdr1 returns 0 on failure. On success owner is the object containing the
    // address, comparable by pointer with the plug-in's own link_map.
    if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return owner == plugin ? address : nullptr;
}

void* Plugin::require(std::string_view name) const {
    void* address = symbol(name);
    if (address == nullptr) {
        throw HostError(file_.filename().string() + " has no export " + std::string(name));
    }
    return address;
}

void Plugin::dbSync(erpdb::Connection& connection) {
    reinterpret_cast<DBSyncExport>(require("DBSync"))(nullptr, &connection, nullptr);
}

void Plugin::openScreen(std::string_view exportName, bool modal) {
    if (!hasPrefix(exportName, kScreenPrefix)) {
        throw HostError(std::string(exportName) + " is not a screen export (" +
                        std::string(kScreenPrefix) + "...)");
    }
    // dlsym knows no signatures, so the prefix check above is all that justifies this cast.
    reinterpret_cast<ScreenExport>(require(exportName))(nullptr, modal);
}

Plugin::PrintExport Plugin::printExport(std::string_view exportName) const {
    const bool named = std::any_of(
        std::begin(kPrintPrefixes), std::end(kPrintPrefixes),
        [exportName](std::string_view prefix) { return hasPrefix(exportName, prefix); });
    if (!named) {
        throw HostError(std::string(exportName) + " is not a print export (" +
                        std::string(kPrintPrefixes[0]) + "... or " +
                        std::string(kPrintPrefixes[1]) + "...)");
    }
    // The pointer is usable only while this Plugin keeps the library loaded.
    return reinterpret_cast<PrintExport>(require(exportName));
}

void Plugin::libExit() {
    if (exited_) return;
    reinterpret_cast<LibExitExport>(require("LibExit"))();
    // Set only after the export returns; if require throws, the destructor still sees the shutdown
    // as pending.
    exited_ = true;
}

}  // namespace host
