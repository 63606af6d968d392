// The load-list screens: their controls, the two grids and the filters of the order grid.

#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"

#include <cmath>

#include "framework/Consultas.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "orders/loadlists/Romaneio.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "platform/base/Days.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridBuilder.h"

namespace U_Adiciona_Pedido_Romaneio {

namespace {

// Builds the load-list screen and keeps its two grids and their buttons up to date. The
// constructor sets the query texts, then the controls, then the grids; FormShow picks the order
// query's text and opens it. From then on, new rows come through AbrePedidos and AbreRomaneio,
// which close, bind and open again, and the datasets' events switch the buttons to suit the rows.
// The open list is known only by estado.sequencial_romaneio, so that number has to be set before
// AbreRomaneio runs. `lista` supplies the company, team, region and period, and must be set before
// the screen is shown.
constexpr const char* kMarcadorPedidos = "/*FILTRO_PEDIDOS*/";
// Takes the marker's place when the list hands orders over: only orders stored in
// QUARN.CLAUSULA_IN under key 2 remain. It starts with AND, so the marker must stand behind a
// condition of the WHERE clause. Left in place, the marker is just an SQL comment and the query
// runs without this limit.
constexpr const char* kFiltroPedidos =
    " AND EXISTS (SELECT 1 FROM QUARN.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
    "PEDIDO.SEQUENCIAL_PEDIDO) ";

// `campo` serves twice: it ends the column's name and is normally the field shown. The
// loading-order profile swaps the field for one column, while the name keeps `campo`.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// The columns of both grids, each as wide as its caption or its values need; the sixth shows the
// customer's name as chosen.
constexpr Coluna kColunasPedidos[] = {
    {"NUMERO_PEDIDO", "Pedido", 64},
    {"DATA_EMISSAO", "Emissão", 76},
    {"DATA_ENTREGA", "Entrega", 76},
    {"VALOR_TOTAL", "Valor", 84},
    {"CODIGO_CLIENTE", "Código", 60},
    {"FANTASIA", "Nome Fantasia Cliente", 160},
    {"LOCAL_ENTREGA", "Local de Entrega", 240},
    {"CODIGO_MODALIDADE_FRETE", "Frete", 48},
    {"CEP", "CEP", 72},
    {"CIDADE", "Cidade", 120},
    {"UF", "UF", 32},
    {"BAIRRO", "Bairro", 120},
    {"DESCRICAO_COMPOSICAO", "Tipo Comissão", 100},
    {"PESO_TOTAL_PEDIDO", "Peso Pedido", 90},
};
// FANTASIA has to stay sixth here and in kColunasPedidos, because rdgNomeSocialRazaoSocialClick
// reaches the customer column by position in both grids. A column inserted before it would be
// retitled instead.
constexpr Coluna kColunasRomaneio[] = {
    {"ORDEM_CARREGAMENTO", "Ord.", 44},
    {"NUMERO_PEDIDO", "Pedido", 64},
    {"DATA_EMISSAO", "Emissão", 76},
    {"VALOR_TOTAL", "Valor", 84},
    {"CODIGO_CLIENTE", "Código", 60},
    {"FANTASIA", "Nome Fantasia Cliente", 160},
    {"LOCAL_ENTREGA", "Local de Entrega", 240},
    {"CODIGO_MODALIDADE_FRETE", "Frete", 48},
    {"DATA_ENTREGA", "Previsão Embarque", 124},
    {"CIDADE", "Cidade", 120},
    {"UF", "UF", 32},
    {"BAIRRO", "Bairro", 120},
    {"PESO_TOTAL_PEDIDO", "Peso Pedido", 90},
};

// The view's column of `c`, named after the view and the column's field, showing `campo`.
void CriaColuna(ui::GridTableView& view, const Coluna& c, const std::string& campo) {
    // On the loading-order screen, for instance, view_Pedidos gets a column named
    // view_PedidosCODIGO_MODALIDADE_FRETE that shows the field FRETE.
    ui::GridColumn& coluna = view.createColumn(view.name() + c.campo, campo);
    coluna.setCaption(c.titulo);
    coluna.setWidth(c.largura);
}

// Runs after an open, when the dataset's fields exist. A field the query doesn't return is
// skipped, so both grids' queries can share it. 1234.5 in VALOR_TOTAL shows with a thousands
// separator and two decimals.
void Formata(data::Dataset& d) {
    if (data::Field* f = d.findField("VALOR_TOTAL")) f->setDisplayFormat(",0.00");
    if (data::Field* f = d.findField("PESO_TOTAL_PEDIDO")) f->setDisplayFormat("###,###0.000");
}

}  // namespace

// The three build steps run in a fixed order: MontaGrades places the grids in group boxes that
// MontaFormulario creates. Nothing is read from the database here, since `lista` is still null;
// that waits for FormShow.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(bool carregamento)
    : carregamento_(carregamento) {
    setCaption(carregamento ? "-" : "Adiciona Pedido ao Romaneio");
    setWindowState(ui::WindowState::Maximized);
    // "R" makes FormShow filter by sales region, the empty text by sales team. The opener may
    // still overwrite it before showing.
    vFiltro_digitacao_pedido = carregamento ? "R" : "";
    MontaDatasets();
    MontaFormulario();
    MontaGrades();
    onShow.bind(this, &TF_AdicionaPedidoRomaneio::FormShow);
    onClose.bind(this, &TF_AdicionaPedidoRomaneio::FormClose);
}

// Sets only the profile flag. The differences between the two screens are tests of carregamento_
// inside the base class, so a new difference belongs there.
TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento()
    : TF_AdicionaPedidoRomaneio(true) {}

void TF_AdicionaPedidoRomaneio::MontaDatasets() {
    // Kept untouched, so the marker can be replaced from a fresh copy and the sorting of a title
    // click can be dropped. FSQLRomaneio starts out equal to it, which lets FormShow work when no
    // orders were handed over.
    sqlOriginal_ = SqlRomaneio::PedidosCarregaveis;
    FSQLRomaneio = sqlOriginal_;
    Q_Pedidos.setName("Q_Pedidos");
    Q_Pedidos.setDatabaseName("Data_Base");
    Q_Pedidos.sql().setText(sqlOriginal_);
    // The "my orders" parameter is bound in this event and not in AbrePedidos, so an open of
    // Q_Pedidos always takes the check box as it stands.
    Q_Pedidos.beforeOpen = [this](data::Dataset& d) { Q_PedidosBeforeOpen(d); };
    Q_Pedidos.afterOpen = [this](data::Dataset& d) { Q_PedidosAfterOpen(d); };
    Q_Pedido_Romaneio.setName("Q_Pedido_Romaneio");
    Q_Pedido_Romaneio.setDatabaseName("Data_Base");
    Q_Pedido_Romaneio.sql().setText(SqlRomaneio::PedidosDoRomaneio);
    Q_Pedido_Romaneio.afterOpen = [this](data::Dataset& d) { Q_Pedido_RomaneioAfterOpen(d); };
    Q_Pedido_Romaneio.afterScroll = [this](data::Dataset& d) { Q_Pedido_RomaneioAfterScroll(d); };
}

// The panels come first because MontaFiltros, MontaBotoes and the footer labels use them as
// parents. The two group boxes get no size of their own here; Dispoe lays them out at the end for
// the designed width.
void TF_AdicionaPedidoRomaneio::MontaFormulario() {
    setBounds(0, 0, kLarguraProjetada, kAlturaProjetada);
    pnlFiltros = ui::add<ui::Panel>(*this, "pnlFiltros")
                     .parent(*this)
                     .align(ui::Align::Top)
                     .size(0, kAlturaFiltros);
    pnlRodape = ui::add<ui::Panel>(*this, "pnlRodape")
                    .parent(*this)
                    .align(ui::Align::Bottom)
                    .size(0, kAlturaRodape);
    gbPedidos = ui::add<ui::GroupBox>(*this, "gbPedidos")
                    .parent(*this)
                    .align(ui::Align::Left)
                    .caption("Pedidos");
    pnlBotoes = ui::add<ui::Panel>(*this, "pnlBotoes")
                    .parent(*this)
                    .align(ui::Align::Left)
                    .size(kLarguraBotoes, 0);
    gbRomaneio = ui::add<ui::GroupBox>(*this, "gbRomaneio")
                     .parent(*this)
                     .align(ui::Align::Left)
                     .caption("Romaneio");
    pnlSetas = ui::add<ui::Panel>(*this, "pnlSetas")
                   .parent(*this)
                   .align(ui::Align::Left)
                   .size(kLarguraSetas, 0);
    MontaBarra();
    MontaFiltros();
    MontaBotoes();
    lblQuantidadePedidos = ui::add<ui::Label>(*this, "lblQuantidadePedidos")
                               .parent(*pnlRodape)
                               .bounds(600, 6, 100, 17)
                               .caption("0");
    lblPeso = ui::add<ui::Label>(*this, "lblPeso")
                  .parent(*pnlRodape)
                  .bounds(720, 6, 180, 17)
                  .caption(loadlists::kPesoVazio);
    onCanResize.bind(this, &TF_AdicionaPedidoRomaneio::FormCanResize);
    Dispoe(kLarguraProjetada, kAlturaProjetada);
}

void TF_AdicionaPedidoRomaneio::MontaBarra() {
    // Both buttons start disabled. This one is enabled once a list is open, in AdicionaPedidos or
    // b_RomaneioClick; b_Romaneio waits for ExisteRomaneioAbertoUsuario to find an open list.
    b_Enviar = ui::add<ui::SpeedButton>(*this, "b_Enviar")
                   .parent(*ToolBar1)
                   .caption("&Enviar Expedição")
                   .enabled(false)
                   .onClick(this, &TF_AdicionaPedidoRomaneio::b_EnviarClick);
    b_Romaneio = ui::add<ui::SpeedButton>(*this, "b_Romaneio")
                     .parent(*ToolBar1)
                     .caption("Romaneio")
                     .enabled(false)
                     .onClick(this, &TF_AdicionaPedidoRomaneio::b_RomaneioClick);
}

void TF_AdicionaPedidoRomaneio::MontaFiltros() {
    chkMeusPedidos = ui::add<ui::CheckBox>(*this, "chkMeusPedidos")
                         .parent(*pnlFiltros)
                         .bounds(8, 4, 240, 17)
                         .caption("Visualizar Somente  meus Pedidos")
                         .visible(!carregamento_)
                         .onClick(this, &TF_AdicionaPedidoRomaneio::chkMeusPedidosClick);
    rdgNomeSocialRazaoSocial = ui::add<ui::RadioGroup>(*this, "rdgNomeSocialRazaoSocial")
                                   .parent(*pnlFiltros)
                                   .bounds(336, 2, 150, 68)
                                   .caption("Identificar clientes por");
    rdgNomeSocialRazaoSocial->setItems({"Nome Fantasia", "Razão Social"});
    // The index is set before the handler is bound, so this can't reach
    // rdgNomeSocialRazaoSocialClick, which uses the two views that MontaGrades creates only later.
    rdgNomeSocialRazaoSocial->setItemIndex(0);
    rdgNomeSocialRazaoSocial->onClick.bind(
        this, &TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick);
    CHK_FiltroData = ui::add<ui::CheckBox>(*this, "CHK_FiltroData")
                         .parent(*pnlFiltros)
                         .bounds(8, 26, 110, 17)
                         .caption("Data Entrega")
                         .onClick(this, &TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick);
    DataInicialFiltro = ui::add<ui::DateEdit>(*this, "DataInicialFiltro")
                            .parent(*pnlFiltros)
                            .bounds(122, 24, 85, 21);
    DataFinalFiltro =
        ui::add<ui::DateEdit>(*this, "DataFinalFiltro").parent(*pnlFiltros).bounds(212, 24, 85, 21);
    B_Filtrar = ui::add<ui::SpeedButton>(*this, "B_Filtrar")
                    .parent(*pnlFiltros)
                    .bounds(302, 22, 25, 25)
                    .glyph(ui::Glyph::Search)
                    .onClick(this, &TF_AdicionaPedidoRomaneio::B_FiltrarClick);
    lblObservacoes = ui::add<ui::Label>(*this, "lblObservacoes")
                         .parent(*pnlFiltros)
                         .bounds(0, 26, kLarguraObservacoes, 17)
                         .caption("Observações");
    edtObservacoes =
        ui::add<ui::Edit>(*this, "edtObservacoes").parent(*pnlFiltros).bounds(0, 24, 0, 21);
}

void TF_AdicionaPedidoRomaneio::MontaBotoes() {
    // The six buttons share size and left edge and differ only in parent and height. The arrows
    // pass an empty caption because they get a glyph afterwards.
    auto botao = [this](const char* nome, const char* titulo, ui::Control& pai, int topo) {
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(pai)
                    .bounds(10, topo, 30, 30)
                    .caption(titulo)
                    .get();
    };
    b_Adiciona_Todos = botao("b_Adiciona_Todos", ">>", *pnlBotoes, 60);
    b_Adiciona_Todos->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick);
    b_Adiciona = botao("b_Adiciona", ">", *pnlBotoes, 100);
    b_Adiciona->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
    b_Remove_Todos = botao("b_Remove_Todos", "<<", *pnlBotoes, 160);
    b_Remove_Todos->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_Remove_TodosClick);
    b_Remove = botao("b_Remove", "<", *pnlBotoes, 200);
    b_Remove->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_RemoveClick);
    b_Sobe = botao("b_Sobe", "", *pnlSetas, 100);
    b_Sobe->setGlyph(ui::Glyph::ArrowUp);
    b_Sobe->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_SobeClick);
    b_Desce = botao("b_Desce", "", *pnlSetas, 140);
    b_Desce->setGlyph(ui::Glyph::ArrowDown);
    b_Desce->onClick.bind(this, &TF_AdicionaPedidoRomaneio::b_DesceClick);
}

void TF_AdicionaPedidoRomaneio::MontaGrades() {
    grdPedidos = ui::addGrid(*this, {"grdPedidos", "view_Pedidos", "grdPedidosLevel"}, DS_Pedidos,
                             view_Pedidos, grdPedidosLevel)
                     .parent(*gbPedidos)
                     .align(ui::Align::Client);
    view_Pedidos->setMultiSelect(true);
    grdPedidos->setHint(
        "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando "
        "na linha desejada !");
    for (const Coluna& c : kColunasPedidos) {
        // The loading-order screen shows 13 of the 14 columns. The one left out stands behind the
        // customer's name, so that column keeps its sixth place. The text is wrapped in a
        // std::string because == on two char pointers would compare addresses.
        if (carregamento_ && std::string(c.campo) == "DESCRICAO_COMPOSICAO") continue;
        const std::string campo =
            carregamento_ && std::string(c.campo) == "CODIGO_MODALIDADE_FRETE" ? "FRETE" : c.campo;
        CriaColuna(*view_Pedidos, c, campo);
    }
    // A double click acts as ">" does: it adds the selected rows, whichever cell was hit.
    view_Pedidos->onCellDblClick.set(
        [this](ui::Component*, int, ui::GridColumn&) { b_AdicionaClick(b_Adiciona); });
    // The title click sorts the query itself, so the view keeps the rows as the query reads them.
    view_Pedidos->setColumnSorting(false);
    view_Pedidos->onColumnHeaderClick.set(
        [this](ui::Component*, ui::GridColumn& coluna) { CliqueTitulo(*view_Pedidos, coluna); });

    grdRomaneio = ui::addGrid(*this, {"grdRomaneio", "view_Romaneio", "grdRomaneioLevel"},
                              DS_Pedido_Romaneio, view_Romaneio, grdRomaneioLevel)
                      .parent(*gbRomaneio)
                      .align(ui::Align::Client);
    view_Romaneio->setMultiSelect(true);
    for (const Coluna& c : kColunasRomaneio) {
        const std::string campo =
            carregamento_ && std::string(c.campo) == "CODIGO_MODALIDADE_FRETE" ? "FRETE" : c.campo;
        CriaColuna(*view_Romaneio, c, campo);
    }
    // On the plain screen the list's grid can't be sorted at all and keeps the query's order. Only
    // the loading-order screen binds the title click below.
    view_Romaneio->setColumnSorting(false);
    if (carregamento_)
        view_Romaneio->onColumnHeaderClick.set([this](ui::Component*, ui::GridColumn& coluna) {
            CliqueTitulo(*view_Romaneio, coluna);
        });
}

// ---- Showing the screen ----

void TF_AdicionaPedidoRomaneio::FiltraPedidosEntregues() {
    // The loading-order screen offers every order of the period whatever the list handed over.
    if (carregamento_) return;
    // Starts from sqlOriginal_ and not from FSQLRomaneio, so a second call finds the marker again.
    // It must run before the screen is shown, because FormShow copies FSQLRomaneio into the query.
    // A text without the marker stays unfiltered.
    std::string sql = sqlOriginal_;
    const auto pos = sql.find(kMarcadorPedidos);
    if (pos != std::string::npos)
        sql.replace(pos, std::string(kMarcadorPedidos).size(), kFiltroPedidos);
    FSQLRomaneio = sql;
}

// Prepares a showing: it resets the picked-list flag, settles region or team and the date filter,
// then opens the order grid. The query text and filtrarData_ must be settled before AbrePedidos,
// which reads both.
void TF_AdicionaPedidoRomaneio::FormShow(ui::Component* sender) {
    TF_Single_Form5::FormShow(sender);
    estado.existe_romaneio = 0;
    // The two flags exclude each other: "R" gives region 1 and team 0, any other text region 0 and
    // team 1. Only the team flag goes to the query, as POR_EQUIPE.
    FIsRegiao = vFiltro_digitacao_pedido == "R" ? 1 : 0;
    FIsEquipe = 1 - FIsRegiao;
    // Orders handed over by the list are shown whatever their emission date.
    filtrarData_ = carregamento_ ||
                   framework::ConsultaAberta(SqlRomaneio::PedidosEntregues, {})->field(0).isNull();
    // Assigning the text anew also drops a sort order that a title click left in the query during
    // an earlier showing.
    Q_Pedidos.sql().setText(FSQLRomaneio);
    if (!carregamento_) {
        // When the order list already shows only the user's own orders, the box is ticked and
        // locked, so this screen can't show more than the list does.
        const bool soMeus = lista->VisualizaPedidosUsuario() == 1;
        chkMeusPedidos->setChecked(soMeus);
        chkMeusPedidos->setEnabled(!soMeus);
    }
    AbrePedidos();
    ExisteRomaneioAbertoUsuario();
    CHK_FiltroData->setChecked(false);
    // Called by hand so that the date fields are emptied and disabled along with the box.
    CHK_FiltroDataClick(CHK_FiltroData);
    rdgNomeSocialRazaoSocialClick(rdgNomeSocialRazaoSocial);
    // No list is open yet. The plain screen disables both buttons; the loading-order screen keeps
    // them enabled, where b_RemoveClick answers with the selection message and b_Remove_TodosClick
    // does nothing.
    b_Remove->setEnabled(carregamento_);
    b_Remove_Todos->setEnabled(carregamento_);
}

// Dereferences `lista` without a test, so it works only after the opener has set it.
double TF_AdicionaPedidoRomaneio::Empresa() const {
    return lista->Empresa();
}

// Closes the query, binds its parameters afresh and opens it, which fires Q_PedidosBeforeOpen and
// Q_PedidosAfterOpen. Row indices taken from the grid before this call no longer hold.
void TF_AdicionaPedidoRomaneio::AbrePedidos(bool fimDoCampo) {
    Q_Pedidos.close();
    const bool porEntrega = CHK_FiltroData->isChecked();
    Q_Pedidos.paramByName("CODIGO_EMPRESA").setAsFloat(Empresa());
    Q_Pedidos.paramByName("CARREGAMENTO").setAsInteger(carregamento_ ? 1 : 0);
    Q_Pedidos.paramByName("POR_EQUIPE").setAsInteger(FIsEquipe);
    // Team and region are both bound whichever applies; POR_EQUIPE tells the query which to use.
    // The region text is turned into a number, with 0 as the fallback.
    Q_Pedidos.paramByName("CODIGO_EQUIPE_VENDA").setAsString(base::trim(lista->EqpVenda()));
    Q_Pedidos.paramByName("SEQUENCIAL_REGIAO_VENDA")
        .setAsFloat(data::Variant(base::trim(lista->RegVenda())).toFloatOrZero());
    Q_Pedidos.paramByName("FILTRAR_DATA").setAsInteger(filtrarData_ ? 1 : 0);
    // The loading-order screen takes both ends of the period from the list's date fields, the
    // plain one from the dates last searched. `fimDoCampo` changes only the end date, and only on
    // the plain screen.
    Q_Pedidos.paramByName("DATA").setAsDateTime(carregamento_ ? lista->DataCampo()
                                                              : lista->DataPesquisada());
    Q_Pedidos.paramByName("DATA_FINAL")
        .setAsDateTime(carregamento_ || fimDoCampo ? lista->DataFinalCampo()
                                                   : lista->DataFinalPesquisada());
    Q_Pedidos.paramByName("FILTRAR_ENTREGA").setAsInteger(porEntrega ? 1 : 0);
    // An empty date field is bound as day 0, so the parameter always has a value; FILTRAR_ENTREGA
    // is 0 while the box is not ticked.
    Q_Pedidos.paramByName("DATA_INICIAL_FILTRO")
        .setAsDateTime(DataInicialFiltro->date().value_or(data::DateTime(0)));
    Q_Pedidos.paramByName("DATA_FINAL_FILTRO")
        .setAsDateTime(DataFinalFiltro->date().value_or(data::DateTime(0)));
    Q_Pedidos.open();
}

void TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen(data::Dataset&) {
    // The loading-order screen hides the box, so its state is ignored there and 0 is bound.
    const bool soMeus = !carregamento_ && chkMeusPedidos->isChecked();
    Q_Pedidos.paramByName("VISUALIZA_PEDIDOS_USUARIO").setAsInteger(soMeus ? 1 : 0);
}

// Without rows there is nothing to add, so both add buttons follow the result of each open.
void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen(data::Dataset& d) {
    Formata(d);
    const bool linhas = !d.isEmpty();
    b_Adiciona->setEnabled(linhas);
    b_Adiciona_Todos->setEnabled(linhas);
}

// ---- Filters ----

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(ui::Component*) {
    // The new tick needs no passing on: Q_PedidosBeforeOpen reads it during this open.
    AbrePedidos();
    ExisteRomaneioAbertoUsuario();
}

// Only prepares the two dates and the search button. The order grid is not read again until
// B_FiltrarClick.
void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(ui::Component*) {
    const bool marcado = CHK_FiltroData->isChecked();
    if (marcado) {
        // Dates count in days with the time as the fraction, so floor leaves midnight: 45000.75
        // becomes 45000. The range starts as today alone.
        const data::DateTime hoje{std::floor(base::toDays(base::localNow()))};
        DataInicialFiltro->setDate(hoje);
        DataFinalFiltro->setDate(hoje);
    } else {
        DataInicialFiltro->setDate(std::nullopt);
        DataFinalFiltro->setDate(std::nullopt);
    }
    DataInicialFiltro->setEnabled(marcado);
    DataFinalFiltro->setEnabled(marcado);
    B_Filtrar->setEnabled(marcado);
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(ui::Component*) {
    // The delivery-date variant has no hand-over of the order list.
    Q_Pedidos.sql().setText(CHK_FiltroData->isChecked() ? sqlOriginal_ : FSQLRomaneio);
    AbrePedidos();
}

// Points the sixth column of both grids at the other name field. No query is reopened, so both
// queries must return FANTASIA and RAZAO_SOCIAL_CLIENTE. A later title click sorts by the name
// then shown.
void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(ui::Component*) {
    const bool fantasia = rdgNomeSocialRazaoSocial->itemIndex() == 0;
    for (ui::GridTableView* view : {view_Pedidos, view_Romaneio}) {
        ui::GridColumn& sexta = view->column(5);
        sexta.setFieldName(fantasia ? "FANTASIA" : "RAZAO_SOCIAL_CLIENTE");
        sexta.setCaption(fantasia ? "Nome Fantasia" : "Razão Social");
    }
}

// Writes the sort order into the text of the query behind the grid and reopens it. The order
// therefore lasts through later reopenings, until the text is set again.
void TF_AdicionaPedidoRomaneio::CliqueTitulo(ui::GridTableView& view, ui::GridColumn& coluna) {
    auto* query = dynamic_cast<data::Query*>(view.dataset());
    if (query == nullptr || coluna.fieldName().empty()) return;
    // With no list open there is no number to read rows for.
    if (query == &Q_Pedido_Romaneio && !RomaneioAberto()) return;
    ui::CursorScope ampulheta(ui::Cursor::HourGlass);
    MarcadoresSQL::OrdenaPorCampo(query->sql(), coluna.fieldName(),
                                  MarcadoresSQL::RegraWhere::AcrescentaSemOrderBy);
    // Reopening goes through these methods so that the parameters are bound anew, and for the list
    // the row count is refreshed too.
    if (query == &Q_Pedidos)
        AbrePedidos();
    else
        AbreRomaneio();
}

// ---- The list's grid ----

bool TF_AdicionaPedidoRomaneio::RomaneioAberto() const {
    // A list counts as open while its dataset is active, even with no rows. Callers that need rows
    // test isEmpty as well.
    return Q_Pedido_Romaneio.isActive();
}

double TF_AdicionaPedidoRomaneio::NumeroRomaneio() const {
    // Gives 0 when no list number is held, as after FechaRomaneio.
    return data::Variant(estado.sequencial_romaneio).toFloatOrZero();
}

// Reads the rows of the list held in `estado` and refreshes the count. The previous row position
// is lost, so callers that care move to the last row or use ReposicionaRegistro.
void TF_AdicionaPedidoRomaneio::AbreRomaneio() {
    Q_Pedido_Romaneio.close();
    Q_Pedido_Romaneio.paramByName("CODIGO_EMPRESA").setAsFloat(Empresa());
    Q_Pedido_Romaneio.paramByName("ROMANEIO").setAsFloat(NumeroRomaneio());
    Q_Pedido_Romaneio.paramByName("CARREGAMENTO").setAsInteger(carregamento_ ? 1 : 0);
    Q_Pedido_Romaneio.open();
    MostraQuantidade();
}

void TF_AdicionaPedidoRomaneio::MostraQuantidade() {
    // The total is a column of the query, so the current row is enough. A closed or empty dataset
    // has no row to read and shows "0".
    lblQuantidadePedidos->setCaption(
        Q_Pedido_Romaneio.isActive() && !Q_Pedido_Romaneio.isEmpty()
            ? Q_Pedido_Romaneio.fieldByName("QUANTIDADE_REGISTROS").asString()
            : "0");
}

// Leaves the label as it is when the list is closed or has no rows; FechaRomaneio puts the empty
// weight back.
void TF_AdicionaPedidoRomaneio::AtualizaPeso() {
    if (!Q_Pedido_Romaneio.isActive() || Q_Pedido_Romaneio.isEmpty()) return;
    lblPeso->setCaption(loadlists::TextoPeso(loadlists::PesoRomaneio(NumeroRomaneio(), Empresa())));
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen(data::Dataset& d) {
    Formata(d);
    const bool linhas = !d.isEmpty();
    b_Remove->setEnabled(linhas);
    b_Remove_Todos->setEnabled(linhas);
    // The loading-order screen closes only without a list.
    if (carregamento_) B_Sair->setEnabled(!linhas);
}

// Sets the remove and arrow buttons for the row just reached. Loops that walk the dataset fire it
// as well, so the row they stop on decides.
void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll(data::Dataset& d) {
    if (d.isEmpty()) return;
    // A row with an expedited quantity above 0 disables both remove buttons while it is current.
    const bool semLotes = d.fieldByName("QDTE_EXPEDIDO").asFloat() <= 0;
    b_Remove->setEnabled(semLotes);
    b_Remove_Todos->setEnabled(semLotes);
    const int ordem = static_cast<int>(d.fieldByName("ORDEM_CARREGAMENTO").asInteger());
    // The first order can't move up and the highest can't move down. With a highest order of 7,
    // row 1 disables up and row 7 disables down; a single order numbered 1 disables both.
    b_Sobe->setEnabled(ordem != 1);
    b_Desce->setEnabled(ordem != loadlists::MaiorOrdemCarregamento(NumeroRomaneio()));
}

void TF_AdicionaPedidoRomaneio::ExisteRomaneioAbertoUsuario() {
    // Without an open list of the user in this company the button is hidden as well as disabled.
    const bool existe = loadlists::ExisteRomaneioAbertoUsuario(Empresa());
    b_Romaneio->setEnabled(existe);
    b_Romaneio->setVisible(existe);
}

void TF_AdicionaPedidoRomaneio::MostraRomaneioAberto() {
    gbRomaneio->setCaption(" Romaneio Número - " + estado.sequencial_romaneio);
}

// Only puts the screen back to having no list; the database is not touched. Releasing or deleting
// the list must come first, because the number is cleared here.
void TF_AdicionaPedidoRomaneio::FechaRomaneio() {
    Q_Pedido_Romaneio.close();
    estado.sequencial_romaneio.clear();
    lblQuantidadePedidos->setCaption("0");
    lblPeso->setCaption(loadlists::kPesoVazio);
    gbRomaneio->setCaption("Romaneio");
    B_Sair->setEnabled(true);
    b_Enviar->setEnabled(false);
    // The button stays hidden until ExisteRomaneioAbertoUsuario runs again, which b_EnviarClick
    // does right after closing.
    b_Romaneio->setEnabled(false);
    b_Romaneio->setVisible(false);
    b_Remove->setEnabled(carregamento_);
    b_Remove_Todos->setEnabled(carregamento_);
}

}  // namespace U_Adiciona_Pedido_Romaneio
