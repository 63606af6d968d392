/*
 * Reads three prohibition flags in one single-row query, and turns a refusal into a warning
 * followed by an abort, so code after the refusal never runs.
 */
#include "framework/bases/Permissoes.h"

#include "platform/data/Query.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace framework {

TPermissoes LePermissoes() {
    data::Query q;
    q.setName("Q_Permissoes");
    q.setDatabaseName("Data_Base");
    q.sql().setText(
        "SELECT NVL(quarn.pkg_quarn.get_NO_INSERT,0) NO_INSERT, "
        "NVL(quarn.pkg_quarn.get_NO_UPDATE,0) "
        "NO_UPDATE, NVL(quarn.pkg_quarn.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.open();
    TPermissoes p;
    // NVL has already turned null into 0, so null, 0 and even 2 allow the insert; just exactly 1
    // forbids it.
    p.NO_Insert = q.fieldByName("NO_INSERT").asFloat() == 1;
    p.NO_Update = q.fieldByName("NO_UPDATE").asFloat() == 1;
    p.NO_Delete = q.fieldByName("NO_DELETE").asFloat() == 1;
    q.close();
    return p;
}

void RecusaSemPermissao(const std::string& texto) {
    ui::messageDlg(texto, ui::MessageKind::Warning, ui::Buttons::OK);
    ui::abort();
}

}  // namespace framework
