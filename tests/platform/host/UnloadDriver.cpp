// A host that never calls LibExit, as one that ends in a hurry or forgets the shut-down: loads
// the library, hands it a session of the database in FOLDER (logged on as USER), opens the
// sales-order screen, then either unloads the library with dlclose or ends the process with
// exit() while the library is still loaded. Exits 0 when it got that far; the sanitizers end it
// otherwise.
//
//   host_unload_driver LIBRARY FOLDER USER PASSWORD dlclose|exit

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/host/PluginHost.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: host_unload_driver LIBRARY FOLDER USER PASSWORD dlclose|exit\n";
        return 2;
    }
    const std::string ending = argv[5];
    auto connection = erpdb::Connection::open(argv[2], argv[3], argv[4]);
    host::SessionParameters parameters;
    parameters.serverName = argv[2];
    parameters.userName = argv[3];
    parameters.password = argv[4];
    host::writeSessionRows(*connection, parameters);

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::cerr << dlerror() << "\n";
        return 2;
    }
    using DBSync = void (*)(void*, void*, void*);
    using Screen = void (*)(void*, bool);
    reinterpret_cast<DBSync>(dlsym(library, "DBSync"))(nullptr, connection.get(), nullptr);
    reinterpret_cast<Screen>(dlsym(library, "Ex_F_DigitacaoPedido"))(nullptr, false);
    if (ending == "exit") std::exit(0);
    if (dlclose(library) != 0) {
        std::cerr << dlerror() << "\n";
        return 2;
    }
    connection.reset();
    return 0;
}
