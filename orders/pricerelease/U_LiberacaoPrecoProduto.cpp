/*
 * The product sheet turns the header the user types (company, customer, agent, price table,
 * payment condition, dates) into numeric keys, and lists and prices the products for that
 * combination. Leaving a header field resolves its key, and the customer's exit fills in the
 * agent, the table and the condition in turn, ending in a reopen of Q_Produtos. The keys live in
 * the v_ members, where 0 means not chosen; opening the rows, enabling the buttons, checking and
 * saving all read them. Posting a row checks it and writes the matching releases directly in a
 * transaction, so a row must be posted before the sheet is closed or reopened.
 */
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"

#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/RegrasLiberacaoPreco.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "platform/data/Database.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_LiberacaoPrecoProduto {

// The destructor clears this only if it still points at the form being destroyed, so another
// instance stored here meanwhile is kept.
TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto = nullptr;

namespace {

// Shared by the condition's exit and the row's save, so both refuse with the same text.
const char* const kCondicaoInvalida =
    "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !";

// Drops the time of day by cutting the fraction of the day count: 45000.75 becomes 45000.
data::DateTime Dia(data::DateTime d) {
    return data::DateTime{static_cast<double>(static_cast<long long>(d.days))};
}

}  // namespace

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto() {
    setCaption("Planilha de Liberação");
    for (data::Query* q : {&QEmpresa, &Q_Produtos, &Q_Parametros})
        q->setDatabaseName(U_QUARN::kDataBase);
    QEmpresa.setName("QEmpresa");
    QEmpresa.sql().setText(SqlLiberacaoPreco::EmpresasPlanilha);
    Q_Parametros.setName("Q_Parametros");
    Q_Parametros.sql().setText(
        "SELECT LIBERAR_PRECO_ACORDO_QTDE_NEG FROM QUARN_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA");
    Q_Produtos.setName("Q_Produtos");
    Q_Produtos.sql().setText(SqlLiberacaoPreco::PlanilhaProdutos);
    // The rows are written by the sheet itself, one by one: the cache never writes anything.
    Q_Produtos.setCachedUpdates(true);
    Q_Produtos.setUpdateObject(&Upd_Produtos);
    // The parameters are bound just before each open, so whoever reopens the rows need only update
    // the header first.
    Q_Produtos.beforeOpen = [this](data::Dataset& d) { Q_ProdutosBeforeOpen(d); };
    Q_Produtos.afterOpen = [this](data::Dataset& d) { Q_ProdutosAfterOpen(d); };
    // Moving to another row can change whether it may be deleted, because B_Exclui depends on the
    // focused row's PADRAO.
    Q_Produtos.afterScroll = [this](data::Dataset&) { AtualizaEstados(); };
    Q_Produtos.afterInsert = [this](data::Dataset& d) { Q_ProdutosAfterInsert(d); };
    Q_Produtos.beforePost = [this](data::Dataset& d) { Q_ProdutosBeforePost(d); };
    MontaTela();
    onShow.bind(this, &TF_LiberacaoPrecoProduto::FormShow);
    B_Sair->onClick.bind(this, &TF_LiberacaoPrecoProduto::B_SairClick);
}

// The handlers capture this form, so they are removed first; a late dataset event must not call
// into a form that is being destroyed.
TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() {
    Q_Produtos.beforeOpen = nullptr;
    Q_Produtos.afterOpen = nullptr;
    Q_Produtos.afterScroll = nullptr;
    Q_Produtos.afterInsert = nullptr;
    Q_Produtos.beforePost = nullptr;
    if (F_LiberacaoPrecoProduto == this) F_LiberacaoPrecoProduto = nullptr;
}

const ui::ClassInfo& TF_LiberacaoPrecoProduto::classInfo() const {
    return orders::kinds::TF_LiberacaoPrecoProduto;
}

// ---- Opening and the header ----

void TF_LiberacaoPrecoProduto::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The server's clock is read once, so both ends of the period start on the same day even
    // around midnight, whatever the workstation's date.
    const data::DateTime hoje = Dia(U_QUARN::DataHoraServidor());
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    QEmpresa.close();
    QEmpresa.open();
    dblEmpresa->chooseKey(U_QUARN::EmpresaAtual());
    Panel1->setCaption("");
}

// With no company chosen the result is 0 rather than null, so it can be bound as a parameter and
// compared; AtualizaEstados keeps the grid off for 0.
data::Variant TF_LiberacaoPrecoProduto::Empresa() const {
    const data::Variant e = dblEmpresa->keyValue();
    return e.isNullOrEmpty() ? data::Variant(0.0) : e;
}

data::Field& TF_LiberacaoPrecoProduto::Produto(const char* nome) const {
    return Q_Produtos.fieldByName(nome);
}

// Shows the message and then aborts the running operation. Callers rely on not getting control
// back: what follows their call assumes the value was accepted.
void TF_LiberacaoPrecoProduto::Recusa(const std::string& texto, ui::MessageKind tipo) {
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
    ui::abort();
}

// Looks up the internal id and trading name behind an entity code. An unknown code gives a null id
// and an empty name instead of an error, and the callers decide what that means.
std::pair<data::Variant, std::string> TF_LiberacaoPrecoProduto::Entidade(double codigo) {
    data::Query& q = consultas.Abre(SqlLiberacaoPreco::Entidade, {{"CODIGO_ENTIDADE", codigo}});
    std::pair<data::Variant, std::string> r{data::Variant::null(), ""};
    if (!q.isEmpty())
        r = {q.fieldByName("ID_ENTIDADE").value(), q.fieldByName("FANTASIA").value().toText()};
    q.close();
    return r;
}

// Resolves the typed entity code to the agent's own code in two steps, entity code to id, then id
// to CODIGO_REPRESENTANTE. The key is set to 0 first, so an entity that is not an agent leaves no
// earlier agent in force.
void TF_LiberacaoPrecoProduto::NumEdit1Exit(ui::Component*) {
    const auto [id, fantasia] = Entidade(NumEdit1->Value());
    v_codigo_representante = 0;
    const data::Variant codigo = U_QUARN::BuscaCampo("QUARN_FIN.REPRESENTANTE",
                                                     "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id);
    if (!codigo.isNullOrEmpty()) {
        v_codigo_representante = codigo.toFloat();
        if (id.toFloatOrZero() != 0 && U_QUARN::EntidadeAtiva(id.toFloat()) == 0) {
            // The key must go back to 0 before the refusal, because Recusa leaves the method and
            // an inactive agent would otherwise stay selected.
            v_codigo_representante = 0;
            Recusa(
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ",
                ui::MessageKind::Error);
        }
    }
    Label2->setCaption(fantasia);
}

// Resolves the customer and then drives the rest of the header: agent, table and, through the
// table's exit, condition and rows. An entity that is not a customer still shows its name but
// stops there with key 0, leaving the agent and table fields as they were.
void TF_LiberacaoPrecoProduto::NumEdit2Exit(ui::Component*) {
    const auto [id, fantasia] = Entidade(NumEdit2->Value());
    v_codigo_cliente = 0;
    const data::Variant codigo =
        U_QUARN::BuscaCampo("QUARN_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", "", id);
    Label5->setCaption(fantasia);
    if (codigo.isNullOrEmpty()) return;
    v_codigo_cliente = codigo.toFloat();
    if (id.toFloatOrZero() != 0 && U_QUARN::EntidadeAtiva(id.toFloat()) == 0) {
        v_codigo_cliente = 0;
        Recusa(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ui::MessageKind::Error);
    }
    // From here on the customer is accepted. One without an agent is refused, since both the table
    // suggestion and the releases need an agent.
    const data::Variant representante = consultas.Valor(SqlLiberacaoPreco::RepresentantesDoCliente,
                                                        {{"CLIENTE", v_codigo_cliente}});
    if (representante.isNull())
        Recusa(
            "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por "
            "favor, verifique!",
            ui::MessageKind::Error);
    // The agent found goes through the same exit as a typed one, which sets v_codigo_representante
    // and applies the inactive check. If that check refuses, this method is abandoned too and no
    // table is suggested.
    NumEdit1->setValue(representante.toFloat());
    NumEdit1Exit(NumEdit1);
    // This must follow the agent's exit, because the tables are looked up by the
    // v_codigo_representante it has just set. The first table returned becomes the suggestion;
    // with none the number is left empty.
    data::Query& tabelas = consultas.Abre(SqlLiberacaoPreco::TabelasPrecoRepresentante,
                                          {{"REPRESENTANTE", v_codigo_representante},
                                           {"DESCENTRALIZADA", 1},
                                           {"EMPRESA", Empresa()}});
    NumEdit3->setText(tabelas.isEmpty() ? ""
                                        : tabelas.fieldByName("NUMERO_TABELA").value().toText());
    tabelas.close();
    NumEdit3Exit(NumEdit3);
}

// Turns the table number into its key and reads how the table sells: VARIACAO_UNIDADE_VENDIDA
// steers the weight column, TIPO_PRECO decides whether a condition applies. An unknown number is
// wiped from the field and the key stays 0.
void TF_LiberacaoPrecoProduto::NumEdit3Exit(ui::Component*) {
    v_sequencial_tabela_preco = 0;
    data::Query& q = consultas.Abre(
        SqlLiberacaoPreco::TabelaPorNumero,
        {{"NUMERO_TABELA", NumEdit3->text()}, {"DESCENTRALIZADA", 1}, {"EMPRESA", Empresa()}});
    if (!q.isEmpty()) {
        v_sequencial_tabela_preco = q.fieldByName("SEQUENCIAL_TABELA_PRECO").value().toFloat();
        Label6->setCaption(q.fieldByName("DESCRICAO").value().toText());
        v_variacao_unidade_vendida =
            q.fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero();
        // Copied into a local because the query is closed before the value is used.
        const bool unitaria = q.fieldByName("TIPO_PRECO").value().toText() == "UN";
        q.close();
        NumEdit4->setEnabled(!unitaria);
        // A table of type UN takes no payment condition: the field is disabled and emptied, and
        // the condition's exit then reopens the rows with condition 0.
        if (unitaria) {
            NumEdit4->setText("");
            NumEdit4Exit(NumEdit4);
            return;
        }
        // With CONDICAO null the statement lists the conditions open to this table and customer,
        // and the first one is suggested. With a condition given, as in NumEdit4Exit, the same
        // statement tests that single one.
        data::Query& condicoes = consultas.Abre(SqlLiberacaoPreco::CondicoesValidas,
                                                {{"TABELA", v_sequencial_tabela_preco},
                                                 {"CLIENTE", v_codigo_cliente},
                                                 {"CONDICAO", data::Variant::null()}});
        NumEdit4->setText(condicoes.isEmpty() ? ""
                                              : condicoes.fieldByName("Código").value().toText());
        condicoes.close();
        NumEdit4Exit(NumEdit4);
        return;
    }
    q.close();
    NumEdit3->setText("");
    Label6->setCaption("");
}

// An empty condition is allowed and reopens the rows with key 0. An unknown code, or one not valid
// for the table and customer, only warns and returns: the key stays 0 and the rows are not
// reopened.
void TF_LiberacaoPrecoProduto::NumEdit4Exit(ui::Component*) {
    v_sequencial_condicao_pagamento = 0;
    Label9->setCaption("");
    if (NumEdit4->text().empty()) {
        b_executeClick(NumEdit4);
        return;
    }
    const data::Variant condicao =
        U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                            "CODIGO_CONDICAO_PAGAMENTO", "", NumEdit4->text());
    if (condicao.isNullOrEmpty()) {
        ui::messageBox("Condição não informada ou não cadastrada!", "Atenção",
                       ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    const bool valida =
        !consultas
             .Valor(SqlLiberacaoPreco::CondicoesValidas, {{"TABELA", v_sequencial_tabela_preco},
                                                          {"CLIENTE", v_codigo_cliente},
                                                          {"CONDICAO", condicao}})
             .isNull();
    if (!valida) {
        ui::messageDlg(kCondicaoInvalida, ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    // Stored only after both checks have passed, and before the reopen below, which binds it as a
    // parameter.
    v_sequencial_condicao_pagamento = condicao.toFloat();
    Label9->setCaption(U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                           "SEQUENCIAL_CONDICAO_PAGAMENTO", "", condicao)
                           .toText());
    b_executeClick(NumEdit4);
}

// ---- The rows ----

void TF_LiberacaoPrecoProduto::Reabre() {
    // A row still being edited is posted first, otherwise closing would lose it. The post runs the
    // full save, so a refusal there aborts the reopen and leaves the rows on screen for
    // correction.
    if (Q_Produtos.state() == data::DatasetState::Edit ||
        Q_Produtos.state() == data::DatasetState::Insert)
        Q_Produtos.post();
    Q_Produtos.close();
    Q_Produtos.open();
}

void TF_LiberacaoPrecoProduto::b_executeClick(ui::Component*) {
    Reabre();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen(data::Dataset&) {
    Q_Produtos.paramByName("EMPRESA").setValue(Empresa());
    Q_Produtos.paramByName("REPRESENTANTE").setAsFloat(v_codigo_representante);
    Q_Produtos.paramByName("CLIENTE").setAsFloat(v_codigo_cliente);
    Q_Produtos.paramByName("TABELA_PRECO").setAsFloat(v_sequencial_tabela_preco);
    Q_Produtos.paramByName("CONDICAO_PAGAMENTO").setAsFloat(v_sequencial_condicao_pagamento);
    // An empty date field is bound as null; the save and the delete bind their dates the same way.
    const auto inicio = AdrockDateTimeEdit1->date();
    const auto fim = AdrockDateTimeEdit2->date();
    Q_Produtos.paramByName("DATA_VENCIMENTO")
        .setValue(inicio ? data::Variant(*inicio) : data::Variant::null());
    Q_Produtos.paramByName("DATA_VENCIMENTO_FINAL")
        .setValue(fim ? data::Variant(*fim) : data::Variant::null());
    // The company's parameter is reread before the rows open, so AtualizaEstados, called once they
    // are open, judges the weight column by the company now chosen.
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA").setValue(Empresa());
    Q_Parametros.open();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(data::Dataset&) {
    for (const char* c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        Produto(c).setDisplayFormat(",0.00");
    Produto("PESO_MINIMO_LIBERACAO").setDisplayFormat(",0.000");
    AtualizaEstados();
}

// The grid and B_Adiciona need an agent, a customer, a table and one company; B_Exclui also a
// row that is not a default product.
void TF_LiberacaoPrecoProduto::AtualizaEstados() {
    // A single missing key switches everything off: agent 12 and customer 30 with table 0 leaves
    // the grid and all the buttons set here disabled.
    const bool escolhidos = v_codigo_representante != 0 && v_codigo_cliente != 0 &&
                            v_sequencial_tabela_preco != 0 && Empresa().toFloat() != 0;
    B_Adiciona->setEnabled(escolhidos);
    GridProduto->setEnabled(escolhidos);
    // The order of the tests matters: PADRAO is read only once the query is known to be open with
    // a row, because this method also runs from CheckBox1Click, whatever the state of the query.
    B_Exclui->setEnabled(escolhidos && Q_Produtos.isActive() && !Q_Produtos.isEmpty() &&
                         Produto("PADRAO").value().toFloatOrZero() == 0);
    // The menu's keys reach no further than the buttons they stand for.
    Incluir1->setEnabled(B_Adiciona->isEnabled());
    Excluir1->setEnabled(B_Exclui->isEnabled());
    const bool acordo =
        !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG").value().toFloatOrZero() == 1;
    ui::GridColumn* peso = DTVProduto->columnByFieldName("PESO_MINIMO_LIBERACAO");
    // Two independent ways open the column: the company's parameter, as long as CheckBox1 is
    // unticked, or a table whose variation is not 0. With variation 1 it stays editable even when
    // CheckBox1 is ticked.
    peso->setEditable((!CheckBox1->isChecked() && acordo) || v_variacao_unidade_vendida != 0);
    // Variation 1 wins over the company's parameter: the same field then holds a whole expected
    // quantity instead of a weight with three decimals. When neither case applies, the caption and
    // format stay as last set.
    if (v_variacao_unidade_vendida == 1) {
        peso->setCaption("Qtde Prevista");
        peso->setDisplayFormat(",0");
    } else if (!CheckBox1->isChecked() && acordo) {
        peso->setCaption("Peso Mínimo");
        peso->setDisplayFormat(",0.000");
    }
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(ui::Component*) {
    // The tick affects only the weight column here; its value reaches the releases as REDE when a
    // row is saved.
    AtualizaEstados();
}

// A new row starts with its flags at 0 rather than null: it counts as not a default product, so it
// can be deleted, and the switches are saved as off.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(data::Dataset&) {
    for (const char* c : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"}) Produto(c).setAsFloat(0);
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick(ui::Component*) {
    // The pending row is saved before a new one is added; if its save is refused, the abort also
    // prevents the append and the user stays on that row.
    if (Q_Produtos.state() == data::DatasetState::Edit ||
        Q_Produtos.state() == data::DatasetState::Insert)
        Q_Produtos.post();
    Q_Produtos.append();
    if (GridProduto->canFocus()) GridProduto->setFocus();
}

void TF_LiberacaoPrecoProduto::B_SairClick(ui::Component* Sender) {
    // Leaving saves the pending row first. A refused save aborts before the base class's handler
    // runs, so the refusal does not pass unnoticed with the form closing.
    if (Q_Produtos.state() == data::DatasetState::Edit ||
        Q_Produtos.state() == data::DatasetState::Insert)
        Q_Produtos.post();
    TF_Single_Form5::B_SairClick(Sender);
}

// ---- Saving a row ----

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(data::Dataset&) {
    // A row without a product is thrown away, and the abort then stops the post itself, as there
    // is no longer a row to write.
    if (Produto("CODIGO_PRODUTO").value().isNullOrEmpty()) {
        Q_Produtos.cancel();
        ui::abort();
    }
    // A row priced 0 writes nothing: no release changes, and its commission goes.
    if (Produto("PRECO_LIBERADO").value().toFloatOrZero() == 0) {
        Produto("COMISSAO").setAsFloat(0);
        Produto("ALTERA_COMISSAO").setAsFloat(0);
        return;
    }
    // Condition 0 means none was chosen and needs no check. Any other is tested again here, since
    // the save must not depend on the check made when the field was left.
    if (v_sequencial_condicao_pagamento != 0 &&
        consultas
            .Valor(SqlLiberacaoPreco::CondicoesValidas,
                   {{"TABELA", v_sequencial_tabela_preco},
                    {"CLIENTE", v_codigo_cliente},
                    {"CONDICAO", v_sequencial_condicao_pagamento}})
            .isNull())
        Recusa(kCondicaoInvalida, ui::MessageKind::Warning);
    // The band check is evaluated before the write begins, so a refused price aborts with no
    // transaction opened and no release touched.
    GravaLiberacao(VerificaFaixa());
}

// True when the release goes outside the user's bands by his right to.
bool TF_LiberacaoPrecoProduto::VerificaFaixa() {
    // The price passes with false when no band check is required or it falls inside the band.
    // Outside it, a user without the right is refused and the row is not saved; one with the right
    // gets true, which is stored as FORA_ALCADA 1.
    const data::Variant anterior = Produto("PRECO_ANTERIOR").value();
    const double liberado = Produto("PRECO_LIBERADO").value().toFloatOrZero();
    if (!liberacao_preco::ExigeFaixa(anterior, liberado)) return false;
    const auto faixa = liberacao_preco::VerificaFaixaPlanilha(consultas, anterior, liberado);
    if (faixa.faixa == liberacao_preco::Faixa::Dentro) return false;
    if (!liberacao_preco::PermiteForaDaFaixa(consultas))
        Recusa(faixa.mensagem, ui::MessageKind::Warning);
    return true;
}

// Finds the releases that the focused row stands for under the current header. Save and delete
// share it, so both act on the same set. The ids are collected and the query closed before the
// callers start changing those releases.
std::vector<data::Variant> TF_LiberacaoPrecoProduto::LiberacoesDoProduto() {
    const auto inicio = AdrockDateTimeEdit1->date();
    const auto fim = AdrockDateTimeEdit2->date();
    data::Query& q = consultas.Abre(
        SqlLiberacaoPreco::LiberacoesDaPlanilha,
        {{"PRODUTO", Produto("SEQUENCIAL_PRODUTO").value()},
         {"EMPRESA", Empresa()},
         {"REPRESENTANTE", v_codigo_representante},
         {"CLIENTE", v_codigo_cliente},
         {"TABELA_PRECO", v_sequencial_tabela_preco},
         {"CONDICAO_PAGAMENTO", v_sequencial_condicao_pagamento},
         {"DATA_VENCIMENTO", inicio ? data::Variant(*inicio) : data::Variant::null()},
         {"DATA_VENCIMENTO_FINAL", fim ? data::Variant(*fim) : data::Variant::null()}});
    std::vector<data::Variant> ids;
    for (; !q.eof(); q.next()) ids.push_back(q.fieldByName("ID_LIBERACAO_PRECO").value());
    q.close();
    return ids;
}

// The matching releases take the row's values, or a new release is made; committed at once.
void TF_LiberacaoPrecoProduto::GravaLiberacao(bool foraDaAlcada) {
    // The number is drawn on every save but used only when a new release is inserted, so updates
    // leave gaps in the ids.
    const double id = U_QUARN::ProximoSequencial("QUARN_VEN.SQ_LIBERACAO_PRECO");
    const auto inicio = AdrockDateTimeEdit1->date();
    const auto fim = AdrockDateTimeEdit2->date();
    const data::Variant dataInicio = inicio ? data::Variant(*inicio) : data::Variant::null();
    const data::Variant dataFim = fim ? data::Variant(*fim) : data::Variant::null();
    const double rede = CheckBox1->isChecked() ? 1 : 0;
    data::Database& db = Q_Produtos.database();
    // A transaction already open is joined rather than nested, and the commit below then ends it
    // along with whatever it already held.
    if (!db.inTransaction()) db.startTransaction();
    try {
        const std::vector<data::Variant> existentes = LiberacoesDoProduto();
        // Several releases can match one row, and all of them receive the same values; the insert
        // below runs only when there were none. With two matches, two updates run and no release
        // is added.
        for (const data::Variant& existente : existentes)
            consultas.Executa(SqlLiberacaoPreco::AtualizaLiberacaoPlanilha,
                              {{"ID", existente},
                               {"PRECO_ANTERIOR", Produto("PRECO_ANTERIOR").value()},
                               {"PRECO_LIBERADO", Produto("PRECO_LIBERADO").value()},
                               {"PESO_MINIMO_LIBERACAO", Produto("PESO_MINIMO_LIBERACAO").value()},
                               {"REDE", rede},
                               {"DATA_VENCIMENTO", dataInicio},
                               {"DATA_VENCIMENTO_FINAL", dataFim},
                               {"COMISSAO", Produto("COMISSAO").value()},
                               {"ALTERA_COMISSAO", Produto("ALTERA_COMISSAO").value()},
                               {"VENDA_LIBERADA", Produto("VENDA_LIBERADA").value()},
                               {"FORA_ALCADA", foraDaAlcada ? 1 : 0}});
        if (existentes.empty())
            consultas.Executa(SqlLiberacaoPreco::InsereLiberacaoPlanilha,
                              {{"ID", id},
                               {"EMPRESA", Empresa()},
                               {"CLIENTE", v_codigo_cliente},
                               {"REPRESENTANTE", v_codigo_representante},
                               {"TABELA_PRECO", v_sequencial_tabela_preco},
                               {"CONDICAO_PAGAMENTO", v_sequencial_condicao_pagamento},
                               {"PRODUTO", Produto("SEQUENCIAL_PRODUTO").value()},
                               {"PRECO_ANTERIOR", Produto("PRECO_ANTERIOR").value()},
                               {"PRECO_LIBERADO", Produto("PRECO_LIBERADO").value()},
                               {"PESO_MINIMO_LIBERACAO", Produto("PESO_MINIMO_LIBERACAO").value()},
                               {"REDE", rede},
                               {"DATA_VENCIMENTO", dataInicio},
                               {"DATA_VENCIMENTO_FINAL", dataFim},
                               {"COMISSAO", Produto("COMISSAO").value()},
                               {"ALTERA_COMISSAO", Produto("ALTERA_COMISSAO").value()},
                               {"VENDA_LIBERADA", Produto("VENDA_LIBERADA").value()},
                               {"FORA_ALCADA", foraDaAlcada ? 1 : 0}});
        db.commit();
    } catch (...) {
        // The failed statement may already have ended the transaction, hence the test. Rethrowing
        // carries the error out through the row's before-post handler, so the row is not taken as
        // saved.
        if (db.inTransaction()) db.rollback();
        throw;
    }
}

// ---- Deleting ----

void TF_LiberacaoPrecoProduto::B_ExcluiClick(ui::Component*) {
    if (ui::messageDlg("Deseja excluir registro?", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    if (Q_Produtos.state() == data::DatasetState::Insert) Q_Produtos.cancel();
    if (Q_Produtos.state() == data::DatasetState::Edit) Q_Produtos.post();
    data::Database& db = Q_Produtos.database();
    if (!db.inTransaction()) db.startTransaction();
    try {
        // What is deleted are the stored releases behind the focused row, not the row itself. They
        // share one transaction, so a failure on the second also brings back the first.
        for (const data::Variant& id : LiberacoesDoProduto())
            consultas.Executa(
                "DELETE FROM QUARN_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :ID",
                {{"ID", id}});
        db.commit();
    } catch (...) {
        if (db.inTransaction()) db.rollback();
        throw;
    }
    // The deletes went straight to the database and Q_Produtos knows nothing of them, so the rows
    // are read again once the commit is done.
    Reabre();
}

// ---- Product and quantity ----

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(ui::Component*,
                                                                             ui::GridColumn&) {
    // Products already listed in LIBERACAO_PRECO_PRODUTO are left out of the search. Closing it
    // without a choice leaves the row untouched.
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM QUARN_VEN.PRODUTO P "
        "WHERE NOT EXISTS (SELECT 1 FROM QUARN_VEN.LIBERACAO_PRECO_PRODUTO D "
        "WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
        1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    EditaLinha();
    BuscaPrecoMinimoProduto(escolhido.toText());
}

// A code typed or chosen on the new-item row starts a new row; editing the focused row instead
// would write the product over another row.
void TF_LiberacaoPrecoProduto::EditaLinha() {
    // Calling this twice is harmless: once the query is in insert or edit state neither branch
    // applies. The button's handler and BuscaPrecoMinimoProduto therefore both call it without
    // adding two rows.
    if (DTVProduto->isNewItemRowFocused() && Q_Produtos.state() != data::DatasetState::Insert)
        Q_Produtos.append();
    else if (Q_Produtos.state() == data::DatasetState::Browse)
        Q_Produtos.edit();
}

// Fills the row from a product code, asking the database for the minimum price under the current
// table, company, customer and condition on the period's start date. That price becomes
// PRECO_ANTERIOR, the reference for the later band check.
void TF_LiberacaoPrecoProduto::BuscaPrecoMinimoProduto(const std::string& codigo) {
    auto q = framework::ConsultaAberta(
        "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, "
        "QUARN_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:TABELA, "
        "P.SEQUENCIAL_PRODUTO, :EMPRESA, :CLIENTE, :CONDICAO, :DATA, P.SEQUENCIAL_LINHA, "
        "(SELECT C.SEQUENCIAL_REGIAO_VENDA FROM QUARN_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
        ":CLIENTE)) PRECO FROM QUARN_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO",
        {{"TABELA", v_sequencial_tabela_preco},
         {"EMPRESA", Empresa()},
         {"CLIENTE", v_codigo_cliente},
         {"CONDICAO", v_sequencial_condicao_pagamento},
         {"DATA", AdrockDateTimeEdit1->date() ? data::Variant(*AdrockDateTimeEdit1->date())
                                              : data::Variant::null()},
         {"CODIGO", codigo}});
    EditaLinha();
    if (q->isEmpty()) {
        ui::messageDlg("Produto não encontrado!", ui::MessageKind::Error, ui::Buttons::OK);
        // With the code cleared, a later post discards this row instead of saving a release for an
        // unknown product.
        Produto("CODIGO_PRODUTO").clear();
        return;
    }
    Produto("CODIGO_PRODUTO").setAsString(codigo);
    Produto("DESCRICAO").setValue(q->fieldByName("DESCRICAO").value());
    Produto("SEQUENCIAL_PRODUTO").setValue(q->fieldByName("SEQUENCIAL_PRODUTO").value());
    Produto("PRECO_ANTERIOR").setValue(q->fieldByName("PRECO").value());
    // The released price starts at 0, which the save treats as nothing to write, so choosing a
    // product creates no release until the user enters a price.
    for (const char* c : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        Produto(c).setAsFloat(0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMOPropertiesValidate(ui::GridColumn&,
                                                                       std::string& Valor, bool&,
                                                                       std::string&) {
    // The typed value is a quantity only for variation 1. There it decides the price, so the
    // reference price has to follow it; in the other cases the column is plain data.
    if (v_variacao_unidade_vendida != 1) return;
    if (Q_Produtos.state() != data::DatasetState::Edit &&
        Q_Produtos.state() != data::DatasetState::Insert)
        return;
    double quantidade = 0;
    try {
        quantidade = data::Variant(Valor).toFloat();
    } catch (const std::exception&) {
        // Text that is not a number counts as quantity 0 and the lookup goes on: typing "abc" asks
        // for the price at 0.
        quantidade = 0;
    }
    const auto preco = liberacao_preco::BuscaPrecoTabela(
        consultas, v_sequencial_tabela_preco, Produto("SEQUENCIAL_PRODUTO").value(),
        v_sequencial_condicao_pagamento, quantidade);
    // Without a table price for that quantity, the row keeps its earlier reference price and this
    // handler stores no quantity.
    if (!preco) return;
    Produto("PRECO_ANTERIOR").setAsFloat(preco->preco);
    Produto("PESO_MINIMO_LIBERACAO").setAsFloat(quantidade);
}

void TF_LiberacaoPrecoProduto::b_produtosClick(ui::Component*) {
    auto& dialogo = ui::createForm<U_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao>(
        *this, "F_LiberacaoPrecoProdutoPadrao");
    U_LiberacaoPrecoProdutoPadrao::F_LiberacaoPrecoProdutoPadrao = &dialogo;
    // The global pointer is cleared before the dialog is destroyed, so it never refers to a
    // destroyed form. Both the normal and the failing path run this.
    auto libera = [&] {
        U_LiberacaoPrecoProdutoPadrao::F_LiberacaoPrecoProdutoPadrao = nullptr;
        destroyComponent(dialogo);
    };
    try {
        dialogo.showModal();
    } catch (...) {
        libera();
        throw;
    }
    libera();
    // The dialog may have changed which products the sheet lists, so the rows are read again after
    // it closes.
    Reabre();
}

}  // namespace U_LiberacaoPrecoProduto
