/*
 * Edits a single credit-limit request and shows the customer's credit position beside it. The
 * request controls are bound to the list's data source, so the form has no copy of the record:
 * what is typed goes into the current row of the list's table. The credit position comes from a
 * separate query, reopened on each showing for the row's customer. A request can start from the
 * list or from DadosCliente, which inserts the row itself and shows the form modally. The form is
 * reused between records, so the controls locked for one of them are unlocked again on closing.
 */
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "framework/U_QUARN.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/ui/Builder.h"
#include "platform/ui/EditMask.h"

namespace U_Solicita_Alteracao_Limite_Credito_Detalhe {

// Set by the list's FormCreate and cleared by its FormDestroy; the destructor also clears it if it
// still points to this form.
TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// The rows of the credit position: caption, customer column, chain column.
struct LinhaPosicao {
    const char* titulo;
    const char* cliente;
    const char* rede;
};
// This table drives both the labels built in MontaTela and the number formats set after opening,
// so a new row needs only an entry here whose fields exist in the situation query. Just the order
// limit has a chain field of its own; the other rows name one field for both columns.
constexpr LinhaPosicao kPosicao[] = {
    {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
    {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
    {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
    {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
    {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
};

}  // namespace

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito& lista_)
    : lista(lista_) {
    setCaption("Detalhes Solicitação de Limite de Crédito");
    Q_Situacao_Cliente.setName("Q_Situacao_Cliente");
    Q_Situacao_Cliente.setDatabaseName(U_QUARN::kDataBase);
    Q_Situacao_Cliente.sql().setText(SqlLiberacaoPreco::SituacaoCliente);
    // The handler captures this form, so the destructor detaches it before the query goes.
    Q_Situacao_Cliente.afterOpen = [this](data::Dataset& d) { Q_Situacao_ClienteAfterOpen(d); };
    MontaTela();
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() {
    Q_Situacao_Cliente.afterOpen = nullptr;
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

const ui::ClassInfo& TF_Solicita_Alteracao_Limite_Credito_Detalhe::classInfo() const {
    return orders::kinds::TF_Solicita_Alteracao_Limite_Credito_Detalhe;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::MontaTela() {
    // Binding to the list's source ties these controls to whichever row is current there, in
    // insert, edit or browse state.
    data::DataSource& ds = lista.DS_MainTable;
    // Builds a read-only text bound to one field. The source is a parameter because the request
    // comes from the list's table and the credit position from this form's own query.
    auto texto = [this](ui::Control& pai, const char* nome, data::DataSource& fonte,
                        const char* campo) {
        ui::DBText& t = ui::add<ui::DBText>(*this, nome).parent(pai);
        t.setDataSource(&fonte);
        t.setDataField(campo);
        return &t;
    };
    ui::Panel& topo = ui::add<ui::Panel>(*this, "pnlCliente").parent(*this).align(ui::Align::Top);
    ui::add<ui::Label>(*this, "LBL_Codigo").parent(topo).caption("Cliente");
    DBE_Codigo = ui::add<ui::DBEdit>(*this, "DBE_Codigo").parent(topo).field(ds, "CODIGO_CLIENTE");
    DBE_Codigo->onExit.bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit);
    B_ProcuraCliente =
        ui::add<ui::SpeedButton>(*this, "B_ProcuraCliente")
            .parent(topo)
            .glyph(ui::Glyph::Search)
            .onClick(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick);
    LBL_CNPJ = ui::add<ui::Label>(*this, "LBL_CNPJ").parent(topo).caption("CNPJ ");
    DBT_CNPJ = texto(topo, "DBT_CNPJ", ds, "CGC");
    LBL_RazaoSocial =
        ui::add<ui::Label>(*this, "LBL_RazaoSocial").parent(topo).caption("Razão Social ");
    DBT_RazaoSocial = texto(topo, "DBT_RazaoSocial", ds, "RAZAO_SOCIAL");
    ui::add<ui::Label>(*this, "LBL_NomeFantasia").parent(topo).caption("Nome Fantasia");
    DBT_NomeFantasia = texto(topo, "DBT_NomeFantasia", ds, "NOME_FANTAZIA");
    ui::add<ui::Label>(*this, "LBL_LimiteSolicitado").parent(topo).caption("Limite Solicitado");
    DBE_LimiteSolicitado = ui::add<ui::DBEdit>(*this, "DBE_LimiteSolicitado")
                               .parent(topo)
                               .field(ds, "VALOR_SOLICITADO");
    ui::add<ui::Label>(*this, "LBL_Motivo").parent(topo).caption("Motivo");
    DBM_Motivo = ui::add<ui::DBMemo>(*this, "DBM_Motivo").parent(topo).field(ds, "MOTIVO");
    DBM_Motivo->setMaxLength(128);

    gbEstaSolicitacao = ui::add<ui::GroupBox>(*this, "gbEstaSolicitacao")
                            .parent(*this)
                            .align(ui::Align::Top)
                            .caption("Esta Solicitação");
    ui::add<ui::Label>(*this, "LBL_Situacao").parent(*gbEstaSolicitacao).caption("Situação");
    DBT_Situacao = texto(*gbEstaSolicitacao, "DBT_Situacao", ds, "INFO_SITUACAO");
    ui::add<ui::Label>(*this, "LBL_SolicitadoPor")
        .parent(*gbEstaSolicitacao)
        .caption("Solicitado Por");
    DBT_SolicitadoPor = texto(*gbEstaSolicitacao, "DBT_SolicitadoPor", ds, "USUARIO");
    DBT_DataSituacao = texto(*gbEstaSolicitacao, "DBT_DataSituacao", ds, "DATA_SITUACAO");
    ui::add<ui::Label>(*this, "LBL_AprovadoPor").parent(*gbEstaSolicitacao).caption("Aprovado Por");
    DBT_AprovadoPor = texto(*gbEstaSolicitacao, "DBT_AprovadoPor", ds, "USUARIO_APROVACAO");
    ui::add<ui::Label>(*this, "LBL_Origem").parent(*gbEstaSolicitacao).caption("Origem");
    DBT_Origem = texto(*gbEstaSolicitacao, "DBT_Origem", ds, "ORIGEM_SOLICITACAO");

    gbSituacaoCliente = ui::add<ui::GroupBox>(*this, "gbSituacaoCliente")
                            .parent(*this)
                            .align(ui::Align::Client)
                            .caption("Situação do Cliente");
    ui::add<ui::Label>(*this, "LBL_ColunaCliente").parent(*gbSituacaoCliente).caption("Cliente");
    LBL_Rede = ui::add<ui::Label>(*this, "LBL_Rede").parent(*gbSituacaoCliente).caption("Rede");
    int i = 0;
    // The counter makes the component names unique: the first row gives LBL_Posicao1, DBT_Cliente1
    // and DBT_Rede1, the sixth ends in 6.
    for (const LinhaPosicao& l : kPosicao) {
        const std::string n = std::to_string(++i);
        ui::add<ui::Label>(*this, "LBL_Posicao" + n).parent(*gbSituacaoCliente).caption(l.titulo);
        ColunaCliente.push_back(
            texto(*gbSituacaoCliente, ("DBT_Cliente" + n).c_str(), DS_Situacao_Cliente, l.cliente));
        // The chain texts are kept in their own list so that ExibeLimitesRede can show or hide the
        // whole column at once.
        ColunaRede.push_back(
            texto(*gbSituacaoCliente, ("DBT_Rede" + n).c_str(), DS_Situacao_Cliente, l.rede));
    }
    DBT_DescricaoSituacao = texto(*gbSituacaoCliente, "DBT_DescricaoSituacao", DS_Situacao_Cliente,
                                  "DESCRICAO_SITUACAO");
    FirstTabField = DBE_Codigo;
}

// The method is const but the field is not: it belongs to the list's table, and writing through it
// changes the current row there.
data::Field& TF_Solicita_Alteracao_Limite_Credito_Detalhe::Campo(const char* nome) const {
    return lista.MainTable.fieldByName(nome);
}

// A request from outside the list: the caller's customer, locked, and the caller's origin.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const std::string& origem,
                                                                double codigoCliente) {
    MainTable = &lista.MainTable;
    // Reopened with the parameters as they stand, which on a list never searched are null and give
    // an empty set to insert into.
    lista.MainTable.close();
    lista.MainTable.open();
    // The insert fires the list's handler, which fills in the number, date, user and "MA".
    // Customer and origin must be written after it, or the caller's origin would be lost.
    lista.MainTable.insert();
    Campo("CODIGO_CLIENTE").setAsFloat(codigoCliente);
    Campo("ORIGEM").setAsString(origem);
    // No control is left when a field is set from code, so the exit handler is called by hand to
    // bring the customer's name and document.
    DBE_CodigoExit(DBE_Codigo);
    // The customer is fixed by the caller, and no second request may be started from here.
    // FormClose lifts these locks.
    for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, DBE_Codigo, B_ProcuraCliente})
        c->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    // A row still in insert after the dialog closes was not saved; it is cancelled so that the
    // table is not left with a pending record.
    if (lista.MainTable.state() == data::DatasetState::Insert) lista.MainTable.cancel();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // DBE_CodigoExit does not write TIPO_PESSOA to the row, so on a request from DadosCliente it
    // may be empty here; the mask already chosen then stays.
    ConfiguraMascaraDocumento(Campo("TIPO_PESSOA").value().toText());
    // An existing request keeps its customer. With SITUACAO "A" the amount, the reason and the
    // save button are locked as well, which leaves the record for reading only.
    if (lista.MainTable.state() == data::DatasetState::Edit) {
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{DBE_Codigo, B_ProcuraCliente, B_Novo})
            c->setEnabled(false);
        Novo1->setEnabled(false);
        if (Campo("SITUACAO").value().toText() == "A")
            for (ui::Control* c :
                 std::initializer_list<ui::Control*>{DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
                c->setEnabled(false);
        if (gbEstaSolicitacao->canFocus()) gbEstaSolicitacao->setFocus();
    }
    // Closed before binding so that the position is read for this row's customer and not the
    // previous one. The order category is bound to null because a request has none.
    Q_Situacao_Cliente.close();
    Q_Situacao_Cliente.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    Q_Situacao_Cliente.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(data::Variant::null());
    Q_Situacao_Cliente.open();
    DBT_Situacao->setFontColor(
        Campo("INFO_SITUACAO").value().toText() == "Pendente" ? ui::colors::Red : ui::colors::Navy);
    // Must follow the opening above, since the chain column depends on the row just read.
    ExibeLimitesRede();
    // The code is enabled here only for a new request whose customer is still to be chosen; in the
    // other cases focus stays where it was put.
    if (DBE_Codigo->isEnabled() && DBE_Codigo->canFocus()) DBE_Codigo->setFocus();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeLimitesRede() {
    // The chain column is shown only when the customer's row names a head office document. A
    // closed or empty query hides it, and the tests run in this order so that the field is read
    // only from an existing row.
    const bool rede = Q_Situacao_Cliente.isActive() && !Q_Situacao_Cliente.isEmpty() &&
                      !Q_Situacao_Cliente.fieldByName("CGC_MATRIZ").value().isNullOrEmpty();
    LBL_Rede->setVisible(rede);
    for (ui::DBText* t : ColunaRede) t->setVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen(data::Dataset&) {
    for (const LinhaPosicao& l : kPosicao) {
        // Formats belong to the fields and are set after each opening. Where both names are the
        // same, the field just receives the same format twice.
        Q_Situacao_Cliente.fieldByName(l.cliente).setDisplayFormat("#,###,###,##0.00");
        Q_Situacao_Cliente.fieldByName(l.rede).setDisplayFormat("#,###,###,##0.00");
    }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(ui::Component*) {
    // The customer's data is copied into the row, which is possible only while it is being
    // inserted or edited; merely leaving the field in browse state does nothing.
    if (lista.MainTable.state() != data::DatasetState::Insert &&
        lista.MainTable.state() != data::DatasetState::Edit)
        return;
    auto q = framework::ConsultaAberta(SqlLiberacaoPreco::DadosClienteCredito,
                                       {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()}});
    const bool achou = !q->isEmpty();
    // An unknown code blanks all three fields, so the name of the former customer cannot remain
    // beside a new code.
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        Campo(c).setValue(achou ? q->fieldByName(c).value() : data::Variant::null());
    // Read before the query is closed; with no customer it is empty, and the mask is left as it
    // is.
    const std::string tipo = achou ? q->fieldByName("TIPO_PESSOA").value().toText() : "";
    q->close();
    ConfiguraMascaraDocumento(tipo);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraDocumento(
    const std::string& tipoPessoa) {
    // "F" takes the 11-digit CPF and "J" the 14-digit CNPJ: 12345678901 shows as 123.456.789-01,
    // and 12345678901234 as 12.345.678/9012-34. Another type changes neither the mask nor the
    // captions.
    if (tipoPessoa == "F")
        AplicaMascaraDocumento("CPF ", "Nome ", "999.999.999-99;0;_");
    else if (tipoPessoa == "J")
        AplicaMascaraDocumento("CNPJ ", "Razão Social ", "99.999.999/9999-99;0;_");
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::AplicaMascaraDocumento(
    const std::string& documento, const std::string& nome, const std::string& mascara) {
    LBL_CNPJ->setCaption(documento);
    // The mask is put on the field, not on the control. Its middle part, 0, means that the
    // punctuation is for display and is not stored with the digits.
    ui::setFieldEditMask(Campo("CGC"), mascara);
    LBL_RazaoSocial->setCaption(nome);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(ui::Component*) {
    if (DBE_Codigo->isEnabled() && DBE_Codigo->canFocus()) DBE_Codigo->setFocus();
    const data::Variant escolhido = lista.PesquisaCliente();
    if (escolhido.isNullOrEmpty()) return;
    // Writing the field does not trigger the exit handler, so it is called next to fill in the
    // customer's data. A cancelled search has returned before this and leaves the row untouched.
    Campo("CODIGO_CLIENTE").setValue(escolhido);
    DBE_CodigoExit(DBE_Codigo);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    Campo("VALOR_SOLICITADO").setDisplayFormat("###,###,##0.00");
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(ui::Component* Sender,
                                                             ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // When the base refuses the close, the form stays open on the same record and its locks must
    // stay too.
    if (Action == ui::CloseAction::None) return;
    // Undoes what FormShow and DadosCliente disabled. The same form serves the next record, which
    // would otherwise open with the locks of this one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBE_Codigo, B_ProcuraCliente, B_Novo, DBE_LimiteSolicitado, DBM_Motivo, B_Grava})
        c->setEnabled(true);
    B_ProcuraCliente->setVisible(true);
    Novo1->setEnabled(true);
}

}  // namespace U_Solicita_Alteracao_Limite_Credito_Detalhe
