#pragma once
// The release of a load list to expedition ("&Enviar Expedição"), shared by both load-list
// screens: three gates, then the list is marked in one transaction.
//
// What stays true:
// - The gates (one freight modality, the SEFAZ consult, the delivery-order setting) write
//   nothing of the release; the consult keeps the records it wrote (occurrences, block rows,
//   the orders' letters).
// - The inversion of the loading order and the mark commit or roll back together. A
//   transaction already open on Data_Base is joined and ends with them.
// - Only a list not yet released is inverted: releasing a released list again keeps its order.

#include <functional>
#include <string>

#include "platform/ui/Component.h"

namespace loadlists {

struct Liberacao {
    double romaneio = 0;
    // The company whose sales parameters say whether the delivery order is the reverse of the
    // loading order.
    double codigoEmpresa = 0;
    // Stored in the list; empty when nothing was typed.
    std::string observacoes;
    // The load-list screen inverts when the company asks for it; the loading-order screen keeps
    // its order and reads no parameters.
    bool inverteOrdemEntrega = true;
    // The order list's freight gate (its ValidaTipoFretePedidoRomaneio).
    std::function<bool(double)> validaTipoFrete;
    // Owner of the consult dialog.
    ui::Component* dono = nullptr;
};

// Releases the list. A refused gate, the user's No and a missing parameters row end the command
// with ui::Abort after their messages; a database error reaches the caller after the rollback.
void LiberaRomaneio(const Liberacao& liberacao);

}  // namespace loadlists
