// The item form's "Exportação" tab: which orders show it, the entry notes an indirect-export item
// references (kept by their dialog), and the check that their quantities make up the item's.

#include <cmath>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalheProdutoExportacao::F_DigitacaoPedidoDetalheProdutoExportacao;
using U_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao;

namespace {

// Keeps the entry notes behind an indirect-export item and makes their total agree with the item's
// quantity. MontaExportacao builds the dataset, grid and buttons and must run before
// HabilitaAbaExportacao, which decides from the order's category what is visible and sets
// vExportacaoIndireta. Each button goes through ComReferencia, which saves the item, runs the
// dialog and reloads the rows, while ReferenciaCompleta can refuse a row before it is posted.
// validaQuantidadeExpIndireta later compares the stored total with the item, and does so only when
// that flag is set.
constexpr const char* kInsereReferencia =
    "INSERT INTO QUARN_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
    "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, "
    "NUMERO_RE) VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, "
    ":SEQUENCIAL_ITEM_PEDIDO, :QUANTIDADE_EXPORTADA, :NUMERO_RE)";
// The row is found by its OLD_ key, the value it had when read, so the WHERE clause does not
// depend on what was edited.
constexpr const char* kAlteraReferencia =
    "UPDATE QUARN_VEN.ITEM_PEDIDO_EXPORTACAO SET SEQUENCIAL_NOTA_ENTRADA = "
    ":SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO = "
    ":SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = "
    ":NUMERO_RE WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO";
constexpr const char* kExcluiReferencia =
    "DELETE FROM QUARN_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = "
    ":OLD_ID_ITEM_PEDIDO_EXPORTACAO";
// The exported total as the invoice will carry it: rounded to 3 decimals.
constexpr const char* kTotalExportado =
    "SELECT ROUND(NVL(SUM(QUANTIDADE_EXPORTADA), 0), 3) FROM QUARN_VEN.ITEM_PEDIDO_EXPORTACAO "
    "WHERE SEQUENCIAL_ITEM_PEDIDO = :I";
// The product's net weight stands in only when the item's own average is null; a stored 0 is
// returned as 0.
constexpr const char* kPesoMedioGravado =
    "SELECT NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) FROM QUARN_VEN.ITEM_PEDIDO I, "
    "QUARN_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
    "I.SEQUENCIAL_ITEM_PEDIDO = :I";

}  // namespace

// Prepares the dataset without opening it; ReabreReferencias does that once the item is known.
// TabExportacao, pnlBotoesNotaExportacao and the order detail form must already exist, since they
// are used here directly.
void TF_DigitacaoPedidoDetalheProduto::MontaExportacao() {
    Q_ItemPedidoExportacao.setName("Q_ItemPedidoExportacao");
    Q_ItemPedidoExportacao.setDatabaseName(U_QUARN::kDataBase);
    Q_ItemPedidoExportacao.sql().setText(SqlPedidoDetalhe::Q_ItemPedidoExportacao);
    // Changes wait in the cache until applied, and then go out through the three statements above.
    // These write only to ITEM_PEDIDO_EXPORTACAO, so the note details shown in the grid are never
    // sent.
    Q_ItemPedidoExportacao.setCachedUpdates(true);
    Upd_ItemPedidoExportacao.insertSql().setText(kInsereReferencia);
    Upd_ItemPedidoExportacao.modifySql().setText(kAlteraReferencia);
    Upd_ItemPedidoExportacao.deleteSql().setText(kExcluiReferencia);
    Q_ItemPedidoExportacao.setUpdateObject(&Upd_ItemPedidoExportacao);
    // Gives a new row its key and ties it to the current item, neither of which the dialog asks
    // for. The item's key is copied at this moment, which is why ComReferencia saves the item
    // first. The number is taken on insert, so a cancelled row leaves a gap in the keys.
    Q_ItemPedidoExportacao.afterInsert = [this](data::Dataset& d) {
        d.fieldByName("ID_ITEM_PEDIDO_EXPORTACAO")
            .setValue(U_QUARN::ProximoSequencial("QUARN_VEN.SQ_ITEM_PEDIDO_EXPORTACAO"));
        d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(Item("SEQUENCIAL_ITEM_PEDIDO").value());
        d.fieldByName("CODIGO_MATERIAL")
            .setValue(U_QUARN::BuscaCampo("QUARN_VEN.PRODUTO", "CODIGO_MATERIAL",
                                          "SEQUENCIAL_PRODUTO", "",
                                          Item("SEQUENCIAL_PRODUTO").value()));
    };
    // Set on each open because ReabreReferencias closes and reopens the query. Three decimals
    // match the precision used by the quantity check.
    Q_ItemPedidoExportacao.afterOpen = [](data::Dataset& d) {
        d.fieldByName("QUANTIDADE_EXPORTADA").setDisplayFormat("###,###0.000");
        d.fieldByName("QUANTIDADE").setDisplayFormat("###,###0.000");
    };
    // Runs before the row is accepted, so an abort in the check keeps an incomplete reference out.
    Q_ItemPedidoExportacao.beforePost = [this](data::Dataset& d) { ReferenciaCompleta(d); };

    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    ui::TabSheet& aba = *TabExportacao;
    // The product and its quantity on top, the drawback number, then the referenced notes with
    // their buttons.
    ui::add<ui::DBText>(*this, "DBTextNomeExportacao")
        .parent(aba)
        .field(ds, "NOME")
        .bounds(130, 10, 400, 15)
        .bold();
    ui::add<ui::Label>(*this, "lbQuantidadeExportacao")
        .parent(aba)
        .caption("Quantidade")
        .bounds(130, 32, 70, 15);
    // Both labels start empty and are filled by QuantidadeDaAbaExportacao when the page changes.
    lblpesoexpr =
        ui::add<ui::Label>(*this, "lblpesoexpr").parent(aba).caption("").bounds(204, 32, 120, 15);
    lblQuantExpt =
        ui::add<ui::Label>(*this, "lblQuantExpt").parent(aba).caption("").bounds(330, 32, 120, 15);
    ui::add<ui::Label>(*this, "lbDrawnback")
        .parent(aba)
        .caption("Drawnback")
        .bounds(560, 10, 70, 15);
    edtDrawnback = ui::add<ui::DBEdit>(*this, "edtDrawnback")
                       .parent(aba)
                       .field(ds, "NUMERO_DRAWNBACK")
                       .bounds(634, 7, 120, 21);
    GroupBoxExp = ui::add<ui::GroupBox>(*this, "GroupBoxExp")
                      .parent(aba)
                      .caption("Nota Entrada Referenciada (Exportação Indireta)")
                      .bounds(8, 56, 752, 360);
    cxGridExportacao =
        ui::addGrid(*this, {"cxGridExportacao", "cxGridExportacaoView", "cxGridExportacaoLevel"},
                    DS_ItemPedidoExportacao, cxGridExportacaoView)
            .parent(*GroupBoxExp)
            .align(ui::Align::Client);
    cxGridExportacaoView->setColumnAutoWidth(true);
    cxGridExportacaoView->setFooterVisible(true);
    // Each pair is a field name and its caption. The field name also completes the column's
    // component name, as in cxGridExportacaoSERIE.
    const char* colunas[][2] = {{"ESPECIE", "Espécie"},
                                {"SERIE", "Série"},
                                {"NOTA_ENTRADA", "Documento"},
                                {"FORNECEDOR", "Fornecedor"},
                                {"DATA_ENTRADA", "Emissão"},
                                {"QUANTIDADE", "Qtd. Compra"},
                                {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"},
                                {"NUMERO_RE", "Nro. RE"}};
    for (const auto& c : colunas) {
        ui::GridColumn& coluna =
            cxGridExportacaoView->createColumn(std::string("cxGridExportacao") + c[0], c[0]);
        coluna.setCaption(c[1]);
        // The grid is for viewing only; changes go through the dialog, so that its note lookup is
        // not bypassed.
        coluna.setReadOnly(true);
    }
    // The footer adds up the loaded rows, while the final check sums the table itself.
    cxGridExportacaoView->columnByFieldName("QUANTIDADE_EXPORTADA")
        ->setSummary(ui::SummaryKind::Sum, " ,0.000;- ,0.000");
    auto botao = [this](const char* nome, const char* dica) {
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(*pnlBotoesNotaExportacao)
                    .hint(dica)
                    .get();
    };
    btnincluiNEEXP = botao("btnincluiNEEXP", "Inclui Nota Referenciada");
    btnAlteraItemExp = botao("btnAlteraItemExp", "Altera Nota Relacionada de exportação");
    btnexcluiItemExp = botao("btnexcluiItemExp", "Exclui Nota Relacionada de Exportação");
    // A step of 26 leaves 3 pixels between buttons 23 wide, which puts them at 4, 30 and 56.
    int x = 4;
    for (auto [b, legenda] : {std::pair{btnincluiNEEXP, "+"}, std::pair{btnAlteraItemExp, "~"},
                              std::pair{btnexcluiItemExp, "-"}}) {
        b->setCaption(legenda);
        b->setBounds(x, 4, 23, 22);
        x += 26;
    }

    btnincluiNEEXP->onClick.set([this](ui::Component*) {
        ComReferencia([this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
            d.NovoRegistro(Q_ItemPedidoExportacao);
        });
    });
    btnAlteraItemExp->onClick.set([this](ui::Component*) {
        ComReferencia([this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
            d.AlteraRegistro(Q_ItemPedidoExportacao);
        });
    });
    btnexcluiItemExp->onClick.set([this](ui::Component*) {
        ComReferencia([this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
            int retorno = 0;
            d.ExcluiRegistro(Q_ItemPedidoExportacao, true, retorno);
        });
    });
    // Fires on a change to any page, not just this tab, so the labels are current whenever the tab
    // is opened.
    PageControl1->onChange.set([this](ui::Component*) { QuantidadeDaAbaExportacao(); });
}

// The callbacks read the form when a search runs, not now. The product comes from the text in
// Codigo_Produto, so one just typed is used, while the item key comes from the dataset, with null
// read as 0.
void TF_DigitacaoPedidoDetalheProduto::CriaDialogoExportacao() {
    F_DigitacaoPedidoDetalheProdutoExportacao =
        &ui::createForm<TF_DigitacaoPedidoDetalheProdutoExportacao>(
            *this, "F_DigitacaoPedidoDetalheProdutoExportacao", DS_ItemPedidoExportacao,
            [this] { return Codigo_Produto->text(); },
            [this] { return Item("SEQUENCIAL_ITEM_PEDIDO").value().toFloatOrZero(); });
}

// The dialog holds a reference to DS_ItemPedidoExportacao and callbacks into this form, so it is
// destroyed before the form's members go. Clearing the global pointer keeps it from dangling and
// makes a second call harmless.
void TF_DigitacaoPedidoDetalheProduto::FormDestroy(ui::Component*) {
    if (F_DigitacaoPedidoDetalheProdutoExportacao == nullptr) return;
    destroyComponent(*F_DigitacaoPedidoDetalheProdutoExportacao);
    F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
}

// Starts from everything hidden and the flag cleared, so each early return leaves a consistent
// state even if the previous order showed the tab.
void TF_DigitacaoPedidoDetalheProduto::HabilitaAbaExportacao() {
    GroupBoxExp->setVisible(false);
    TabExportacao->setTabVisible(false);
    vExportacaoIndireta = false;
    // A non-zero setting keeps the tab hidden; 0 or an empty setting goes on.
    if (U_QUARN::LeConfiguracao("UTILIZA_EXPORTACAO").toFloatOrZero() != 0) return;
    auto categoria = framework::ConsultaAberta(
        "SELECT VENDA_EXPORTACAO_INDIRETA, SUB_OPERACAO FROM QUARN_VEN.CATEGORIA_PEDIDO WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", Pedido("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (categoria->fieldByName("SUB_OPERACAO").asString() != "EXP") return;
    TabExportacao->setTabVisible(true);
    // An "EXP" category that is not indirect stops here: the tab is shown with the quantity and
    // drawback number, but without the notes, and no total is checked later.
    if (categoria->fieldByName("VENDA_EXPORTACAO_INDIRETA").value().toFloatOrZero() != 1) return;
    GroupBoxExp->setVisible(true);
    vExportacaoIndireta = true;
    ReabreReferencias();
    // Index 1 is the second option, counting from zero. It is imposed and locked for indirect
    // export.
    AdrockDBRadioGroup2->setItemIndex(1);
    AdrockDBRadioGroup2->setEnabled(false);
}

// The query is closed before its parameter changes, because the new item key takes effect on the
// next open. The parameter comes from the SQL text set in MontaExportacao.
void TF_DigitacaoPedidoDetalheProduto::ReabreReferencias() {
    Q_ItemPedidoExportacao.close();
    Q_ItemPedidoExportacao.paramByName("sequencial_item_pedido")
        .setValue(Item("SEQUENCIAL_ITEM_PEDIDO").value());
    Q_ItemPedidoExportacao.open();
}

// The order matters: the item is saved first because the new reference and the note search both
// use its key, and the reload comes last so the grid shows what the database holds. An exception
// in one step skips those after it.
void TF_DigitacaoPedidoDetalheProduto::ComReferencia(
    const std::function<void(TF_DigitacaoPedidoDetalheProdutoExportacao&)>& acao) {
    GravaItemAntesDoDialogo();
    acao(*F_DigitacaoPedidoDetalheProdutoExportacao);
    ReabreReferencias();
}

// The refusal helper ends in an abort, so only the first problem is reported: a row lacking both
// values gets the R.E. message alone. The dialog must exist, because the focus goes to its
// controls.
void TF_DigitacaoPedidoDetalheProduto::ReferenciaCompleta(data::Dataset& d) {
    TF_DigitacaoPedidoDetalheProdutoExportacao& dialogo =
        *F_DigitacaoPedidoDetalheProdutoExportacao;
    auto recusa = [](const char* mensagem, ui::Control& foco) {
        ui::messageDlg(mensagem, ui::MessageKind::Error, ui::Buttons::OK);
        if (foco.canFocus()) foco.setFocus();
        ui::abort();
    };
    if (d.fieldByName("NUMERO_RE").value().isNullOrEmpty())
        recusa(
            "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor "
            "verifique!",
            *dialogo.edtNumeroRE);
    // A null quantity reads as 0 and is refused like a negative one; 0.001 passes.
    if (d.fieldByName("QUANTIDADE_EXPORTADA").value().toFloatOrZero() <= 0)
        recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!",
               *dialogo.edtQuantidadeExportada);
}

// Reads the saved item, not the row being edited, so a weight that is not yet saved is not seen.
// Returns 0 when the item has no stored row or both weights are null.
double TF_DigitacaoPedidoDetalheProduto::PesoMedioGravado() {
    auto q = framework::ConsultaAberta(kPesoMedioGravado,
                                       {{"I", Item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    return q->isEmpty() ? 0 : q->field(0).value().toFloatOrZero();
}

bool TF_DigitacaoPedidoDetalheProduto::ItemEmQuilos() const {
    // The unit radio's choice, read from its field: a row given back by a cancel holds the stored
    // unit word again ("KG"), which the radio does not show.
    const std::string unidade = Item("TIPO_UNIDADE_MEDIDA").asString();
    return unidade == "P" || unidade == "KG";
}

// Shows the item's quantity as a weight. An item in kilos shows QUANTIDADE as it is; any other
// unit shows pieces times average weight, so 10 pieces of 2.5 show 25.
void TF_DigitacaoPedidoDetalheProduto::QuantidadeDaAbaExportacao() {
    if (ItemEmQuilos()) {
        lblpesoexpr->setCaption("Quilos");
        lblQuantExpt->setCaption(data::floatToText(Item("QUANTIDADE").value().toFloatOrZero()));
        return;
    }
    double peso = Item("PESO_MEDIO").value().toFloatOrZero();
    const std::string unidade = Item("TIPO_UNIDADE_MEDIDA").asString();
    if ((unidade == "UN" || unidade == "U") && peso == 0) {
        // The weight is about to be read from the database, so an item being edited is saved first
        // and then put back in edit mode. Changing pages can therefore save the item. The unit is
        // set to "U" again afterwards, as the row may then hold the stored word "UN".
        if (EmEdicao()) {
            Grava();
            Altera();
            Item("TIPO_UNIDADE_MEDIDA").setAsString("U");
        }
        peso = PesoMedioGravado();
    }
    lblpesoexpr->setCaption("Unidade");
    lblQuantExpt->setCaption(
        data::floatToText(Item("QUANTIDADE_ITEM").value().toFloatOrZero() * peso));
}

// Stops the caller by aborting when the referenced notes do not add up to the item's quantity.
// Orders without indirect export, and closed ones, are not checked.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    if (!vExportacaoIndireta || Pedido("FECHADO").value().toFloatOrZero() != 0) return;
    double quantidade = Item("QUANTIDADE").value().toFloatOrZero();
    if (!ItemEmQuilos()) {
        double peso = Item("PESO_MEDIO").value().toFloatOrZero();
        // Falls back to the stored weight, as the tab does, but without saving the item.
        if (peso == 0) peso = PesoMedioGravado();
        quantidade = Item("QUANTIDADE_ITEM").value().toFloatOrZero() * peso;
    }
    // Both sides at the 3 decimals the exported side is stored with.
    quantidade = std::round(quantidade * 1000) / 1000;
    // The sum comes from the table, so it covers the references already committed. An aggregate
    // returns one row even when there are no references, and NVL turns that into 0, so no empty
    // check is needed.
    const double exportado =
        framework::ConsultaAberta(kTotalExportado, {{"I", Item("SEQUENCIAL_ITEM_PEDIDO").value()}})
            ->field(0)
            .value()
            .toFloatOrZero();
    // Exact comparison works because both sides are rounded to thousandths. 10 pieces of 2.3456
    // make 23.456: an exported total of 23.456 passes, and 23.455 is refused as "menor".
    if (exportado == quantidade) return;
    ui::messageDlg(std::string("Atenção! Na aba exportação, a quantidade informada que será "
                               "exportada está ") +
                       (exportado > quantidade ? "maior" : "menor") +
                       " que a quantidade do item do Pedido! Quantidade exportada:" +
                       data::floatToText(exportado) + ", Quantidade do pedido:" +
                       data::floatToText(quantidade) + ".  Por Favor verifique!",
                   ui::MessageKind::Error, ui::Buttons::OK);
    // The focus is placed before the abort, since nothing after the abort runs.
    FocaEditAposMensagem();
    ui::abort();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
