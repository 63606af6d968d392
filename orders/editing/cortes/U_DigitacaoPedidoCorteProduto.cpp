/*
 * Lets the user type a quantity and a justification and cuts that much from the order form's
 * current item. The dialog holds no data of its own: its read-only fields and its checks read the
 * order form's item dataset. Button, menu entry and keyboard all end in btnCortarProdutoClick,
 * which validates with CortePermitido, writes with GravaCorte and closes. The writing goes through
 * SQL statements in one transaction, not through the dataset.
 */
#include "orders/editing/cortes/U_DigitacaoPedidoCorteProduto.h"

#include <algorithm>

#include "framework/Consultas.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/cortes/BlocoDeCorte.h"
#include "orders/editing/cortes/SqlCortes.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoCorteProduto {

namespace {

// The item's quantity fields, which FormShow formats alike according to the unit.
constexpr const char* kCamposQuantidade[] = {"QUANTIDADE", "QUANTIDADE_ORIGINAL",
                                             "QUANTIDADE_CORTE"};

// True for an empty text too, so a justification of blanks or line breaks counts as missing.
bool TextoVazio(const std::string& texto) {
    return texto.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido)
    : pedido_(pedido) {
    setCaption("Cortar Produto do Pedido");
    btnCortarProduto =
        ui::add<ui::SpeedButton>(*this, "btnCortarProduto")
            .parent(*ToolBar1)
            .caption("&Cortar Produto")
            .hint("Cortar Produto")
            .size(100, 26)
            .onClick(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
    CortarProduto1 = ui::add<ui::MenuItem>(*this, "CortarProduto1")
                         .in(*PopupMenu3)
                         .caption("Cortar Produto")
                         .onClick(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
    MontaItem();
    nedtQtdeCortar = ui::add<NumEdit::TNumEdit>(*this, "nedtQtdeCortar").parent(*this).hint(
        "Quantidade à Cortar");
    mmJustificativa = ui::add<ui::Memo>(*this, "mmJustificativa")
                          .parent(*this)
                          .hint("Justificativa")
                          .with([](ui::Memo& m) { m.setMaxLength(100); });
    onShow.bind(this, &TF_DigitacaoPedidoCorteProduto::FormShow);
    onKeyUp.bind(this, &TF_DigitacaoPedidoCorteProduto::FormKeyUp);
}

// The current item as the dialog shows it, read-only: product, quantities and price.
void TF_DigitacaoPedidoCorteProduto::MontaItem() {
    data::DataSource& item = pedido_.DSQ_Item_Pedido;
    // Every field made here is bound to the order form's data source, so it follows that form's
    // current item, and the Tab key passes over it.
    auto campo = [&](const char* nome, const char* campo, const char* rotulo) {
        return &ui::add<ui::DBEdit>(*this, nome)
                    .parent(*this)
                    .hint(rotulo)
                    .field(item, campo)
                    .readOnly()
                    .tabStop(false)
                    .get();
    };
    dbedtCodigoProduto = campo("dbedtCodigoProduto", "CODIGO_PRODUTO", "Produto");
    dbedtNomeProduto = campo("dbedtNomeProduto", "NOME", "Produto");
    dbedtQuantidade = campo("dbedtQuantidade", "QUANTIDADE", "Quantidade");
    dbedtValorUnitario = campo("dbedtValorUnitario", "VALOR_UNITARIO", "Valor Unitário");
    dbedtQuantidadeOriginal =
        campo("dbedtQuantidadeOriginal", "QUANTIDADE_ORIGINAL", "Quantidade Original");
    dbedtQuantidadeCorte = campo("dbedtQuantidadeCorte", "QUANTIDADE_CORTE", "Quantidade Já Cortada");
}

void TF_DigitacaoPedidoCorteProduto::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    const bool peso = pedido_.Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "P";
    // Items sold by weight ("P") show three decimals, others none, and the input below accepts the
    // same precision. The formats are set on the order form's own dataset and are not put back
    // here.
    for (const char* nome : kCamposQuantidade)
        pedido_.Q_Item_Pedido.fieldByName(nome).setDisplayFormat(peso ? "###,##0.000" : "###,##0");
    nedtQtdeCortar->setDecimals(peso ? 3 : 0);
    nedtQtdeCortar->setText("");
}

bool TF_DigitacaoPedidoCorteProduto::CortePermitido(double quantidade) {
    if (quantidade <= 0) {
        ui::messageDlg("A quantidade à cortar deve ser maior que zero!",
                       ui::MessageKind::Information, ui::Buttons::OK);
        return false;
    }
    if (TextoVazio(mmJustificativa->text())) {
        ui::messageDlg("A Justificativa deve ser preenchida!", ui::MessageKind::Information,
                       ui::Buttons::OK);
        mmJustificativa->setFocus();
        return false;
    }
    data::Dataset& item = pedido_.Q_Item_Pedido;
    // The limit is what is left of the original quantity, not the current QUANTIDADE: with 100
    // originally and 30 already cut, 70 may still be cut and 71 is refused.
    const double cortavel = item.fieldByName("QUANTIDADE_ORIGINAL").asFloat() -
                            item.fieldByName("QUANTIDADE_CORTE").asFloat();
    if (quantidade > cortavel) {
        ui::messageDlg("Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                       "Quantidade Original do item do pedido!",
                       ui::MessageKind::Warning, ui::Buttons::OK);
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoCorteProduto::GravaCorte(double quantidade) {
    data::Dataset& item = pedido_.Q_Item_Pedido;
    const data::Variant sequencial = item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    // The check limits the cut by the original quantity, so it can exceed the current one: with 50
    // current and 60 cut, the rest is 0 rather than -10.
    const double restante = std::max(item.fieldByName("QUANTIDADE").asFloat() - quantidade, 0.0);
    // Both statements stand or fall together; otherwise the quantity could go down with no cut
    // recorded for it.
    orders::cortes::EmTransacao(pedido_.Q_Item_Pedido.database(), [&] {
        framework::ExecutaSql(SqlCortes::QuantidadeAposCorte,
                              {{"QUANTIDADE", data::Variant(restante)},
                               {"SEQUENCIAL_ITEM_PEDIDO", sequencial}});
        // Only the cut's record runs in replication mode; the quantity above is written before it
        // is switched on. The mode is left again before the transaction commits.
        orders::cortes::ComModoReplicacao([&] {
            framework::ExecutaSql(SqlCortes::CortaItem,
                                  {{"QUANTIDADE_CORTAR", data::Variant(quantidade)},
                                   {"JUSTIFICATIVA", data::Variant(mmJustificativa->text())},
                                   {"EXPEDIDO", data::Variant(restante == 0 ? 1 : 0)},
                                   {"SEQUENCIAL_ITEM_PEDIDO", sequencial}});
        });
    });
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(ui::Component*) {
    // The menu entry calls this handler directly, so the button's state has to be checked here as
    // well. If GravaCorte throws, close is not reached and the dialog keeps what was typed.
    if (!btnCortarProduto->isEnabled()) return;
    const double quantidade = nedtQtdeCortar->Value();
    if (!CortePermitido(quantidade)) return;
    GravaCorte(quantidade);
    close();
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(ui::Component*, ui::Key& Key, ui::Shift) {
    if (Key != ui::Key::Enter && Key != ui::Key::Tab) return;
    // Tab or Enter cuts only once both inputs are filled, so leaving the quantity with the
    // justification still blank does not raise the refusal messages.
    if (nedtQtdeCortar->Value() > 0 && !TextoVazio(mmJustificativa->text()))
        btnCortarProduto->click();
}

}  // namespace U_DigitacaoPedidoCorteProduto
