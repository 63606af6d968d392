/*
 * Edits one price release directly in the list's current row: the controls are bound to the list's
 * data source and no copy is held. Leaving a key field looks up its code, writes the matching id
 * and description and refuses an unknown one. Agent and customer together suggest a table and a
 * condition, and table, product, condition and quantity lead to the previous price of a new
 * release. Searches write the chosen code and then run the same exit handler as typing. When an
 * order item supplies the data, the form replays these exits in order and then locks the keys.
 */
#include "orders/pricerelease/U_LiberacaoPrecoDetalhe.h"

#include <exception>

#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/C_LiberacaoPreco.h"
#include "orders/pricerelease/RegrasLiberacaoPreco.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_LiberacaoPrecoDetalhe {

namespace {

// Moving the focus is a convenience here: a control that cannot take it, or that throws while
// taking it, must not break off the check or message that asked for it.
void Foca(ui::Control& controle) {
    if (!controle.canFocus()) return;
    try {
        controle.setFocus();
    } catch (const std::exception&) {
        // The focus stays where it was.
    }
}

// A code pasted into a search's text: written by this program as a whole number.
std::string Numero(const data::Variant& valor) {
    return valor.toWholeNumberText();
}

}  // namespace

// The list is held by reference and must outlive this form. Its data source already exists at this
// point, as Vincula binds to it at once.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(C_LiberacaoPreco::TCF_LiberacaoPreco& lista_)
    : lista(lista_) {
    Vincula();
}

const ui::ClassInfo& TF_LiberacaoPrecoDetalhe::classInfo() const {
    return orders::kinds::TF_LiberacaoPrecoDetalhe;
}

void TF_LiberacaoPrecoDetalhe::Vincula() {
    data::DataSource* ds = &lista.DS_MainTable;
    const std::pair<ui::DBEdit*, const char*> edits[] = {{DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE"},
                                                         {DBEdit1, "CODIGO_ENTIDADE_CLIENTE"},
                                                         {DBEdit5, "Número Tabela"},
                                                         {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"},
                                                         {DBEdit2, "CODIGO_PRODUTO"},
                                                         {AdrockDBDateTimeEdit1, "Data"},
                                                         {DBEdit9, "PESO_MINIMO_LIBERACAO"},
                                                         {DBEdit4, "Preço Liberado"},
                                                         {DBEdit8, "PRECO_CUSTO_LIBERADO"},
                                                         {DBEdit7, "COMISSAO"}};
    for (const auto& [edit, campo] : edits) {
        edit->setDataSource(ds);
        edit->setDataField(campo);
    }
    const std::pair<ui::DBText*, const char*> textos[] = {{DBText3, "Representante"},
                                                          {DBText1, "Cliente"},
                                                          {DBText5, "Tabela Preço"},
                                                          {DBText6, "Condição Pagamento"},
                                                          {DBText2, "Produto"},
                                                          {DBText4, "Preço Anterior"},
                                                          {DBText8, "PRECO_CUSTO_ANTERIOR"},
                                                          {DBText7, "Usuário Liberação"}};
    for (const auto& [texto, campo] : textos) {
        texto->setDataSource(ds);
        texto->setDataField(campo);
    }
    const std::pair<ui::DBCheckBox*, const char*> chaves[] = {
        {ckhLiberarRede, "REDE"},
        {DBChk_VendaLiberada, "VENDA_LIBERADA"},
        {cxDBCheckBox1, "ALTERA_PRECO_CUSTO"},
        {AdrockDBCheckBox1, "ALTERA_COMISSAO"}};
    for (const auto& [chave, campo] : chaves) {
        chave->setDataSource(ds);
        chave->setDataField(campo);
        // The switches are stored as 1 and 0. The list writes 0 into all four of these fields on
        // insert, so a new release starts with every box unchecked.
        chave->setValueChecked("1");
        chave->setValueUnchecked("0");
    }
    DBEdit3->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    DBEdit1->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    DBEdit5->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    DBEdit6->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
    DBEdit2->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
    AdrockDBDateTimeEdit1->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit);
    DBEdit9->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
    DBEdit4->onExit.bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
    AdrockDBCheckBox1->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click);
    cxDBCheckBox1->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click);
    SpeedButton2->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
    SpeedButton8->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
    SpeedButton3->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
    SpeedButton4->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
    SpeedButton1->onClick.bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2})
        e->onKeyDown.bind(this, &TF_LiberacaoPrecoDetalhe::F3);
}

// ---- State of the edited release ----

data::Field& TF_LiberacaoPrecoDetalhe::Campo(const char* nome) const {
    // Hands out a writable field even though the method is const: the data lives in the list's
    // dataset, not in this form.
    return lista.MainTable.fieldByName(nome);
}

bool TF_LiberacaoPrecoDetalhe::Inserindo() const {
    return lista.MainTable.state() == data::DatasetState::Insert;
}

bool TF_LiberacaoPrecoDetalhe::EmEdicao() const {
    return Inserindo() || lista.MainTable.state() == data::DatasetState::Edit;
}

bool TF_LiberacaoPrecoDetalhe::Alterado() const {
    // A new release counts as changed before anything is typed, so its exit handlers do their
    // lookups. For a stored one they run only after a real change, and merely tabbing through does
    // not put the row into editing.
    return Inserindo() || U_QUARN::RegistroAlterado(&lista.MainTable);
}

void TF_LiberacaoPrecoDetalhe::Edita() {
    // A row being inserted stays in insert state, which Inserindo and the price search depend on.
    if (!EmEdicao()) lista.MainTable.edit();
}

double TF_LiberacaoPrecoDetalhe::Descentralizada() const {
    // A closed or empty settings query counts as 0, so the table searches still get a number.
    if (!lista.Q_Parametros.isActive() || lista.Q_Parametros.isEmpty()) return 0;
    return lista.Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").value().toFloatOrZero();
}

data::Variant TF_LiberacaoPrecoDetalhe::EmpresaDaLiberacao() const {
    // Taken from the row and not from the list's selector, because an order item's data brings its
    // own company.
    return Campo("CODIGO_EMPRESA").value();
}

// ---- Opening and closing ----

void TF_LiberacaoPrecoDetalhe::FormShow(ui::Component* Sender) {
    TCF_LiberacaoPrecoDetalhe::FormShow(Sender);
    // The keys can be typed only in a new release. This comes before the order item's data is
    // loaded, as that load ends with its own, stricter lock, which would otherwise be undone.
    TravaChaves(!Inserindo(), false);
    // Must be set before the two AplicaSwitch calls, which do nothing while it is false.
    Ativo = true;
    AplicaSwitch(*AdrockDBCheckBox1, *DBEdit7, "COMISSAO");
    AplicaSwitch(*cxDBCheckBox1, *DBEdit8, "PRECO_CUSTO_LIBERADO");
    // Passes the row's own flag back in, so a stored release shows the quantity panel as it was
    // saved.
    ExibeQuantidadePrevista(Campo("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() == 1);
    if (!vLiberacaoTelaPedido.empty()) CarregaLiberacaoTelaPedido();
    // A release made for an order item is only viewed from the list.
    const bool somenteVer =
        lista.isVisible() && !Campo("SEQUENCIAL_ITEM_PEDIDO").value().isNullOrEmpty();
    // Set in both directions on every show: the form is created once and reused, and panels
    // disabled for viewing one release would stay so for the next. A hidden list does not count as
    // viewing, which leaves an order item's release editable when opened from the order.
    for (ui::Panel* p : {Panel1, Panel2, Panel3}) p->setEnabled(!somenteVer);
    Foca(*DBEdit3);
}

void TF_LiberacaoPrecoDetalhe::FormClose(ui::Component* Sender, ui::CloseAction& Action) {
    TCF_LiberacaoPrecoDetalhe::FormClose(Sender, Action);
    // From here on a check box that changes with the list's current row no longer writes to the
    // fields.
    Ativo = false;
}

void TF_LiberacaoPrecoDetalhe::AplicaChave(ui::DBEdit& edit, ui::SpeedButton& busca, bool travada,
                                           bool comCor) {
    // Locking has two strengths. Read-only plus a disabled search button applies in both; comCor
    // also disables the edit and greys it. FormShow uses the lighter one, the order item's load
    // the stronger.
    edit.setReadOnly(travada);
    if (comCor) {
        edit.setEnabled(!travada);
        edit.setColor(travada ? ui::colors::BtnFace : ui::colors::Window);
    }
    busca.setEnabled(!travada);
}

void TF_LiberacaoPrecoDetalhe::TravaChaves(bool travadas, bool comCor) {
    AplicaChave(*DBEdit3, *SpeedButton2, travadas, comCor);
    AplicaChave(*DBEdit1, *SpeedButton8, travadas, comCor);
    AplicaChave(*DBEdit5, *SpeedButton3, travadas, comCor);
    AplicaChave(*DBEdit6, *SpeedButton4, travadas, comCor);
    AplicaChave(*DBEdit2, *SpeedButton1, travadas, comCor);
    // Quantity and date have no search button, so they are handled apart from the five key fields.
    for (ui::DBEdit* e : {DBEdit9, AdrockDBDateTimeEdit1}) {
        e->setReadOnly(travadas);
        if (comCor) {
            e->setEnabled(!travadas);
            e->setColor(travadas ? ui::colors::BtnFace : ui::colors::Window);
        }
    }
}

// ---- Key fields ----

void TF_LiberacaoPrecoDetalhe::EntidadeExit(const char* codigoEntidade, const char* tabela,
                                            const char* chave, const char* nome,
                                            const char* naoCadastrado, const char* inativo,
                                            ui::DBEdit& edit) {
    // The typed code is resolved in two steps: first the entity with its id and trade name, then
    // the agent's or customer's own key found by that id. An entity that exists but is not
    // registered in the given table is therefore refused as well.
    const data::Variant codigo = Campo(codigoEntidade).value();
    if (codigo.isNullOrEmpty() || !Alterado()) return;
    data::Query& q = consultas.Abre(SqlLiberacaoPreco::Entidade, {{"CODIGO_ENTIDADE", codigo}});
    const data::Variant id =
        q.isEmpty() ? data::Variant::null() : q.fieldByName("ID_ENTIDADE").value();
    const data::Variant fantasia =
        q.isEmpty() ? data::Variant::null() : q.fieldByName("FANTASIA").value();
    q.close();
    const data::Variant codigoErp = U_QUARN::BuscaCampo(tabela, chave, "ID_ENTIDADE", "", id);
    Edita();
    // Written before the check, so that after a refusal the key of the code typed earlier does not
    // remain beside the new code.
    Campo(chave).setValue(codigoErp);
    if (codigoErp.isNullOrEmpty()) {
        ui::messageDlg(naoCadastrado, ui::MessageKind::Warning, ui::Buttons::OK);
        Foca(edit);
        ui::abort();
    }
    Campo(nome).setValue(fantasia);
    // An inactive entity is refused after its key and name have been filled in, and no table or
    // condition is suggested for it.
    if (U_QUARN::EntidadeAtiva(id.toFloatOrZero()) == 0) {
        ui::messageDlg(inativo, ui::MessageKind::Error, ui::Buttons::OK);
        ui::abort();
    }
    PreencheTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(ui::Component*) {
    // A code of 0 means no agent here and is passed over without a message, just like an empty
    // one.
    if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").value().toFloatOrZero() == 0) return;
    EntidadeExit("CODIGO_ENTIDADE_REPRESENTANTE", "QUARN_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
                 "Representante", "Representante não cadastrado!",
                 "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                 "Entidades! ",
                 *DBEdit3);
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(ui::Component*) {
    EntidadeExit("CODIGO_ENTIDADE_CLIENTE", "QUARN_FIN.CLIENTE", "CODIGO_CLIENTE", "Cliente",
                 "Cliente não cadastrado!",
                 "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                 "Entidades! ",
                 *DBEdit1);
}

void TF_LiberacaoPrecoDetalhe::PreencheTabelaCondicao() {
    // Runs after either exit, but does nothing until both codes are present, so the order in which
    // agent and customer are entered does not matter.
    if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").value().isNullOrEmpty() ||
        Campo("CODIGO_ENTIDADE_CLIENTE").value().isNullOrEmpty())
        return;
    // The table comes first because the search for conditions takes the table's key as a
    // parameter.
    AbreTabelasPrecoCliente();
    AbreCondicoesPagamentoCliente();
}

void TF_LiberacaoPrecoDetalhe::AbreTabelasPrecoCliente() {
    auto preenche = [this](data::Query& q) {
        Edita();
        Campo("SEQUENCIAL_TABELA_PRECO").setValue(q.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
        Campo("Número Tabela").setValue(q.fieldByName("NUMERO_TABELA").value());
        Campo("Tabela Preço").setValue(q.fieldByName("DESCRICAO").value());
    };
    data::Query& cliente = consultas.Abre(SqlLiberacaoPreco::TabelasPrecoCliente,
                                          {{"CLIENTE", Campo("CODIGO_CLIENTE").value()},
                                           {"DESCENTRALIZADA", Descentralizada()},
                                           {"EMPRESA", EmpresaDaLiberacao()}});
    // The customer's first table replaces whatever table the release had, for example one copied
    // from the latest release.
    if (!cliente.isEmpty()) preenche(cliente);
    cliente.close();
    // The agent's tables are a fallback, tried only if no table number is present by now, neither
    // from the customer nor from before.
    if (!Campo("Número Tabela").value().isNullOrEmpty() ||
        Campo("CODIGO_REPRESENTANTE").value().isNullOrEmpty())
        return;
    data::Query& representante =
        consultas.Abre(SqlLiberacaoPreco::TabelasPrecoRepresentante,
                       {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
                        {"DESCENTRALIZADA", Descentralizada()},
                        {"EMPRESA", EmpresaDaLiberacao()}});
    // Only a single table is taken over. With two or more there is nothing to tell which is meant,
    // so the choice stays with the user.
    if (representante.recordCount() == 1) preenche(representante);
    representante.close();
}

std::string TF_LiberacaoPrecoDetalhe::CondicoesValidasSql() const {
    // The search dialog receives plain SQL text, so the values are put in place of the parameter
    // names. With table 12 and customer 34, :TABELA becomes 12 and :CLIENTE becomes 34. The
    // condition is NULL, as in the search for suggestions, where no single condition is asked for.
    std::string sql = SqlLiberacaoPreco::CondicoesValidas;
    sql = U_QUARN::SubstituiTexto(sql, ":TABELA", Numero(Campo("SEQUENCIAL_TABELA_PRECO").value()));
    sql = U_QUARN::SubstituiTexto(sql, ":CLIENTE", Numero(Campo("CODIGO_CLIENTE").value()));
    return U_QUARN::SubstituiTexto(sql, ":CONDICAO", "NULL");
}

void TF_LiberacaoPrecoDetalhe::AbreCondicoesPagamentoCliente() {
    data::Query& q = consultas.Abre(SqlLiberacaoPreco::CondicoesValidas,
                                    {{"TABELA", Campo("SEQUENCIAL_TABELA_PRECO").value()},
                                     {"CLIENTE", Campo("CODIGO_CLIENTE").value()},
                                     {"CONDICAO", data::Variant::null()}});
    const int total = q.recordCount();
    // A lone condition is accepted without looking at its flag. Among several the search stops at
    // the first with PRINCIPAL equal to 1, and with none flagged the release keeps the condition
    // fields it has.
    bool achou = false;
    for (q.first(); !q.eof() && !achou; q.next())
        achou = total == 1 || q.fieldByName("PRINCIPAL").value().toFloatOrZero() == 1;
    if (achou) {
        q.prior();
        Edita();
        Campo("CODIGO_CONDICAO_PAGAMENTO").setValue(q.fieldByName("Código").value());
        Campo("Condição Pagamento").setValue(q.fieldByName("Descrição").value());
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    }
    q.close();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(ui::Component*) {
    const std::string numero = DBEdit5->text();
    // An empty number or 0 means that no table was entered, and an unchanged release needs no new
    // lookup.
    if (numero.empty() || numero == "0" || !Alterado()) return;
    data::Query& q =
        consultas.Abre(SqlLiberacaoPreco::TabelaPorNumero, {{"NUMERO_TABELA", numero},
                                                            {"DESCENTRALIZADA", Descentralizada()},
                                                            {"EMPRESA", EmpresaDaLiberacao()}});
    if (q.isEmpty()) {
        q.close();
        ui::messageDlg("Tabela de preço não cadastrada!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        Foca(*DBEdit5);
        ui::abort();
    }
    // The values are copied out because the query is closed before they are used.
    const data::Variant sequencial = q.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    const data::Variant descricao = q.fieldByName("DESCRICAO").value();
    const bool unitaria = q.fieldByName("TIPO_PRECO").value().toText() == "UN";
    const bool variacao = q.fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() == 1;
    q.close();
    Edita();
    Campo("SEQUENCIAL_TABELA_PRECO").setValue(sequencial);
    Campo("Tabela Preço").setValue(descricao);
    // A table of type "UN" takes no payment condition, so the condition is emptied and locked. Any
    // other type opens it again.
    HabilitaCondicao(!unitaria);
    ExibeQuantidadePrevista(variacao);
}

void TF_LiberacaoPrecoDetalhe::HabilitaCondicao(bool on) {
    // Switching off also empties the code, description and key, or a condition chosen for the
    // previous table would be saved unseen. Switching on only unlocks and brings nothing back.
    if (!on) {
        Edita();
        for (const char* c :
             {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Campo(c).clear();
    }
    DBEdit6->setReadOnly(!on);
    DBEdit6->setColor(on ? ui::colors::Window : ui::colors::Menu);
    SpeedButton4->setEnabled(on);
}

void TF_LiberacaoPrecoDetalhe::ExibeQuantidadePrevista(bool on) {
    Panel2->setVisible(on);
    // Showing or hiding the panel is allowed while browsing, but the fields are written only when
    // the row is already being edited, so viewing a release never changes it.
    if (!EmEdicao()) return;
    // A hidden quantity must not survive, since the user could neither see nor correct it.
    if (!on) Campo("PESO_MINIMO_LIBERACAO").clear();
    Campo("VARIACAO_UNIDADE_VENDIDA").setAsFloat(on ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(ui::Component*) {
    // A release may be left without a condition at this point, so an empty code ends the exit
    // without a message.
    if (Campo("CODIGO_CONDICAO_PAGAMENTO").value().isNullOrEmpty()) {
        if (EmEdicao()) Campo("CODIGO_CONDICAO_PAGAMENTO").clear();
        return;
    }
    const std::string codigo = DBEdit6->text();
    if (!codigo.empty() && codigo != "0" && Alterado()) {
        Edita();
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO",
                                          "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                          "CODIGO_CONDICAO_PAGAMENTO", "", codigo));
        Campo("Condição Pagamento")
            .setValue(U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                          "CODIGO_CONDICAO_PAGAMENTO", "", codigo));
    }
    // Read after the lookup, so it is the key of the code just typed. An unknown code gives an
    // empty key and is refused by the same message as a condition that does not belong to the
    // table.
    const data::Variant condicao = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    const bool valida = !condicao.isNullOrEmpty() &&
                        !consultas
                             .Valor(SqlLiberacaoPreco::CondicoesValidas,
                                    {{"TABELA", Campo("SEQUENCIAL_TABELA_PRECO").value()},
                                     {"CLIENTE", Campo("CODIGO_CLIENTE").value()},
                                     {"CONDICAO", condicao}})
                             .isNull();
    if (valida) return;
    ui::messageDlg(
        "Esta Condição de Pagamento não está cadastrada para a tabela de preço "
        "informada !",
        ui::MessageKind::Warning, ui::Buttons::OK);
    // Code, description and key go together; clearing only the code would leave a refused
    // condition's key in the row.
    Edita();
    for (const char* c :
         {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
        Campo(c).clear();
    ui::abort();
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(ui::Component*) {
    const std::string codigo = DBEdit2->text();
    if (!codigo.empty()) {
        const data::Variant produto = U_QUARN::BuscaCampo("QUARN_VEN.PRODUTO", "SEQUENCIAL_PRODUTO",
                                                          "CODIGO_PRODUTO", "", codigo);
        Edita();
        // The key is stored even when empty, so an unknown code cannot keep the key of the product
        // before it.
        Campo("SEQUENCIAL_PRODUTO").setValue(produto);
        if (produto.isNullOrEmpty()) {
            ui::messageDlg("Produto não cadastrado!", ui::MessageKind::Warning, ui::Buttons::OK);
            Foca(*DBEdit2);
            ui::abort();
        }
        Campo("Produto").setValue(
            U_QUARN::BuscaCampo("QUARN_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", codigo));
    }
    // The price depends on the product, so leaving this field fetches it again through the date
    // field's handler.
    AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
}

// ---- Prices ----

void TF_LiberacaoPrecoDetalhe::BuscaPrecoTabelaNovo() {
    // A stored release keeps the previous price it was made against, even if the table has changed
    // since.
    if (!Inserindo()) return;
    // A quantity counts only while its panel is visible, that is, when the table's price varies
    // with the quantity sold. Otherwise the price is asked for with 0.
    const double quantidade =
        Panel2->isVisible() ? Campo("PESO_MINIMO_LIBERACAO").value().toFloatOrZero() : 0;
    const auto preco = liberacao_preco::BuscaPrecoTabela(
        consultas, Campo("SEQUENCIAL_TABELA_PRECO").value(), Campo("SEQUENCIAL_PRODUTO").value(),
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value(), quantidade);
    // Without a line for the product in the table, the price fields keep their values.
    if (!preco) return;
    Campo("Preço Anterior").setAsFloat(preco->preco);
    Campo("PRECO_CUSTO_ANTERIOR").setAsFloat(preco->precoCusto);
    // A null becomes 0, so the check box finds one of its two values.
    Campo("VENDA_LIBERADA").setValue(preco->vendaLiberada.toIntegerOrZero());
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(ui::Component*) {
    // The date itself plays no part in the search; leaving the field simply serves as a refresh of
    // the price.
    BuscaPrecoTabelaNovo();
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(ui::Component*) {
    BuscaPrecoTabelaNovo();
}

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(ui::Component*) {
    const data::Variant anterior = Campo("Preço Anterior").value();
    const double liberado = Campo("Preço Liberado").value().toFloatOrZero();
    // With a previous price of 100, a released 100 or 110 ends here. A released 90 goes on to the
    // bands with a discount of 10 in amount and 10 percent.
    if (!liberacao_preco::ExigeFaixa(anterior, liberado)) return;
    const auto faixa = liberacao_preco::VerificaFaixa(consultas, anterior, liberado);
    if (faixa.faixa == liberacao_preco::Faixa::Dentro) return;
    // Asked last, so the right is read only when no band holds the discount.
    if (liberacao_preco::PermiteForaDaFaixa(consultas)) return;
    // Only a warning: the typed price stays and the user may move on. Refusing it is left to the
    // save checks of the list.
    ui::messageDlg(faixa.mensagem, ui::MessageKind::Warning, ui::Buttons::OK);
}

// ---- Switches ----

void TF_LiberacaoPrecoDetalhe::AplicaSwitch(ui::DBCheckBox& chave, ui::DBEdit& valor,
                                            const char* campo) {
    // FormShow and both click handlers come through here, so the edit always follows its box while
    // the form is open.
    if (!Ativo) return;
    const bool marcado = chave.isChecked();
    valor.setEnabled(marcado);
    valor.setColor(marcado ? ui::colors::Window : ui::colors::BtnFace);
    if (marcado) {
        // The focus moves to the value only on a visible form.
        if (isVisible()) Foca(valor);
    } else if (EmEdicao()) {
        // An unchecked switch takes its value back to 0, so no commission or cost price stays
        // behind without its switch. Checking it again does not restore the old value.
        Campo(campo).setAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(ui::Component*) {
    AplicaSwitch(*AdrockDBCheckBox1, *DBEdit7, "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(ui::Component*) {
    AplicaSwitch(*cxDBCheckBox1, *DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// ---- Searches ----

void TF_LiberacaoPrecoDetalhe::Pesquisa(ui::DBEdit& edit, const std::string& sql, int resultado,
                                        int coluna, int operador, const char* campo,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)(ui::Component*)) {
    Foca(edit);
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        sql, resultado, coluna, operador, C_PesquisaGlobal5::pgWordSearch);
    // Closing the search without a choice leaves the row untouched and does not start editing.
    if (escolhido.isNullOrEmpty()) return;
    // The chosen code goes into the field as if typed. The exit handler is then called directly,
    // because it fills in the key and description and makes the checks.
    Edita();
    Campo(campo).setValue(escolhido);
    (this->*saida)(&edit);
}

// Operators of the search dialog, from 1.
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(ui::Component*) {
    Pesquisa(*DBEdit3,
             "SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" "
             "FROM QUARN_VEN.V_ENTIDADE E JOIN QUARN_FIN.REPRESENTANTE R "
             "ON R.ID_ENTIDADE = E.ID_ENTIDADE",
             1, 2, kContendo, "CODIGO_ENTIDADE_REPRESENTANTE",
             &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(ui::Component*) {
    // Offers only customers linked to the chosen agent, so the agent has to be entered before this
    // search.
    Pesquisa(*DBEdit1,
             "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", "
             "E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" "
             "FROM QUARN_FIN.CLIENTE_REPRESENTANTE CR JOIN QUARN_FIN.CLIENTE C "
             "ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE JOIN QUARN_VEN.V_ENTIDADE E "
             "ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE CR.CODIGO_REPRESENTANTE = " +
                 Numero(Campo("CODIGO_REPRESENTANTE").value()) + " ORDER BY 2",
             1, 2, kContendo, "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(ui::Component*) {
    std::string sql =
        "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\" "
        "FROM QUARN_VEN.TABELA_PRECO T JOIN QUARN_VEN.TABELA_PRECO_REPRESENTANTE TR "
        "ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
        "WHERE TR.CODIGO_REPRESENTANTE = " +
        Numero(Campo("CODIGO_REPRESENTANTE").value()) + " AND NVL(T.CANCELADO, 0) <> 1";
    // With the setting at 1 each company has its own tables, and only those of the company in the
    // list's selector are offered.
    if (Descentralizada() == 1)
        sql += " AND T.CODIGO_EMPRESA = " + Numero(lista.DBLookupComboBox1->keyValue());
    Pesquisa(*DBEdit5, sql, 1, 1, kContendo, "Número Tabela",
             &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(ui::Component*) {
    // The valid conditions are wrapped in an outer query that puts the description first and drops
    // repeated rows. The code is then the second column, hence the result column 2.
    Pesquisa(*DBEdit6,
             "SELECT DISTINCT V.\"Descrição\", V.\"Código\" FROM (" + CondicoesValidasSql() + ") V",
             2, 1, kContendo, "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(ui::Component*) {
    // Only products with a line in the chosen table are offered, since without one there is no
    // table price to depart from.
    Pesquisa(*DBEdit2,
             "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" "
             "FROM QUARN_VEN.PRODUTO P WHERE EXISTS (SELECT 1 FROM QUARN_VEN.ITEM_PRECO IP "
             "WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
             "AND IP.SEQUENCIAL_TABELA_PRECO = " +
                 Numero(Campo("SEQUENCIAL_TABELA_PRECO").value()) + ")",
             1, 2, kIniciado, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

void TF_LiberacaoPrecoDetalhe::F3(ui::Component* Sender, ui::Key& Key, ui::Shift) {
    if (Key != ui::Key::F3) return;
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[] = {{DBEdit3, SpeedButton2},
                                                                  {DBEdit1, SpeedButton8},
                                                                  {DBEdit5, SpeedButton3},
                                                                  {DBEdit6, SpeedButton4},
                                                                  {DBEdit2, SpeedButton1}};
    // The key does what the button beside the field does. Testing the button keeps the locks in
    // force: with a "UN" table its condition search is disabled, and F3 in that field does
    // nothing.
    for (const auto& [edit, botao] : botoes)
        if (edit == Sender && botao->isEnabled()) botao->click();
}

// ---- The order item's release ----

void TF_LiberacaoPrecoDetalhe::CarregaLiberacaoTelaPedido() {
    // Only the first entry is used; FormShow has already made sure there is one.
    const TLiberacaoTelaPedido& r = vLiberacaoTelaPedido.front();
    Edita();
    if (Inserindo()) {
        // Set before the exits below, as the table searches read the company from the row.
        Campo("CODIGO_EMPRESA").setAsFloat(r.CODIGO_EMPRESA);
        Campo("CODIGO_ENTIDADE_REPRESENTANTE").setAsFloat(r.CODIGO_REPRESENTANTE);
        // Writing a field from code does not leave its control, so each exit is called by hand.
        // The order matters: agent and customer supply the keys for suggesting a table, and the
        // order's own table then replaces the suggestion before the product is looked up.
        DBEdit3Exit(DBEdit3);
        Campo("CODIGO_ENTIDADE_CLIENTE").setAsFloat(r.CODIGO_CLIENTE);
        DBEdit1Exit(DBEdit1);
        Campo("Número Tabela").setAsString(r.NUMERO_TABELA);
        DBEdit5Exit(DBEdit5);
        Campo("CODIGO_PRODUTO").setAsString(r.CODIGO_PRODUTO);
        DBEdit2Exit(DBEdit2);
        Campo("Preço Anterior").setAsFloat(r.PRECO_ANTERIOR);
        Campo("Preço Liberado").setAsFloat(r.PRECO_LIBERADO);
        Campo("Data").setValue(r.DATA);
        Campo("COMISSAO").setAsFloat(r.COMISSAO);
        Campo("ALTERA_COMISSAO").setAsFloat(r.ALTERA_COMISSAO);
        Campo("PRECO_CUSTO_ANTERIOR").setAsFloat(r.PRECO_CUSTO_ANTERIOR);
        Campo("PRECO_CUSTO_LIBERADO").setAsFloat(r.PRECO_CUSTO_LIBERADO);
        Campo("ALTERA_PRECO_CUSTO").setAsFloat(r.ALTERA_PRECO_CUSTO);
        Campo("VENDA_LIBERADA").setAsFloat(r.VENDA_LIBERADA);
        Campo("LIBERADO_PRECO_FORA_ALCADA").setAsFloat(r.LIBERADO_PRECO_FORA_ALCADA);
        Campo("SEQUENCIAL_ITEM_PEDIDO").setAsFloat(r.SEQUENCIAL_ITEM_PEDIDO);
        // The table's exit has made this field read-only if the table takes no condition; the
        // order's condition is then left out.
        if (!DBEdit6->isReadOnly()) {
            Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setAsFloat(r.SEQUENCIAL_CONDICAO_PAGAMENTO);
            Campo("CODIGO_CONDICAO_PAGAMENTO").setAsString(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(DBEdit6);
        }
        // Fetches the price once more, now that the condition with its surcharge and discount is
        // known. When the table has a line for the product, its prices and sale switch replace
        // those set above from the order.
        AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        if (Panel2->isVisible()) {
            // The quantity comes last because the panel's visibility depends on the table, and its
            // exit fetches the price again for the band this quantity falls in.
            Campo("PESO_MINIMO_LIBERACAO").setAsFloat(r.PESO_MINIMO_LIBERACAO);
            DBEdit9Exit(DBEdit9);
        }
        DBEdit4Exit(DBEdit4);
        B_Novo->setEnabled(false);
    } else {
        // For a release that already exists, the order changes nothing but the released price; the
        // stored previous price, commission and switches stay.
        Campo("Preço Liberado").setAsFloat(r.PRECO_LIBERADO);
    }
    // The item in the order fixes the keys, the date and the quantity, so they are disabled and
    // greyed for new and existing releases alike. The released price and the sale switch stay
    // open.
    TravaChaves(true, true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit4, Label8, DBChk_VendaLiberada})
        c->setEnabled(true);
}

}  // namespace U_LiberacaoPrecoDetalhe
