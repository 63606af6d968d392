// The order list as a user drives it: searching by field and operator, periods, situation
// boxes, the company selector, the pickers, the stored ticks, and every operation that belongs
// to a screen this build does not carry.
#include <gtest/gtest.h>

#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using erpdb::testing::days;
using orders::testing::OrderListTest;
using U_DigitacaoPedido::F_DigitacaoPedido;
using U_DigitacaoPedido::TF_DigitacaoPedido;
using ui::MessageKind;
using ui::ModalResult;
using ui::testing::Match;

// Each test starts from seven orders and a ready search dialog, but with no list yet. The list is
// opened by the test itself, so that a test can first change the rows, rights or session company
// that the list reads while it opens. The expected results are strings of order numbers, in
// descending order of number.
class DigitacaoPedido : public OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        // The session's company has to be set before a list is opened, because the list takes its
        // company selector and its first search from it.
        conn().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", 1}});
        // Friday 15 March 2024. 1001 today (Pendente), 1002 yesterday in region 2 of customer 102
        // and category 2 (open: Incompleto), 2003 on Monday in load list 77 (Expedido), 1004 last
        // Friday (Cancelado), 1005 in February (Faturado in March), 1106 today of team 1
        // (Pendente), 2009 today in company 2.
        pedido(1, {{"NUMERO_PEDIDO", "'1001'"}});
        item(1);
        pedido(2, {{"NUMERO_PEDIDO", "'1002'"},
                   {"DATA_EMISSAO", "DATE '2024-03-14'"},
                   {"CODIGO_CLIENTE", "102"},
                   {"SEQUENCIAL_CATEGORIA_PEDIDO", "2"},
                   {"SEQUENCIAL_REGIAO_VENDA", "2"},
                   {"FECHADO", "0"}});
        item(2);
        pedido(3, {{"NUMERO_PEDIDO", "'2003'"},
                   {"DATA_EMISSAO", "DATE '2024-03-11'"},
                   {"SITUACAO", "'A'"},
                   {"SEQUENCIAL_ROMANEIO", "77"}});
        item(3, {{"EXPEDIDO", "1"}, {"QUANTIDADE_EXPEDIDO", "10"}});
        // Order 3 points to load list 77 by key. This row gives the key a load list in company 1,
        // already dispatched, in keeping with the order's item, which is dispatched in full.
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE, "
            "EXPEDIDO) "
            "VALUES (77, 1, 'L-77', 1)");
        pedido(4, {{"NUMERO_PEDIDO", "'1004'"},
                   {"DATA_EMISSAO", "DATE '2024-03-08'"},
                   {"SITUACAO", "'C'"}});
        pedido(5, {{"NUMERO_PEDIDO", "'1005'"},
                   {"DATA_EMISSAO", "DATE '2024-02-20'"},
                   {"SITUACAO", "'F'"},
                   {"DATA_FATURAMENTO", "DATE '2024-03-15'"}});
        item(5);
        pedido(6, {{"NUMERO_PEDIDO", "'1106'"}, {"ID_EQUIPE_VENDA", "1"}});
        item(6);
        pedido(9, {{"NUMERO_PEDIDO", "'2009'"}, {"CODIGO_EMPRESA", "2"}});
        item(9);
        // The pickers of the list run their search in this dialog, reached through the global
        // variable, so it has to exist before a picker button is clicked.
        pesquisa = &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
        C_PesquisaGlobal5::F_PesquisaGlobal5 = pesquisa;
    }
    void TearDown() override {
        // The global outlives the fixture object. Clearing it keeps the next test from finding a
        // pointer to this test's dialog.
        C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
        OrderListTest::TearDown();
    }

    // The order form opens on the order and the user leaves it at once.
    void saiDoPedido() {
        // This only queues the reaction to a modal form, so it must be called before the action
        // that opens the order. The handler runs while the form is open and closes it through its
        // own exit button, which lets the list's call return.
        user.expectModal("F_DigitacaoPedidoDetalhe", [this](ui::Form& f) {
            user.click(
                *static_cast<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe&>(f).B_Sair);
        });
    }

    // The list as the entry point opens it: created into F_DigitacaoPedido and shown.
    TF_DigitacaoPedido& abre() {
        // The global is set before show(), as the code run on showing may already look for the
        // list there. A test that destroyed its list calls this again to get a new one.
        F_DigitacaoPedido = &ui::createForm<TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
        lista = F_DigitacaoPedido;
        lista->show();
        return *lista;
    }

    // Chooses field, operator and value, then clicks Localiza.
    std::string busca(const char* campo, const char* operador, const std::string& valor) {
        // The field comes first because choosing it empties the value left by the search before;
        // typing first would lose the new value. This is also why the search box holds just "2"
        // after the long run of cases below, not a chain of all the values.
        user.choose(*lista->ComboCampo, campo);
        user.choose(*lista->ComboOperador, operador);
        user.type(*lista->Word_Search, valor);
        user.click(*lista->B_Localiza);
        return mostrados();
    }
    // Joins the order numbers in the rows' own order: "1106,1001" for two rows, an empty string
    // for an open query without rows, and "<closed>" when the query is not open, so that a failed
    // search is not taken for one that found nothing. It walks the list's own cursor and leaves it
    // at the end, so a test that then reads a field has to position it again.
    std::string mostrados() {
        std::string s;
        if (!lista->MainTable.isActive()) return "<closed>";
        for (lista->MainTable.first(); !lista->MainTable.eof(); lista->MainTable.next())
            s += (s.empty() ? "" : ",") + lista->MainTable.fieldByName("NUMERO_PEDIDO").asString();
        return s;
    }
    // Reads the dates bound to the query, not the texts of the date boxes, so it shows what the
    // search really used. Both parts are dates without a time, as in "11/03/2024-15/03/2024".
    std::string periodo() {
        auto texto = [](const data::Param& p) { return data::Variant(p.asDateTime()).toText(); };
        return texto(lista->MainTable.paramByName("DATA")) + "-" +
               texto(lista->MainTable.paramByName("DATA_FINAL"));
    }

    // The clock lives in the database: no statement of the list may be reading while it moves.
    void moveRelogio(double quando) {
        // The main query is closed here too, so after the clock moves the list has no rows until
        // the next search opens it again.
        for (data::Query* q : {&lista->MainTable, &lista->Q_VerificaPermissao, &lista->Q_Parametros,
                               &lista->Q_Funcionario})
            q->close();
        db.pinClock(quando);
    }

    C_PesquisaGlobal5::TF_PesquisaGlobal5* pesquisa = nullptr;
    // Not cleared when a test destroys the list: from then until the next abre() it must not be
    // used. The global F_DigitacaoPedido is the pointer to look at after destruction.
    TF_DigitacaoPedido* lista = nullptr;
};

TEST_F(DigitacaoPedido, OpensEmptyThenSearchesTodayInTheSessionsCompany) {
    abre();
    EXPECT_EQ(lista->caption(), "Digitação Pedido Venda");
    EXPECT_EQ(lista->origem, "CA");
    EXPECT_EQ(lista->ComboEmpresa->text(), "( 01) Frigorífico Um");
    // The query is open from the start but gives no rows, which is why the next check expects an
    // empty string and not "<closed>".
    EXPECT_TRUE(lista->MainTable.isActive());
    EXPECT_EQ(mostrados(), "") << "no order before the first search";
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    user.type(*lista->Word_Search, "\n");
    EXPECT_EQ(mostrados(), "") << "Enter with an empty value does nothing";
    // Unlike Enter, the button searches without a value. With the period on today and company 1,
    // orders 1 and 6 remain: 1002, 2003, 1004 and 1005 have other dates, and 2009 belongs to
    // company 2.
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "1106,1001");
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_TRUE(lista->B_Cancela->isEnabled());
    EXPECT_TRUE(lista->B_Carregamento->isVisible());
    EXPECT_EQ(lista->view_Pedido->columnByFieldName("NOME_CLIENTE")->caption(), "Razão Social");
    // The parameters row is that of company 1, which holds "R"; company 2 holds "E", as the
    // company selector's test relies on.
    EXPECT_EQ(lista->Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString(), "R");
}

TEST_F(DigitacaoPedido, OwnsItsTaxpayerConsultForItsLifetime) {
    abre();
    ASSERT_NE(lista->FSEFAZ, nullptr);
    EXPECT_EQ(lista->findComponent("FSEFAZ"), lista->FSEFAZ) << "owned by the list";
    EXPECT_FALSE(lista->FSEFAZ->isVisible()) << "never shown by the list";
    // After this call the pointer kept by the fixture is stale, so the check that follows reads
    // the global variable.
    app.destroyComponent(*lista);  // frees the consult once, with the list
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
}

// The creation moment (the issue date when there is none) and the searched period are dates,
// shown as dates to the screens that read them.
TEST_F(DigitacaoPedido, CreationAndPeriodColumnsAreDates) {
    // Gives order 6 a creation moment with a time of day, while order 1 keeps none. The two rows
    // then show both ways the column is filled.
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET DATA_CRIACAO = TO_DATE('15/03/2024 08:05:09', 'DD/MM/YYYY "
        "HH24:MI:SS') "
        "WHERE SEQUENCIAL_PEDIDO = 6");
    abre();
    user.click(*lista->B_Localiza);
    ASSERT_EQ(mostrados(), "1106,1001");
    std::string shown;
    for (lista->MainTable.first(); !lista->MainTable.eof(); lista->MainTable.next()) {
        for (const char* coluna : {"CRIACAO", "DATA", "DATA_FINAL"}) {
            const data::Field& campo = lista->MainTable.fieldByName(coluna);
            EXPECT_EQ(campo.dataType(), data::FieldType::DateTime) << coluna;
            // The third column closes a row with a semicolon, the other two end with a space, so
            // one string carries both rows in order.
            shown += campo.displayText() + (std::string(coluna) == "DATA_FINAL" ? ";" : " ");
        }
    }
    // The first row is 1106, with its creation time down to the second. The second is 1001, whose
    // creation falls back to its issue date; a date at midnight is shown without a time.
    EXPECT_EQ(shown, "15/03/2024 08:05:09 15/03/2024 15/03/2024;15/03/2024 15/03/2024 15/03/2024;");
}

TEST_F(DigitacaoPedido, EachFieldAndOperator) {
    abre();
    // Widens the period to 1 to 15 March so that orders of several days can match. 1005, issued in
    // February, stays outside it and appears only where the order number is searched, since that
    // search ignores the period.
    user.choose(*lista->ComboPeriodo, "Este Mês");
    // Some rows rest on less visible rules. "Contendo 00" leaves out 1106, which lacks the digits,
    // and 2009, which has them but is of company 2. Team "10" finds 1106 though the order stores
    // team key 1, so the value is the team's code and not its key. "eq 1-0" finds the same order,
    // so just the digits count there. The value with quotes is compared as plain text and matches
    // no number.
    struct Case {
        const char* campo;
        const char* operador;
        const char* valor;
        const char* esperado;
    } cases[] = {
        // clang-format off
      {"Número Pedido", "=", "1002", "1002"},
      {"Número Pedido", "Contendo", "00", "2003,1005,1004,1002,1001"},
      {"Número Pedido", "Iniciado", "10", "1005,1004,1002,1001"},
      {"Número Pedido", "Finalizado", "3", "2003"},
      {"Número Pedido", "<", "1002", "1001"},
      {"Número Pedido", "=", "1' OR '1'='1", ""},
      {"Categoria", "=", "2", "1002"},
      {"Categoria", "<>", "2", "2003,1106,1004,1001"},
      {"Categoria", ">=", "1", "2003,1106,1004,1002,1001"},
      {"Romaneio", "=", "77", "2003"},
      {"Cliente", "=", "102", "1002"},
      {"Cliente", "Contendo", "02", "1002"},
      {"CNPJ/CPF Cliente", "Iniciado", "9876", "1002"},
      {"CNPJ/CPF Cliente", "=", "12345678000190", "2003,1106,1004,1001"},
      {"Equipe de Venda", "=", "10", "1106"},
      {"Equipe de Venda", "=", "eq 1-0", "1106"},
      {"Equipe de Venda", ">", "10", ""},
      {"Região de Venda", "=", "2", "1002"},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(busca(c.campo, c.operador, c.valor), c.esperado)
            << c.campo << " " << c.operador << " " << c.valor;
    // All seven orders are still there after the searches, the quoted value among them.
    EXPECT_EQ(conn().execute("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO").rows.at(0).at(0).asInteger(),
              7);
    // The last case is region 2. Its value sits in a query parameter and still stands in the
    // search box, so searching does not empty the box.
    EXPECT_EQ(lista->MainTable.paramByName("VALOR_PESQUISA").asString(), "2");
    EXPECT_EQ(lista->Word_Search->text(), "2");
}

TEST_F(DigitacaoPedido, ANonNumberUnderANumericFieldFailsThroughTheErrorWindow) {
    abre();
    user.click(*lista->B_Localiza);
    // Expected messages are queued before the action that raises them. Match::Contains is used
    // because only the database's error code is fixed here, not the whole text around it.
    user.expectMessage(MessageKind::Error, "ORA-01722", ModalResult::OK, Match::Contains);
    // "=" on the category compares numbers, so the database fails to convert "ABC". The query then
    // stays closed, which mostrados() reports as "<closed>".
    EXPECT_EQ(busca("Categoria", "=", "ABC"), "<closed>");
    // The next search starts again from the query as created.
    EXPECT_EQ(busca("Categoria", "Contendo", "ABC"), "");
    EXPECT_EQ(busca("Categoria", "=", "1"), "1106,1001");
}

TEST_F(DigitacaoPedido, NoMarkerTextIsLeftFromOneSearchToTheNext) {
    abre();
    busca("Romaneio", "=", "77");
    EXPECT_NE(lista->MainTable.sql().text().find("ROMANEIO.SEQUENCIAL_ROMANEIO"),
              std::string::npos);
    // Choosing the field drops the 77 typed before and no new value follows, so this second search
    // runs with a field chosen but without a condition on it.
    user.choose(*lista->ComboCampo, "Cliente");
    user.click(*lista->B_Localiza);
    const std::string sql = lista->MainTable.sql().text();
    // A search puts its conditions in place of marker comments in the query text. If it worked on
    // the text of the previous search, the markers would be gone and the old load list condition
    // would remain. Starting from the kept text gives each marker back.
    EXPECT_EQ(sql.find("VALOR_PESQUISA"), std::string::npos)
        << "no value typed: no field condition";
    EXPECT_EQ(sql.find("TO_NUMBER(ROMANEIO.SEQUENCIAL_ROMANEIO)"), std::string::npos);
    EXPECT_EQ(sql.find("/*FILTRO_DATA*/"), std::string::npos)
        << "the period condition took the marker";
    // With no value to search for, this marker is left where it was. Being an SQL comment, it does
    // not disturb the statement.
    EXPECT_NE(sql.find("/*FILTRO_PEDIDO*/"), std::string::npos);
    EXPECT_EQ(lista->MainTableOriginal.find("TIPO_DATA"), std::string::npos);
}

TEST_F(DigitacaoPedido, ANumberOfAnOrderOrLoadListIgnoresPeriodAndSituation) {
    abre();
    // The first click unticks every situation and the second ticks Pendente alone, so 1005, which
    // is Faturado, would be kept out twice, by situation and by date, if the filters still
    // applied.
    user.click(*lista->cbSituacoes);
    user.click(*lista->cbPendentes);
    user.type(*lista->Word_Search, "1005");
    // The controls are disabled while a number stands in the box, which shows the user that they
    // have no effect on this search.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             lista->ComboPeriodo, lista->ComboTipoData, lista->gbSituacoes, lista->cbPendentes,
             lista->cbSituacoes, lista->cb_somente_aguardando_liberacao})
        EXPECT_FALSE(c->isEnabled()) << c->name();
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "1005") << "February and Faturado, though today and Pendente are chosen";
    lista->Word_Search->setFocus();
    user.press(*lista, ui::Key::Back);
    // Four backspaces cover the four digits of 1005. An empty box gives the filters back, and the
    // choices made before still hold: today and Pendente, which is 1106 and 1001.
    user.type(*lista->Word_Search, std::string(4, '\b'));
    EXPECT_TRUE(lista->ComboPeriodo->isEnabled());
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "1106,1001");
}

TEST_F(DigitacaoPedido, EnterOpensTheOneFoundOrderButNotTwo) {
    abre();
    // Queued once, for the first Enter only. None of the later searches in this test may use up or
    // need another.
    saiDoPedido();
    // The line break stands for Enter. The order is from yesterday while the period is today, but
    // a search by order number does not look at the period, so exactly one row is found and
    // opened.
    user.type(*lista->Word_Search, "1002\n");
    EXPECT_EQ(mostrados(), "1002");
    EXPECT_TRUE(lista->altera);

    // An order with two invoices is listed twice: two rows, nothing opens.
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO, NOTA_SAIDA) "
        "VALUES (1, 1, 2, 501)");
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO, NOTA_SAIDA) "
        "VALUES (2, 1, 2, 502)");
    // The value 1002 is still in the box, so Enter alone repeats the search. The join with the
    // invoices now yields two rows for the one order, and the rule counts rows, not distinct
    // orders.
    user.type(*lista->Word_Search, "\n");
    EXPECT_EQ(mostrados(), "1002,1002");

    // Nor under another operator, nor while the list searches again after the order form.
    user.choose(*lista->ComboOperador, "Contendo");
    user.type(*lista->Word_Search, "\n");
    // Sets by hand the state the list is in while it searches again after the order form has
    // closed.
    lista->ChamadaTelaDetalhe = true;
    user.choose(*lista->ComboOperador, "=");
    user.type(*lista->Word_Search, "\n");
    // No expectation is left over: the one queued at the start was taken by the first Enter.
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(DigitacaoPedido, PeriodsOnTheServersDate) {
    abre();
    // Weeks run from Monday, and the current week and month end today, not on their last day. So
    // Monday 11 March gives a week of one day. Sunday 17 March still belongs to the week of the
    // 11th, which makes the week before it 4 to 10 March even at 23:59. From 1 March the past
    // month ends on 29 February, 2024 being a leap year, and from January it goes back to December
    // 2023.
    struct Case {
        const char* id;
        double hoje;
        const char* periodo;
        const char* esperado;
    } cases[] = {
        // clang-format off
      {"hoje", days(2024, 3, 15, 10, 30), "Hoje", "15/03/2024-15/03/2024"},
      {"ontem", days(2024, 3, 15, 10, 30), "Ontem", "14/03/2024-14/03/2024"},
      {"esta-semana", days(2024, 3, 15, 10, 30), "Esta Semana", "11/03/2024-15/03/2024"},
      {"esta-semana-segunda", days(2024, 3, 11, 0, 5), "Esta Semana", "11/03/2024-11/03/2024"},
      {"semana-passada-segunda", days(2024, 3, 11, 9), "Semana Passada", "04/03/2024-10/03/2024"},
      {"semana-passada-domingo", days(2024, 3, 17, 23, 59), "Semana Passada", "04/03/2024-10/03/2024"},
      {"este-mes", days(2024, 3, 15, 10, 30), "Este Mês", "01/03/2024-15/03/2024"},
      {"mes-passado-1-marco", days(2024, 3, 1, 8), "Mês Passado", "01/02/2024-29/02/2024"},
      {"mes-passado-janeiro", days(2024, 1, 10, 8), "Mês Passado", "01/12/2023-31/12/2023"},
        // clang-format on
    };
    for (const Case& c : cases) {
        // The clock moves before the period is chosen and searched, so both steps work on the new
        // date. The move also closes the queries of the previous case.
        moveRelogio(c.hoje);
        user.choose(*lista->ComboPeriodo, c.periodo);
        user.click(*lista->B_Localiza);
        EXPECT_EQ(periodo(), c.esperado) << c.id;
    }
    // The edge days are inside the period: Monday's 2003 and today's orders, not last Friday's.
    moveRelogio(days(2024, 3, 15, 10, 30));
    user.choose(*lista->ComboPeriodo, "Esta Semana");
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "2003,1106,1002,1001");

    user.choose(*lista->ComboPeriodo, "Periodo Personalizado");
    EXPECT_TRUE(lista->pnData->isVisible());
    // Ten backspaces remove the ten characters of a dd/mm/yyyy date before the new one is typed.
    user.type(*lista->Data, std::string(10, '\b') + "01/02/2024");
    user.type(*lista->DataFinal, std::string(10, '\b') + "20/02/2024");
    user.click(*lista->B_Localiza);
    EXPECT_EQ(periodo(), "01/02/2024-20/02/2024");
    // 1005 was issued on 20 February, the last day of the period, so the final date is included.
    EXPECT_EQ(mostrados(), "1005");
    // The same period now applies to the invoicing date. For 1005 that is 15 March, so it leaves
    // the February period and is then the one order found for today.
    user.choose(*lista->ComboTipoData, "Faturados");
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "") << "by invoicing date 1005 is March's";
    user.choose(*lista->ComboPeriodo, "Hoje");
    EXPECT_FALSE(lista->pnData->isVisible());
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "1005");
}

TEST_F(DigitacaoPedido, SituationBoxesAndAllSituationsStayInStep) {
    abre();
    user.choose(*lista->ComboPeriodo, "Este Mês");
    // All boxes start ticked, so this click unticks Pendente. The box for all situations can then
    // no longer be true and unticks itself, without touching the others.
    user.click(*lista->cbPendentes);
    EXPECT_FALSE(lista->cbSituacoes->isChecked());
    EXPECT_TRUE(lista->cbIncompletos->isChecked()) << "the other boxes stay";
    user.click(*lista->B_Localiza);
    // Of the March orders of company 1, the two Pendente ones, 1106 and 1001, are gone. 2003 is
    // Expedido, 1004 Cancelado and 1002 Incompleto.
    EXPECT_EQ(mostrados(), "2003,1004,1002");
    user.click(*lista->cbPendentes);
    EXPECT_TRUE(lista->cbSituacoes->isChecked()) << "the eighth box ticks all situations";
    EXPECT_EQ(mostrados(), "2003,1004,1002") << "boxes do not search";

    // With everything ticked, this click unticks everything. An empty choice is treated as no
    // filter, not as a filter that nothing passes.
    user.click(*lista->cbSituacoes);
    for (ui::CheckBox* c : lista->CaixasSituacao()) EXPECT_FALSE(c->isChecked()) << c->name();
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "2003,1106,1004,1002,1001") << "none ticked: no condition";
    user.click(*lista->cbExpedidos);
    user.click(*lista->cbCancelados);
    user.click(*lista->B_Localiza);
    EXPECT_EQ(mostrados(), "2003,1004");
    // Compares the exact text, double spaces included, so a change in how the list of situations
    // is put together has to be made here as well.
    EXPECT_NE(lista->MainTable.sql().text().find(
                  " AND (SITUACAO_PED IN (  'Expedido' , 'Cancelado'  ) ) "),
              std::string::npos)
        << lista->MainTable.sql().text();
    // Two boxes are ticked at this point, so the box for all situations is off and this click
    // ticks them all.
    user.click(*lista->cbSituacoes);
    user.click(*lista->B_Localiza);
    EXPECT_EQ(lista->MainTable.sql().text().find("SITUACAO_PED IN"), std::string::npos)
        << "all ticked: no condition";
}

TEST_F(DigitacaoPedido, TicksAreSavedAndRestoredPerUser) {
    abre();
    // Unticks a box that starts ticked, so that finding it unticked in a new list can come only
    // from the stored choice.
    user.click(*lista->cbFaturados);
    user.expectMessage(MessageKind::Confirmation,
                       "Deseja salvar as personalização de filtros da tela?", ModalResult::No);
    user.act(lista->cxButton1, [&] { lista->cxButton1->click(); });
    user.expectMessage(MessageKind::Confirmation,
                       "Deseja salvar as personalização de filtros da tela?", ModalResult::Yes);
    user.act(lista->cxButton1, [&] { lista->cxButton1->click(); });
    // The ticks must be read back by a list built anew; the one just clicked would show them
    // anyway.
    app.destroyComponent(*lista);
    EXPECT_EQ(F_DigitacaoPedido, nullptr) << "the variable is cleared with the list";
    abre();
    EXPECT_FALSE(lista->cbFaturados->isChecked());
    EXPECT_TRUE(lista->cbPendentes->isChecked());
}

TEST_F(DigitacaoPedido, ChoosingACompanySearchesAgainAndRereadsItsParameters) {
    abre();
    // No click on Localiza is needed: choosing a company runs the search by itself and reads that
    // company's parameters, on which the simplified dispatch flag depends.
    user.choose(*lista->ComboEmpresa, "( 02) Distribuidora Dois");
    EXPECT_EQ(mostrados(), "2009");
    EXPECT_EQ(lista->Q_Parametros.fieldByName("FILTRO_DIGITACAO_PEDIDO").asString(), "E");
    EXPECT_TRUE(lista->ProcessoSimplificadoExpedicaoManual);
    // Takes away the one order of company 2, so that choosing the same company again has a visible
    // effect if the search really runs.
    exec("DELETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9");
    user.choose(*lista->ComboEmpresa, "( 02) Distribuidora Dois");
    EXPECT_EQ(mostrados(), "") << "the same company chosen again searches again";
    user.choose(*lista->ComboEmpresa, "( 01) Frigorífico Um");
    EXPECT_EQ(mostrados(), "1106,1001");
    EXPECT_FALSE(lista->ProcessoSimplificadoExpedicaoManual);
}

// Company 1 names its customers by legal name, company 2 by trade name: the column's caption
// is the one of the company whose orders the grid shows.
TEST_F(DigitacaoPedido, TheCustomerColumnIsNamedAsTheShownCompanyNamesItsCustomers) {
    // Pairs the column's caption with the customer's name in the current row, so that a caption of
    // one company over names of the other is caught. It reads wherever the cursor stands.
    auto cliente = [this] {
        return std::make_pair(lista->view_Pedido->columnByFieldName("NOME_CLIENTE")->caption(),
                              lista->MainTable.fieldByName("NOME_CLIENTE").asString());
    };
    // Replaces the company set in SetUp, and has to come before the list is opened for the list to
    // start in company 2.
    conn().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", 2}});
    abre();
    user.click(*lista->B_Localiza);
    ASSERT_EQ(mostrados(), "2009");
    EXPECT_EQ(cliente(), std::make_pair(std::string("Nome Fantasia"), std::string("Bom Preço")))
        << "opened in the session's company 2";
    user.choose(*lista->ComboEmpresa, "( 01) Frigorífico Um");
    lista->MainTable.first();
    EXPECT_EQ(cliente(),
              std::make_pair(std::string("Razão Social"), std::string("Mercado Bom Preço Ltda")));
    user.choose(*lista->ComboEmpresa, "( 02) Distribuidora Dois");
    EXPECT_EQ(cliente(), std::make_pair(std::string("Nome Fantasia"), std::string("Bom Preço")));
}

TEST_F(DigitacaoPedido, PickersFillTheValueAndTheLabel) {
    abre();
    user.choose(*lista->ComboCampo, "Cliente");
    EXPECT_TRUE(lista->pnPesqCliente->isVisible());
    EXPECT_FALSE(lista->pnPesqEquipeVendas->isVisible());
    // The dialog is modal, so its answer is queued before the button is clicked. The text filters
    // the register and Enter takes the one match: "AÇOUGUE" leads to customer 102.
    user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
        "F_PesquisaGlobal5", [&](auto& f) { user.type(*f.Word_Search, "AÇOUGUE\n"); });
    user.click(*lista->btnPesquisaCliente);
    EXPECT_EQ(lista->Word_Search->text(), "102");
    EXPECT_EQ(lista->lbCliente->caption(), "Açougue São João");

    user.choose(*lista->ComboCampo, "Equipe de Venda");
    // Changing the field also empties the label, so a customer's name does not stay beside a team
    // search.
    EXPECT_EQ(lista->lbCliente->caption(), "");
    user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
        "F_PesquisaGlobal5", [&](auto& f) { user.type(*f.Word_Search, "GRANDES\n"); });
    user.click(*lista->btnPesqEquipeVendas);
    EXPECT_EQ(lista->Word_Search->text(), "10");
    EXPECT_EQ(lista->lbEquipeVendas->caption(), "Grandes Contas");
    EXPECT_EQ(lista->EqpVenda(), "10");
    // Two backspaces remove "10". The name is looked up when the focus leaves the value box, hence
    // the move to the operator before the label is checked.
    user.type(*lista->Word_Search, "\b\b20");
    user.focus(*lista->ComboOperador);
    EXPECT_EQ(lista->lbEquipeVendas->caption(), "") << "a team without the user names nothing";

    user.choose(*lista->ComboCampo, "Região de Venda");
    // "0" stands for no region chosen, as the value is empty right after the field changes.
    EXPECT_EQ(lista->RegVenda(), "0");
    user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
        "F_PesquisaGlobal5", [&](auto& f) { user.type(*f.Word_Search, "SERRA\n"); });
    user.click(*lista->btnPesqRegiaoVenda);
    EXPECT_EQ(lista->RegVenda(), "2");
    EXPECT_EQ(lista->lbRegiaoVenda->caption(), "Serra");
    // The right changes in the database while the list is open. Leaving the value, entering it
    // again and leaving it once more makes the list first reread the rights and then look up the
    // region's name under them.
    funcionario("VISUALIZAR_PEDIDOS = 0");
    user.focus(*lista->ComboOperador);
    user.focus(*lista->Word_Search);  // entering the value rereads the rights
    user.focus(*lista->ComboOperador);
    EXPECT_EQ(lista->lbRegiaoVenda->caption(), "") << "outside the user's regions";
}

TEST_F(DigitacaoPedido, PriceReleasePanelAndItsBox) {
    // An item log entry with LIBERACAO 0 makes order 1 one that waits for a price release.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (1, 1, 0)");
    abre();
    EXPECT_TRUE(lista->pnl_aguardando_liberacao_preco->isVisible());
    user.click(*lista->cb_somente_aguardando_liberacao);
    EXPECT_EQ(mostrados(), "1001") << "the box searches at once";
    user.click(*lista->cb_somente_aguardando_liberacao);
    EXPECT_EQ(mostrados(), "1106,1001");
    // The list is destroyed and opened again so that it meets the changed right while opening;
    // without the right, the panel stays hidden.
    app.destroyComponent(*lista);
    funcionario("PERMITE_LIBERAR_PRECO_VENDA = 0");
    abre();
    EXPECT_FALSE(lista->pnl_aguardando_liberacao_preco->isVisible());
}

TEST_F(DigitacaoPedido, ObservationsAndCommercialAgreements) {
    abre();
    auto& obs = lista->Q_Observacoes;
    // Order 999 does not exist, yet the query returns one row, with a single space as its text, so
    // a reader finds a record in either case.
    obs.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(999);
    obs.open();
    ASSERT_EQ(obs.recordCount(), 1);
    EXPECT_EQ(obs.fieldByName("OBSERVACAO").asString(), " ");
    EXPECT_EQ(obs.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 999);
    obs.close();
    obs.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(1);
    obs.open();
    obs.edit();
    obs.fieldByName("OBSERVACAO_FRETE").setAsString("Entregar pela manhã");
    obs.post();
    // Reads the order through the connection and not through the query just posted, so the value
    // is known to have reached the table.
    EXPECT_EQ(
        conn()
            .execute("SELECT OBSERVACAO_FRETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
            .rows.at(0)
            .at(0)
            .asText(),
        "Entregar pela manhã")
        << "posting applies at once";

    // Values follow the column order of the INSERT below. Agreements 1 and 2 belong to customer
    // 101 but include its chain, which is how they reach customer 102. Agreement 3 names no
    // customer. Agreement 5 is for section 7 alone, and agreement 6 is of company 2, so it is not
    // expected in either result. The last two numbers are the financial and the instruction
    // discount: the first counts unless it is null or zero, so agreement 2, with 0 and 3, gives 3.
    const char* acordos[] = {
        "1, 1, 101, 201, NULL, 1, 2, NULL",      "2, NULL, 101, NULL, NULL, 1, 0, 3",
        "3, NULL, NULL, NULL, NULL, 0, NULL, 1", "4, 1, 102, NULL, NULL, 0, 4, NULL",
        "5, NULL, 102, NULL, 7, 0, NULL, 5",     "6, 2, 102, NULL, NULL, 0, 9, NULL"};
    for (const char* a : acordos)
        exec(std::string("INSERT INTO QUARN_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, "
                         "CODIGO_EMPRESA, CODIGO_CLIENTE, "
                         "CODIGO_REPRESENTANTE, ID_SECAO_COMERCIAL, INCLUIR_REDE, "
                         "DESCONTO_FINANCEIRO, DESCONTO_INSTRUCAO) "
                         "VALUES (") +
             a + ")");
    // Runs the query for customer 102 in company 1 and writes each row as "chain:discount". The
    // query is closed first so that the new parameters take effect on opening.
    auto valores = [&](int secao) {
        auto& q = lista->Q_AcordoComercial;
        q.close();
        for (auto [nome, valor] :
             std::initializer_list<std::pair<const char*, double>>{{"CODIGO_EMPRESA", 1},
                                                                   {"CODIGO_CLIENTE", 102},
                                                                   {"CODIGO_REPRESENTANTE", 201},
                                                                   {"SEQ_ESPECIE_COBRANCA", 1},
                                                                   {"SEQ_CONDICAO_PAGAMENTO", 1},
                                                                   {"ID_SECAO_COMERCIAL", secao}})
            q.paramByName(nome).setAsFloat(valor);
        q.open();
        std::string s;
        for (q.first(); !q.eof(); q.next())
            s += q.fieldByName("REDE").asString() + ":" +
                 q.fieldByName("CONDICAO_DESCONTO_VALOR").asString() + " ";
        return s;
    };
    // Section 0 does not filter by section, so agreement 5 is listed as well. In order, the rows
    // are agreements 4, 5, 3, 1 and 2.
    EXPECT_EQ(valores(0), "0:4 0:5 0:1 1:2 1:3 ") << "own before chain, the most specific first";
    // A given section keeps just the agreements made for it; those without a section are not
    // added.
    EXPECT_EQ(valores(7), "0:5 ");
}

TEST_F(DigitacaoPedido, TheHiddenListOpensOneOrderUpToTheOrderForm) {
    // The list is created but not shown, so what showing would prepare is done by hand below: the
    // origin, the filters, the parameters and the company's row.
    F_DigitacaoPedido = &ui::createForm<TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    TF_DigitacaoPedido& l = *F_DigitacaoPedido;
    EXPECT_FALSE(l.isVisible());
    l.origem = "CA";
    l.MainTable.close();
    // The query must be closed while its text changes. The caller puts its own conditions in place
    // of the two markers, and the order's key becomes a parameter through the second one, so the
    // values are set afterwards.
    U_QUARN::SubstituiTextoSQL(l.MainTable, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    U_QUARN::SubstituiTextoSQL(l.MainTable, "/*FILTRO_PEDIDO*/",
                               " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    // Zero switches these filters off: order 1002 is in region 2 and is still found with
    // REGIAO_VENDA at 0.
    for (const char* nome :
         {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        l.MainTable.paramByName(nome).setAsFloat(0);
    l.MainTable.paramByName("CODIGO_EMPRESA").setAsFloat(1);
    l.MainTable.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(2);
    // The date condition is an equality, so DATA has to be the order's own issue date, 14 March
    // for 1002.
    l.MainTable.paramByName("DATA").setAsDate(data::DateTime{days(2024, 3, 14)});
    l.MainTable.paramByName("DATA_FINAL").setAsDate(data::DateTime{days(2024, 3, 14)});
    l.MainTable.open();
    ASSERT_EQ(l.MainTable.recordCount(), 1);
    EXPECT_EQ(l.MainTable.fieldByName("NUMERO_PEDIDO").asString(), "1002");
    l.Q_Parametros.close();
    l.Q_Parametros.paramByName("CODIGO_EMPRESA").setAsFloat(1);
    l.Q_Parametros.open();
    // Queued before the click, since the button opens the order form for the current row and
    // returns only when that form has closed.
    saiDoPedido();
    user.act(l.B_Altera, [&] { l.B_Altera->click(); });
    app.destroyComponent(l);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
}

}  // namespace
