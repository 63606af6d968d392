// The order list's search: the search field and its labels and pickers, the period, the
// situation boxes and the rebuilding of MainTable from MainTableOriginal.

#include <cctype>
#include <cmath>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/base/Days.h"
#include "platform/base/Text.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedido {

namespace {

// The search value's parameter: the typed value only ever reaches the database bound here.
constexpr const char* kValor = "VALOR_PESQUISA";

// One row of the search table: the column to compare, the marker in the SQL that the condition
// replaces, and how to compare it. The three columns differ in marker because their conditions go
// into different places of MainTable's text.
struct CampoPesquisa {
    const char* coluna;
    std::string_view marcador;
    bool numerico;  // compared as a number by the comparison operators
};

// By ComboCampo's index.
const CampoPesquisa kCampos[] = {
    // clang-format off
    {"PEDIDO.NUMERO_PEDIDO", MarcadoresSQL::FiltroPedido, false},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", MarcadoresSQL::Filtro, true},
    {"ROMANEIO.SEQUENCIAL_ROMANEIO", MarcadoresSQL::FiltroRomaneio, true},
    {"CODIGO_CLIENTE", MarcadoresSQL::Filtro, true},
    {"CGC_CLIENTE", MarcadoresSQL::Filtro, false},
    {"CODIGO_EQUIPE_VENDA", MarcadoresSQL::Filtro, true},
    {"SEQUENCIAL_REGIAO_VENDA", MarcadoresSQL::Filtro, true},
    // clang-format on
};

// A TIPO_DATA of 0 compares the issue date, any other value the invoicing date. TRUNC drops the
// time of day on both sides, so an order dated 15:30 on the DATA_FINAL day still falls inside the
// period.
constexpr const char* kFiltroData =
    " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) "
    "BETWEEN TRUNC(:DATA) AND "
    "TRUNC(:DATA_FINAL)";

// Keeps the digits and drops everything else, so "A-12 3" gives "123". The cast to unsigned char
// is needed because isdigit is undefined for negative values, which the bytes of accented letters
// can be where char is signed.
std::string soDigitos(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    return digitos;
}

data::DateTime dia(const base::CivilDateTime& c) {
    return data::DateTime{base::toDays(c)};
}

base::CivilDateTime primeiroDoMes(int ano, int mes) {
    base::CivilDateTime c;
    c.year = ano;
    c.month = mes;
    c.day = 1;
    return c;
}

// DATA and DATA_FINAL of a period on the server's day `hoje` (weeks begin on Monday).
std::pair<data::DateTime, data::DateTime> periodo(int escolha, double hoje) {
    // Moves the day count so that Monday leaves no remainder: day 0, a Saturday, gives 5, and day
    // 2, a Monday, gives 7 mod 7 = 0. Subtracting the result from hoje then lands on the Monday of
    // the current week.
    const int diaDaSemana =
        static_cast<int>(std::fmod(hoje + 5, 7));  // 0 = Monday (day 0 was a Saturday)
    const double segunda = hoje - diaDaSemana;
    const auto civil = base::fromDays(hoje);
    switch (escolha) {
        case prOntem:
            return {{hoje - 1}, {hoje - 1}};
        case prEstaSemana:
            return {{segunda}, {hoje}};
        // The whole previous week, Monday to Sunday. With segunda = 100 it runs from 93 to 99.
        case prSemanaPassada:
            return {{segunda - 7}, {segunda - 1}};
        case prEsteMes:
            return {dia(primeiroDoMes(civil.year, civil.month)), {hoje}};
        // Ends on the day before the first of the current month, so the length of the month never
        // has to be known. January is the special case: its previous month is December of the year
        // before.
        case prMesPassado: {
            const data::DateTime inicioMes = dia(primeiroDoMes(civil.year, civil.month));
            const auto anterior = civil.month == 1 ? primeiroDoMes(civil.year - 1, 12)
                                                   : primeiroDoMes(civil.year, civil.month - 1);
            return {dia(anterior), {inicioMes.days - 1}};
        }
        // Any choice not named above gives today alone. A custom period never gets here, as
        // FiltraPorPeriodo reads it from the date fields.
        default:
            return {{hoje}, {hoje}};
    }
}

// The condition of a search on `campo` with `operador`, always against the bound VALOR_PESQUISA;
// the patterns' wildcards are added to `valor`.
std::string condicaoDoCampo(const CampoPesquisa& campo, const std::string& operador,
                            std::string& valor) {
    // Only the parameter's name goes into the returned text. The column and the operator are
    // joined in as they stand, so an operator other than the three words tested below has to be
    // valid SQL by itself.
    const std::string parametro = std::string(":") + kValor;
    if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") {
        // With "12" typed, Contendo binds "%12%", Iniciado "12%" and Finalizado "%12". Because
        // valor is changed in place, the caller must bind it after this function returns.
        if (operador != "Iniciado") valor = "%" + valor;
        if (operador != "Finalizado") valor += "%";
        // The column as text, as the database compares a number with a pattern.
        return (campo.numerico ? "TO_CHAR(" + std::string(campo.coluna) + ")"
                               : std::string(campo.coluna)) +
               " LIKE " + parametro;
    }
    // Compared as numbers: a value that is no number fails in the database (ORA-01722).
    if (campo.numerico)
        return "TO_NUMBER(" + std::string(campo.coluna) + ") " + operador + " TO_NUMBER(" +
               parametro + ")";
    return std::string(campo.coluna) + " " + operador + " " + parametro;
}

}  // namespace

// True when the search names an order or a romaneio by a value that isn't blank. Such a search
// ignores the period and the situations: B_LocalizaClick leaves those filters out and
// Word_SearchChange disables their controls.
bool TF_DigitacaoPedido::PesquisaPorNumero() const {
    const int campo = ComboCampo->itemIndex();
    return (campo == cpNumeroPedido || campo == cpRomaneio) &&
           !base::trimSpaces(Word_Search->text()).empty();
}

// This affects more than the display: AtribuiParametrosDaPesquisa counts
// cb_somente_aguardando_liberacao only while it is enabled.
void TF_DigitacaoPedido::HabilitaPeriodoSituacao(bool habilita) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             lbPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lb1,
             cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes})
        c->setEnabled(habilita);
    for (ui::CheckBox* c : CaixasSituacao()) c->setEnabled(habilita);
}

// The order of steps matters. The original text must be back before the filters look for their
// markers, the filters must be in place before the last parameters are set, and all of it must
// precede open. The cancel button comes last because it depends on the row the table stands on.
void TF_DigitacaoPedido::B_LocalizaClick(ui::Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    RestauraConsultaOriginal();
    FiltraPorCampo();
    if (!PesquisaPorNumero()) {
        FiltraPorPeriodo();
        FiltraPorSituacao();
    }
    AtribuiParametrosDaPesquisa();
    MainTable.open();
    MainTable.first();
    AtualizaBotaoCancela();
}

// A filter overwrites its marker, so a second search on the same text would find nothing to
// replace. Starting again from MainTableOriginal brings the markers back and drops the previous
// search's conditions.
void TF_DigitacaoPedido::RestauraConsultaOriginal() {
    MainTable.close();
    MainTable.sql().setText(MainTableOriginal);
    // The types are declared again after the text is replaced and before any value is given.
    for (const char* nome : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA",
                             "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA"})
        MainTable.paramByName(nome).setDataType(data::FieldType::Float);
    MainTable.paramByName("DATA").setDataType(data::FieldType::Date);
    MainTable.paramByName("DATA_FINAL").setDataType(data::FieldType::Date);
}

// Puts the typed search into the query as one condition and one bound value. A blank field adds
// neither, leaving the other filters to decide the list.
void TF_DigitacaoPedido::FiltraPorCampo() {
    std::string valor = base::trimSpaces(Word_Search->text());
    if (valor.empty()) return;
    // With nothing selected the search falls back to the order number, which also keeps -1 from
    // being used as an index. ComboCampo's items must stay in the order of kCampos and not
    // outnumber its rows.
    const int indiceCampo = ComboCampo->itemIndex() < 0 ? cpNumeroPedido : ComboCampo->itemIndex();
    const CampoPesquisa& campo = kCampos[indiceCampo];
    if (indiceCampo == cpEquipeVenda) valor = soDigitos(valor);
    const std::string operador = ComboOperador->itemIndex() < 0 ? "=" : ComboOperador->text();
    const std::string condicao = condicaoDoCampo(campo, operador, valor);
    // The parameter enters the SQL with this condition, so its value is bound only afterwards, and
    // with the wildcards condicaoDoCampo may have added.
    U_QUARN::SubstituiTextoSQL(MainTable, campo.marcador, " AND " + condicao + " ");
    MainTable.paramByName(kValor).setAsString(valor);
}

void TF_DigitacaoPedido::FiltraPorPeriodo() {
    U_QUARN::SubstituiTextoSQL(MainTable, MarcadoresSQL::FiltroData, kFiltroData);
    // No selection counts as 0, the issue date.
    MainTable.paramByName("TIPO_DATA")
        .setAsInteger(ComboTipoData->itemIndex() < 0 ? 0 : ComboTipoData->itemIndex());
    std::pair<data::DateTime, data::DateTime> datas;
    if (ComboPeriodo->itemIndex() == prPersonalizado) {
        datas = {Data->date().value_or(data::DateTime{}),
                 DataFinal->date().value_or(data::DateTime{})};
    } else {
        // "Today" is the database server's day, not the workstation's, so a wrong local clock does
        // not shift the period. floor removes the time before the day arithmetic.
        datas = periodo(ComboPeriodo->itemIndex(), std::floor(U_QUARN::DataHoraServidor().days));
    }
    // Both branches end here, so dates taken from the fields are also cut to whole days.
    MainTable.paramByName("DATA").setAsDate(data::DateTime{std::floor(datas.first.days)});
    MainTable.paramByName("DATA_FINAL").setAsDate(data::DateTime{std::floor(datas.second.days)});
}

// No box ticked and all eight ticked alike put no condition: the list then shows every situation.
void TF_DigitacaoPedido::FiltraPorSituacao() {
    // Matched to CaixasSituacao() by position: the order must be the same there, and a ninth box
    // would read past the end. The texts are compared with SITUACAO_PED, accents included, so they
    // cannot be reworded like captions.
    static const char* const kSituacoes[] = {"Incompleto", "Pendente",  "Expedido", "Em Expedição",
                                             "Aprovado",   "Cancelado", "Faturado", "Reprovado"};
    std::string situacoes = " AND (SITUACAO_PED IN ( ";
    int marcadas = 0;
    const auto caixas = CaixasSituacao();
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        if (!caixas[i]->isChecked()) continue;
        // The comma goes before each name except the first. With the second and seventh boxes
        // ticked the list reads 'Pendente' , 'Faturado'.
        situacoes += std::string(marcadas > 0 ? "," : "") + " '" + kSituacoes[i] + "' ";
        ++marcadas;
    }
    situacoes += " ) ) ";
    // With no box ticked the text would hold an empty IN list, which is not valid SQL, so it must
    // not be put into the query.
    if (marcadas >= 1 && marcadas <= 7)
        U_QUARN::SubstituiTextoSQL(MainTable, MarcadoresSQL::FiltroSituacao, situacoes);
}

void TF_DigitacaoPedido::AtribuiParametrosDaPesquisa() {
    // A number search disables this box without unticking it. Testing isEnabled as well makes the
    // tick count as 0 in that case, so the order is found whether or not it awaits release.
    MainTable.paramByName("SOMENTE_AGUARDANDO_LIBERACAO")
        .setAsFloat(cb_somente_aguardando_liberacao->isEnabled() &&
                            cb_somente_aguardando_liberacao->isChecked()
                        ? 1
                        : 0);
    BuscaPermissaoUsuario();
    MainTable.paramByName("CONSULTA").setAsFloat(origem == "CO" ? 1 : 0);
    // Both stay at 0 whatever was searched: a region or team typed by the user is filtered through
    // its kCampos column instead.
    MainTable.paramByName("REGIAO_VENDA").setAsFloat(0);
    MainTable.paramByName("CODIGO_EQUIPE_VENDA").setAsFloat(0);
    MainTable.paramByName("CODIGO_EMPRESA").setValue(EmpresaSelecionada());
}

// Cancelling is offered only for a row that is not already cancelled and to a user whose
// permission row has CANCELAR_PEDIDO = 1. An empty list or a missing permission row disables the
// button.
void TF_DigitacaoPedido::AtualizaBotaoCancela() {
    if (!MainTable.isActive() || MainTable.isEmpty()) {
        B_Cancela->setEnabled(false);
        return;
    }
    // All three fields must say cancelled; if just one differs, the order still counts as open to
    // cancelling.
    const bool cancelado = MainTable.fieldByName("SITUACAO").asString() == "C" &&
                           MainTable.fieldByName("SITUACAO_PEDIDO").asString() == "CA" &&
                           MainTable.fieldByName("CONDICAO_PEDIDO").asString() == "CANCELADO";
    B_Cancela->setEnabled(!cancelado && !Q_VerificaPermissao.isEmpty() &&
                          Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO").asInteger() == 1);
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp(ui::Component*) {
    const data::Variant empresa = EmpresaSelecionada();
    // Moves Q_Empresa to the chosen company, since the client label and picker read
    // TIPO_NOME_CLIENTE from its current row. A blank choice leaves the row where it was, and the
    // search still runs.
    if (!empresa.isNullOrEmpty()) Q_Empresa.locate("CODIGO_EMPRESA", empresa);
    B_LocalizaClick(B_Localiza);
    AbreParametros();
}

// Starts the search field afresh, because a code typed for one field means nothing in another. The
// names shown beside it go too, and only the picker belonging to the new field stays visible.
void TF_DigitacaoPedido::ComboCampoCloseUp(ui::Component*) {
    Word_Search->setText("");
    Word_Search->setModified(false);
    for (ui::Label* rotulo : {lbCliente, lbEquipeVendas, lbRegiaoVenda}) rotulo->setCaption("");
    const int campo = ComboCampo->itemIndex();
    pnPesqCliente->setVisible(campo == cpCliente);
    pnPesqEquipeVendas->setVisible(campo == cpEquipeVenda);
    pnPesqRegiaoVenda->setVisible(campo == cpRegiaoVenda);
    // The field is blank now, so this can no longer be a number search and the period and
    // situations apply again.
    HabilitaPeriodoSituacao(true);
    ComboOperador->setItemIndex(3);
    if (Word_Search->canFocus()) Word_Search->setFocus();
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp(ui::Component*) {
    const bool personalizado = ComboPeriodo->itemIndex() == prPersonalizado;
    pnData->setVisible(personalizado);
    // The two controls are of different classes, so one is cast to give the conditional a common
    // type. The panel is shown first, so that canFocus judges its new state.
    ui::Control* foco = personalizado ? static_cast<ui::Control*>(Data) : ComboPeriodo;
    if (foco->canFocus()) foco->setFocus();
}

void TF_DigitacaoPedido::Word_SearchChange(ui::Component*) {
    // Reacts only to text flagged as modified. Typing "5" as an order number disables the period
    // and situations; erasing it enables them again.
    if (Word_Search->isModified()) HabilitaPeriodoSituacao(!PesquisaPorNumero());
}

void TF_DigitacaoPedido::Word_SearchEnter(ui::Component*) {
    const int campo = ComboCampo->itemIndex();
    // The region's label depends on Q_VerificaPermissao, which AtualizaRotuloCampo reads when the
    // field is left.
    if (campo == cpEquipeVenda || campo == cpRegiaoVenda) BuscaPermissaoUsuario();
}

// Looking the name up on leaving the field avoids a query for each key pressed.
void TF_DigitacaoPedido::Word_SearchExit(ui::Component*) {
    AtualizaRotuloCampo();
}

// Shows the name behind the typed code, for the three fields that have a label. A team or region
// that is not found clears its label.
void TF_DigitacaoPedido::AtualizaRotuloCampo() {
    const std::string valor = base::trimSpaces(Word_Search->text());
    switch (ComboCampo->itemIndex()) {
        case cpCliente: {
            if (valor.empty()) {
                lbCliente->setCaption("");
                break;
            }
            // The company decides which name is shown: "R" takes RAZAO_SOCIAL, and anything else,
            // or no company row, takes NOME_FANTAZIA.
            const bool razao = !Q_Empresa.isEmpty() &&
                               Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == "R";
            lbCliente->setCaption(U_QUARN::BuscaCampo("QUARN_FIN.CLIENTE",
                                                      razao ? "RAZAO_SOCIAL" : "NOME_FANTAZIA",
                                                      "CODIGO_CLIENTE", "", data::Variant(valor))
                                      .toText());
            break;
        }
        case cpEquipeVenda: {
            const auto q =
                framework::ConsultaAberta(SqlPedido::EquipeVendaDoUsuario, {{"CODIGO", valor}});
            lbEquipeVendas->setCaption(q->isEmpty() ? "" : q->field(0).asString());
            break;
        }
        case cpRegiaoVenda: {
            // A user allowed to see other orders gets the name of the region typed. For the rest
            // the lookup uses RegVenda(), and the typed text only decides whether the label is
            // filled at all.
            const bool todas =
                !Q_VerificaPermissao.isEmpty() &&
                Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
            if (!todas && valor.empty()) {
                lbRegiaoVenda->setCaption("");
                break;
            }
            const auto q = todas ? framework::ConsultaAberta(
                                       "SELECT NOME FROM QUARN_FIN.REGIAO_VENDA WHERE "
                                       "SEQUENCIAL_REGIAO_VENDA = :REGIAO",
                                       {{"REGIAO", valor}})
                                 : framework::ConsultaAberta(SqlPedido::RegiaoVendaDoUsuario,
                                                             {{"REGIAO", RegVenda()}});
            lbRegiaoVenda->setCaption(q->isEmpty() ? "" : q->field(0).asString());
            break;
        }
        default:
            break;
    }
}

// Enter or Tab on a filled field runs the search. If it was an exact order number and one row came
// back, the order opens straight away, unless ChamadaTelaDetalhe is set. The row count is
// meaningful only because B_LocalizaClick has just reopened the table.
void TF_DigitacaoPedido::Word_SearchKeyDown(ui::Component*, ui::Key& Key, ui::Shift) {
    if (Key != ui::Key::Enter && Key != ui::Key::Tab) return;
    if (base::trimSpaces(Word_Search->text()).empty()) return;
    B_LocalizaClick(B_Localiza);
    if (!ChamadaTelaDetalhe && ComboCampo->itemIndex() == cpNumeroPedido &&
        ComboOperador->text() == "=" && MainTable.recordCount() == 1)
        B_AlteraClick(B_Altera);
}

namespace {

// Shared by the three pickers. The dialog must exist before the first call, otherwise this throws;
// callers treat a null or empty result as nothing chosen.
data::Variant pesquisa(const std::string& sql) {
    if (C_PesquisaGlobal5::F_PesquisaGlobal5 == nullptr)
        throw std::runtime_error("O diálogo de pesquisa não foi criado (LibInit).");
    return C_PesquisaGlobal5::F_PesquisaGlobal5->Open(sql, 1, 2, 1,
                                                      C_PesquisaGlobal5::pgWordSearch);
}

}  // namespace

void TF_DigitacaoPedido::btnPesquisaClienteClick(ui::Component*) {
    // The same test as in AtualizaRotuloCampo, so the dialog lists the kind of name the label will
    // show. Change both together.
    const bool razao =
        !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("TIPO_NOME_CLIENTE").asString() == "R";
    const data::Variant escolhido =
        pesquisa(razao ? "SELECT DISTINCT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                         "FROM QUARN_FIN.CLIENTE"
                       : "SELECT DISTINCT CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome "
                         "Fantasia\" FROM QUARN_FIN.CLIENTE");
    // Without a choice the field and its label keep what they had.
    if (escolhido.isNullOrEmpty()) return;
    Word_Search->setText(escolhido.toText());
    AtualizaRotuloCampo();
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick(ui::Component*) {
    const data::Variant escolhido = pesquisa(SqlPedido::PesquisaEquipeVenda);
    if (escolhido.isNullOrEmpty()) return;
    Word_Search->setText(escolhido.toText());
    // The label is refreshed here directly rather than waiting for Word_SearchExit.
    AtualizaRotuloCampo();
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(ui::Component*) {
    // Asked for here as well, because the button can be pressed without Word_Search having been
    // entered, and the next lines read the permission.
    BuscaPermissaoUsuario();
    const bool todas = !Q_VerificaPermissao.isEmpty() &&
                       Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
    const data::Variant escolhido =
        pesquisa(todas ? SqlPedido::PesquisaRegiaoVenda : SqlPedido::PesquisaRegiaoVendaDoUsuario);
    if (escolhido.isNullOrEmpty()) return;
    Word_Search->setText(escolhido.toText());
    AtualizaRotuloCampo();
}

// Keeps cbSituacoes in step with the single boxes: unticking one clears it, and ticking the last
// one missing sets it. Both changes go through MarcaSemEvento because a click event on cbSituacoes
// would run cbSituacoesClick and overwrite every box. The list itself changes only at the next
// search.
void TF_DigitacaoPedido::cbSituacaoClick(ui::Component* Sender) {
    auto* caixa = dynamic_cast<ui::CheckBox*>(Sender);
    if (caixa != nullptr && !caixa->isChecked()) MarcaSemEvento(*cbSituacoes, false);
    bool todas = true;
    for (ui::CheckBox* c : CaixasSituacao()) todas = todas && c->isChecked();
    if (todas) MarcaSemEvento(*cbSituacoes, true);
}

void TF_DigitacaoPedido::cbSituacoesClick(ui::Component*) {
    // cbSituacoes is read again on each pass, so nothing set off by changing a box may alter it
    // during the loop.
    for (ui::CheckBox* c : CaixasSituacao()) MarcaSemEvento(*c, cbSituacoes->isChecked());
}

// Unlike the situation boxes, this one searches at once.
void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(ui::Component*) {
    B_Localiza->click();
}

void TF_DigitacaoPedido::cxButton1Click(ui::Component*) {
    if (ui::messageDlg("Deseja salvar as personalização de filtros da tela?",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) == ui::ModalResult::Yes)
        U_QUARN::GravaPreferenciasUsuario("F_DigitacaoPedido", *gbSituacoes);
}

}  // namespace U_DigitacaoPedido
