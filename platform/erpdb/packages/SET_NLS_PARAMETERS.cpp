// QUARN.SET_NLS_PARAMETERS: puts the session on the formats the ERP's programs bind texts in:
// dates "DD/MM/YYYY" and numbers with a decimal comma and a dot between thousands.

#include "platform/erpdb/Session.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerSetNlsParameters(RoutineRegistry& registry) {
    registry.addProcedure("QUARN.SET_NLS_PARAMETERS", {}, [](RoutineContext& ctx, Arguments&) {
        Session& session = ctx.session();
        session.nlsDateFormat = "DD/MM/YYYY";
        session.nlsNumericCharacters = ",.";
    });
}

}  // namespace erpdb::packages
