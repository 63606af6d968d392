// The order list's checks for the load lists: one freight modality per list, and the consent a
// customer with overdue debts needs before its order joins a list.

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Login_Confirmacao.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedido {

namespace {

constexpr const char* kCaptionAviso = ".:Aviso:.";

}  // namespace

// Only one number decides here: 0 or 1 for the list passes, 2 shows the warning and returns false.
// The caller has to act on the result, since nothing is thrown.
bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double romaneio) {
    // The order of the tests matters: the parameter field is read only once the query is known to
    // be open and to have a row. Without one, the check counts as switched off.
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty() ||
        Q_Parametros.fieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").asInteger() == 0)
        return true;
    const data::Variant modalidades = consultas_.Valor(
        SqlPedido::ModalidadesFreteDoRomaneio, {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
    if (modalidades.toFloatOrZero() <= 1) return true;
    ui::messageBox(
        "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
        "Modalidades de Frete diferentes. Verifique!",
        "Atenção", ui::MessageKind::Warning, ui::Buttons::OK);
    return false;
}

// True means the order may join the list, and in that case usuarioInclusaoRomaneio and
// dataInclusaoRomaneio have been set. On false both keep their former values, so read them only
// after a true result.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoEmpresa,
                                                           double codigoCliente) {
    data::Query& debitos = consultas_.Abre(SqlPedido::DebitosQueImpedemCarregamento,
                                           {{"CODIGO_EMPRESA", data::Variant(codigoEmpresa)},
                                            {"CODIGO_CLIENTE", data::Variant(codigoCliente)}});
    if (debitos.isEmpty()) {
        usuarioInclusaoRomaneio = U_QUARN::UsuarioAtual();
        dataInclusaoRomaneio = U_QUARN::DataHoraServidor();
        return true;
    }
    // The text is built before the close because it reads the fields of the current row. Only that
    // row is quoted, even if more debts were found.
    const std::string pergunta = "O cliente \"" + debitos.fieldByName("CODIGO_CLIENTE").asString() +
                                 " - " + debitos.fieldByName("RAZAO_SOCIAL").asString() +
                                 "\" possui título vencido desde " +
                                 debitos.fieldByName("DATA_VENCIMENTO").asString() +
                                 ". Confirma a inclusão deste pedido no Romaneio?";
    debitos.close();
    if (ui::messageBox(pergunta, kCaptionAviso, ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return false;
    return ConsentimentoClienteInadimplente();
}

// A login that did not connect returns false without a box here; a connected user lacking the
// right gets the error box first.
bool TF_DigitacaoPedido::ConsentimentoClienteInadimplente() {
    auto login = ui::makeForm<U_Login_Confirmacao::TF_Login_Confirmacao>("F_Login_Confirmacao");
    login->showModal();
    if (!login->conectou) return false;
    // The right is the confirmer's; a user holding it may confirm with their own password.
    if (!login->permiteClienteDevRomaneio()) {
        ui::messageBox(
            "O usuário informado não possue permissão para incluir Cliente "
            "Inadimplente na Montagem de Romaneio!",
            kCaptionAviso, ui::MessageKind::Error, ui::Buttons::OK);
        return false;
    }
    // The user recorded is the one who logged in to the dialog, whereas the path without debts
    // records the session's user. The time comes from the server in both.
    usuarioInclusaoRomaneio = login->current_user;
    dataInclusaoRomaneio = U_QUARN::DataHoraServidor();
    return true;
}

}  // namespace U_DigitacaoPedido
