/*
 * Releases a load list by running its checks in a fixed order and then writing the release inside
 * a transaction. LiberaRomaneio is the entry point; each step before the mark either returns
 * normally or throws ui::Abort, so reaching the next line means the previous step passed. The
 * freight check and the customer consult run before this code starts a transaction, whereas the
 * delivery-order setting is read inside it.
 */
#include "orders/loadlists/LiberaRomaneio.h"

#include <cmath>
#include <string>

#include "framework/Consultas.h"
#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "platform/data/Database.h"
#include "platform/ui/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"

namespace loadlists {

namespace {

using U_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz;

std::string Numero(double romaneio) {
    return std::to_string(static_cast<long long>(std::llround(romaneio)));
}

void ValidaFrete(const Liberacao& l) {
    // An empty validaTipoFrete skips this gate. A refusal aborts without a message from here, so
    // the callback has to tell the user why.
    if (l.validaTipoFrete && !l.validaTipoFrete(l.romaneio)) throw ui::Abort();
}

// The SEFAZ consult of the list's customers; the dialog is released on every path.
void ConsultaSefaz(const Liberacao& l) {
    auto consulta =
        ui::makeForm<TF_ExpedicaoNovoConsultaClienteSefaz>("F_ExpedicaoNovoConsultaClienteSefaz");
    consulta->gerenciaConsultaClienteSefaz(l.romaneio);
    // The result members are read only after gerenciaConsultaClienteSefaz has run. A block is
    // tested first, so answering Yes to the question below cannot release a list with blocked
    // customers.
    if (consulta->bloqueado) {
        ui::messageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + Numero(l.romaneio) +
                           ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                       ui::MessageKind::Error, ui::Buttons::OK);
        throw ui::Abort();
    }
    if (consulta->qtdeNaoConsultado > 0) {
        if (ui::messageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja "
                           "Liberar o Romaneio para Expedição?",
                           ui::MessageKind::Confirmation,
                           ui::Buttons::YesNo) != ui::ModalResult::Yes)
            throw ui::Abort();
        // The user's Yes is not enough on its own: validarPedidosSemConsulta must also return
        // true.
        if (!consulta->validarPedidosSemConsulta()) throw ui::Abort();
    }
}

void InverteOrdemEntrega(const Liberacao& l) {
    auto parametros = framework::ConsultaAberta(
        SqlRomaneio::UtilizaOrdemEntrega, {{"CODIGO_EMPRESA", data::Variant(l.codigoEmpresa)}});
    if (parametros->isEmpty()) {
        ui::messageDlg(
            "É necessário configurar o tipo da ordem do romaneio \rno programa de "
            "parâmetros de vendas. ",
            ui::MessageKind::Warning, ui::Buttons::OK);
        throw ui::Abort();
    }
    // Only the value 1 inverts; with another value the loading order stays as it is and the
    // release goes on.
    if (parametros->fieldByName("UTILIZA_ORDEM_ENTREGA").asInteger() == 1)
        framework::ExecutaSql(SqlRomaneio::InverteOrdem,
                              {{"p_sequencial_romaneio", data::Variant(l.romaneio)}});
}

void MarcaExpedido(const Liberacao& l) {
    framework::ExecutaSql(SqlRomaneio::MarcaExpedido,
                          {{"OBSERVACOES", data::Variant(l.observacoes)},
                           {"SEQUENCIAL_ROMANEIO", data::Variant(l.romaneio)}});
}

}  // namespace

void LiberaRomaneio(const Liberacao& l) {
    ValidaFrete(l);
    ConsultaSefaz(l);
    data::Database& base = *data::Database::find("Data_Base");
    if (!base.inTransaction()) base.startTransaction();
    try {
        // The inversion has to come before the mark, because it applies only to a list not yet
        // released.
        if (l.inverteOrdemEntrega) InverteOrdemEntrega(l);
        MarcaExpedido(l);
        base.commit();
    } catch (...) {
        // The catch also receives the ui::Abort of a missing parameters row. The test avoids
        // rolling back a transaction that has already ended, and the rethrow hands the caller the
        // original exception.
        if (base.inTransaction()) base.rollback();
        throw;
    }
}

}  // namespace loadlists
