/*
 * Builds the stock query screen in code and runs its searches: products grouped by family and line
 * above, the order items of the focused product below. FormCreate fills the campaign list,
 * FormShow chooses the stock base and the default filters, and B_LocalizaClick turns the filters
 * into clause rows and query parameters and reads both grids again. FormShow, a change of base and
 * the timer all start a search by clicking B_Localiza. The company's sales parameters, read
 * through CotaSegmentar, decide whether NumEdit1 is a region or a sector, so Q_ParametroVenda has
 * to be open before that choice matters.
 */
#include "stock/U_ConsultaEstoqueVendas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"
#include "stock/C_PesquisaGlobal5Report.h"
#include "stock/SqlEstoque.h"
#include "stock/TextosEstoque.h"

namespace U_ConsultaEstoqueVendas {

// The constructor points this at the new form. The destructor clears it only while it still points
// at the form being freed, so the end of an older form does not wipe out the pointer to a newer
// one.
TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

namespace {

// The colour bytes run blue, green, red from the highest to the lowest: 0xC56A31 is blue C5 (197),
// green 6A (106) and red 31 (49).
constexpr ui::Color kAzulClaro = 0xFFC4C4;    // red 196, green 196, blue 255
constexpr ui::Color kAzulSelecao = 0xC56A31;  // red 49, green 106, blue 197
constexpr ui::Color kAzulDetalhe = 0xFFDFDF;  // red 223, green 223, blue 255

// Band indexes of the product grid. They must follow the order of the addBand calls in CriaGrade:
// the untitled product band is 0, entry n of kFaixas becomes band n + 1, and the price band closes
// the list at 11. Cota is 7 because it is kFaixas[6]. A band added or moved there without the same
// change here makes AplicaVisaoBase show and hide the wrong columns.
enum Banda {
    B0,
    EstoqueFisico,
    Pedido,
    ProducaoDia,
    Bloqueado,
    Disponivel,
    DisponivelProducao,
    Cota,
    Campanha,
    Vendido,
    SaldoCota,
    PrecoMedio
};

// The trimmed line as a number; throws the conversion error for any other text.
double Numero(const std::string& linha) {
    double valor = 0;
    if (!data::textToFloat(linha, valor))
        throw std::runtime_error("'" + linha + "' is not a valid integer value");
    return valor;
}

}  // namespace

TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas() {
    F_ConsultaEstoqueVendas = this;
    setCaption("Consulta de Estoque");
    // Opened maximised; the designed size is the one a restored window takes.
    setWidth(1280);
    setHeight(720);
    setWindowState(ui::WindowState::Maximized);
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    b_grafico->setVisible(false);
    B_Localiza->setHint("Localizar Registros");

    auto botao = [this](const char* nome, const char* legenda, const char* dica, int largura) {
        return ui::add<ui::SpeedButton>(*this, nome)
            .parent(*ToolBar1)
            .caption(legenda)
            .hint(dica)
            .size(largura, 26);
    };
    // Starts disabled because no order is focused yet. Focusing a row of the order grid enables it
    // and focusing a product row disables it again; both callbacks are set in CriaGrade.
    B_DetalhePedido =
        botao("B_DetalhePedido", "&Detalhes Pedido", "Exibir detalhes do Pedido Selecionado", 130)
            .enabled(false);
    b_AtualizarEstoque = botao("b_AtualizarEstoque", "&Atualizar Estoque",
                               "Executa o processo de atualização do estoque", 140)
                             .onClick(this, &TF_ConsultaEstoqueVendas::b_AtualizarEstoqueClick);
    B_DetalhePedido->onClick.bind(this, &TF_ConsultaEstoqueVendas::B_DetalhePedidoClick);
    ToolButton3 = ui::add<ui::Bevel>(*this, "ToolButton3").parent(*ToolBar1).size(8, 26);
    B_Imprimir = botao("B_Imprimir", "&Imprimir", "Imprime Relatorio Estoque Vendas", 80)
                     .onClick(this, &TF_ConsultaEstoqueVendas::B_ImprimirClick);
    Localizar1 = ui::add<ui::MenuItem>(*this, "Localizar1")
                     .in(*PopupMenu3)
                     .caption("Localizar")
                     .onClick(this, &TF_Consult_Form5::B_LocalizaClick);
    DetalhesPedido1 = ui::add<ui::MenuItem>(*this, "DetalhesPedido1")
                          .in(*PopupMenu3)
                          .caption("Detalhes Pedido")
                          .onClick(this, &TF_ConsultaEstoqueVendas::B_DetalhePedidoClick);
    Imprimir1 = ui::add<ui::MenuItem>(*this, "Imprimir1")
                    .in(*PopupMenu3)
                    .caption("Imprimir")
                    .onClick(this, &TF_ConsultaEstoqueVendas::B_ImprimirClick);

    // The filter strip: the warehouses on the left, the campaign and region filters beside them,
    // the stock base and the automatic refresh on the right; all of it fits a 1366-pixel screen.
    Pnl_Almoxarifado = ui::add<ui::Panel>(*this, "Pnl_Almoxarifado")
                           .parent(*this)
                           .align(ui::Align::Top)
                           .size(1280, 100);
    ui::add<ui::Label>(*this, "LabelAlmoxarifado")
        .parent(*Pnl_Almoxarifado)
        .bounds(8, 6, 170, 18)
        .caption("Código Almoxarifado");
    Memo1 = ui::add<ui::Memo>(*this, "Memo1")
                .parent(*Pnl_Almoxarifado)
                .bounds(8, 28, 110, 64)
                .hint("Selecione o Almoxarifado clicando na lupa ao lado ou teclando F3");
    Memo1->onKeyDown.bind(this, &TF_ConsultaEstoqueVendas::Memo1KeyDown);
    Memo1->onChange.bind(this, &TF_ConsultaEstoqueVendas::Memo1Change);
    b_Almoxarifado = ui::add<ui::SpeedButton>(*this, "b_Almoxarifado")
                         .parent(*Pnl_Almoxarifado)
                         .bounds(122, 28, 26, 26)
                         .caption("...")
                         .onClick(this, &TF_ConsultaEstoqueVendas::b_AlmoxarifadoClick);
    LbAlmoxarifado = ui::add<ui::Label>(*this, "LbAlmoxarifado")
                         .parent(*Pnl_Almoxarifado)
                         .bounds(154, 32, 190, 18)
                         .caption("<Todos>");

    // The strip is laid out by fixed positions. This panel ends at 880 (350 + 530), the stock base
    // group runs from 886 to 1090 and the automatic refresh from 1096 to 1276, so widening one
    // block means moving those to its right. The panel stays hidden until AplicaVisaoBase shows it
    // for the quota base.
    Pn_Filtro = ui::add<ui::Panel>(*this, "Pn_Filtro")
                    .parent(*Pnl_Almoxarifado)
                    .bounds(350, 2, 530, 94)
                    .visible(false);
    auto& filtros = ui::add<ui::GroupBox>(*this, "GroupBoxFiltros")
                        .parent(*Pn_Filtro)
                        .bounds(0, 0, 530, 94)
                        .caption("Filtros")
                        .get();
    Pnl_Campanha = ui::add<ui::Panel>(*this, "Pnl_Campanha").parent(filtros).bounds(8, 20, 250, 68);
    ui::add<ui::Label>(*this, "LabelCampanha")
        .parent(*Pnl_Campanha)
        .bounds(0, 2, 240, 18)
        .caption("Campanha FIFO");
    DBLkCB_Campanha = ui::add<ui::DBLookupComboBox>(*this, "DBLkCB_Campanha")
                          .parent(*Pnl_Campanha)
                          .bounds(0, 24, 240, 26);
    DBLkCB_Campanha->setListSource(&DS_CampanhaFIFO);
    DBLkCB_Campanha->setKeyField("ID_CAMPANHA_FIFO");
    DBLkCB_Campanha->setListField("DESCRICAO");
    Pnl_Regiao = ui::add<ui::Panel>(*this, "Pnl_Regiao").parent(filtros).bounds(266, 20, 256, 68);
    Lbl_Regiao = ui::add<ui::Label>(*this, "Lbl_Regiao")
                     .parent(*Pnl_Regiao)
                     .bounds(0, 2, 240, 18)
                     .caption("Região Venda");
    NumEdit1 =
        ui::add<NumEdit::TNumEdit>(*this, "NumEdit1").parent(*Pnl_Regiao).bounds(0, 24, 80, 26);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->onExit.bind(this, &TF_ConsultaEstoqueVendas::NumEdit1Exit);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*Pnl_Regiao)
                       .bounds(84, 24, 26, 26)
                       .caption("...")
                       .onClick(this, &TF_ConsultaEstoqueVendas::SpeedButton1Click);
    l_DescVenda =
        ui::add<ui::Label>(*this, "l_DescVenda").parent(*Pnl_Regiao).bounds(116, 28, 136, 18);

    RG_BaseEstoque = ui::add<ui::RadioGroup>(*this, "RG_BaseEstoque")
                         .parent(*Pnl_Almoxarifado)
                         .bounds(886, 2, 204, 94)
                         .caption("Exibir detalhes com base em");
    RG_BaseEstoque->setItems({"Estoque Físico", "Cota de Estoque"});
    RG_BaseEstoque->setItemIndex(0);
    // Bound after the default item is set, so choosing "Estoque Físico" here cannot run the
    // handler, which would store a base for the user and start a search on a half-built form.
    RG_BaseEstoque->onClick.bind(this, &TF_ConsultaEstoqueVendas::RG_BaseEstoqueClick);
    auto& automatica = ui::add<ui::GroupBox>(*this, "GroupBoxAtualizacao")
                           .parent(*Pnl_Almoxarifado)
                           .bounds(1096, 2, 180, 94)
                           .caption("Atualização Automática")
                           .get();
    B_LigaTimer = ui::add<ui::ToggleSwitch>(*this, "B_LigaTimer")
                      .parent(automatica)
                      .bounds(10, 26, 70, 24)
                      .onClick(this, &TF_ConsultaEstoqueVendas::B_LigaTimerClick);
    lblAtualizacaoAutomatica = ui::add<ui::Label>(*this, "lblAtualizacaoAutomatica")
                                   .parent(automatica)
                                   .bounds(10, 60, 160, 18)
                                   .caption("Desativada")
                                   .fontColor(ui::colors::Red);

    PnlDataEntrega = ui::add<ui::Panel>(*this, "PnlDataEntrega")
                         .parent(*this)
                         .align(ui::Align::Top)
                         .size(1280, 36);
    ui::add<ui::Label>(*this, "LabelEntrega")
        .parent(*PnlDataEntrega)
        .bounds(8, 9, 176, 18)
        .caption("Entrega Programada até");
    cxDataEntrega = ui::add<ui::DateEdit>(*this, "cxDataEntrega")
                        .parent(*PnlDataEntrega)
                        .bounds(188, 5, 130, 26);
    cxDataEntrega->onExit.bind(this, &TF_ConsultaEstoqueVendas::cxDataEntregaExit);
    ckbProducao_Disponivel =
        ui::add<ui::CheckBox>(*this, "ckbProducao_Disponivel")
            .parent(*PnlDataEntrega)
            .bounds(336, 8, 320, 20)
            .caption("Descontar Produção Dia do Disponível")
            .onClick(this, &TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick);
    Label1 = ui::add<ui::Label>(*this, "Label1")
                 .parent(*PnlDataEntrega)
                 .bounds(680, 9, 176, 18)
                 .caption("Estoque Atualizado em ");
    lbl_ultimaAtualizacaoJob = ui::add<ui::Label>(*this, "lbl_ultimaAtualizacaoJob")
                                   .parent(*PnlDataEntrega)
                                   .bounds(860, 9, 220, 18);

    TimerAtualiacaoAuto = &create<ui::Timer>("TimerAtualiacaoAuto");
    // Off until the user turns on B_LigaTimer; B_LigaTimerClick and FormDestroy are the places
    // here that switch it afterwards.
    TimerAtualiacaoAuto->setEnabled(false);
    TimerAtualiacaoAuto->setInterval(45000);
    TimerAtualiacaoAuto->onTimer.bind(this, &TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer);

    for (data::Query* q : {&Q_Funcionario, &Q_ParametroVenda, &QR_CampanhaFIFO, &Q_Consulta,
                           &Q_ConsultaDetalhe, &Q_AtualizaGrid})
        q->setDatabaseName(U_QUARN::kDataBase);
    Q_Funcionario.setName("Q_Funcionario");
    Q_Funcionario.sql().setText(SqlEstoque::Q_Funcionario);
    Q_ParametroVenda.setName("Q_ParametroVenda");
    Q_ParametroVenda.sql().setText(SqlEstoque::Q_ParametroVenda);
    QR_CampanhaFIFO.setName("QR_CampanhaFIFO");
    QR_CampanhaFIFO.sql().setText(SqlEstoque::QR_CampanhaFIFO);
    // The parameters are filled by the event and not by the callers, so a plain close and open is
    // enough to read the campaigns for the current company and delivery date.
    QR_CampanhaFIFO.beforeOpen = [this](data::Dataset& d) { QR_CampanhaFIFOBeforeOpen(d); };
    Q_Consulta.setName("Q_Consulta");
    Q_Consulta.sql().setText(SqlEstoque::Q_Consulta);
    // With cached updates, a change made to a product row stays in the query's memory and does not
    // reach the database by itself.
    Q_Consulta.setCachedUpdates(true);
    Q_Consulta.setUpdateObject(&UpdateSQLConsulta);
    Q_Consulta.afterOpen = [this](data::Dataset& d) { Q_ConsultaAfterOpen(d); };
    Q_ConsultaDetalhe.setName("Q_ConsultaDetalhe");
    Q_ConsultaDetalhe.sql().setText(SqlEstoque::Q_ConsultaDetalhe);
    Q_ConsultaDetalhe.afterOpen = [this](data::Dataset& d) { Q_ConsultaDetalheAfterOpen(d); };
    Q_AtualizaGrid.setName("Q_AtualizaGrid");
    Q_AtualizaGrid.sql().setText(SqlEstoque::Q_AtualizaGrid);
    Q_ConsultaRel.setDatabaseName(U_QUARN::kDataBase);
    Q_ConsultaRel.setName("Q_ConsultaRel");
    Q_ConsultaRel.sql().setText(SqlEstoque::Q_ConsultaRel);
    Q_ConsultaRel.afterOpen = [this](data::Dataset& d) { Q_ConsultaRelAfterOpen(d); };
    MontaRelatorio();

    CriaGrade();

    onCreate.bind(this, &TF_ConsultaEstoqueVendas::FormCreate);
    onShow.bind(this, &TF_ConsultaEstoqueVendas::FormShow);
    onClose.bind(this, &TF_ConsultaEstoqueVendas::FormClose);
    onDestroy.bind(this, &TF_ConsultaEstoqueVendas::FormDestroy);
}

// The timer stops before anything of the form goes, also for a form freed at unload.
void TF_ConsultaEstoqueVendas::FormDestroy(ui::Component* sender) {
    TimerAtualiacaoAuto->setEnabled(false);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    TF_Consult_Form5::FormDestroy(sender);
}

TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() {
    if (F_ConsultaEstoqueVendas == this) F_ConsultaEstoqueVendas = nullptr;
}

// Creates both grids with their bands and columns. The product grid has a fixed height at the top,
// the splitter comes under it and the order grid takes the space left. The key fields named here
// are what TcxGridStatus later uses to find rows again after a search, so each key column must
// stay in its query.
void TF_ConsultaEstoqueVendas::CriaGrade() {
    grdFamiliaGrupo =
        ui::addGrid(*this, {"grdFamiliaGrupo", "DBTVConsulta", "grdFamiliaGrupoLevel1"},
                    DS_Consulta, DBTVConsulta)
            .parent(*this)
            .align(ui::Align::Top);
    DBTVConsulta->setKeyFieldNames("SEQUENCIAL_PRODUTO");
    DBTVConsulta->setFooterVisible(true);
    DBTVConsulta->setColumnSorting(false);
    struct Faixa {
        const char* legenda;
        const char* peso;
        const char* caixa;
    };
    // The order of these entries sets the band indexes of Banda. The two "Disponível" entries
    // become bands 5 and 6: they hold the available figures in two versions, and the form shows at
    // most one of them at a time, so the equal captions do not meet on the screen.
    static constexpr Faixa kFaixas[] = {
        // clang-format off
      {"Estoque Físico", "ESTOQUE_PESO", "ESTOQUE_CAIXA"},
      {"Pedido", "PEDIDO_PESO", "PEDIDO_CAIXA"},
      {"Produção Dia", "PRODUCAO_DIA_PESO", "PRODUCAO_DIA_CAIXA"},
      {"Bloqueado", "PESO_BLOQUEADO", "QUANTIDADE_BLOQUEADA"},
      {"Disponível", "DISPONIVEL_PESO", "DISPONIVEL_CAIXA"},
      {"Disponível", "DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO"},
      {"Cota de Estoque", "COTA_PESO", "COTA_CAIXA"},
      {"Campanha Venda", "COTA_PESO_CAMPANHA", "COTA_CAIXA_CAMPANHA"},
      {"Vendido", "COTA_PESO_VENDA", "COTA_CAIXA_VENDA"},
      {"Saldo da Cota", "COTA_PESO_DISPONIVEL", "COTA_CAIXA_DISPONIVEL"},
        // clang-format on
    };
    // Names the column after the prefix and the field, as in "DBTVConsultaESTOQUE_PESO", and puts
    // it in the given band. A width of 0 leaves the grid's own width.
    auto coluna = [](ui::BandedGridTableView& v, const std::string& prefixo, const char* campo,
                     const char* legenda, int banda, int largura = 0) -> ui::GridColumn& {
        ui::GridColumn& c = v.createColumn(prefixo + campo, campo);
        c.setCaption(legenda);
        c.setBandIndex(banda);
        if (largura > 0) c.setWidth(largura);
        return c;
    };
    DBTVConsulta->addBand("", 334);
    coluna(*DBTVConsulta, "DBTVConsulta", "CODIGO_PRODUTO", "Produto", 0, 60);
    coluna(*DBTVConsulta, "DBTVConsulta", "DESCRICAO_PRODUTO", "Descrição", 0, 240);
    // The hidden columns still have work to do: the family and line descriptions feed the grouping
    // below, and SEQUENCIAL_PRODUTO is the view's key field.
    coluna(*DBTVConsulta, "DBTVConsulta", "CODIGO_FAMILIA", "CODIGO_FAMILIA", 0).setVisible(false);
    coluna(*DBTVConsulta, "DBTVConsulta", "CODIGO_LINHA", "CODIGO_LINHA", 0).setVisible(false);
    coluna(*DBTVConsulta, "DBTVConsulta", "DESCRICAO_FAMILIA", "Família", 0).setVisible(false);
    coluna(*DBTVConsulta, "DBTVConsulta", "DESCRICAO_LINHA", "Linha", 0).setVisible(false);
    coluna(*DBTVConsulta, "DBTVConsulta", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO", 0)
        .setVisible(false);
    coluna(*DBTVConsulta, "DBTVConsulta", "CODIGO_EMPRESA", "CODIGO_EMPRESA", 0).setVisible(false);
    DBTVConsultaDados = std::make_unique<ui::GridViewData>(*DBTVConsulta);
    // The group columns are looked up by field name, so this has to come after the columns of band
    // 0 are created. The order gives the levels: family outside, line inside.
    DBTVConsultaDados->setGroupColumns({DBTVConsulta->columnByFieldName("DESCRICAO_FAMILIA"),
                                        DBTVConsulta->columnByFieldName("DESCRICAO_LINHA")});
    for (const Faixa& f : kFaixas) {
        const int banda = DBTVConsulta->addBand(f.legenda, 200);
        coluna(*DBTVConsulta, "DBTVConsulta", f.peso, "Quantidade", banda)
            .setSummary(ui::SummaryKind::Sum, ",0.000");
        // The unit is repeated in each band from the same field, so the band number goes into the
        // column's name to keep the names apart: "DBTVConsulta1UNIDADE_MEDIDA",
        // "DBTVConsulta2UNIDADE_MEDIDA" and so on.
        coluna(*DBTVConsulta, "DBTVConsulta" + std::to_string(banda), "UNIDADE_MEDIDA", "Und.",
               banda, 30);
        coluna(*DBTVConsulta, "DBTVConsulta", f.caixa, "Volumes", banda)
            .setSummary(ui::SummaryKind::Sum, ",0.#");
    }
    const int preco = DBTVConsulta->addBand("", 125);
    coluna(*DBTVConsulta, "DBTVConsulta", "PRECO_MEDIO", "Preço Médio", preco, 105);
    DBTVConsulta->onGetContentStyle = [this](ui::GridTableView& v, int row, ui::GridColumn& c) {
        return DBTVConsultaStylesGetContentStyle(v, row, c);
    };
    // Used only as a signal that the focus is moving to a product row. The bool that could refuse
    // the focus is left as it came, so the move goes ahead.
    DBTVConsulta->onCanFocusRecord = [this](ui::GridTableView&, int, bool&) {
        B_DetalhePedido->setEnabled(false);
    };
    DBTVConsulta->onKeyUp.bind(this, &TF_ConsultaEstoqueVendas::DBTVConsultaKeyUp);

    Splitter = ui::add<ui::Splitter>(*this, "Splitter").parent(*this).align(ui::Align::Top);
    grdPedidos = ui::addGrid(*this, {"grdPedidos", "DBTVConsultaDetalhe", "grdPedidosLevel1"},
                             DS_ConsultaDetalhe, DBTVConsultaDetalhe)
                     .parent(*this)
                     .align(ui::Align::Client);
    DBTVConsultaDetalhe->setKeyFieldNames("CHAVE");
    DBTVConsultaDetalhe->setFooterVisible(true);
    ui::BandedGridTableView& d = *DBTVConsultaDetalhe;
    const std::string p = "DBTVConsultaDetalhe";
    d.addBand("", 689);
    coluna(d, p, "NUMERO_PEDIDO", "Pedido", 0, 71);
    coluna(d, p, "SEQUENCIAL_ROMANEIO", "Romaneio", 0, 82);
    coluna(d, p, "CODIGO_CLIENTE", "Cliente", 0, 72);
    coluna(d, p, "RAZAO_SOCIAL_CLIENTE", "Nome Fantasia", 0, 177);
    coluna(d, p, "CIDADE", "Cidade Cliente", 0, 109);
    coluna(d, p, "DATA_ENTREGA", "Entrega", 0, 96);
    coluna(d, p, "DATA_EMISSAO", "Emissão", 0, 82);
    struct FaixaPedido {
        const char* legenda;
        const char* peso;
        const char* caixa;
        const char* formatoCaixa;
        const char* formatoPeso;
    };
    static constexpr FaixaPedido kFaixasPedido[] = {
        // clang-format off
      {"Vendido", "QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_PEDIDO_CAIXA", ",0.#", ",0.000"},
      {"Expedido", "QUANTIDADE_EXPEDIDO_PESO", "QUANTIDADE_EXPEDIDO_CAIXA", ",0.#", ",0.000"},
      {"Cortes", "PESO_CORTE_NULO", "QTDE_CORTE_NULO", nullptr, nullptr},
        // clang-format on
    };
    for (const FaixaPedido& f : kFaixasPedido) {
        const int banda = d.addBand(f.legenda);
        // No widths are designed here: wide enough for the captions in the desktop's font.
        ui::GridColumn& peso = coluna(d, p, f.peso, "Quantidade", banda, 85);
        coluna(d, p + std::to_string(banda), "UNIDADE_MEDIDA", "Und.", banda, 40);
        ui::GridColumn& caixa = coluna(d, p, f.caixa, "Volumes", banda, 70);
        // A null format means no total in the footer: the "Cortes" band shows its figures row by
        // row, while "Vendido" and "Expedido" are summed with three decimals for the weight and at
        // most one for the volumes.
        if (f.formatoPeso != nullptr) peso.setSummary(ui::SummaryKind::Sum, f.formatoPeso);
        if (f.formatoCaixa != nullptr) caixa.setSummary(ui::SummaryKind::Sum, f.formatoCaixa);
    }
    const int b4 = d.addBand("");
    coluna(d, p, "VALOR_UNITARIO", "Valor Unitário", b4, 103);
    coluna(d, p, "VALOR_TOTAL", "Valor Total", b4, 100).setVisible(false);
    d.columnByFieldName("VALOR_TOTAL")->setSummary(ui::SummaryKind::Sum, ",0.00");
    // Two widths grow past the design (79 and 135) so the caption and the longest situation,
    // "Aguardando Aprovação", are not cut in the desktop's font.
    coluna(d, p, "VALOR_UNITARIO_TABELA", "Valor Tabela", b4, 95);
    coluna(d, p, "CODIGO_REPRESENTANTE", "Agente", b4, 67);
    coluna(d, p, "RAZAO_SOCIAL_REPRESENTANTE", "Razão Social", b4, 227);
    coluna(d, p, "SITUACAO", "Situação", b4, 155);
    coluna(d, p, "USUARIO_DIGITACAO", "Usuário Digitação", b4, 128);
    ui::GridColumn& valida = coluna(d, p, "VALIDA_COTA_ESTOQUE", "Valida Cota Estoque", b4, 143);
    // The field holds "1" or "0"; the column draws them as a ticked or an empty box, and being
    // read-only it cannot be toggled by a click.
    valida.setCheckBox("1", "0");
    valida.setReadOnly(true);
    ui::GridColumn& cliente = *d.columnByFieldName("RAZAO_SOCIAL_CLIENTE");
    cliente.setHyperLink();
    // Read-only, so a click on the customer's name follows the link and does not start editing the
    // cell.
    cliente.setReadOnly(true);
    cliente.onStartClick.bind(
        this,
        &TF_ConsultaEstoqueVendas::DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick);
    coluna(d, p, "CHAVE", "CHAVE", b4).setVisible(false);
    DBTVConsultaDetalheDados = std::make_unique<ui::GridViewData>(d);
    d.onCanFocusRecord = [this](ui::GridTableView&, int, bool&) {
        B_DetalhePedido->setEnabled(true);
    };
}

// Gives the company's segmentation code without blanks, or an empty text while Q_ParametroVenda is
// closed or has no row. The callers compare it with "R" (region) and "S" (sector), so the empty
// text simply means no segmentation and it can be called before FormShow has opened the query.
std::string TF_ConsultaEstoqueVendas::CotaSegmentar() const {
    if (!Q_ParametroVenda.isActive() || Q_ParametroVenda.isEmpty()) return {};
    return Apara(Q_ParametroVenda.fieldByName("COTA_ESTOQUE_SEGMENTAR").asString());
}

// Opens the campaign list once, before the form is shown, because FormShow counts its rows to
// decide whether the campaign filter appears. The first row is chosen so that the combo starts
// with a key; an empty list leaves it without one.
void TF_ConsultaEstoqueVendas::FormCreate(ui::Component* sender) {
    TF_Consult_Form5::FormCreate(sender);
    l_DescVenda->setCaption("< Todas >");
    QR_CampanhaFIFO.close();
    QR_CampanhaFIFO.open();
    if (!QR_CampanhaFIFO.isEmpty()) {
        QR_CampanhaFIFO.first();
        DBLkCB_Campanha->chooseKey(QR_CampanhaFIFO.fieldByName("ID_CAMPANHA_FIFO").value());
    }
}

// Switches the screen between the physical base (false) and the quota base (true) without reading
// the products. Bands 1 to 4 and 6 go with the physical base, bands 7 to 10 with the quota. Band 5
// is hidden in both cases, since it is the alternative to band 6 that ckbProducao_DisponivelClick
// brings in. Printing and the delivery date belong to the physical base, the typing user's column
// to the quota.
void TF_ConsultaEstoqueVendas::AplicaVisaoBase(bool cota) {
    for (int b : {EstoqueFisico, Pedido, ProducaoDia, Bloqueado, DisponivelProducao})
        DBTVConsulta->setBandVisible(b, !cota);
    DBTVConsulta->setBandVisible(Disponivel, false);
    for (int b : {Cota, Campanha, Vendido, SaldoCota}) DBTVConsulta->setBandVisible(b, cota);
    if (!cota) {
        const bool corte =
            Q_ParametroVenda.isActive() && !Q_ParametroVenda.isEmpty() &&
            Q_ParametroVenda.fieldByName("CORTE_AUTOMATICO_PEDIDO").asString() == "1";
        // Band 3 of the order grid is "Cortes": the untitled band is 0, "Vendido" 1 and "Expedido"
        // 2. In the physical base it appears only when the company's CORTE_AUTOMATICO_PEDIDO is
        // "1"; a closed or empty parameter query counts as no.
        DBTVConsultaDetalhe->setBandVisible(3, corte);
    }
    B_Imprimir->setVisible(!cota);
    ToolButton3->setVisible(!cota);
    PnlDataEntrega->setVisible(!cota);
    DBTVConsultaDetalhe->columnByFieldName("USUARIO_DIGITACAO")->setVisible(cota);
    // The filter box is worth showing only when it has something in it, so under the quota base
    // one of its two panels must be visible. FormShow therefore sets the visibility of both panels
    // before it calls this method.
    if (!cota)
        Pn_Filtro->setVisible(false);
    else if (Pnl_Campanha->isVisible() || Pnl_Regiao->isVisible())
        Pn_Filtro->setVisible(true);
}

// Loads the user's base and the company's parameters, fits the screen to them, fills the default
// filters and runs the first search. The order matters: AplicaVisaoBase and CotaSegmentar read
// Q_ParametroVenda, and the search reads the memo and the date, so each of these must be ready
// before the step that uses it.
void TF_ConsultaEstoqueVendas::FormShow(ui::Component* sender) {
    TF_Consult_Form5::FormShow(sender);
    Q_Funcionario.close();
    Q_Funcionario.open();
    Q_ParametroVenda.close();
    Q_ParametroVenda.paramByName("CODIGO_EMPRESA").setValue(U_QUARN::EmpresaAtual());
    Q_ParametroVenda.open();
    // A single row is just "Nenhuma", which leaves nothing to choose; from two rows on there is a
    // real campaign and the filter is shown.
    Pnl_Campanha->setVisible(QR_CampanhaFIFO.recordCount() >= 2);
    const std::string segmentar = CotaSegmentar();
    if (!segmentar.empty() && (segmentar[0] == 'R' || segmentar[0] == 'S')) {
        Pnl_Regiao->setVisible(true);
        Lbl_Regiao->setCaption(segmentar == "R" ? "Região Venda" : "Setor Venda");
    } else {
        Pnl_Regiao->setVisible(false);
    }
    const bool cota = !Q_Funcionario.isEmpty() &&
                      Q_Funcionario.fieldByName("BASE_ESTOQUE_COMERCIAL").asString() == "C";
    AplicaVisaoBase(cota);
    if (cota) {
        RG_BaseEstoque->setItemIndex(1);
        // The handler also stores the base and searches. The click on B_Localiza further down
        // searches again once the warehouses and the delivery date are filled in.
        RG_BaseEstoqueClick(RG_BaseEstoque);
    }

    const data::Variant empresa = U_QUARN::EmpresaAtual();
    const data::Variant padrao = U_QUARN::BuscaCampo("QUARN_VEN.PARAMETROS", "ALMOXARIFADO_PADRAO",
                                                     "CODIGO_EMPRESA", "", empresa);
    // A default warehouse gives the memo one line, written without decimals (7.0 becomes "7").
    // Without a default, the memo lists the codes of all the company's warehouses, one per line,
    // which is the form CarregaAlmoxarifados reads.
    if (!padrao.isNullOrEmpty()) {
        Memo1->setLines({data::formatFloat("0", padrao.toFloat())});
    } else {
        Memo1->setLines({});
        auto q = framework::ConsultaAberta(
            "SELECT CODIGO_ALMOXARIFADO FROM QUARN_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = "
            ":EMPRESA",
            {{"EMPRESA", empresa}});
        std::vector<std::string> codigos;
        for (q->first(); !q->eof(); q->next()) codigos.push_back(q->field(0).asString());
        Memo1->setLines(codigos);
    }
    // The time of day is cut off before the 30 days are added: a server clock of 45000.73 gives
    // 45030, midnight of the day 30 days ahead. The server's clock is used, so a wrong date on the
    // workstation does not shift the filter.
    cxDataEntrega->setDate(data::DateTime{std::floor(U_QUARN::DataHoraServidor().days) + 30});
    B_Localiza->click();

    const data::Variant automatico = U_QUARN::LeConfiguracao("ESTOQUE_AUTOMATICO");
    const data::Variant onLine = U_QUARN::LeConfiguracao("ESTOQUE_ON_LINE");
    b_AtualizarEstoque->setVisible(automatico.toText() == "1" && RG_BaseEstoque->itemIndex() == 0);
    // This test comes last and overrides the line above: with ESTOQUE_ON_LINE at "1" neither the
    // update button nor the time of the last update is shown, whatever ESTOQUE_AUTOMATICO says.
    if (onLine.toText() == "1") {
        b_AtualizarEstoque->setVisible(false);
        lbl_ultimaAtualizacaoJob->setVisible(false);
        Label1->setVisible(false);
    }
    // Fixes the share of the two grids: with a client height of 1000 the product grid takes 635
    // and the other 365 are left for everything else on the form.
    grdFamiliaGrupo->setHeight(clientHeight() - 365);
    ConfiguraBandasCampanha();
}

void TF_ConsultaEstoqueVendas::ConfiguraBandasCampanha() {
    for (int i = 0; i < DBTVConsulta->bandCount(); ++i)
        if (DBTVConsulta->band(i).caption == "Campanha Venda")
            DBTVConsulta->setBandVisible(i, false);
    auto q = framework::ConsultaAberta("SELECT COUNT(*) N FROM QUARN_VEN.CAMPANHA_FIFO", {});
    DBTVConsulta->setBandVisible(Campanha, q->field(0).asInteger() > 0);
}

// Besides redrawing for the new base, this writes "C" or "F" to the user's own record, where
// FormShow finds it the next time the form is shown. The search that follows is needed because the
// rows themselves depend on the base.
void TF_ConsultaEstoqueVendas::RG_BaseEstoqueClick(ui::Component*) {
    const bool cota = RG_BaseEstoque->itemIndex() == 1;
    AplicaVisaoBase(cota);
    framework::ExecutaSql(
        "UPDATE QUARN_RH.FUNCIONARIO SET BASE_ESTOQUE_COMERCIAL = :BASE WHERE USERNAME = :USUARIO",
        {{"BASE", cota ? "C" : "F"}, {"USUARIO", Apara(U_QUARN::UsuarioAtual())}});
    B_Localiza->click();
}

// Replaces the rows of `chave` in QUARN.CLAUSULA_IN by the warehouse codes of the memo. An empty
// memo leaves the single row 0. Blank lines, codes already inserted and codes not found among the
// warehouses are skipped without a message: "5", " 5 " and an unregistered "9999" leave just the
// row 5. A line that is not a number throws after the lines above it were inserted; the next call
// starts by clearing the key.
void TF_ConsultaEstoqueVendas::CarregaAlmoxarifados(int chave) {
    U_QUARN::LimpaClausulaIn(chave);
    if (Apara(Memo1->text()).empty()) {
        U_QUARN::InsereClausulaIn(chave, data::Variant(0));
        return;
    }
    for (const std::string& linha : Memo1->lines()) {
        const std::string codigo = Apara(linha);
        if (codigo.empty()) continue;
        const data::Variant numero(Numero(codigo));
        if (!U_QUARN::BuscaCampo("QUARN.CLAUSULA_IN", "NUMERO", "NUMERO",
                                 "CHAVE = " + std::to_string(chave), numero)
                 .isNullOrEmpty())
            continue;
        if (!U_QUARN::BuscaCampo("QUARN_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO",
                                 "CODIGO_ALMOXARIFADO", "", numero)
                 .isNullOrEmpty())
            U_QUARN::InsereClausulaIn(chave, numero);
    }
}

// Reads both grids again with the current filters and puts the user's place back. The warehouses
// are loaded first, so a bad line in the memo stops the search while the old rows are still on the
// screen. The snapshots must be taken before Q_Consulta closes, because they read their keys from
// its rows.
void TF_ConsultaEstoqueVendas::B_LocalizaClick(ui::Component* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    CarregaAlmoxarifados(1);
    const std::optional<data::DateTime> entrega = cxDataEntrega->date();
    const data::Variant dataEntrega = entrega ? data::Variant(*entrega) : data::Variant::null();
    const std::string base = RG_BaseEstoque->itemIndex() != 0 ? "C" : "F";
    const data::Variant campanha = DBLkCB_Campanha->keyValue();
    const double idCampanha = campanha.toFloatOrZero();
    // A query whose SQL lacks the named parameter is left as it is, where paramByName would be the
    // stricter choice.
    auto atribui = [](data::Query& q, const char* nome, const data::Variant& valor) {
        if (data::Param* p = q.findParam(nome)) p->setValue(valor);
    };
    Q_ConsultaDetalhe.setMasterSource(nullptr);
    // The order query is unlinked while the products are reloaded, so that it does not follow each
    // move of the product query. The destructor restores the link at the end of the block, also
    // when the open throws; without that, a failed search would leave the order grid cut off from
    // the product grid.
    struct Religa {
        TF_ConsultaEstoqueVendas& f;
        ~Religa() { f.Q_ConsultaDetalhe.setMasterSource(&f.DS_Consulta); }
    };
    {
        Religa religa{*this};
        // A search that failed halfway can leave its snapshots behind, so they are dropped before
        // new ones are taken. An empty or closed query gets no snapshot, and its restore is then
        // skipped.
        LayoutConsulta.reset();
        LayoutDetalhe.reset();
        if (Q_Consulta.isActive() && !Q_Consulta.isEmpty())
            LayoutConsulta = std::make_unique<TcxGridStatus>(*DBTVConsultaDados);
        if (Q_ConsultaDetalhe.isActive() && !Q_ConsultaDetalhe.isEmpty())
            LayoutDetalhe = std::make_unique<TcxGridStatus>(*DBTVConsultaDetalheDados);
        Q_Consulta.close();
        atribui(Q_Consulta, "DATA_ENTREGA", dataEntrega);
        atribui(Q_Consulta, "BASE_ESTOQUE_COMERCIAL", data::Variant(base));
        atribui(Q_Consulta, "ID_CAMPANHA_FIFO", data::Variant(idCampanha));
        // NumEdit1 serves both filters and the segmentation code says which one it feeds. With "S"
        // and 12 typed, the region goes as 0 and the sector as 12. Zero means any, so without
        // segmentation a typed code has no effect.
        double regiao = 0, setor = 0;
        const std::string segmentar = CotaSegmentar();
        if (segmentar == "R") regiao = NumEdit1->Value();
        if (segmentar == "S") setor = NumEdit1->Value();
        atribui(Q_Consulta, "SEQUENCIAL_REGIAO_VENDA", data::Variant(regiao));
        atribui(Q_Consulta, "SEQUENCIAL_SETOR_VENDA", data::Variant(setor));
        Q_Consulta.open();
        // Closed before the link comes back, so relinking does not read the orders once more.
        Q_ConsultaDetalhe.close();
    }
    Q_ConsultaDetalhe.close();
    // These values do not depend on the focused product, so they are set by hand; the link to the
    // product grid is already back at this point. The 0 in SEQUENCIAL_PEDIDO asks for all orders.
    atribui(Q_ConsultaDetalhe, "DATA_ENTREGA", dataEntrega);
    atribui(Q_ConsultaDetalhe, "SEQUENCIAL_PEDIDO", data::Variant(0));
    atribui(Q_ConsultaDetalhe, "BASE_ESTOQUE_COMERCIAL", data::Variant(base));
    atribui(Q_ConsultaDetalhe, "ID_CAMPANHA_FIFO", data::Variant(idCampanha));
    Q_ConsultaDetalhe.open();
    if (LayoutConsulta) LayoutConsulta->Restore(*DBTVConsultaDados);
    if (LayoutDetalhe) LayoutDetalhe->Restore(*DBTVConsultaDetalheDados);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    // Runs after the restore, so all the product groups end up open, also those that were closed
    // in the snapshot.
    DBTVConsultaDados->expandAll();
}

// Swaps bands 5 and 6 in the physical base: ticked shows DISPONIVEL_PESO and DISPONIVEL_CAIXA,
// unticked the pair ending in _PRODUCAO. Both pairs are already in the rows, so no search is
// needed. In the quota base both bands stay hidden whatever the box says.
void TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick(ui::Component*) {
    if (RG_BaseEstoque->itemIndex() != 0) {
        DBTVConsulta->setBandVisible(Disponivel, false);
        DBTVConsulta->setBandVisible(DisponivelProducao, false);
        return;
    }
    DBTVConsulta->setBandVisible(Disponivel, ckbProducao_Disponivel->isChecked());
    DBTVConsulta->setBandVisible(DisponivelProducao, !ckbProducao_Disponivel->isChecked());
}

void TF_ConsultaEstoqueVendas::cxDataEntregaExit(ui::Component*) {
    if (!Pn_Filtro->isVisible()) return;
    QR_CampanhaFIFO.close();
    QR_CampanhaFIFO.open();
}

// An empty delivery date goes to the query as null, not as a zero date.
void TF_ConsultaEstoqueVendas::QR_CampanhaFIFOBeforeOpen(data::Dataset&) {
    QR_CampanhaFIFO.paramByName("CODIGO_EMPRESA").setValue(U_QUARN::EmpresaAtual());
    const std::optional<data::DateTime> entrega = cxDataEntrega->date();
    QR_CampanhaFIFO.paramByName("DATA_ENTREGA")
        .setValue(entrega ? data::Variant(*entrega) : data::Variant::null());
}

// Checks the typed code and shows its name beside it. Zero stands for no filter and is accepted
// without a lookup. Other codes are looked up among the regions when the segmentation is "R" and
// among the sectors otherwise; an unknown one clears the name, keeps the focus and aborts.
void TF_ConsultaEstoqueVendas::NumEdit1Exit(ui::Component*) {
    const double codigo = NumEdit1->Value();
    if (codigo == 0) {
        l_DescVenda->setCaption("< Todas >");
        return;
    }
    const bool regiao = CotaSegmentar() == "R";
    const data::Variant nome =
        regiao ? U_QUARN::BuscaCampo("QUARN_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA",
                                     "", data::Variant(codigo))
               : U_QUARN::BuscaCampo("QUARN_FIN.SETOR_VENDA", "NOME", "SEQUENCIAL_SETOR_VENDA", "",
                                     data::Variant(codigo));
    if (!nome.isNullOrEmpty()) {
        l_DescVenda->setCaption(nome.toText());
        return;
    }
    ui::messageDlg(regiao ? "Região de Venda Inválida !" : "Setor de Venda Inválido !",
                   ui::MessageKind::Information, ui::Buttons::OK);
    l_DescVenda->setCaption("");
    // The focus stays in the code: leaving it is refused, quietly after the message.
    if (!NumEdit1->isFocused() && NumEdit1->canFocus()) NumEdit1->setFocus();
    ui::abort();
}

// Offers the regions or the sectors in the search dialog. The row 0 put in front by UNION ALL lets
// the user go back to no filter from the list. An empty answer leaves the edit as it was.
void TF_ConsultaEstoqueVendas::SpeedButton1Click(ui::Component*) {
    if (NumEdit1->canFocus()) NumEdit1->setFocus();
    const bool regiao = CotaSegmentar() == "R";
    const std::string sql =
        regiao ? "SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL "
                 "SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA, NOME FROM QUARN_FIN.REGIAO_VENDA"
               : "SELECT 0 \"Código\", '< TODAS >' \"Fantasia\" FROM DUAL UNION ALL "
                 "SELECT SEQUENCIAL_SETOR_VENDA, NOME FROM QUARN_FIN.SETOR_VENDA";
    const data::Variant valor =
        C_PesquisaGlobal5::F_PesquisaGlobal5->Open(sql, 1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    if (valor.isNullOrEmpty()) return;
    NumEdit1->setValue(valor.toFloat());
    // Called by hand because setting the value from code does not leave the edit, and the name
    // beside it would otherwise still be that of the old code.
    NumEdit1Exit(NumEdit1);
}

void TF_ConsultaEstoqueVendas::Q_ConsultaAfterOpen(data::Dataset& d) {
    Formata(d,
            {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO", "PRODUCAO_DIA_PESO",
             "DISPONIVEL_PESO_PRODUCAO", "PESO_BLOQUEADO", "COTA_PESO", "COTA_PESO_VENDA",
             "COTA_PESO_DISPONIVEL"},
            ",0.000");
    Formata(
        d,
        {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA", "PRODUCAO_DIA_CAIXA",
         "DISPONIVEL_CAIXA_PRODUCAO", "COTA_CAIXA", "COTA_CAIXA_VENDA", "COTA_CAIXA_DISPONIVEL"},
        ",0.#");
    Formata(d, {"PRECO_MEDIO"}, ",0.00");
    // Read again with each product search, so the time on the screen is as recent as the rows.
    lbl_ultimaAtualizacaoJob->setCaption(UltimaAtualizacaoJob());
}

void TF_ConsultaEstoqueVendas::Q_ConsultaDetalheAfterOpen(data::Dataset& d) {
    Formata(d, {"QUANTIDADE_PEDIDO_CAIXA", "QUANTIDADE_EXPEDIDO_CAIXA"}, ",0.#");
    Formata(d, {"QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_EXPEDIDO_PESO"}, ",0.000");
    Formata(d, {"VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "VALOR_TOTAL"}, ",0.00");
}

// Gives the last run of the stock update job as text, or an empty text when there is no such job
// or it has not run yet. If several jobs match, the lowest job number wins. Errors are swallowed
// because DBA_JOBS may not be readable by the user, and a missing time must not stop the search
// that asks for it.
std::string TF_ConsultaEstoqueVendas::UltimaAtualizacaoJob() {
    try {
        auto q = framework::ConsultaAberta(
            "SELECT LAST_DATE FROM DBA_JOBS WHERE UPPER(WHAT) LIKE "
            "'%QUARN_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%' ORDER BY JOB",
            {});
        if (q->isEmpty() || q->field(0).isNull()) return {};
        return data::formatDateTime("dd/mm/yyyy hh:nn:ss", q->field(0).asDateTime());
    } catch (const std::exception&) {
        return {};
    }
}

void TF_ConsultaEstoqueVendas::FormClose(ui::Component*, ui::CloseAction&) {
    Q_Consulta.close();
    Q_ConsultaDetalhe.close();
}

void TF_ConsultaEstoqueVendas::B_LigaTimerClick(ui::Component*) {
    const bool ligado = B_LigaTimer->isChecked();
    TimerAtualiacaoAuto->setEnabled(ligado);
    lblAtualizacaoAutomatica->setCaption(ligado ? "Ativada de 1 em 1 minuto" : "Desativada");
    lblAtualizacaoAutomatica->setFontColor(ligado ? ui::colors::Green : ui::colors::Red);
}

void TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer(ui::Component*) {
    // Only repeats a search that is open and has rows. FormClose closes the query, so a tick that
    // comes while the form is closed does nothing.
    if (Q_Consulta.isActive() && !Q_Consulta.isEmpty()) B_Localiza->click();
}

// Lets the user add warehouses to the memo. The codes already in it are first written under key 3,
// apart from the key 1 of the search, so that the dialog's SELECT can leave them out. Unlike
// CarregaAlmoxarifados, it takes the lines as typed: a blank around a code is an error here.
void TF_ConsultaEstoqueVendas::b_AlmoxarifadoClick(ui::Component*) {
    U_QUARN::LimpaClausulaIn(3);
    for (const std::string& linha : Memo1->lines()) {
        if (linha.empty()) continue;
        std::size_t usados = 0;
        long long codigo = 0;
        try {
            codigo = std::stoll(linha, &usados);
        } catch (const std::exception&) {
            usados = 0;
        }
        // stoll stops at the first character it cannot read and skips leading blanks, so both
        // tests are needed. "12a" uses 2 of 3 characters and fails the first; " 12" uses all 3 and
        // is caught by the second, as is "+5". A number too large for long long lands in the catch
        // with 0 characters used and fails too.
        if (usados != linha.size() || linha.find_first_of(" \t+") != std::string::npos)
            throw std::runtime_error("'" + linha + "' is not a valid integer value");
        U_QUARN::InsereClausulaIn(3, data::Variant(static_cast<double>(codigo)));
    }
    auto& dialogo = *C_PesquisaGlobal5Report::F_PesquisaGlobal5Report;
    // The column order is what the dialog expects: SEL first for the marks, ATIVO last as the
    // active flag. The default result column, number 1 without counting SEL, is therefore the
    // code, and ORDER BY 2 sorts by it because SEL does count there. The dialog takes plain SQL
    // text, so the company's number is written into it.
    dialogo.parametrosPesquisa.Sql =
        "SELECT 0 SEL, A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\", A.ATIVO "
        "FROM QUARN_MAT.ALMOXARIFADO A "
        "WHERE A.CODIGO_EMPRESA = " +
        data::formatFloat("0", U_QUARN::EmpresaAtual().toFloat()) +
        " AND A.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM QUARN.EMPRESAS_PERMITIDAS)"
        " AND A.CODIGO_ALMOXARIFADO NOT IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 3)"
        " ORDER BY 2";
    // Set before each call, since Open puts the parameters back to their defaults when it ends.
    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<std::vector<std::string>> codigos = dialogo.Open();
    if (!codigos) return;
    std::vector<std::string> linhas = Memo1->lines();
    const std::string atual = Apara(Memo1->text());
    // A blank memo or a lone 0 is replaced by the chosen codes; otherwise they are added at the
    // end, so "1", "2" and a choice of 5 and 7 give 1, 2, 5, 7. The SELECT left out the codes
    // already listed, so no check for repeats is needed. A cancelled dialog has returned above and
    // changes nothing.
    if (atual.empty() || atual == "0") linhas.clear();
    linhas.insert(linhas.end(), codigos->begin(), codigos->end());
    Memo1->setLines(linhas);
}

void TF_ConsultaEstoqueVendas::DBTVConsultaKeyUp(ui::Component*, ui::Key&, ui::Shift) {
    AtualizaLinhaProduto();
}

void TF_ConsultaEstoqueVendas::Memo1KeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::F3) b_Almoxarifado->click();
}

void TF_ConsultaEstoqueVendas::Memo1Change(ui::Component*) {
    const std::string texto = Memo1->text();
    // A 0 counts as no code here, as it does in b_AlmoxarifadoClick, so typing it does not remove
    // the caption.
    if (!texto.empty() && Apara(texto) != "0") LbAlmoxarifado->setCaption("");
}

// Colours the main figures of the product grid. Both field lists get the light blue background,
// but the text follows different rules: in the first a negative value is red, in the second a zero
// is white. So DISPONIVEL_PESO at -12.5 is red, PEDIDO_CAIXA at 0 is white and at 3 black. Columns
// outside the lists and cells without a value return an empty style.
ui::CellStyle TF_ConsultaEstoqueVendas::DBTVConsultaStylesGetContentStyle(ui::GridTableView& view,
                                                                          int row,
                                                                          ui::GridColumn& column) {
    static const std::vector<std::string> kEstoque = {"ESTOQUE_CAIXA",
                                                      "ESTOQUE_PESO",
                                                      "DISPONIVEL_CAIXA",
                                                      "DISPONIVEL_PESO",
                                                      "DISPONIVEL_CAIXA_PRODUCAO",
                                                      "DISPONIVEL_PESO_PRODUCAO",
                                                      "COTA_CAIXA",
                                                      "COTA_PESO",
                                                      "COTA_CAIXA_DISPONIVEL",
                                                      "COTA_PESO_DISPONIVEL"};
    static const std::vector<std::string> kPedido = {"PEDIDO_CAIXA", "PEDIDO_PESO",
                                                     "COTA_CAIXA_VENDA", "COTA_PESO_VENDA"};
    // Compared in upper case because the lists are written that way; a field name in another case
    // would otherwise lose its colour.
    const std::string campo = base::asciiUpper(column.fieldName());
    const bool estoque = std::find(kEstoque.begin(), kEstoque.end(), campo) != kEstoque.end();
    const bool pedido = std::find(kPedido.begin(), kPedido.end(), campo) != kPedido.end();
    if (!estoque && !pedido) return {};
    const data::Variant valor = view.value(row, column);
    if (valor.isNullOrEmpty()) return {};
    const double v = valor.toFloat();
    const ui::Color texto = estoque ? (v < 0 ? ui::colors::Red : ui::colors::Black)
                                    : (v == 0 ? ui::colors::White : ui::colors::Black);
    return ui::CellStyle{kAzulClaro, texto, std::nullopt};
}

}  // namespace U_ConsultaEstoqueVendas
