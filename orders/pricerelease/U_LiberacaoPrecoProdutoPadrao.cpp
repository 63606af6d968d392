/*
 * Maintains the default products in a small window with a read-only grid and two buttons. The
 * query is set up in the constructor and opened on each show. Adding and deleting write straight
 * to LIBERACAO_PRECO_PRODUTO by SQL, not through the dataset, so each handler then closes and
 * reopens the query to bring the grid up to date.
 */
#include "orders/pricerelease/U_LiberacaoPrecoProdutoPadrao.h"

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_LiberacaoPrecoProdutoPadrao {

// Starts null and is not set by the constructor, so it must be assigned before it is used.
TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao = nullptr;

// Builds the window without reading data. The query's text must return the fields Produto and
// Descrição for the grid, and ID_LIBERACAO_PRECO_PRODUTO for deleting.
TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao() {
    setCaption("Produtos Padrão");
    Q_ProdutosPadrao.setName("Q_ProdutosPadrao");
    Q_ProdutosPadrao.setDatabaseName(U_QUARN::kDataBase);
    Q_ProdutosPadrao.sql().setText(SqlLiberacaoPreco::ProdutosPadrao);
    setWidth(480);
    setHeight(400);
    // The buttons have no glyphs: they show the captions of the sheet's menu items that do the
    // same, in a column beside the grid.
    pnlBotoes =
        ui::add<ui::Panel>(*this, "pnlBotoes").parent(*this).align(ui::Align::Right).size(96, 0);
    B_Adiciona = ui::add<ui::SpeedButton>(*this, "B_Adiciona")
                     .parent(*pnlBotoes)
                     .caption("&Incluir")
                     .bounds(8, 8, 80, 26)
                     .onClick(this, &TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick);
    B_Exclui = ui::add<ui::SpeedButton>(*this, "B_Exclui")
                   .parent(*pnlBotoes)
                   .caption("&Excluir")
                   .bounds(8, 40, 80, 26)
                   .onClick(this, &TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick);
    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1").parent(*this).align(ui::Align::Client);
    DBGrid1->setDataSource(&DS_ProdutosPadrao);
    // Rows change only through the buttons, so the cells take no typing.
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("Produto", "Produto");
    DBGrid1->addColumn("Descrição", "Descrição", 250);
    onShow.bind(this, &TF_LiberacaoPrecoProdutoPadrao::FormShow);
}

const ui::ClassInfo& TF_LiberacaoPrecoProdutoPadrao::classInfo() const {
    return orders::kinds::TF_LiberacaoPrecoProdutoPadrao;
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closing first makes a later show read the table again, including changes made since the last
    // one.
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

// The search leaves out products already in the default list, so a product is not offered twice.
void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(ui::Component*) {
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM QUARN_VEN.PRODUTO P "
        "WHERE NOT EXISTS (SELECT 1 FROM QUARN_VEN.LIBERACAO_PRECO_PRODUTO D "
        "WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
        1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    // The dialog returns the product's code, but the table stores SEQUENCIAL_PRODUTO, so the
    // insert looks it up by that code. If no product has the code, the select is empty and nothing
    // is inserted.
    framework::ExecutaSql(
        "INSERT INTO QUARN_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, "
        "SEQUENCIAL_PRODUTO) SELECT :ID, SEQUENCIAL_PRODUTO FROM QUARN_VEN.PRODUTO "
        "WHERE CODIGO_PRODUTO = :CODIGO",
        {{"ID", U_QUARN::ProximoSequencial("QUARN_VEN.SQ_LIBERACAO_PRECO_PRODUTO")},
         {"CODIGO", escolhido.toText()}});
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(ui::Component*) {
    // An empty list has no current row whose key could be read below.
    if (Q_ProdutosPadrao.isEmpty()) return;
    // Any answer but Yes, including closing the question, leaves the row in place.
    if (ui::messageDlg("Deseja excluir registro?", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    // Deletes by the row's own key, a field the grid does not show but the query has to carry.
    framework::ExecutaSql(
        "DELETE FROM QUARN_VEN.LIBERACAO_PRECO_PRODUTO WHERE ID_LIBERACAO_PRECO_PRODUTO = :ID",
        {{"ID", Q_ProdutosPadrao.fieldByName("ID_LIBERACAO_PRECO_PRODUTO").value()}});
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

}  // namespace U_LiberacaoPrecoProdutoPadrao
