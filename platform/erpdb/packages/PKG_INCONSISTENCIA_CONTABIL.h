#pragma once
// QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies an accounting posting finds.
//
// A posting that fails notes each inconsistency in the session (package state, so the notes
// survive the rollback of the failed posting) and raises its error, marked "CTB_ONLINE".
// The error window then calls GRAVA_INCONSISTENCIA, which writes the notes into the
// session-private table QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO and forgets them, lists the
// table, and calls ZERA_INCONSISTENCIA, which forgets any notes left and empties the table.
//
// Routines: ADICIONA_INCONSISTENCIA(P_CODIGO_EMPRESA, P_DATA, P_CHAVE, P_ESPECIE, P_DOCUMENTO,
// P_DESCRICAO_ERRO) notes one; GRAVA_INCONSISTENCIA and ZERA_INCONSISTENCIA take no arguments.

#include <vector>

#include "platform/erpdb/Session.h"
#include "platform/erpdb/Value.h"

namespace erpdb::packages {

// One inconsistency, with the columns of QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO.
struct Inconsistencia {
    Value codigoEmpresa;
    Value data;  // days since 1899-12-30
    Value chave;
    Value especie;
    Value documento;
    Value descricaoErro;
    bool operator==(const Inconsistencia&) const = default;
};

// Notes one inconsistency in the session (for posting routines written in C++).
void adicionaInconsistencia(Session& session, const Inconsistencia& inconsistencia);

// The inconsistencies noted in the session and not yet written, in the order noted.
// Throws erpdb::Error (ORA-06502) when the package variable was overwritten with something
// that is no list of inconsistencies.
std::vector<Inconsistencia> inconsistenciasPendentes(const Session& session);

}  // namespace erpdb::packages
