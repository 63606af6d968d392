// The order list: form description, datasets, creation, showing and the operations that other
// screens call. The search, the periods, the situation boxes and the pickers are in
// U_DigitacaoPedidoPesquisa.cpp.

#include "orders/list/U_DigitacaoPedido.h"

#include <cmath>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/Indisponivel.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/SqlPedido.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedido {

// The open order list, through which other screens reach it. The destructor and FormDestroy clear
// it, but only when it still points to the form being destroyed.
TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace {

// The colours of the situation boxes, which the grid reuses for its rows.
constexpr ui::Color rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Packs red into the low byte, green into the next and blue into the third: rgb(30, 144, 255)
    // is 30 + 144 * 256 + 255 * 65536 = 16748574.
    return r | (g << 8) | (b << 16);
}

// USER is the database session's own user, so this query has no parameter to bind.
constexpr const char* kFuncionario =
    "SELECT PERMITE_LIBERAR_PRECO_VENDA FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = USER";

// Binding 0 as ID_ESPECIE_COBRANCA switches that condition off and returns all the kinds of the
// region; another value asks whether the region has that one kind.
constexpr const char* kEspecieCobranca =
    "SELECT ID_ESPECIE_COBRANCA FROM QUARN_FIN.REGIAO_ESPECIE_COBRANCA\n"
    " WHERE SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\n"
    "   AND (:ID_ESPECIE_COBRANCA = 0 OR ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)";

// COUNT(*) without grouping gives one row even when nothing matches, so the result is read from
// QTDE and not from whether the query is empty.
constexpr const char* kNotaSaida =
    "SELECT COUNT(*) QTDE FROM QUARN_MAT.NOTA_SAIDA\n"
    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO <> 'C'";

constexpr const char* kBoletimOcorrencia =
    "SELECT ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO\n"
    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Gives a query its name, database and text without opening it. A null `sql` leaves the text as it
// is.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    if (sql != nullptr) q.sql().setText(sql);
}

}  // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido() {
    setCaption("Digitação Pedido Venda");
    // Sized for a clerk's 1366 x 768 screen: the search strip, the grid's first bands and its
    // footer show at once.
    setWidth(1280);
    setHeight(680);
    MontaDatasets();
    MontaFormulario();
}

// The dataset handlers capture `this`. They are detached before the members are destroyed, so a
// dataset that still raises an event while it goes down cannot call into a form that is half gone.
TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    Q_Empresa.afterOpen = nullptr;
    Q_Empresa.afterScroll = nullptr;
    Q_Observacoes.afterPost = nullptr;
    MainTable.onNewRecord = nullptr;
    MainTable.afterInsert = nullptr;
    MainTable.afterCancel = nullptr;
    MainTable.beforePost = nullptr;
    MainTable.beforeDelete = nullptr;
    MainTable.beforeEdit = nullptr;
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

const ui::ClassInfo& TF_DigitacaoPedido::classInfo() const {
    return orders::kinds::TF_DigitacaoPedido;
}

// Sets the SQL, parameters, update statements and events of the form's datasets. Nothing is opened
// here: FormCreate and FormShow do that, when the user and the company are known.
void TF_DigitacaoPedido::MontaDatasets() {
    // The text has to be set first, since the parameters typed below are the ones it names.
    MainTable.sql().setText(SqlPedido::MainTable);
    // Typed and bound to null: the list opens empty until the first search.
    for (const char* nome : {"DATA", "DATA_FINAL"}) {
        MainTable.paramByName(nome).setDataType(data::FieldType::Date);
        MainTable.paramByName(nome).clear();
    }
    for (const char* nome : {"REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CODIGO_EMPRESA",
                             "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"}) {
        MainTable.paramByName(nome).setDataType(data::FieldType::Float);
        MainTable.paramByName(nome).clear();
    }
    UPD_MainTable.insertSql().setText(SqlPedido::UPD_MainTable_Insert);
    UPD_MainTable.modifySql().setText(SqlPedido::UPD_MainTable_Modify);
    UPD_MainTable.deleteSql().setText(SqlPedido::UPD_MainTable_Delete);
    // These events forward to methods of the form; an event added here also needs its line in the
    // destructor.
    MainTable.onNewRecord = [this](data::Dataset& d) { MainTableNewRecord(d); };
    MainTable.afterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.afterCancel = [this](data::Dataset& d) { MainTableAfterCancel(d); };
    MainTable.beforePost = [this](data::Dataset& d) { MainTableBeforePost(d); };
    MainTable.beforeDelete = [this](data::Dataset& d) { MainTableBeforeDelete(d); };
    MainTable.beforeEdit = [this](data::Dataset& d) { MainTableBeforeEdit(d); };

    consulta(Q_Empresa, "Q_Empresa", SqlPedido::Empresa);
    Q_Empresa.afterOpen = [this](data::Dataset& d) { Q_EmpresaAfterOpen(d); };
    Q_Empresa.afterScroll = [this](data::Dataset& d) { Q_EmpresaAfterScroll(d); };
    consulta(Q_Parametros, "Q_Parametros", SqlPedido::Parametros);
    consulta(Q_VerificaPermissao, "Q_VerificaPermissao", SqlPedido::VerificaPermissao);
    consulta(Q_Funcionario, "Q_Funcionario", kFuncionario);
    consulta(Q_Observacoes, "Q_Observacoes", SqlPedido::Observacoes);
    // Edits to the notes go to the cache and are written by Q_ObservacoesAfterPost through
    // UPD_Observacoes, whose modify statement is the only one with SQL in it.
    Q_Observacoes.setCachedUpdates(true);
    UPD_Observacoes.modifySql().setText(SqlPedido::UPD_Observacoes_Modify);
    UPD_Observacoes.insertSql().setText(" ");
    UPD_Observacoes.deleteSql().setText(" ");
    Q_Observacoes.setUpdateObject(&UPD_Observacoes);
    Q_Observacoes.afterPost = [this](data::Dataset& d) { Q_ObservacoesAfterPost(d); };
    consulta(Q_AcordoComercial, "Q_AcordoComercial", SqlPedido::AcordoComercial);
    consulta(Q_EspecieCobranca, "Q_EspecieCobranca", kEspecieCobranca);
    consulta(Q_ItemPedido, "Q_ItemPedido", SqlPedido::ItemPedido);
    Q_ItemPedido.setCachedUpdates(true);
    consulta(Q_Nota_Saida, "Q_Nota_Saida", kNotaSaida);
    consulta(Q_VerificaBoletimOcorrencia, "Q_VerificaBoletimOcorrencia", kBoletimOcorrencia);
}

// Builds the toolbar, the search strip and the situation boxes, then the grid. Controls are
// created hidden or with default choices here; FormCreate and FormShow adjust them to the user's
// rights and to the company.
void TF_DigitacaoPedido::MontaFormulario() {
    // Returns the builder, so each caller can go on chaining its own settings; the width is 70
    // unless the caller gives another.
    auto botao = [this](const char* nome, const char* legenda, const char* dica, int largura = 70) {
        return ui::add<ui::SpeedButton>(*this, nome)
            .parent(*ToolBar1)
            .caption(legenda)
            .hint(dica)
            .size(largura, 26);
    };
    B_Novo->onClick.bind(this, &TF_DigitacaoPedido::B_NovoClick);
    B_Pesquisa_Principal->onClick.bind(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
    // This button comes from the base form; here it takes the stock caption and handler, and the
    // popup entry below runs the same handler.
    B_Pesquisa_Principal->setCaption("Est&oque");
    B_Pesquisa_Principal->setVisible(true);
    Estoque1 = ui::add<ui::MenuItem>(*this, "Estoque1")
                   .in(*PopupMenu1)
                   .caption("Estoque")
                   .onClick(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
    B_Cancela = botao("B_Cancela", "&Cancela", "Cancela o pedido corrente")
                    .onClick(this, &TF_DigitacaoPedido::B_CancelaClick);
    B_Carregamento =
        botao("B_Carregamento", "&Carregamento", "Monta o romaneio dos pedidos listados", 110)
            .onClick(this, &TF_DigitacaoPedido::B_CarregamentoClick);
    B_MoverPedido = botao("B_MoverPedido", "&Mover", "Move o pedido para outra empresa")
                        .onClick(this, &TF_DigitacaoPedido::B_MoverPedidoClick);
    cxButton1 = botao("cxButton1", "Salvar filtros", "Salva as situações marcadas", 110)
                    .visible(false)
                    .onClick(this, &TF_DigitacaoPedido::cxButton1Click);
    // Goes through the button's click, so F3 follows the same path as pressing B_Localiza.
    Localiza1 = ui::add<ui::MenuItem>(*this, "Localiza1")
                    .in(*PopupMenu1)
                    .caption("Localiza")
                    .shortCut("F3")
                    .onClick([this](ui::Component*) { B_Localiza->click(); });

    // The search strip: company, field, operator, value and the picker of the field on the first
    // row; the period and the price-release box on the second; the situations under them.
    pnPesquisa =
        ui::add<ui::Panel>(*this, "pnPesquisa").parent(*this).align(ui::Align::Top).size(1280, 124);
    ComboEmpresa =
        ui::add<ui::ComboBox>(*this, "ComboEmpresa").parent(*pnPesquisa).bounds(8, 6, 300, 26);
    ComboEmpresa->setStyle(ui::ComboStyle::DropDownList);
    ComboEmpresa->onSelect.bind(this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);
    ComboCampo =
        ui::add<ui::ComboBox>(*this, "ComboCampo").parent(*pnPesquisa).bounds(316, 6, 170, 26);
    ComboCampo->setStyle(ui::ComboStyle::DropDownList);
    // The code compares the item index with the cp constants (cpEquipeVenda, cpRegiaoVenda and
    // others), so the order of these items must match their values.
    ComboCampo->setItems({"Número Pedido", "Categoria", "Romaneio", "Cliente", "CNPJ/CPF Cliente",
                          "Equipe de Venda", "Região de Venda"});
    ComboCampo->setItemIndex(cpNumeroPedido);
    ComboCampo->onSelect.bind(this, &TF_DigitacaoPedido::ComboCampoCloseUp);
    ComboOperador =
        ui::add<ui::ComboBox>(*this, "ComboOperador").parent(*pnPesquisa).bounds(494, 6, 110, 26);
    ComboOperador->setStyle(ui::ComboStyle::DropDownList);
    ComboOperador->setItems(
        {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    // Indexes start at 0, so 3 is "=".
    ComboOperador->setItemIndex(3);
    Word_Search =
        ui::add<ui::Edit>(*this, "Word_Search").parent(*pnPesquisa).bounds(612, 6, 170, 26);
    Word_Search->setCharCase(ui::CharCase::Upper);
    Word_Search->onChange.bind(this, &TF_DigitacaoPedido::Word_SearchChange);
    Word_Search->onEnter.bind(this, &TF_DigitacaoPedido::Word_SearchEnter);
    Word_Search->onExit.bind(this, &TF_DigitacaoPedido::Word_SearchExit);
    Word_Search->onKeyDown.bind(this, &TF_DigitacaoPedido::Word_SearchKeyDown);

    // Builds a hidden panel with a search button and a name label, and stores the three controls
    // through the reference parameters. All three panels get the same bounds, so only one should
    // be visible at a time, the one that fits the chosen field.
    auto picker = [this](const char* painel, ui::Panel*& pn, const char* nomeBotao,
                         const char* legenda, ui::SpeedButton*& btn, const char* nomeRotulo,
                         ui::Label*& lb, void (TF_DigitacaoPedido::*clique)(ui::Component*)) {
        pn = ui::add<ui::Panel>(*this, painel)
                 .parent(*pnPesquisa)
                 .bounds(790, 6, 480, 26)
                 .visible(false);
        btn = ui::add<ui::SpeedButton>(*this, nomeBotao)
                  .parent(*pn)
                  .bounds(0, 0, 26, 26)
                  .hint(legenda)
                  .glyph(ui::Glyph::Search)
                  .onClick(this, clique);
        lb = ui::add<ui::Label>(*this, nomeRotulo).parent(*pn).bounds(32, 5, 440, 18).caption("");
    };
    picker("pnPesqCliente", pnPesqCliente, "btnPesquisaCliente", "Pesquisar Cliente",
           btnPesquisaCliente, "lbCliente", lbCliente,
           &TF_DigitacaoPedido::btnPesquisaClienteClick);
    picker("pnPesqEquipeVendas", pnPesqEquipeVendas, "btnPesqEquipeVendas",
           "Pesquisar Equipe de Vendas", btnPesqEquipeVendas, "lbEquipeVendas", lbEquipeVendas,
           &TF_DigitacaoPedido::btnPesqEquipeVendasClick);
    picker("pnPesqRegiaoVenda", pnPesqRegiaoVenda, "btnPesqRegiaoVenda",
           "Pesquisar Região de Vendas", btnPesqRegiaoVenda, "lbRegiaoVenda", lbRegiaoVenda,
           &TF_DigitacaoPedido::btnPesqRegiaoVendaClick);

    lbPeriodo = ui::add<ui::Label>(*this, "lbPeriodo")
                    .parent(*pnPesquisa)
                    .bounds(8, 41, 64, 18)
                    .caption("Período");
    ComboTipoData =
        ui::add<ui::ComboBox>(*this, "ComboTipoData").parent(*pnPesquisa).bounds(76, 38, 130, 26);
    ComboTipoData->setStyle(ui::ComboStyle::DropDownList);
    ComboTipoData->setItems({"Emitidos", "Faturados"});
    ComboTipoData->setItemIndex(0);
    ComboPeriodo =
        ui::add<ui::ComboBox>(*this, "ComboPeriodo").parent(*pnPesquisa).bounds(214, 38, 210, 26);
    ComboPeriodo->setStyle(ui::ComboStyle::DropDownList);
    // As with the fields, the item order has to match the pr constants, such as prHoje below.
    ComboPeriodo->setItems({"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês",
                            "Mês Passado", "Periodo Personalizado"});
    ComboPeriodo->setItemIndex(prHoje);
    ComboPeriodo->onSelect.bind(this, &TF_DigitacaoPedido::ComboPeriodoCloseUp);
    // Hidden until needed; FormShow fills both dates with today even while the panel cannot be
    // seen.
    pnData = ui::add<ui::Panel>(*this, "pnData")
                 .parent(*pnPesquisa)
                 .bounds(432, 38, 300, 26)
                 .visible(false);
    Data = ui::add<ui::DateEdit>(*this, "Data").parent(*pnData).bounds(0, 0, 130, 26);
    lb1 = ui::add<ui::Label>(*this, "lb1").parent(*pnData).bounds(138, 5, 16, 18).caption("a");
    DataFinal = ui::add<ui::DateEdit>(*this, "DataFinal").parent(*pnData).bounds(160, 0, 130, 26);

    // Whether this panel shows is settled in FormShow, from the employee's right to release
    // prices.
    pnl_aguardando_liberacao_preco = ui::add<ui::Panel>(*this, "pnl_aguardando_liberacao_preco")
                                         .parent(*pnPesquisa)
                                         .bounds(740, 38, 440, 26);
    cb_somente_aguardando_liberacao =
        ui::add<ui::CheckBox>(*this, "cb_somente_aguardando_liberacao")
            .parent(*pnl_aguardando_liberacao_preco)
            .bounds(4, 3, 430, 20)
            .caption("Somente Pedidos aguardando li&beração de preço")
            .onClick(this, &TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick);

    gbSituacoes = ui::add<ui::GroupBox>(*this, "gbSituacoes")
                      .parent(*pnPesquisa)
                      .bounds(8, 70, 1264, 48)
                      .caption("Situações");
    // The boxes side by side in one row, each as wide as its bold caption needs.
    int esquerda = 8;
    // Returns the left edge for the next box and moves on by its width plus a gap of 6. With the
    // widths below the edges are 8, 144, 270, 396, 547, 673, 809, 945 and 1071; the last box ends
    // at 1241, inside the group's 1264. A wider or additional box has to fit in the 23 left.
    auto proxima = [&esquerda](int largura) {
        const int x = esquerda;
        esquerda += largura + 6;
        return x;
    };
    auto caixa = [this, &proxima](const char* nome, const char* legenda, ui::Color cor,
                                  int largura) {
        ui::CheckBox& c = ui::add<ui::CheckBox>(*this, nome)
                              .parent(*gbSituacoes)
                              .bounds(proxima(largura), 20, largura, 20)
                              .caption(legenda)
                              .bold()
                              .fontColor(cor);
        // Ticked before the handler is bound, so building the form does not run cbSituacaoClick
        // while other controls do not exist yet.
        c.setChecked(true);
        c.onClick.bind(this, &TF_DigitacaoPedido::cbSituacaoClick);
        return &c;
    };
    cbIncompletos = caixa("cbIncompletos", " Incompletos", rgb(255, 0, 0), 130);
    cbPendentes = caixa("cbPendentes", " Pendentes", rgb(30, 144, 255), 120);
    cbAprovados = caixa("cbAprovados", " Aprovados", rgb(0, 0, 255), 120);
    cbEmExpedicao = caixa("cbEmExpedicao", " Em Expedição", rgb(0, 255, 128), 145);
    cbFaturados = caixa("cbFaturados", " Faturados", rgb(128, 128, 128), 120);
    cbCancelados = caixa("cbCancelados", " Cancelados", rgb(140, 0, 140), 130);
    cbReprovados = caixa("cbReprovados", " Reprovados", rgb(255, 111, 40), 130);
    cbExpedidos = caixa("cbExpedidos", " Expedidos", rgb(0, 128, 0), 120);
    cbSituacoes = ui::add<ui::CheckBox>(*this, "cbSituacoes")
                      .parent(*gbSituacoes)
                      .bounds(proxima(170), 20, 170, 20)
                      .caption(" &Todas Situações ");
    // Ticked before binding too, to match the eight boxes without running its own handler.
    cbSituacoes->setChecked(true);
    cbSituacoes->onClick.bind(this, &TF_DigitacaoPedido::cbSituacoesClick);

    MontaGrade();
}

// The eight situation boxes without cbSituacoes, the box for all of them. The order differs from
// the one on screen, so do not take a position in this list for a position in the row. The
// pointers are set by MontaFormulario.
std::vector<ui::CheckBox*> TF_DigitacaoPedido::CaixasSituacao() const {
    return {cbIncompletos, cbPendentes,  cbExpedidos, cbEmExpedicao,
            cbAprovados,   cbCancelados, cbFaturados, cbReprovados};
}

// Runs the loading that is done once per form. The order matters: the companies are read, then one
// is selected, and only then are the sales parameters opened, because AbreParametros reads the
// company from the current row of Q_Empresa.
void TF_DigitacaoPedido::FormCreate(ui::Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    SqlItemPedido = Q_ItemPedido.sql().text();
    Q_Empresa.close();
    Q_Empresa.open();
    // chavesEmpresa_ runs parallel to the items of ComboEmpresa: key i belongs to item i. Both are
    // filled in the same loop and must change together.
    chavesEmpresa_.clear();
    std::vector<std::string> nomes;
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next()) {
        chavesEmpresa_.push_back(Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
        nomes.push_back(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString());
    }
    ComboEmpresa->setItems(nomes);
    // The loop above left Q_Empresa past its last row; this moves it to the user's current company
    // and sets the combo to match.
    SelecionaEmpresa(U_QUARN::EmpresaAtual());
    // Keeps the text of the order query as it is at creation, apart from later changes to the SQL
    // of MainTable.
    MainTableOriginal = MainTable.sql().text();
    FSEFAZ = &ui::createForm<U_SEFAZ::TF_SEFAZ>(*this, "FSEFAZ");
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    // A user with no row of rights cannot cancel orders; neither can one whose CANCELAR_PEDIDO is
    // other than 1.
    B_Cancela->setEnabled(!Q_VerificaPermissao.isEmpty() &&
                          Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO").asInteger() == 1);
    AbreParametros();
    // Without a parameter row for the company the filter is left empty.
    vFiltro_digitacao_pedido = Q_Parametros.isEmpty()
                                   ? ""
                                   : Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString();
    const data::Variant gerarRomaneio = U_QUARN::LeConfiguracao("gerar_romaneio_pedido");
    // A null setting counts as 0, and 0 hides the loading button.
    vGerarRomaneioPedido = gerarRomaneio.toIntegerOrZero();
    B_Carregamento->setVisible(vGerarRomaneioPedido != 0);
}

// Puts the screen back to its starting state at each showing: today's dates, the price-release box
// unticked and the situation boxes from the user's preferences. What depends on the employee's
// rights is read again.
void TF_DigitacaoPedido::FormShow(ui::Component* Sender) {
    SqlItemPedido = Q_ItemPedido.sql().text();
    // With "CA", B_AlteraClick checks the order's situation and the user's rights before it opens
    // the form.
    origem = "CA";
    // The date comes from the server, not from the workstation's clock. DateTime counts days, so
    // floor drops the time: 45292.75 becomes 45292.
    const data::DateTime hoje{std::floor(U_QUARN::DataHoraServidor().days)};
    Data->setDate(hoje);
    DataFinal->setDate(hoje);
    TF_EntryGrid5::FormShow(Sender);
    MainTable.paramByName("CODIGO_EMPRESA").setValue(EmpresaSelecionada());
    auto q = framework::ConsultaAberta(
        "SELECT CONTROLA_NUMERACAO_PEDIDO, CALCULO_FATURAMENTO FROM QUARN.CONFIG_QUARN", {});
    // Without a configuration row both members keep the values they had.
    if (!q->isEmpty()) {
        v_controla_numeracao_pedido = q->fieldByName("CONTROLA_NUMERACAO_PEDIDO").asInteger();
        vCalculoFaturamento = q->fieldByName("CALCULO_FATURAMENTO").asString();
    }
    Q_Funcionario.close();
    Q_Funcionario.open();
    // Unticked without its click event, since showing the form is not a choice made by the user.
    MarcaSemEvento(*cb_somente_aguardando_liberacao, false);
    pnl_aguardando_liberacao_preco->setVisible(
        !Q_Funcionario.isEmpty() &&
        Q_Funcionario.fieldByName("PERMITE_LIBERAR_PRECO_VENDA").asInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        U_QUARN::CarregaPreferenciasUsuario("F_DigitacaoPedido", *gbSituacoes);
    } catch (const std::exception&) {
        // The boxes keep their design state (all ticked).
    }
}

// The base form's own work goes first, then the SEFAZ form created in FormCreate is released.
void TF_DigitacaoPedido::FormDestroy(ui::Component* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (FSEFAZ != nullptr) {
        U_SEFAZ::TF_SEFAZ* consulta = FSEFAZ;
        // Cleared before the form is destroyed, so nothing that runs during its destruction finds
        // a dangling pointer. LiberaFormularioPedido uses the same order.
        FSEFAZ = nullptr;
        destroyComponent(*consulta);
    }
    if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
}

// Translates the combo's position into the company's key. With nothing chosen the index is -1 and
// the result is null, so callers must accept a null company.
data::Variant TF_DigitacaoPedido::EmpresaSelecionada() const {
    const int i = ComboEmpresa->itemIndex();
    if (i < 0 || i >= static_cast<int>(chavesEmpresa_.size())) return data::Variant::null();
    return chavesEmpresa_[static_cast<std::size_t>(i)];
}

// Selects the company in the combo and in Q_Empresa together. A null or unknown code leaves the
// combo with no selection and Q_Empresa on the row where it was.
void TF_DigitacaoPedido::SelecionaEmpresa(const data::Variant& codigo) {
    int encontrado = -1;
    // Keys are compared as numbers, so the type in which each Variant holds the code does not
    // matter.
    for (std::size_t i = 0; i < chavesEmpresa_.size(); ++i)
        if (!codigo.isNullOrEmpty() && chavesEmpresa_[i].toFloat() == codigo.toFloat())
            encontrado = static_cast<int>(i);
    ComboEmpresa->setItemIndex(encontrado);
    // The dataset has to follow the combo: the sales parameters, the customer caption and the
    // expedition flag are taken from its current row.
    if (encontrado >= 0) Q_Empresa.locate("CODIGO_EMPRESA", codigo);
}

// Reads the parameters for the row on which Q_Empresa stands, so select the company first. If the
// user has no company, null is bound.
void TF_DigitacaoPedido::AbreParametros() {
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA")
        .setValue(Q_Empresa.isEmpty() ? data::Variant::null()
                                      : Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    Q_Parametros.open();
}

void TF_DigitacaoPedido::AtualizaProcessoSimplificado() {
    ProcessoSimplificadoExpedicaoManual =
        !Q_Empresa.isEmpty() &&
        Q_Empresa.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asInteger() != 0;
}

// "R" gives the legal name as caption; another value, or no company at all, gives the trade name.
// It walks view_Pedido, so the grid must exist before Q_Empresa is first opened.
void TF_DigitacaoPedido::AtualizaTituloCliente() {
    const bool razao =
        !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == "R";
    for (int i = 0; i < view_Pedido->columnCount(); ++i)
        if (view_Pedido->column(i).fieldName() == "NOME_CLIENTE")
            view_Pedido->column(i).setCaption(razao ? "Razão Social" : "Nome Fantasia");
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(data::Dataset&) {
    AtualizaTituloCliente();
    AtualizaProcessoSimplificado();
}

// Q_Empresa stands on the company chosen in ComboEmpresa, whose orders the grid shows: the
// customer names come in that company's kind, and so does the column's caption.
void TF_DigitacaoPedido::Q_EmpresaAfterScroll(data::Dataset&) {
    AtualizaTituloCliente();
    AtualizaProcessoSimplificado();
}

// Makes each post of the notes permanent at once: the cached change is written, then the cache is
// cleared. If writing throws, commitUpdates is not reached.
void TF_DigitacaoPedido::Q_ObservacoesAfterPost(data::Dataset&) {
    Q_Observacoes.applyUpdates();
    Q_Observacoes.commitUpdates();
}

// Closes and reopens the query so that a change in the user's rights is seen at the next check,
// without reopening the screen.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao.close();
    Q_VerificaPermissao.paramByName("USUARIO").setAsString(U_QUARN::UsuarioAtual());
    Q_VerificaPermissao.open();
}

bool TF_DigitacaoPedido::VisualizaTodasAsRegioes() {
    // Queries the rights only when they are not loaded yet; unlike B_AlteraClick, this check
    // accepts the ones already read.
    if (!Q_VerificaPermissao.isActive()) BuscaPermissaoUsuario();
    return !Q_VerificaPermissao.isEmpty() &&
           Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
}

// The search text counts as a sales team only while the field combo stands on that field; with
// another field the answer is "0".
std::string TF_DigitacaoPedido::EqpVenda() {
    if (ComboCampo->itemIndex() != cpEquipeVenda) return "0";
    return base::trimSpaces(Word_Search->text());
}

std::string TF_DigitacaoPedido::RegVenda() {
    const std::string valor = base::trimSpaces(Word_Search->text());
    // Blank text gives "0", the same as when another field is chosen.
    if (ComboCampo->itemIndex() != cpRegiaoVenda || valor.empty()) return "0";
    return valor;
}

// Takes the click handler off, sets the box and puts the same handler back, so the code can change
// a box without starting what a user's click would start.
void TF_DigitacaoPedido::MarcaSemEvento(ui::CheckBox& caixa, bool marcado) {
    auto handler = caixa.onClick.handler();
    caixa.onClick.clear();
    caixa.setChecked(marcado);
    caixa.onClick.set(handler);
}

// ---- The order form: new order and change ----

U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedido::CriaFormularioPedido() {
    using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
    // The form belongs to this list and is also reached through the global pointer, which
    // MainTableNewRecord relies on. Each caller must pair this with LiberaFormularioPedido.
    F_DigitacaoPedidoDetalhe = &ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(
        *this, "F_DigitacaoPedidoDetalhe", *this);
    F_DigitacaoPedidoDetalhe->realiza_consulta = 1;
    F_DigitacaoPedidoDetalhe->btnHabilitaPedido->setEnabled(false);
    return *F_DigitacaoPedidoDetalhe;
}

void TF_DigitacaoPedido::LiberaFormularioPedido() {
    using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
    // Lets the callers' cleanup run even when no order form was created.
    if (F_DigitacaoPedidoDetalhe == nullptr) return;
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe* form = F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;
    destroyComponent(*form);
}

// Runs the search again and returns to the order that was current. The key is copied before the
// search because the search replaces the rows; with no current order there is nothing to return
// to.
void TF_DigitacaoPedido::PesquisaEVoltaAoPedido() {
    const data::Variant pedido = MainTable.isActive() && !MainTable.isEmpty()
                                     ? MainTable.fieldByName("SEQUENCIAL_PEDIDO").value()
                                     : data::Variant::null();
    PesquisaChamadaPorTela();
    // If the new search does not bring the order, locate finds no row to go to.
    if (!pedido.isNullOrEmpty() && MainTable.isActive())
        MainTable.locate("SEQUENCIAL_PEDIDO", pedido);
}

// Runs the search as if its button had been pressed, with ChamadaTelaDetalhe raised so that it can
// be told from a user's click. The flag is lowered on the error path too, or the next real click
// would pass for a call from a screen.
void TF_DigitacaoPedido::PesquisaChamadaPorTela() {
    ChamadaTelaDetalhe = true;
    try {
        B_LocalizaClick(B_Localiza);
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
}

void TF_DigitacaoPedido::B_NovoClick(ui::Component*) {
    // Releases the order form however the method ends. It is declared before the form is created,
    // so an error during creation is covered as well.
    struct Libera {
        TF_DigitacaoPedido& lista;
        ~Libera() { lista.LiberaFormularioPedido(); }
    } libera{*this};
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& form = CriaFormularioPedido();
    // The flags are set before NovoRegistro, so code that runs during the editing already sees a
    // new order and not a change.
    novo = true;
    altera = false;
    form.NovoRegistro(MainTable);
    // The order form still exists during this search; it is released when the method returns.
    PesquisaEVoltaAoPedido();
}

// Decides whether the current order may be changed, then opens it in the order form. The tests go
// from shipped to approved to the rest, and the first that matches decides: a shipped order is
// judged by ALTERAR_PEDIDOS alone, even if it is also approved.
void TF_DigitacaoPedido::B_AlteraClick(ui::Component* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // Read again at each click, so the decision below rests on the rights as they are now.
    BuscaPermissaoUsuario();
    struct Libera {
        TF_DigitacaoPedido& lista;
        ~Libera() { lista.LiberaFormularioPedido(); }
    } libera{*this};
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& form = CriaFormularioPedido();
    auto altera_ = [&] {
        altera = true;
        novo = false;
        form.AlteraRegistro(MainTable);
    };
    // A right counts as granted only when the user has a row and the column holds exactly 1.
    auto permissao = [&](const char* coluna) {
        return !Q_VerificaPermissao.isEmpty() &&
               Q_VerificaPermissao.fieldByName(coluna).asInteger() == 1;
    };
    // With another origin the order opens directly and novo and altera keep their values; the
    // situation tests are for "CA" only.
    if (origem != "CA") {
        form.AlteraRegistro(MainTable);
    } else if (MainTable.fieldByName("CONDICAO_PEDIDO").asString() == "EXPEDIDO" ||
               MainTable.fieldByName("MODO_EMBARQUE").asFloat() > 0) {
        if (permissao("ALTERAR_PEDIDOS")) {
            altera_();
        } else {
            ui::messageDlg(
                "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as "
                "permissões do "
                "funcionário!",
                ui::MessageKind::Warning, ui::Buttons::OK);
            // After a refusal the button is disabled, so the same attempt cannot be repeated at
            // once.
            B_Altera->setEnabled(false);
        }
    } else if (MainTable.fieldByName("CATG_NECESSITA_APROVACAO").asString() == "S" &&
               MainTable.fieldByName("SITUACAO").asString() == "A" &&
               MainTable.fieldByName("SITUACAO_PED").asString() == "Aprovado") {
        // Reached only when the category requires approval and the order is approved by both
        // SITUACAO and SITUACAO_PED. An approved order of a category that needs no approval goes
        // to the last branch and needs no special right.
        if (permissao("ALTERA_PEDIDO_APROVADO")) {
            altera_();
        } else {
            ui::messageDlg(
                "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
                "permissões do "
                "funcionário!",
                ui::MessageKind::Warning, ui::Buttons::OK);
            B_Altera->setEnabled(false);
        }
    } else {
        altera_();
    }
    // Runs after a refusal too, so the list is refreshed in either case and returns to the same
    // order.
    PesquisaEVoltaAoPedido();
}

void TF_DigitacaoPedido::MainTableNewRecord(data::Dataset&) {
    U_DigitacaoPedidoDetalhe::IFormularioPedido* form =
        U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
    // The pointer is null when a record is created with no order form open; then there is nothing
    // to release.
    if (form != nullptr) form->LiberaRepresentante();
}
void TF_DigitacaoPedido::MainTableAfterCancel(data::Dataset&) {
    // Cancelling the order also drops notes still being edited. The state is tested because there
    // is an edit to cancel only in that state.
    if (Q_Observacoes.state() == data::DatasetState::Edit) Q_Observacoes.cancel();
}

}  // namespace U_DigitacaoPedido
