/*
 * Lists credit-limit requests filtered by period and customer, and hands the creation, change and
 * deletion of a request to a record form that it owns. The filter controls are copied into the
 * query parameters before each search, so the table must be closed and reopened for a new filter
 * to take effect. The record form works directly on this list's MainTable, and the defaults of a
 * new row are filled in by the list's insert handler, whichever form started the insert. On
 * showing, the user's permission is read and the form closes itself when it is not enough.
 * FormCreate must run before a record action, because it creates the record form.
 */
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito.h"

#include <ctime>

#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/base/Days.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"

namespace U_Solicita_Alteracao_Limite_Credito {

using U_Solicita_Alteracao_Limite_Credito_Detalhe::F_Solicita_Alteracao_Limite_Credito_Detalhe;
using U_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// The destructor resets this only if it still points to the form being destroyed, so another
// instance's pointer survives.
TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

namespace {

// The workstation's date, at midnight.
data::DateTime Hoje() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    base::CivilDateTime c;
    // std::tm counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2 and 5, and
    // becomes 2024, 3 and 5.
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    return data::DateTime{base::toDays(c)};
}

}  // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito() {
    setCaption("Solicitação de Limite de Crédito");
    MainTable.setName("MainTable");
    MainTable.setDatabaseName(U_QUARN::kDataBase);
    MainTable.sql().setText(SqlLiberacaoPreco::LimiteSolicitacao);
    // Typed and bound to null: a list never searched (the order form's) opens empty.
    MainTable.paramByName("CODIGO_CLIENTE").setDataType(data::FieldType::Float);
    for (const char* nome : {"DATA_INICIO", "DATA_FINAL"})
        MainTable.paramByName(nome).setDataType(data::FieldType::Date);
    // Clearing comes after the types are set, so each null is bound with a known type.
    for (data::Param& p : MainTable.params()) p.clear();
    // The list is edited through its own query, so the statements that write inserted, changed and
    // deleted rows back are given here.
    UPD_MainTable.insertSql().setText(SqlLiberacaoPreco::UPD_LimiteSolicitacao_Insert);
    UPD_MainTable.modifySql().setText(SqlLiberacaoPreco::UPD_LimiteSolicitacao_Modify);
    UPD_MainTable.deleteSql().setText(SqlLiberacaoPreco::UPD_LimiteSolicitacao_Delete);
    // The handler captures this form, which is why the destructor detaches it.
    MainTable.afterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };
    Q_ValidaUsuario.setName("Q_ValidaUsuario");
    Q_ValidaUsuario.setDatabaseName(U_QUARN::kDataBase);
    // Only the text is set here; FormShow binds company and user and opens the query.
    Q_ValidaUsuario.sql().setText(SqlLiberacaoPreco::ValidaUsuarioCredito);
    MontaTela();
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    // Detached first, so that no insert event can call into a form that is already being
    // destroyed.
    MainTable.afterInsert = nullptr;
    if (F_Solicita_Alteracao_Limite_Credito == this) F_Solicita_Alteracao_Limite_Credito = nullptr;
}

const ui::ClassInfo& TF_Solicita_Alteracao_Limite_Credito::classInfo() const {
    return orders::kinds::TF_Solicita_Alteracao_Limite_Credito;
}

void TF_Solicita_Alteracao_Limite_Credito::MontaTela() {
    // B_NovoClick does not override a base method as the other button handlers do, so it has to be
    // bound by hand.
    B_Novo->onClick.bind(this, &TF_Solicita_Alteracao_Limite_Credito::B_NovoClick);
    Localiza1 = ui::add<ui::MenuItem>(*this, "Localiza1")
                    .in(*PopupMenu1)
                    .caption("&Localiza")
                    .shortCut("F9")
                    .onClick([this](ui::Component*) { B_Localiza->click(); });
    pnlFiltro = ui::add<ui::Panel>(*this, "pnlFiltro").parent(*this).align(ui::Align::Top);
    ui::add<ui::Label>(*this, "lblPeriodo").parent(*pnlFiltro).caption("Período");
    edtDataInicial = ui::add<ui::DateEdit>(*this, "edtDataInicial").parent(*pnlFiltro);
    ui::add<ui::Label>(*this, "lblA").parent(*pnlFiltro).caption("a");
    edtDataFinal = ui::add<ui::DateEdit>(*this, "edtDataFinal").parent(*pnlFiltro);
    ui::add<ui::Label>(*this, "lblClienteTitulo").parent(*pnlFiltro).caption("Cliente");
    edtCliente = ui::add<NumEdit::TNumEdit>(*this, "edtCliente").parent(*pnlFiltro);
    // Customer codes are whole numbers and are shown without a thousands separator.
    edtCliente->setDecimals(0);
    edtCliente->setShowSeparator(false);
    edtCliente->onExit.bind(this, &TF_Solicita_Alteracao_Limite_Credito::edtClienteExit);
    edtCliente->onKeyDown.bind(this, &TF_Solicita_Alteracao_Limite_Credito::edtClienteKeyDown);
    B_ClienteSolicitaLimite =
        ui::add<ui::SpeedButton>(*this, "B_ClienteSolicitaLimite")
            .parent(*pnlFiltro)
            .glyph(ui::Glyph::Search)
            .onClick(this, &TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick);
    lblCliente = ui::add<ui::Label>(*this, "lblCliente").parent(*pnlFiltro).caption("< Todos >");

    // addGrid fills in the view and level pointers passed to it. They are null until then, so the
    // view may be dereferenced only after this call.
    gridManutencaoCredito =
        ui::addGrid(*this,
                    {"gridManutencaoCredito", "gridManutencaoCreditoDBBandedTableView1",
                     "gridManutencaoCreditoLevel1"},
                    DS_MainTable, gridManutencaoCreditoDBBandedTableView1,
                    gridManutencaoCreditoLevel1)
            .parent(*this)
            .align(ui::Align::Client);
    ui::BandedGridTableView& v = *gridManutencaoCreditoDBBandedTableView1;
    const int solicitacao = v.addBand("Solicitação");
    const int aprovacao = v.addBand("Aprovação");
    struct Coluna {
        const char* campo;
        const char* titulo;
        int banda;
        int largura;
    };
    // "Valor", "Data" and "Usuário" appear twice as titles; the band tells the request's figures
    // from those of the approval. The order of this table is the order in which the columns are
    // created.
    const Coluna colunas[] = {{"ID_LIMITE_SOLICITACAO", "ID", solicitacao, 50},
                              {"ORIGEM_SOLICITACAO", "Origem", solicitacao, 130},
                              {"CODIGO_CLIENTE", "Código Cliente", solicitacao, 100},
                              {"RAZAO_SOCIAL", "Razão Social", solicitacao, 180},
                              {"DATA", "Data", solicitacao, 75},
                              {"USUARIO", "Usuário", solicitacao, 80},
                              {"MOTIVO", "Motivo", solicitacao, 140},
                              {"VALOR_SOLICITADO", "Valor", solicitacao, 85},
                              {"VALOR_APROVADO", "Valor", aprovacao, 85},
                              {"DATA_APROVACAO", "Data", aprovacao, 75},
                              {"USUARIO_APROVACAO", "Usuário", aprovacao, 80},
                              {"INFO_SITUACAO", "Situação", aprovacao, 90}};
    for (const Coluna& c : colunas) {
        // The component name is derived from the field: MOTIVO gives colMOTIVO. A field listed
        // twice would therefore give two columns the same name.
        ui::GridColumn& col = v.createColumn(std::string("col") + c.campo, c.campo);
        col.setCaption(c.titulo);
        col.setBandIndex(c.banda);
        col.setWidth(c.largura);
    }
    setWidth(1200);  // every column in view
    // A double click on a row opens it for change exactly as the change button does.
    v.onCellDblClick.set([this](ui::Component* s, int, ui::GridColumn&) { B_AlteraClick(s); });
    v.onGetContentStyle = [this](ui::GridTableView& view, int row, ui::GridColumn& column) {
        return gridManutencaoCreditoDBBandedTableView1CustomDrawCell(view, row, column);
    };
    cxGridBandTV = &v;
}

// Valid only between FormCreate and FormDestroy; outside that span the pointer is null and must
// not be dereferenced.
TF_Solicita_Alteracao_Limite_Credito_Detalhe& TF_Solicita_Alteracao_Limite_Credito::Detalhe() {
    return *F_Solicita_Alteracao_Limite_Credito_Detalhe;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(ui::Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // This form is passed twice: as the owner of the new form and as the list whose table it will
    // edit.
    F_Solicita_Alteracao_Limite_Credito_Detalhe =
        &ui::createForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
            *this, "F_Solicita_Alteracao_Limite_Credito_Detalhe", *this);
    // Both ends start at today, so the first search covers the current day unless the user changes
    // the period.
    edtDataInicial->setDate(Hoje());
    edtDataFinal->setDate(Hoje());
}

void TF_Solicita_Alteracao_Limite_Credito::FormDestroy(ui::Component* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == nullptr) return;
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* detalhe =
        F_Solicita_Alteracao_Limite_Credito_Detalhe;
    // The shared pointer is cleared before the form is destroyed, so nothing can reach a dying
    // form through it. The local copy keeps the address for the destruction.
    F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
    destroyComponent(*detalhe);
}

void TF_Solicita_Alteracao_Limite_Credito::VinculaParametros() {
    // A customer of 0 is bound as 0, not as null; edtClienteExit captions that value as all
    // customers. An empty date, on the other hand, is bound as null.
    MainTable.paramByName("CODIGO_CLIENTE").setAsFloat(edtCliente->Value());
    const auto inicio = edtDataInicial->date();
    const auto fim = edtDataFinal->date();
    MainTable.paramByName("DATA_INICIO")
        .setValue(inicio ? data::Variant(*inicio) : data::Variant::null());
    MainTable.paramByName("DATA_FINAL").setValue(fim ? data::Variant(*fim) : data::Variant::null());
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(ui::Component* Sender) {
    // Bound before the base handler runs, so the filter is already in place if the base opens the
    // list.
    VinculaParametros();
    TF_EntryGrid5::FormShow(Sender);
    // Closed first so that each showing reads the permission again, for the company and user of
    // that moment.
    Q_ValidaUsuario.close();
    Q_ValidaUsuario.paramByName("CODIGO_EMPRESA").setValue(U_QUARN::EmpresaAtual());
    Q_ValidaUsuario.paramByName("USUARIO").setAsString(U_QUARN::UsuarioAtual());
    Q_ValidaUsuario.open();
    ValidaPermissaoSolicitarCredito();
}

// Null flags read as 0: without the parameter, or without a permission row, the list is not for
// this user.
void TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoSolicitarCredito() {
    const bool comLinha = !Q_ValidaUsuario.isEmpty();
    const double ativo =
        comLinha
            ? Q_ValidaUsuario.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").value().toFloatOrZero()
            : 0;
    const double solicita =
        comLinha ? Q_ValidaUsuario.fieldByName("SOLICITAR_CREDITO").value().toFloatOrZero() : 0;
    // Both flags must be on. The parameter is tested first for the message: the missing right is
    // reported only when the parameter is on, and a missing row falls into the parameter's
    // message.
    if (ativo != 0 && solicita != 0) return;
    if (ativo != 0)
        ui::messageDlg(
            "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! "
            "Por favor, verifique em Parâmetros de Vendas, abas Crédito e Cobrança, "
            "Análise de Crédito.",
            ui::MessageKind::Error, ui::Buttons::OK);
    else
        ui::messageDlg(
            "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas "
            "\"Ativar Controle de Análise de Crédito\" estiver marcado. Por favor, "
            "verifique!",
            ui::MessageKind::Error, ui::Buttons::OK);
    // The close is posted rather than made directly because this runs inside FormShow, and the
    // form has to finish showing first.
    ui::Application::current().postClose(*this);
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(ui::Component* Sender,
                                                     ui::CloseAction& Action) {
    TF_EntryGrid5::FormClose(Sender, Action);
    MainTable.close();
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(ui::Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // New parameter values need a fresh execution, so the query is closed, bound and opened in
    // this order. The customer's name is refreshed last.
    MainTable.close();
    VinculaParametros();
    MainTable.open();
    edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(ui::Component*) {
    const double codigo = edtCliente->Value();
    // Zero stands for all customers and needs no lookup.
    if (codigo == 0) {
        lblCliente->setCaption("< Todos >");
        return;
    }
    const data::Variant nome =
        U_QUARN::BuscaCampo("QUARN_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", codigo);
    if (nome.isNullOrEmpty()) {
        ui::messageDlg("Cliente não Cadastrado no Sistema!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        // An unknown code is wiped and focus returns to the field; the abort then stops whatever
        // action called this handler.
        edtCliente->setText("");
        if (edtCliente->canFocus()) edtCliente->setFocus();
        ui::abort();
    }
    lblCliente->setCaption(nome.toText());
}

data::Variant TF_Solicita_Alteracao_Limite_Credito::PesquisaCliente() {
    // The record form's search button calls this too, so both forms offer the same customers,
    // ordered by name.
    return C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        "SELECT /*PRG# 9086*/ CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", "
        "CGC \"CNPJ\" FROM QUARN_FIN.CLIENTE ORDER BY RAZAO_SOCIAL",
        1, 2, 3, C_PesquisaGlobal5::pgWordSearch);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(ui::Component*) {
    const data::Variant escolhido = PesquisaCliente();
    if (escolhido.isNullOrEmpty()) return;
    // Setting the value from code does not leave the field, so the exit handler is called by hand
    // to show the name. A cancelled search has already returned and keeps the former filter.
    edtCliente->setValue(escolhido.toFloat());
    edtClienteExit(edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteKeyDown(ui::Component*, ui::Key& Key,
                                                             ui::Shift) {
    if (Key == ui::Key::F3) B_ClienteSolicitaLimiteClick(B_ClienteSolicitaLimite);
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(ui::Component*) {
    Detalhe().NovoRegistro(MainTable);
    // The search is repeated after the record form returns, so the list shows what the current
    // filter finds, the new request included only if it fits.
    B_Localiza->click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(ui::Component* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    Detalhe().AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(ui::Component* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    int retorno = 0;
    Detalhe().ExcluiRegistro(MainTable, true, retorno);
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(data::Dataset&) {
    // These defaults also apply to inserts started by the record form. DadosCliente writes its own
    // origin after the insert and so replaces the "MA" set here.
    MainTable.fieldByName("ID_LIMITE_SOLICITACAO")
        .setAsFloat(U_QUARN::ProximoSequencial("QUARN_FIN.SQ_LIMITE_SOLICITACAO"));
    // The request is stamped with the server's time, unlike the filter dates, which come from the
    // workstation.
    MainTable.fieldByName("DATA").setValue(U_QUARN::DataHoraServidor());
    MainTable.fieldByName("USUARIO").setAsString(U_QUARN::UsuarioAtual());
    // Code and text are set as a pair: the text is what the grid and the record form compare to
    // colour a pending request, and a new row has not yet got it from the query.
    MainTable.fieldByName("SITUACAO").setAsString("P");
    MainTable.fieldByName("INFO_SITUACAO").setAsString("Pendente");
    MainTable.fieldByName("ORIGEM").setAsString("MA");
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(data::Dataset& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Set after each opening, once the fields are there; amounts show two decimals, zero included.
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        MainTable.fieldByName(c).setDisplayFormat("###,###,##0.00");
}

// Pending requests in red; the focused row in white on dark blue.
ui::CellStyle
TF_Solicita_Alteracao_Limite_Credito::gridManutencaoCreditoDBBandedTableView1CustomDrawCell(
    ui::GridTableView& View, int Row, ui::GridColumn&) {
    ui::CellStyle estilo;
    // The focused row is decided first and returns, so a pending request loses its red while it is
    // selected.
    if (Row == View.focusedRowIndex()) {
        estilo.color = 6956042;
        estilo.fontColor = ui::colors::White;
        return estilo;
    }
    ui::GridColumn* situacao = View.columnByFieldName("INFO_SITUACAO");
    // The comparison uses the displayed text, so it must stay equal to the one written by
    // MainTableAfterInsert. Without the column, rows keep the default style.
    if (situacao != nullptr && View.displayText(Row, *situacao) == "Pendente")
        estilo.fontColor = ui::colors::Red;
    return estilo;
}

void TF_Solicita_Alteracao_Limite_Credito::B_PrintClick(ui::Component* Sender) {
    // Assigned again before the base prints, so the base is given this view whatever the pointer
    // held in between.
    cxGridBandTV = gridManutencaoCreditoDBBandedTableView1;
    TF_EntryGrid5::B_PrintClick(Sender);
}

}  // namespace U_Solicita_Alteracao_Limite_Credito
