/*
 * Loads the demo seed into the test database's folder, then creates both accounts with fixed
 * passwords. The open methods log in with the same constants, so a password changed here stays
 * matched on both sides.
 */
#include "DemoDatabase.h"

namespace erpdb::testing {
namespace {
constexpr const char* kDemoPassword = "demo-test-password";
constexpr const char* kSupervisorPassword = "supervisor-test-password";
}  // namespace

DemoDatabase::DemoDatabase() {
    Database::loadDemoSeed(folder());
    Database::createAccount(folder(), "DEMO", kDemoPassword);
    Database::createAccount(folder(), "SUPERVISOR", kSupervisorPassword);
}

std::unique_ptr<Connection> DemoDatabase::openDemo() const {
    return Connection::open(folder(), "DEMO", kDemoPassword);
}

std::unique_ptr<Connection> DemoDatabase::openSupervisor() const {
    return Connection::open(folder(), "SUPERVISOR", kSupervisorPassword);
}

}  // namespace erpdb::testing
