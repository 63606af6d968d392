/*
 * Brackets blocks of cut statements with a transaction or with replication mode, undoing either on
 * failure.
 */
#include "orders/editing/cortes/BlocoDeCorte.h"

#include "framework/Consultas.h"

namespace orders::cortes {

void EmTransacao(data::Database& db, const std::function<void()>& bloco) {
    const bool propria = !db.inTransaction();
    if (propria) db.startTransaction();
    try {
        bloco();
        if (propria) db.commit();
    } catch (...) {
        // A nested call leaves the rollback to the transaction's owner; inTransaction is asked
        // again in case the failure already ended it.
        if (propria && db.inTransaction()) db.rollback();
        throw;
    }
}

void ComModoReplicacao(const std::function<void()>& bloco) {
    framework::ExecutaSql("BEGIN QUARN.PKG_RPL.ENABLE_REPLICATION_MODE; END;", {});
    try {
        bloco();
    } catch (...) {
        framework::ExecutaSql("BEGIN QUARN.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
        throw;
    }
    framework::ExecutaSql("BEGIN QUARN.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
}

}  // namespace orders::cortes
