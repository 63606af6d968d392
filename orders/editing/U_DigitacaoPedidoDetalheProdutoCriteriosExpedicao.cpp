// The item form's shipping criteria (group " FIFO / FEFO " of "Critério Expedição"): the item's
// criteria, their dialog, and the date-or-batch choice that the stored criteria fix.

#include <cmath>
#include <memory>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using U_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

namespace {

// Keeps the list of shipping criteria of one order item, by production date, by expiry date or by
// batch, and opens a short-lived dialog to add, change or delete one. MontaCriteriosExpedicao
// wires the query, its update statements, the grid and the buttons, and must run before the rest.
// Each button action goes through ComDialogoCriterio; adding and changing first save the item,
// because the limit on quantities is read from stored rows. Before a post the record gets its
// user, its kind and the quantity check; after a post or delete the radio buttons are set again
// from the rows left.
constexpr const char* kCriterios =
    "SELECT ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, QUANTIDADE, "
    "USUARIO_CRIACAO, AUTOMATICO, NUMERO_LOTE, CRITERIO FROM QUARN_VEN.CRITERIO_EXPEDICAO WHERE "
    "SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido ORDER BY ID_CRITERIO_EXPEDICAO";
// AUTOMATICO is read by the query above but not written here or in the update, so typing a
// criterion in this form does not mark it as automatic.
constexpr const char* kInsereCriterio =
    "INSERT INTO QUARN_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, "
    "DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO) VALUES "
    "(:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, "
    ":USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)";
// The OLD_ parameter carries the key as it was fetched, so the row is found by its stored key and
// not by the value now in the record.
constexpr const char* kAlteraCriterio =
    "UPDATE QUARN_VEN.CRITERIO_EXPEDICAO SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO, "
    "SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = "
    ":DATA_FINAL, QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = "
    ":NUMERO_LOTE, CRITERIO = :CRITERIO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO";
constexpr const char* kExcluiCriterio =
    "DELETE FROM QUARN_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = "
    ":OLD_ID_CRITERIO_EXPEDICAO";
// The item's quantity in units of composition: a unit item of a composed product counts each
// component's units; a kilo item counts nothing.
constexpr const char* kPesoComposicao =
    "SELECT NVL(SUM(I.QUANTIDADE * NVL(C.QUANTIDADE, 1)), 0) QUANTIDADE FROM QUARN_VEN.ITEM_PEDIDO "
    "I LEFT JOIN QUARN_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE "
    "I.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido AND I.TIPO_UNIDADE_MEDIDA = 'U'";
// What the item's stored criteria already cover, the one being changed included.
constexpr const char* kQuantidadeCriterios =
    "SELECT NVL(SUM(C.QUANTIDADE), 0) FROM QUARN_VEN.CRITERIO_EXPEDICAO C, QUARN_VEN.ITEM_PEDIDO I "
    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO AND I.TIPO_UNIDADE_MEDIDA = 'U' AND "
    "C.SEQUENCIAL_ITEM_PEDIDO = :ITEM";

}  // namespace

// Builds the group once for the form. The grid is created before the radio buttons get their
// handlers, because those handlers touch the grid's columns.
void TF_DigitacaoPedidoDetalheProduto::MontaCriteriosExpedicao() {
    Q_CriterioExpedicao.setName("Q_CriterioExpedicao");
    Q_CriterioExpedicao.setDatabaseName(U_QUARN::kDataBase);
    Q_CriterioExpedicao.sql().setText(kCriterios);
    // With cached updates a post stays in memory until the updates are applied, and the three
    // statements set below are what then reaches the table.
    Q_CriterioExpedicao.setCachedUpdates(true);
    Upd_CriterioExpedicao.insertSql().setText(kInsereCriterio);
    Upd_CriterioExpedicao.modifySql().setText(kAlteraCriterio);
    Upd_CriterioExpedicao.deleteSql().setText(kExcluiCriterio);
    Q_CriterioExpedicao.setUpdateObject(&Upd_CriterioExpedicao);
    // A new criterion takes its key from the sequence and its owner from the current item, so the
    // item needs its own key by then.
    Q_CriterioExpedicao.afterInsert = [this](data::Dataset& d) {
        d.fieldByName("ID_CRITERIO_EXPEDICAO")
            .setValue(U_QUARN::ProximoSequencial("QUARN_VEN.SQ_CRITERIO_EXPEDICAO"));
        d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(Item("SEQUENCIAL_ITEM_PEDIDO").value());
    };
    Q_CriterioExpedicao.beforePost = [this](data::Dataset& d) { Q_CriterioExpedicaoBeforePost(d); };
    // The first criterion stored locks the choice of date and the last one deleted frees it, so
    // both events run the same method.
    Q_CriterioExpedicao.afterPost = [this](data::Dataset&) { ConfiguraCriterioData(); };
    Q_CriterioExpedicao.afterDelete = [this](data::Dataset&) { ConfiguraCriterioData(); };

    ui::GroupBox& g = *gbCriterioExpedicao;
    // The date the criteria read on one row, the buttons under it (placed with the group), the
    // criteria's list filling the rest.
    lbCriterio =
        ui::add<ui::Label>(*this, "lbCriterio").parent(g).caption("Critério").bounds(8, 22, 50, 15);
    RBDataProducao = ui::add<ui::RadioButton>(*this, "RBDataProducao")
                         .parent(g)
                         .caption("Data de Produção")
                         .bounds(62, 20, 130, 17);
    // Production date is the starting choice for an item without criteria. It is ticked before the
    // click handlers exist, at a point where DBGrid1 has not been created yet.
    RBDataProducao->setChecked(true);
    RbDataValidade = ui::add<ui::RadioButton>(*this, "RbDataValidade")
                         .parent(g)
                         .caption("Data de Validade")
                         .bounds(196, 20, 130, 17);
    btnIncluirCriterio->setHint("Inclui Itens Pedido");
    btnAlterarCriterio->setHint("Altera Itens Pedido");
    btnExcluirCriterio->setHint("Exclui Itens Pedido");
    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1")
                  .parent(g)
                  .bounds(8, 70, g.width() - 16, g.height() - 78);
    DBGrid1->setDataSource(&DS_CriterioExpedicao);
    DBGrid1->setOption(ui::GridOption::Editing, false);
    // The order of these three columns matters: ExibeColunasCriterio reaches them by index 0, 1
    // and 2.
    DBGrid1->addColumn("DATA_INICIAL", "Data Inicial");
    DBGrid1->addColumn("DATA_FINAL", "Data Final");
    DBGrid1->addColumn("QUANTIDADE", "Quantidade");

    RBDataProducao->onClick.set([this](ui::Component*) { ExibeColunasCriterio(); });
    RbDataValidade->onClick.set([this](ui::Component*) { ExibeColunasCriterio(); });
    btnIncluirCriterio->onClick.set([this](ui::Component* s) { btnIncluirCriterioClick(s); });
    btnAlterarCriterio->onClick.set([this](ui::Component* s) { btnAlterarCriterioClick(s); });
    btnExcluirCriterio->onClick.set([this](ui::Component* s) { btnExcluirCriterioClick(s); });
    // Goes through the button, so a double click takes the same checks as changing by the button.
    DBGrid1->onDblClick.set([this](ui::Component*) { btnAlterarCriterio->click(); });
}

void TF_DigitacaoPedidoDetalheProduto::AbreCriterioExpedicao() {
    // Closed first so that reopening runs the query again with the current item's key, also when
    // the item is the same and only its rows changed.
    Q_CriterioExpedicao.close();
    Q_CriterioExpedicao.paramByName("sequencial_item_pedido")
        .setValue(Item("SEQUENCIAL_ITEM_PEDIDO").value());
    Q_CriterioExpedicao.open();
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraCriterioData() {
    // With no criteria the user may choose the date kind; once one exists the choice is locked, so
    // the item's criteria keep one kind.
    const bool vazio = Q_CriterioExpedicao.isEmpty();
    RBDataProducao->setEnabled(vazio);
    RbDataValidade->setEnabled(vazio);
    if (!vazio) {
        // The current row's letter sets the buttons. "V" ticks expiry date and unticks production
        // date; "L" unticks both, which makes CriterioPorData false. With an empty list the
        // buttons keep their last state.
        const std::string criterio = Q_CriterioExpedicao.fieldByName("CRITERIO").asString();
        RBDataProducao->setChecked(criterio == "P");
        RbDataValidade->setChecked(criterio == "V");
    }
    ExibeColunasCriterio();
}

void TF_DigitacaoPedidoDetalheProduto::ExibeColunasCriterio() {
    // Date criteria show the two date columns and hide the quantity; batch criteria show the
    // reverse.
    const bool porData = CriterioPorData();
    DBGrid1->column(0).setVisible(porData);
    DBGrid1->column(1).setVisible(porData);
    DBGrid1->column(2).setVisible(!porData);
}

// Neither button ticked means a batch criterion. The dialog, the grid and the clearing of fields
// before a post all ask this one method, so they agree on the kind.
bool TF_DigitacaoPedidoDetalheProduto::CriterioPorData() const {
    return RBDataProducao->isChecked() || RbDataValidade->isChecked();
}

void TF_DigitacaoPedidoDetalheProduto::btnIncluirCriterioClick(ui::Component*) {
    // A null or zero campaign lets the user go on; any other value stops here, before the dialog
    // is created.
    if (Item("ID_CAMPANHA_FIFO").value().toFloatOrZero() != 0) {
        ui::messageDlg(
            "Para a campanha FIFO o critério de Expedição será incluido automaticamente!",
            ui::MessageKind::Warning, ui::Buttons::Yes);
        ui::abort();
    }
    ComDialogoCriterio([this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
        // The order matters: QuantidadeComposicao reads the stored item, so a quantity still being
        // typed must be saved first. The mode and the limit must both be set before the dialog
        // opens, since CriterioDentroDoPedido reads them during the post.
        GravaItemAntesDoDialogo();
        situacao_alteracao = 0;
        quantidade_pedido = QuantidadeComposicao();
        dialogo.NovoRegistro(Q_CriterioExpedicao);
        // Reads the list again from the table once the dialog is done.
        AbreCriterioExpedicao();
    });
}

void TF_DigitacaoPedidoDetalheProduto::btnAlterarCriterioClick(ui::Component*) {
    // Tested before anything is saved or created, as the refusal leaves by an abort.
    RecusaCriterioAutomatico("Alterar");
    ComDialogoCriterio([this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
        GravaItemAntesDoDialogo();
        // Taken before the dialog opens, because afterwards the field holds the newly typed
        // quantity and the old one could not be taken out of the stored sum.
        peso_anterior = static_cast<int>(Q_CriterioExpedicao.fieldByName("QUANTIDADE").asFloat());
        situacao_alteracao = 1;
        quantidade_pedido = QuantidadeComposicao();
        dialogo.AlteraRegistro(Q_CriterioExpedicao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluirCriterioClick(ui::Component*) {
    RecusaCriterioAutomatico("Excluir");
    ComDialogoCriterio([this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& dialogo) {
        int retorno = 0;
        dialogo.ExcluiRegistro(Q_CriterioExpedicao, true, retorno);
        AbreCriterioExpedicao();
    });
}

// Returns quietly when there is no current criterion or when AUTOMATICO is not 1, null included.
// Otherwise it doesn't return. The argument is the verb put into the message.
void TF_DigitacaoPedidoDetalheProduto::RecusaCriterioAutomatico(const char* acao) {
    if (!Q_CriterioExpedicao.isActive() || Q_CriterioExpedicao.isEmpty()) return;
    if (Q_CriterioExpedicao.fieldByName("AUTOMATICO").value().toFloatOrZero() != 1) return;
    ui::messageDlg(
        std::string("Critério de Expedição incluido automaticamente, não será possível ") + acao +
            " !",
        ui::MessageKind::Warning, ui::Buttons::Yes);
    ui::abort();
}

// Creates the dialog, runs the action on it and destroys it again, so it lives no longer than the
// call. Actions must not keep the reference they are given.
void TF_DigitacaoPedidoDetalheProduto::ComDialogoCriterio(
    const std::function<void(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&)>& acao) {
    auto& dialogo = ui::createForm<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
        *this, "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao", DS_CriterioExpedicao,
        [this] { return CriterioPorData(); });
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = &dialogo;
    // The global pointer is cleared before the dialog is destroyed, so it never points to a dead
    // form.
    auto libera = [&] {
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
        destroyComponent(dialogo);
    };
    // A refusal inside the action travels as an exception, so the dialog is released on that path
    // too and the exception goes on to the caller.
    try {
        acao(dialogo);
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

void TF_DigitacaoPedidoDetalheProduto::GravaItemAntesDoDialogo() {
    // Outside edit there is nothing pending, and the stored item already holds what the quantity
    // queries will read. In edit, Altera follows the save so that the user can go on with the
    // item.
    if (!EmEdicao()) return;
    Grava();
    Altera();
}

// The sum in the query covers only items of unit type "U", with NVL around it, so a kilo item
// gives 0 and not null. For 10 units of a product with components of 2 and 3 units the result is
// 20 + 30 = 50.
double TF_DigitacaoPedidoDetalheProduto::QuantidadeComposicao() {
    return framework::ConsultaAberta(kPesoComposicao, {{"sequencial_item_pedido",
                                                        Item("SEQUENCIAL_ITEM_PEDIDO").value()}})
        ->fieldByName("QUANTIDADE")
        .asFloat();
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(data::Dataset& d) {
    d.fieldByName("USUARIO_CRIACAO").setValue(U_QUARN::UsuarioAtual());
    // Clears the side that doesn't apply. The dialog shows the batch even for a date criterion,
    // and a new record starts with today's dates even for a batch one, so either could otherwise
    // be stored with the wrong kind.
    if (CriterioPorData())
        d.fieldByName("NUMERO_LOTE").clear();
    else {
        d.fieldByName("DATA_INICIAL").clear();
        d.fieldByName("DATA_FINAL").clear();
    }
    // ConfiguraCriterioData reads these letters back, so both places must change together.
    d.fieldByName("CRITERIO")
        .setValue(std::string(RBDataProducao->isChecked()   ? "P"
                              : RbDataValidade->isChecked() ? "V"
                                                            : "L"));
    // Kilo items skip the limit: the two queries behind it count only unit items and would give 0
    // for them.
    if (Item("TIPO_UNIDADE_MEDIDA").asString() == "U") CriterioDentroDoPedido(d);
}

// Refuses a post that would take the criteria beyond the item's quantity in composition units. It
// relies on the click handlers having set situacao_alteracao, quantidade_pedido and, for a change,
// peso_anterior.
void TF_DigitacaoPedidoDetalheProduto::CriterioDentroDoPedido(data::Dataset& d) {
    auto gravados = framework::ConsultaAberta(kQuantidadeCriterios,
                                              {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    double total = gravados->field(0).value().toFloatOrZero() +
                   d.fieldByName("QUANTIDADE").value().toFloatOrZero();
    // The stored sum still includes the criterion being changed, so its old quantity comes out.
    // With 40 stored, of which 10 are this one, and 15 typed, the total is 40 + 15 - 10 = 45;
    // against a limit of 50 it passes. A total equal to the limit passes too.
    if (situacao_alteracao == 1) total -= peso_anterior;
    if (total <= quantidade_pedido) return;
    ui::messageDlg("Quantidade do critério(" + data::floatToText(total) +
                       ") deve ser menor ou igual a quantidade do Pedido(" +
                       data::floatToText(quantidade_pedido) +
                       ")!!\r\n\r\nObs: Aqui é considerado a quantidade da composição do produto.",
                   ui::MessageKind::Warning, ui::Buttons::OK);
    ui::abort();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
