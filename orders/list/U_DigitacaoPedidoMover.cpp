/*
 * Shows the list's current order beside a choice of destination company, then runs the database
 * move on confirmation. The constructor builds the controls; FormShow fills the labels and opens
 * the destination query each time the dialog is shown. The order is not copied into the dialog:
 * labels, question and move parameters are read through lista_ from the list's MainTable, so that
 * table has to stay on the same row from showing to confirming. B_ConfirmarClick asks, executes
 * the block and closes through B_Sair.
 */
#include "orders/list/U_DigitacaoPedidoMover.h"

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoMover {

namespace {

// The dialog's geometry: under the tool bar, the order's rows of caption and value in the origin
// group and the destination selector in its group below; both groups stretch with the window.
constexpr int kLargura = 480;
constexpr int kMargem = 8;
constexpr int kTopoOrigem = 45;
constexpr int kLinhaOrigem = 20;
constexpr int kLinhasOrigem = 6;
// 28 + 6 * 20 = 148, so the destination group starts at 45 + 148 + 8 = 201. kLinhasOrigem has to
// match the number of rows MontaOrigem adds, or the last ones fall outside the group.
constexpr int kAlturaOrigem = 28 + kLinhasOrigem * kLinhaOrigem;
constexpr int kTopoDestino = kTopoOrigem + kAlturaOrigem + kMargem;
constexpr int kAlturaDestino = 52;
constexpr int kLarguraGrupo = kLargura - 2 * kMargem;
constexpr int kLarguraLegenda = 80;
constexpr ui::Anchors kEstica{.left = true, .top = true, .right = true, .bottom = false};

// The COMMIT stands in the same block as the move, so both go in one call and an error raised by
// the procedure skips the commit. The two parameter names are bound by name in B_ConfirmarClick.
constexpr const char* kMover =
    "BEGIN\n"
    "  QUARN_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, "
    ":CODIGO_EMPRESA_DESTINO);\n"
    "  COMMIT;\n"
    "END;";

}  // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(U_DigitacaoPedido::TF_DigitacaoPedido& lista)
    : lista_(lista) {
    setCaption("Mover Pedido");
    setWidth(kLargura);
    setHeight(kTopoDestino + kAlturaDestino + kMargem);
    Q_Empresa.setName("Q_Empresa");
    Q_Empresa.setDatabaseName(U_QUARN::kDataBase);
    Q_Empresa.sql().setText(SqlPedido::EmpresasDestino);
    // The tool bar's row, as the show step lines it up: the spacer, "Confirmar" and "Sair".
    ToolButton1 = ui::add<ui::Bevel>(*this, "ToolButton1").parent(*ToolBar1).bounds(0, 2, 8, 26);
    B_Confirmar = ui::add<ui::SpeedButton>(*this, "B_Confirmar")
                      .parent(*ToolBar1)
                      .caption("&Confirmar")
                      .hint("Confirmar")
                      .bounds(8, 2, 70, 26)
                      .onClick(this, &TF_DigitacaoPedidoMover::B_ConfirmarClick);
    B_Sair->setBounds(78, 2, 70, 26);
    MontaOrigem();
    gbDestino = ui::add<ui::GroupBox>(*this, "gbDestino")
                    .parent(*this)
                    .caption("Empresa Destino")
                    .bounds(kMargem, kTopoDestino, kLarguraGrupo, kAlturaDestino)
                    .anchors(kEstica);
    ComboEmpresa = ui::add<ui::DBLookupComboBox>(*this, "ComboEmpresa")
                       .parent(*gbDestino)
                       .bounds(12, 20, kLarguraGrupo - 24, 21)
                       .anchors(kEstica);
    ComboEmpresa->setListSource(&DS_Empresa);
    ComboEmpresa->setKeyField("CODIGO_EMPRESA");
    ComboEmpresa->setListField("RAZAO_SOCIAL");
    // FormShow is not an override here, so it runs through this binding and calls the base step
    // itself.
    onShow.bind(this, &TF_DigitacaoPedidoMover::FormShow);
}

void TF_DigitacaoPedidoMover::MontaOrigem() {
    gbOrigem = ui::add<ui::GroupBox>(*this, "gbOrigem")
                   .parent(*this)
                   .caption("Pedido Origem")
                   .bounds(kMargem, kTopoOrigem, kLarguraGrupo, kAlturaOrigem)
                   .anchors(kEstica);
    int topo = 20;
    // Adds one caption and value pair and moves topo down by 20, giving tops of 20, 40 and so on
    // to 120. The caption's name comes from the value's by skipping its first three letters:
    // "txtCliente" gives "lbCliente", so a name passed here needs that prefix.
    auto linha = [this, &topo](const char* legenda, const char* nome) {
        ui::add<ui::Label>(*this, std::string("lb") + (nome + 3))
            .parent(*gbOrigem)
            .caption(legenda)
            .bounds(12, topo, kLarguraLegenda, 15);
        // A value keeps its designed width: a long name is cut at the group's edge.
        ui::Label& valor =
            ui::add<ui::Label>(*this, nome)
                .parent(*gbOrigem)
                .caption("")
                .bounds(12 + kLarguraLegenda + 8, topo, kLarguraGrupo - kLarguraLegenda - 32, 15)
                .anchors(kEstica);
        valor.setAutoSize(false);
        topo += kLinhaOrigem;
        return &valor;
    };
    txtEmpresa = linha("Empresa", "txtEmpresa");
    txtPedido = linha("Pedido", "txtPedido");
    txtAgente = linha("Agente", "txtAgente");
    txtCliente = linha("Cliente", "txtCliente");
    txtCategoria = linha("Categoria", "txtCategoria");
    txtTotalPedido = linha("Total Pedido", "txtTotalPedido");
}

void TF_DigitacaoPedidoMover::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Each button is placed from the right edge of the one before it, so these three lines depend
    // on their order. They follow the base FormShow so that their positions are the ones that
    // remain.
    ToolButton1->setLeft(0);
    B_Confirmar->setLeft(ToolButton1->left() + ToolButton1->width());
    B_Sair->setLeft(B_Confirmar->left() + B_Confirmar->width());
    MostraPedido();
    Q_Empresa.close();
    // The query is closed first and opened again with the current order's company as origin, so a
    // second showing does not keep the rows of an earlier order.
    Q_Empresa.paramByName("CODIGO_EMPRESA_ORIGEM")
        .setAsFloat(lista_.MainTable.fieldByName("CODIGO_EMPRESA").asFloat());
    Q_Empresa.open();
    // The first company of the result is preselected; with no rows the combo is left without a
    // choice made here.
    if (!Q_Empresa.isEmpty())
        ComboEmpresa->chooseKey(Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
}

std::string TF_DigitacaoPedidoMover::Pedido(const char* campo) const {
    return lista_.MainTable.fieldByName(campo).asString();
}

void TF_DigitacaoPedidoMover::MostraPedido() {
    // This is the list's own Q_Empresa, which names the company the order is in, not the dialog's
    // member of the same name, which holds the destinations. With no row there the label reads the
    // code, " - " and nothing after it.
    const std::string empresa =
        lista_.Q_Empresa.isEmpty() ? "" : lista_.Q_Empresa.fieldByName("RAZAO_SOCIAL").asString();
    txtEmpresa->setCaption(Pedido("CODIGO_EMPRESA") + " - " + empresa);
    txtPedido->setCaption(Pedido("NUMERO_PEDIDO"));
    txtAgente->setCaption(Pedido("CODIGO_ENTIDADE_REPRESENTANTE") + " - " +
                          Pedido("NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->setCaption(Pedido("CODIGO_ENTIDADE_CLIENTE") + " - " +
                           Pedido("NOME_FANTASIA_CLIENTE"));
    txtCategoria->setCaption(Pedido("SEQUENCIAL_CATEGORIA_PEDIDO") + " - " +
                             Pedido("DESCRICAO_CATEGORIA"));
    txtTotalPedido->setCaption(Pedido("VALOR_TOTAL_GRID"));
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(ui::Component*) {
    // The key is taken once, before the question, so the company named in the message is the one
    // passed to the move.
    const data::Variant destino = ComboEmpresa->keyValue();
    if (ui::messageDlg("O Pedido " + Pedido("NUMERO_PEDIDO") + " será cancelado na Empresa " +
                           Pedido("CODIGO_EMPRESA") + " e será movido para a Empresa " +
                           destino.toText() + ". Confirma a operação?",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    // The order is identified by SEQUENCIAL_PEDIDO, while the message shows NUMERO_PEDIDO. If the
    // call throws, the click below is not reached and the dialog stays open.
    framework::ExecutaSql(
        kMover, {{"SEQUENCIAL_PEDIDO_ORIGEM",
                  data::Variant(lista_.MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat())},
                 {"CODIGO_EMPRESA_DESTINO", data::Variant(destino.toFloat())}});
    B_Sair->click();
}

}  // namespace U_DigitacaoPedidoMover
