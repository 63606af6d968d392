// The items toolbar and grid: the buttons' states as the items' cursor moves, and how a row of the
// grid is drawn.

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// Turns the order's header into enabled or disabled item controls, and styles the grid's rows.
// Each move of the items' cursor first looks for a closed order or one with an origin order, then
// has the header classified into a kind and a billing flag, from which a switch sets the buttons.
// Some branches leave a control untouched, so its state can also come from an earlier call.
// Drawing takes its values from the grid view, and the two mouse handlers share vLinhaHintItens so
// that a hint is shown once per row.
constexpr ui::Color kFundoSelecionado = 6956042;  // red 10, green 36, blue 106

}  // namespace

// Frees the grid and the add box together with the buttons, so it also undoes an earlier
// TravaGradeItens, which locks the grid alone.
void TF_DigitacaoPedidoDetalhe::LiberaBarraItens() {
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos,
                                             btnCortarProdutoPedido, btnLiberarPrecoVenda})
        c->setEnabled(true);
    U_QUARN::HabilitaControles(*gbAdicionaItensBO, true);
    U_QUARN::HabilitaControles(*cxGridItens, true);
}

void TF_DigitacaoPedidoDetalhe::TravaGradeItens() {
    U_QUARN::HabilitaControles(*cxGridItens, false);
}

// The first rule that matches decides. The flag returned beside the kind is true only under
// delivery-list billing, and boletimPrimeiro counts only there.
TF_DigitacaoPedidoDetalhe::AcessoAosItens TF_DigitacaoPedidoDetalhe::ClassificaAcessoAosItens(
    bool boletimPrimeiro) const {
    using Tipo = AcessoAosItens::Tipo;
    if (U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO").toText() == "METODO_C")
        return {Tipo::MetodoC, false};
    const std::string& origem = Origem();
    const bool refaturado = Campo("PEDIDO_REFATURADO").value().toIntegerOrZero() == 1;
    if (U_QUARN::LeConfiguracao("forma_faturamento").toText() != "R") {
        // A re-invoiced order counts as invoiced unless its origin is the bulletin:
        // PEDIDO_REFATURADO 1 with origin BO goes on to Boletim, as long as CONDICAO_PEDIDO is not
        // FATURADO.
        if (Campo("CONDICAO_PEDIDO").asString() == "FATURADO" || (refaturado && origem != "BO"))
            return {Tipo::Faturado, false};
        if (origem == "BO") return {Tipo::Boletim, false};
        return {origem == "CA" ? Tipo::Aberto : Tipo::Outro, false};
    }
    const bool faturado = Campo("SITUACAO_PED").asString() == "Faturado";
    const bool boletim = origem == "BO" && !faturado;
    const bool aberto = (Campo("NUMERO_LACRE").isNull() && origem == "CA") ||
                        (Campo("MODO_EMBARQUE").asFloat() > 0 && !faturado && !refaturado);
    // Both flags can hold at once. Origin BO with MODO_EMBARQUE 2, neither invoiced nor
    // re-invoiced, gives Aberto when boletimPrimeiro is false and Boletim when it is true.
    if (boletim && (boletimPrimeiro || !aberto)) return {Tipo::Boletim, true};
    return {aberto ? Tipo::Aberto : Tipo::Outro, true};
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(data::Dataset& DataSet) {
    if (MainTable == nullptr || !MainTable->isActive()) return;
    auto cortes = [this](bool habilita) {
        btnListaCortesProdutos->setEnabled(habilita);
        btnCortarProdutoPedido->setEnabled(habilita);
    };
    // Comes before the billing rules and overrides them; the return also skips the btnCalcular
    // step at the end.
    if (Campo("FECHADO").value().toIntegerOrZero() == 1 ||
        !Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) {
        B_Adiciona->setEnabled(false);
        B_Exclui->setEnabled(false);
        B_Altera->setEnabled(true);
        cortes(false);
        TravaGradeItens();
        return;
    }
    using Tipo = AcessoAosItens::Tipo;
    const AcessoAosItens acesso = ClassificaAcessoAosItens(false);
    // An empty list counts as an item not shipped, and the short circuit keeps EXPEDIDO from being
    // read when there is no row.
    const bool itemSemExpedicao =
        DataSet.isEmpty() || DataSet.fieldByName("EXPEDIDO").asFloat() <= 0;
    switch (acesso.tipo) {
        // Returns instead of breaking, so the buttons, the grid and btnCalcular keep the state
        // they had.
        case Tipo::MetodoC:
            return;
        case Tipo::Faturado:
            B_Adiciona->setEnabled(false);
            B_Exclui->setEnabled(false);
            cortes(false);
            TravaGradeItens();
            break;
        case Tipo::Boletim:
            B_Adiciona->setEnabled(false);
            B_Altera->setEnabled(true);
            B_Exclui->setEnabled(true);
            cortes(false);
            // An earlier call may have locked the grid, so it has to be unlocked here explicitly.
            U_QUARN::HabilitaControles(*cxGridItens, true);
            break;
        case Tipo::Aberto:
        case Tipo::Outro:
            BarraDoItemAberto(acesso, itemSemExpedicao);
            break;
    }
    if (Lista().QtdeNegociadaMixProduto()) btnCalcular->setEnabled(!DataSet.isEmpty());
}

// An order open for items: a free toolbar on an item not being shipped, otherwise only the change.
// Under delivery-list billing an order of another kind (neither open nor a bulletin's) keeps only
// the change and the cuts; under any other billing every origin but the bulletin's is open.
void TF_DigitacaoPedidoDetalhe::BarraDoItemAberto(const AcessoAosItens& acesso,
                                                  bool itemSemExpedicao) {
    const bool romaneio = acesso.porRomaneio;
    if (romaneio && acesso.tipo == AcessoAosItens::Tipo::Outro) {
        B_Altera->setEnabled(true);
        btnListaCortesProdutos->setEnabled(true);
        btnCortarProdutoPedido->setEnabled(true);
        return;
    }
    // Matters for an item being shipped: adding stays possible there, while the other branch frees
    // the whole toolbar anyway.
    if (romaneio) B_Adiciona->setEnabled(true);
    if (itemSemExpedicao) {
        LiberaBarraItens();
        return;
    }
    // Reached with EXPEDIDO above 0, for example 1: the item can be changed but neither deleted
    // nor cut.
    B_Altera->setEnabled(true);
    B_Exclui->setEnabled(false);
    btnListaCortesProdutos->setEnabled(false);
    btnCortarProdutoPedido->setEnabled(false);
    if (romaneio) TravaGradeItens();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(data::Dataset& DataSet) {
    for (const char* campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        DataSet.fieldByName(campo).setDisplayFormat("###,###0.00");
}

// The rules run in order and a later one overrides an earlier one. The column is ignored, so the
// cells of a row share one style.
ui::CellStyle TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(int linha,
                                                                       ui::GridColumn& coluna) {
    ui::GridTableView& view = *cxGridItensDBTableView1;
    (void)coluna;
    ui::CellStyle estilo;
    estilo.fontColor = ui::colors::Black;
    // A column missing from the view yields null, which reads as empty text or 0 below.
    auto valor = [&](const char* campo) -> data::Variant {
        ui::GridColumn* c = view.columnByFieldName(campo);
        return c != nullptr ? view.value(linha, *c) : data::Variant::null();
    };
    if (valor("ROTULO").toText() == "CANCELADO") {
        estilo.fontColor = ui::colors::Red;
    } else if (valor("QUANTIDADE").toFloatOrZero() == 0 &&
               valor("QUANTIDADE_CORTE").toFloatOrZero() > 0) {
        // Marks an item cut completely: quantity 0 with a cut of 5 is green, quantity 3 with a cut
        // of 5 stays black.
        estilo.fontColor = ui::colors::Green;
    }
    if (view.focusedRowIndex() == linha) {
        estilo.fontColor = ui::colors::White;
        estilo.color = kFundoSelecionado;
    }
    // The price rule rests while an item is being edited or inserted.
    if (vPERMITE_LIBERAR_PRECO_VENDA && Q_Item_Pedido.state() == data::DatasetState::Browse) {
        ui::GridColumn* minimo = view.columnByFieldName("PRECO_MINIMO");
        ui::GridColumn* unitario = view.columnByFieldName("VALOR_UNITARIO");
        double precoMinimo = 0;
        double precoUnitario = 0;
        // Compares the prices as displayed, so the rounding of the display format counts; text
        // that does not parse as a number skips the rule.
        if (minimo != nullptr && unitario != nullptr &&
            data::textToFloat(view.displayText(linha, *minimo), precoMinimo) &&
            data::textToFloat(view.displayText(linha, *unitario), precoUnitario) &&
            precoUnitario < precoMinimo) {
            // On the focused row this replaces the white font but keeps the selection background.
            estilo.fontColor = ui::colors::Red;
            pnlMensagemGrid->setVisible(true);
        }
    }
    return estilo;
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(ui::Component*, ui::Shift, int X, int Y) {
    const ui::GridTableView::HitTest hit = cxGridItensDBTableView1->hitTest(X, Y);
    const bool sobreNumeroItens = hit.kind == ui::GridTableView::HitTest::Kind::Cell &&
                                  hit.column != nullptr &&
                                  hit.column->fieldName() == "QUANTIDADE_ITEM_FATOR";
    if (!sobreNumeroItens) {
        cxGridItensDBTVMouseLeave(nullptr);
        return;
    }
    // Moving within the same row returns here, so the hint is not hidden and shown again at every
    // mouse move.
    if (hit.row == vLinhaHintItens) return;
    vLinhaHintItens = hit.row;
    cxHintStyleController1->hideHint();
    cxHintStyleController1->showHint(X, Y,
                                     "Base de calculo para variação de preços por unidade vendida");
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave(ui::Component*) {
    // -1 matches no row, so coming back to the same row shows the hint again.
    vLinhaHintItens = -1;
    cxHintStyleController1->hideHint();
}

}  // namespace U_DigitacaoPedidoDetalhe
