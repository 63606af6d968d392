// The item's billing criterion (billing product, unit, quantity and price) and its sales order
// and slaughter destination, with their searches.

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/PreencheSql.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

namespace {

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

// Fills the item's billing product, billing unit, sales order and slaughter destination, each from
// a search button or from a typed code. The buttons share one path: open the search, stop if
// nothing was chosen, put the item in edit, store the code, then call the matching exit handler so
// that chosen and typed codes get the same lookup. The exit handlers write the description beside
// the code; those for the unit and the destination also refuse a code that their query doesn't
// find. The billing total is worked out apart from these, from the billing quantity and price.
data::Variant pesquisa(const std::string& sql,
                       C_PesquisaGlobal5::pgStyle estilo = C_PesquisaGlobal5::pgWordSearch) {
    return C_PesquisaGlobal5::F_PesquisaGlobal5->Open(sql, 2, 1, 1, estilo);
}

}  // namespace

// ---- Billing criterion ----

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(ui::Component*) {
    const data::Variant escolhido = pesquisa(
        "SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\" FROM QUARN_VEN.PRODUTO "
        "ORDER BY 1");
    if (escolhido.isNullOrEmpty()) return;
    // The item must be in edit before the field is set, and DBEdit4Exit returns at once outside
    // edit, which would leave the name unfilled.
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("CODIGO_PRODUTO_FATURAMENTO").setValue(escolhido);
    // Called directly because choosing from the search doesn't mean the user leaves the edit; it
    // brings in the product's name.
    DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(ui::Component*) {
    if (!EmEdicao()) return;
    // The name is looked up again on each exit, so it follows a code that was changed by hand.
    const data::Variant nome =
        U_QUARN::BuscaCampo("QUARN_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "",
                            data::Variant(Item("CODIGO_PRODUTO_FATURAMENTO").asString()));
    Item("NOME_PRODUTO_FATURAMENTO").setValue(nome);
}

namespace {

// The product whose conversion units the billing unit is chosen among: the billing product, or
// the item's when none is typed.
std::string produtoDasConversoes(const std::string& faturamento, const std::string& item) {
    // With billing code "  " and item code "123" the result is "123"; with billing code "456" it
    // is "456". The unit search and the check of a typed unit both use this, so they look at the
    // same product's conversions.
    return base::trimSpaces(faturamento).empty() ? item : faturamento;
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(ui::Component*) {
    const std::string produto = produtoDasConversoes(Item("CODIGO_PRODUTO_FATURAMENTO").asString(),
                                                     Item("CODIGO_PRODUTO").asString());
    const data::Variant escolhido =
        pesquisa(PreencheSql(SqlPedidoDetalhe::PesquisaUnidadeFaturamento,
                             {{"PRODUTO", Trecho::Texto(produto)}}),
                 C_PesquisaGlobal5::pgSingle);
    if (escolhido.isNullOrEmpty()) return;
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("UNIDADE_MEDIDA_FATURAMENTO").setValue(escolhido);
    // Runs the check of a typed unit on the chosen one too, and fills its description.
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(ui::Component*) {
    if (!EmEdicao()) return;
    const std::string unidade = base::trimSpaces(Item("UNIDADE_MEDIDA_FATURAMENTO").asString());
    // A blank unit is allowed: the description goes with it and no query is run.
    if (unidade.empty()) {
        Item("DESC_UNIDADE_MEDIDA_FAT").clear();
        return;
    }
    const std::string produto = produtoDasConversoes(Item("CODIGO_PRODUTO_FATURAMENTO").asString(),
                                                     Item("CODIGO_PRODUTO").asString());
    // Finds the unit only among the conversions of the product chosen above, so a unit that exists
    // for another product is still refused.
    auto q = framework::ConsultaAberta(SqlPedidoDetalhe::UnidadeFaturamentoDoProduto,
                                       {{"PRODUTO", produto}, {"UNIDADE", unidade}});
    if (q->isEmpty()) {
        ui::messageDlg(
            "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
            "conversões de "
            "unidade do cadastro de produto.",
            ui::MessageKind::Warning, ui::Buttons::OK);
        // The old description is removed before the abort, so it doesn't stand beside a unit that
        // was refused.
        Item("DESC_UNIDADE_MEDIDA_FAT").clear();
        ui::abort();
    }
    Item("DESC_UNIDADE_MEDIDA_FAT").setValue(q->fieldByName("DESCRICAO").value());
}

void TF_DigitacaoPedidoDetalheProduto::ValorFaturamentoExit(ui::Component*) {
    if (!EmEdicao()) return;
    // An empty quantity or price counts as zero and gives a total of 0; 10 at 2.50 gives 25. No
    // rounding is done here.
    Item("VALOR_TOTAL_FATURAMENTO")
        .setAsFloat(Item("QUANTIDADE_FATURAMENTO").value().toFloatOrZero() *
                    Item("VALOR_UNITARIO_FATURAMENTO").value().toFloatOrZero());
}

// ---- Sales order and slaughter destination ----

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(ui::Component*) {
    // The search is narrowed by sequencial_produto, which DisponibilidadeDoProduto sets when the
    // product is left, so it offers orders for the product last accepted.
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        PreencheSql(SqlPedidoDetalhe::PesquisaOrdemVenda,
                    {{"PRODUTO", Trecho::Numero(sequencial_produto)}}),
        1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("ID_ORDEM_VENDA").setValue(escolhido);
    // Fills the order's description; it needs the edit state set just above.
    DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(ui::Component*) {
    if (!EmEdicao()) return;
    // An order that the lookup doesn't find is not refused here; the field takes whatever value
    // the lookup returned.
    Item("DESC_ORDEM_VENDA")
        .setValue(U_QUARN::BuscaCampo("QUARN_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "",
                                      Item("ID_ORDEM_VENDA").value()));
}

void TF_DigitacaoPedidoDetalheProduto::chkDesativarValidacaoClick(ui::Component*) {
    // The box also clicks when it shows another row, and when the items close.
    if (!F_DigitacaoPedidoDetalhe->Q_Item_Pedido.isActive() ||
        Item("EXPEDIDO").value().toFloatOrZero() != 0)
        return;
    // Reached only with the items open and nothing shipped on this one; a null EXPEDIDO counts as
    // nothing shipped.
    const bool desativa = chkDesativarValidacao->isChecked();
    for (ui::Control* c :
         {static_cast<ui::Control*>(DBEdit9), static_cast<ui::Control*>(DBTextOrdemVenda),
          static_cast<ui::Control*>(b_OrdemVenda)})
        c->setEnabled(!desativa);
    DBEdit9->setColor(desativa ? ui::colors::Menu : ui::colors::Window);
    // The controls follow the box on each row shown, but the stored order is cleared only in edit;
    // merely moving to a row with the box ticked must not change its data.
    if (desativa && EmEdicao()) {
        Item("ID_ORDEM_VENDA").clear();
        Item("DESC_ORDEM_VENDA").clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(ui::Component*) {
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        "SELECT ID_DESTINO_ABATE \"Código\", DESCRICAO \"Descrição\", SIGLA \"Sigla\" FROM "
        "QUARN_PEC.DESTINO_ABATE "
        "WHERE NVL(ATIVO, 1) = 1",
        1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("ID_DESTINO_ABATE").setValue(escolhido);
    // The exit handler repeats the active test on the chosen row and fills the description.
    dbedtDestinoAbateExit(dbedtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(ui::Component*) {
    // An empty destination is valid. Its description is cleared only in edit, because this
    // handler, unlike the others, goes on outside edit as well.
    if (Item("ID_DESTINO_ABATE").isNull()) {
        if (EmEdicao()) Item("DESCRICAO_DESTINO_ABATE").clear();
        return;
    }
    // Uses the same condition as the search: a null ATIVO counts as 1, so only a destination
    // marked otherwise is turned away.
    const data::Variant descricao =
        U_QUARN::BuscaCampo("QUARN_PEC.DESTINO_ABATE", "DESCRICAO", "ID_DESTINO_ABATE",
                            "NVL(ATIVO, 1) = 1", Item("ID_DESTINO_ABATE").value());
    if (descricao.isNull()) {
        ui::messageDlg("Destino Abate não cadastrado ou inativo!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        // The refused code is removed before the abort, so the item doesn't keep a destination
        // that is unknown or inactive.
        Item("ID_DESTINO_ABATE").clear();
        ui::abort();
    }
    Item("DESCRICAO_DESTINO_ABATE").setValue(descricao);
}

}  // namespace U_DigitacaoPedidoDetalheProduto
