// The header fields only some orders need: the export port, the return note of an order that
// bills missing products, the remittance customer, and the customer's purchase-order number of an
// order generated from another one.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/base/Text.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using cabecalho::Foca;
using cabecalho::Inteiro;
using framework::ConsultaAberta;

}  // namespace

// ---- Export port ----

void TF_DigitacaoPedidoDetalhe::b_portoClick(ui::Component*) {
    Foca(DBEdit14);
    const data::Variant escolhido = Pesquisa(
        "SELECT SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\", UF \"UF\" FROM "
        "QUARN_VEN.PORTO ORDER BY 2",
        1, 1, 2);
    if (escolhido.isNullOrEmpty()) return;
    // Edit starts only after a port was chosen, so a cancelled search leaves the header as it was.
    // It must come before the call to the exit handler, which does nothing while the table is
    // browsing.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("SEQUENCIAL_PORTO").setValue(escolhido);
    DBEdit14Exit(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(ui::Component*) {
    if (base::trimSpaces(DBEdit14->text()).empty()) return;
    if (MainTable->state() == data::DatasetState::Browse) return;
    Campo("DESCRICAO_PORTO")
        .setAsString(U_QUARN::BuscaCampo("QUARN_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", "",
                                         data::Variant(Campo("SEQUENCIAL_PORTO").asString()))
                         .toText());
}

// ---- Return note ----

// The notes offered are the open ones of the order's customer and company whose category asks
// for an occurrence bulletin, newest entry first.
void TF_DigitacaoPedidoDetalhe::b_nota_devClick(ui::Component*) {
    Foca(DBNotaDevolucao);
    // Pesquisa is given a finished SQL text, so the company and the customer are joined into it
    // through Inteiro instead of being passed as parameters.
    const data::Variant escolhido = Pesquisa(
        "SELECT T.SEQUENCIAL_NOTA_ENTRADA \"Chave\", T.ESPECIE \"Espécie\", T.SERIE \"Série\", "
        "T.NOTA_ENTRADA \"Documento\", T.DATA_EMISSAO \"Data Emissão\", T.DATA_ENTRADA \"Data "
        "Entrada\", CL.CODIGO_CLIENTE \"Código Cliente\", CL.RAZAO_SOCIAL \"Razão Social\", CL.CGC "
        "\"CNPJ\" FROM QUARN_MAT.NOTA_ENTRADA T, QUARN_MAT.CATEGORIA_NOTA_ENTRADA C, "
        "QUARN_FIN.CLIENTE CL WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = "
        "T.SEQUENCIAL_CATEGORIA_ENTRADA "
        "AND CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND T.SITUACAO NOT IN ('F', 'C') AND "
        "C.SOLICITAR_BOLETIM_OCORRENCIA = 1 AND T.CODIGO_EMPRESA = " +
            Inteiro(Campo("CODIGO_EMPRESA").value()) + " AND T.CODIGO_CLIENTE = " +
            Inteiro(Campo("CODIGO_CLIENTE").value()) + " ORDER BY T.DATA_ENTRADA DESC",
        1, 3, 4);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("NOTA_DEVOLUCAO").setValue(escolhido);
    // A chosen note goes through the same check as a typed one. That check runs its own query, so
    // being in this list does not by itself set NotaDevolucao_Ok.
    DBNotaDevolucaoExit(DBNotaDevolucao);
}

// The note must be open and the order customer's, as the refusal tells the user.
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(ui::Component*) {
    // An empty or zero note, or a header that is only browsing, ends here with NotaDevolucao_Ok
    // untouched; this handler changes the flag only once a note has been looked up.
    if (Campo("NOTA_DEVOLUCAO").value().toFloatOrZero() == 0 ||
        MainTable->state() == data::DatasetState::Browse)
        return;
    auto nota = ConsultaAberta(SqlPedidoDetalhe::NotaDevolucaoAberta,
                               {{"NOTA_DEVOLUCAO", Campo("NOTA_DEVOLUCAO").value()},
                                {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()}});
    if (nota->isEmpty()) {
        NotaDevolucao_Ok = false;
        cabecalho::Recusa(
            "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
            "pedido! Por favor Verifique!",
            ui::MessageKind::Error);
    }
    Campo("DESC_ENTRADA_DEV").setValue(nota->fieldByName("DESCRICAO").value());
    // NRO_NOTA_DEV receives the note's document number, which is not the key used to find the
    // note; the search above lists the two as separate columns.
    Campo("NRO_NOTA_DEV").setAsString(nota->fieldByName("NOTA_ENTRADA").value().toText());
    NotaDevolucao_Ok = true;
    // On an order still being inserted, an accepted note with the header complete goes on at once
    // as though the add button had been pressed.
    if (Inserindo() && CabecalhoCompleto()) B_AdicionaClick(B_Adiciona);
}

// ---- Remittance customer ----

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(ui::Component*) {
    Foca(DBEdit15);
    // The join gives one row per customer and representative, so a customer linked to three
    // representatives would be listed three times; DISTINCT folds them into one.
    std::string sql =
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão "
        "Social\", E.CPF_CNPJ \"CNPJ\" FROM QUARN_FIN.CLIENTE C, QUARN_FIN.CLIENTE_REPRESENTANTE "
        "CR, QUARN_VEN.ENTIDADE E WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = "
        "E.ID_ENTIDADE";
    // With a representative on the order, the list is narrowed to that representative's customers
    // whose link has no exclusion date or user. Without one, excluded links count as well.
    if (!Campo("CODIGO_REPRESENTANTE").isNull())
        sql +=
            " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND "
            "CR.CODIGO_REPRESENTANTE = " +
            Inteiro(Campo("CODIGO_REPRESENTANTE").value());
    // The ordering is joined last because the optional condition has to stand before it; 2 is the
    // Fantasia column.
    const data::Variant escolhido = Pesquisa(sql + " ORDER BY 2", 1, 3, 2);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("CODIGO_CLIENTE_REMESSA").setValue(escolhido);
    DBEdit15Exit(DBEdit15);
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(ui::Component*) {
    if (Campo("CODIGO_CLIENTE_REMESSA").isNull()) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
        return;
    }
    // A missing representative is sent as 0, so the statement receives a number rather than null.
    const data::Variant agente = Campo("CODIGO_REPRESENTANTE").value();
    auto cliente =
        ConsultaAberta(SqlPedidoDetalhe::ClienteRemessaDoRepresentante,
                       {{"CODIGO_REPRESENTANTE", agente.isNull() ? data::Variant(0) : agente},
                        {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE_REMESSA").value()}});
    if (!cliente->isEmpty()) {
        Campo("RAZAO_CLIENTE_REMESSA").setValue(cliente->fieldByName("NOME").value());
        Lista().ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    // The message does not end the handler, so the cleanup follows: the edit state first, which
    // clearing a field needs, then the name and the code, then the status panel.
    ui::messageDlg("Cliente não Encontrado", ui::MessageKind::Error, ui::Buttons::OK);
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("RAZAO_CLIENTE_REMESSA").clear();
    Campo("CODIGO_CLIENTE_REMESSA").clear();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
}

// ---- Purchase-order number ----

// On an order generated from another one whose invoice is not authorised the number is written
// at once: such an order's header may not be saved again.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(ui::Component*) {
    if (!ExisteNotaAutorizadaOrigem() || Campo("PEDIDO_CLIENTE").isNull()) return;
    // Updates this one column directly in the table, apart from the header's dataset, so other
    // header changes still pending are not saved with it. Both values are bound parameters, so a
    // quote in the customer's number cannot break the statement.
    framework::ExecutaSql(
        "UPDATE QUARN_VEN.PEDIDO SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE WHERE SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO",
        {{"PEDIDO_CLIENTE", data::Variant(Campo("PEDIDO_CLIENTE").asString())},
         {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}});
}

}  // namespace U_DigitacaoPedidoDetalhe
