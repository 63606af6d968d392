// QUARN.PKG_RPL: the session's replication mode. ENABLE_REPLICATION_MODE switches it on,
// DISABLE_REPLICATION_MODE off; REPLICATION_MODE tells 1 or 0. Writes made while it is on are
// the ones the replication picks up; the stand-in keeps only the switch.

#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {
constexpr const char* kMode = "QUARN.PKG_RPL.REPLICATION_MODE";
}

void registerPkgRpl(RoutineRegistry& registry) {
    registry.addProcedure("QUARN.PKG_RPL.ENABLE_REPLICATION_MODE", {},
                          [](RoutineContext& ctx, Arguments&) {
                              ctx.session().variables[kMode] = Value(std::int64_t{1});
                          });
    registry.addProcedure(
        "QUARN.PKG_RPL.DISABLE_REPLICATION_MODE", {},
        [](RoutineContext& ctx, Arguments&) { ctx.session().variables.erase(kMode); });
    registry.addFunction(
        "QUARN.PKG_RPL.REPLICATION_MODE", {}, [](RoutineContext& ctx, const Arguments&) {
            auto it = ctx.session().variables.find(kMode);
            return it == ctx.session().variables.end() ? Value(std::int64_t{0}) : it->second;
        });
}

}  // namespace erpdb::packages
