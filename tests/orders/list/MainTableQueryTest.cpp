// The order query on the stand-in: who sees which order, the situation texts, the item figures
// and the header's update statements, with the markers left empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/erpdb/Database.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using orders::testing::OrderListTest;

// Builds small sets of orders, items, invoices and user rights through the fixture's helpers, runs
// the list query over them and compares the columns that come back. The helpers take column
// overrides as SQL text, so a case states just what differs from a default order or item. Order
// rows have to exist before items, invoices or log rows that refer to them, and a table case is
// tied to its order by number. A second fixture binds the header's insert, modify and delete
// statements and reads the stored row back. The last test runs the same query over a demo database
// of its own, as another user.
class MainTableQuery : public OrderListTest {};

// Joins with commas so that one string comparison checks both which orders came back and in what
// order: {"5", "4"} gives "5,4", and an empty list gives "".
std::string juntos(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

TEST_F(MainTableQuery, VisibilityFollowsTheUsersRightsRegionsAndTeams) {
    // Without team: 1 in TESTER's region typed by TESTER; 2 in another region typed by another
    // user; 3 there too but of TESTER's own agent entity. Team orders: 4 and 5 of team 1 (4 typed
    // by TESTER), 6 of team 2, which TESTER does not belong to.
    pedido(1);
    // Order 2 misses on both region and typist, so of the cases below it shows just where
    // VISUALIZAR_PEDIDOS is 1 and the own-orders flag is 0.
    pedido(2, {{"SEQUENCIAL_REGIAO_VENDA", "2"}, {"USUARIO_DIGITACAO", "'OUTRO'"}});
    // Order 3 separates the agent rule from the typist rule. It stays in "vis-own" although
    // another user typed it, and drops out in "vis-own-regions" because its region is not
    // TESTER's.
    pedido(3, {{"SEQUENCIAL_REGIAO_VENDA", "2"},
               {"USUARIO_DIGITACAO", "'OUTRO'"},
               {"CODIGO_REPRESENTANTE", "202"}});
    pedido(4, {{"ID_EQUIPE_VENDA", "1"}});
    // Order 5 differs from 4 by its typist alone, so it shows what the team flag does: with 1 both
    // are listed, with 0 or NULL just order 4.
    pedido(5, {{"ID_EQUIPE_VENDA", "1"}, {"USUARIO_DIGITACAO", "'OUTRO'"}});
    pedido(6, {{"ID_EQUIPE_VENDA", "2"}});
    // The rights are a fragment of assignments and the team flag is SQL text too, so "NULL" stores
    // a real null. The expected numbers run from the highest down, as the query sorts them.
    struct Case {
        const char* id;
        const char* rights;
        const char* teamFlag;
        const char* expected;
    } cases[] = {
        // clang-format off
      {"vis-all", "VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0", "1", "5,4,3,2,1"},
      {"vis-regions", "VISUALIZAR_PEDIDOS = 0, VISUALIZA_PEDIDOS_USUARIO = 0", "1", "5,4,1"},
      {"vis-null-is-regions", "VISUALIZAR_PEDIDOS = NULL, VISUALIZA_PEDIDOS_USUARIO = 0", "1", "5,4,1"},
      {"vis-own", "VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 1", "1", "5,4,3,1"},
      {"vis-own-regions", "VISUALIZAR_PEDIDOS = 0, VISUALIZA_PEDIDOS_USUARIO = 1", "1", "5,4,1"},
      {"team-own-only", "VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0", "0", "4,3,2,1"},
      {"team-null-own-only", "VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0", "NULL", "4,3,2,1"},
        // clang-format on
    };
    // The six orders are shared by the cases and just the rights change between runs. Each case
    // therefore names both rights, so that its result does not hang on what the case before it
    // left behind.
    for (const Case& c : cases) {
        funcionario(c.rights);
        exec(std::string("UPDATE QUARN_VEN.EQUIPE_VENDA_USUARIO SET VISUALIZA_PEDIDO_EQUIPE = ") +
             c.teamFlag + " WHERE USERNAME = 'TESTER'");
        EXPECT_EQ(juntos(numeros()), c.expected) << c.id;
    }
    // This has to come after the loop, whose cases need TESTER's employee row.
    exec("DELETE FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = 'TESTER'");
    EXPECT_TRUE(numeros().empty()) << "a user without an employee row sees nothing";
}

TEST_F(MainTableQuery, ExportOrdersOnlyInAConsultAndWaitingOrdersOnlyForWhoMayRelease) {
    pedido(1);
    pedido(2);
    // A container row is what makes order 2 an export order. The first argument of numeros is the
    // consult flag, so 0 hides the order and 1 brings it back.
    exec("INSERT INTO QUARN_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (1, 2)");
    EXPECT_EQ(juntos(numeros(0)), "1");
    EXPECT_EQ(juntos(numeros(1)), "2,1");

    // Both orders get an item but just item 1 gets a log row, so order 2 is the control: it has an
    // item and nothing waiting.
    item(1);
    item(2);
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (1, 1, 0)");
    EXPECT_EQ(juntos(numeros(1, 1)), "1") << "only the order whose item waits";
    // The waiting row of item 1 stays in the log beside this one. The query has to notice the
    // grant, not merely the absence of a row with LIBERACAO 0.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (2, 1, 1)");
    EXPECT_TRUE(numeros(1, 1).empty()) << "a granted release ends the wait";
    // Puts the wait back, so that the empty list after the next step is due to the user's right
    // and not to the grant.
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_LOG WHERE LIBERACAO = 1");
    funcionario("PERMITE_LIBERAR_PRECO_VENDA = 0");
    EXPECT_TRUE(numeros(1, 1).empty()) << "a user who may not release prices sees no waiting order";
    EXPECT_EQ(lista(1, 0).at(0).at("QTDE_AGUARDANDO_LIBERACAO").toInteger(), 0);
}

TEST_F(MainTableQuery, EachSituationByItsFirstMatchingRule) {
    // For the items, {{}} means one default item and {} means none, which is what separates case 1
    // from case 5. A unit price of 5 brings the default quantity of 10 to 50, under the minimum of
    // 100.
    struct Case {
        int seq;
        const char* id;
        orders::testing::Colunas header;
        std::vector<orders::testing::Colunas> items;  // each over the default 500.00 item
        const char* expected;                         // "" for none
    } cases[] = {
        // clang-format off
      {1, "pendente", {}, {{}}, "Pendente"},
      {2, "pendente-wins-over-sintegra", {{"SITUACAO_SINTEGRA", "'N'"}}, {{}}, "Pendente"},
      {3, "below-minimum-own-species-none", {}, {{{"VALOR_UNITARIO", "5"}}}, ""},
      {4, "incompleto-open", {{"FECHADO", "0"}}, {{}}, "Incompleto"},
      {5, "incompleto-no-items", {}, {}, "Incompleto"},
      {6, "incompleto-below-minimum", {}, {{{"VALOR_UNITARIO", "5"}}}, "Incompleto"},
      {7, "incompleto-sintegra", {{"SITUACAO", "'A'"}, {"SITUACAO_SINTEGRA", "'N'"}}, {{}}, "Incompleto"},
      {8, "expedido", {{"SITUACAO", "'A'"}}, {{{"EXPEDIDO", "1"}}, {{"EXPEDIDO", "1"}}}, "Expedido"},
      {9, "em-expedicao", {{"SITUACAO", "'A'"}}, {{{"EXPEDIDO", "1"}, {"QUANTIDADE_EXPEDIDO", "4"}}, {}}, "Em Expedição"},
      {10, "aprovado", {{"SITUACAO", "'A'"}}, {{}}, "Aprovado"},
      {11, "cancelado", {{"SITUACAO", "'C'"}, {"FECHADO", "0"}}, {}, "Cancelado"},
      {12, "faturado", {{"SITUACAO", "'F'"}}, {{}}, "Faturado"},
      {13, "reprovado", {{"SITUACAO", "'R'"}, {"FECHADO", "0"}}, {{}}, "Reprovado"},
      {14, "approved-open-is-incompleto", {{"SITUACAO", "'A'"}, {"FECHADO", "0"}}, {{}}, "Incompleto"},
        // clang-format on
    };
    // Order 3: below its minimum (value 50 < 100) is not "Incompleto" when its customer has exactly
    // one charging species of its own, and not "Pendente" without the automatic cut: no situation.
    for (const Case& c : cases) {
        // The case is const, so the customer is changed in a copy. Orders 3 and 6 have the same
        // header and item in the table; customer 102 is the difference that gives them different
        // situations.
        orders::testing::Colunas header = c.header;
        if (c.seq == 3) header["CODIGO_CLIENTE"] = "102";
        pedido(c.seq, header);
        for (const auto& i : c.items) item(c.seq, i);
    }
    // This row gives customer 102 its one charging species. It has to be in place before the
    // situations are read, or order 3 would come out like order 6.
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) "
        "VALUES (102, 1)");
    for (const Case& c : cases)
        EXPECT_EQ(linha(std::to_string(c.seq)).at("SITUACAO_PED").toText(), c.expected) << c.id;

    // With the automatic cut, an order below its minimum is "Pendente".
    exec("UPDATE QUARN_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    // The parameter is switched after the loop because the table's results for orders 3 and 6 hold
    // without the cut. With it both turn "Pendente", so the cut is weighed ahead of the customer's
    // own species and of the minimum.
    EXPECT_EQ(linha("3").at("SITUACAO_PED").toText(), "Pendente");
    EXPECT_EQ(linha("6").at("SITUACAO_PED").toText(), "Pendente");
    // SITUACAO_PEDIDO is a separate column of short codes. Order 6 reads "Pendente" in the text
    // column and still carries its own code here, which tells it apart from order 1.
    EXPECT_EQ(linha("6").at("SITUACAO_PEDIDO").toText(), "E") << "below the minimum";
    EXPECT_EQ(linha("1").at("SITUACAO_PEDIDO").toText(), "C");
    EXPECT_EQ(linha("11").at("SITUACAO_PEDIDO").toText(), "CA");
}

TEST_F(MainTableQuery, OrderConditionCountsAnyInvoiceThePlatformAndFullDiscount) {
    pedido(1, {{"SITUACAO", "'C'"}});
    pedido(2);
    // The invoice itself has situation 'C' and order 2 still counts as invoiced: the row's
    // existence decides, not its state.
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO, NOTA_SAIDA, "
        "SITUACAO) VALUES (1, 1, 2, 9001, 'C')");
    // Order 3 has the platform flag and a distribution row, order 7 below has the flag alone. The
    // first is FATURADO and the second ABERTO, so the flag is not enough by itself.
    pedido(3, {{"PEDIDO_PLATAFORMA", "1"}});
    exec(
        "INSERT INTO QUARN_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, "
        "ID_DISTRIBUICAO_PEDIDO, "
        "SEQUENCIAL_PEDIDO) VALUES (1, 1, 3)");
    // Orders 4 and 5 both have situation 'F' and no invoice. The special discount of 100 makes
    // order 4 FATURADO, while order 5 stays ABERTO.
    pedido(4, {{"SITUACAO", "'F'"}, {"DESCONTO_ESPECIAL", "100"}});
    pedido(5, {{"SITUACAO", "'F'"}});
    pedido(6, {{"SEQUENCIAL_ROMANEIO", "77"}});
    pedido(7, {{"PEDIDO_PLATAFORMA", "1"}});
    // Entry i belongs to order i + 1, so a new order has to be added at the end of both the setup
    // and this list.
    const char* expected[] = {"CANCELADO", "FATURADO", "FATURADO", "FATURADO",
                              "ABERTO",    "EXPEDIDO", "ABERTO"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(linha(std::to_string(i + 1)).at("CONDICAO_PEDIDO").toText(), expected[i])
            << "order " << i + 1;
}

TEST_F(MainTableQuery, ItemValuesWeightsAndTheTwoBranches) {
    // The item columns override a default of 10 units at 50.00. A kilo product sold by the unit is
    // priced by weight: with an average of 1.5 kg, 10 units weigh 15 kg and cost 750.
    struct Case {
        const char* id;
        orders::testing::Colunas item;
        // Once shipped, the counted or weighed quantity replaces the ordered one, 8 boxes giving
        // 400. Where nothing was counted or weighed the ordered 10 is used again and the value
        // returns to 500.
        double valor;
        // The weight of a box item does not follow the shipped count: 10 boxes ordered and 8
        // shipped still weigh 50. A weight item does follow it, 9.5 when weighed and 10 when not.
        double peso;
    } cases[] = {
        // Product 1: units of a kilo product, 2 kg net; the item's own average weight first.
        {"kilo-unit-not-shipped",
         {{"SEQUENCIAL_PRODUTO", "1"}, {"PESO_MEDIO_ESTOQUE", "1.5"}},
         10 * 1.5 * 50,
         15},
        {"kilo-unit-net-weight", {{"SEQUENCIAL_PRODUTO", "1"}}, 10 * 2 * 50, 20},
        {"kilo-unit-shipped-weighed",
         {{"SEQUENCIAL_PRODUTO", "1"},
          {"EXPEDIDO", "1"},
          {"QUANTIDADE_PESO", "21.3"},
          {"QUANTIDADE_EXPEDIDO", "10"}},
         21.3 * 50,
         21.3},
        // clang-format off
      {"kilo-unit-shipped-unweighed", {{"SEQUENCIAL_PRODUTO", "1"}, {"EXPEDIDO", "1"}}, 10 * 2 * 50, 20},
      {"box-shipped", {{"EXPEDIDO", "1"}, {"QUANTIDADE_EXPEDIDO", "8"}}, 8 * 50, 50},
      {"box-shipped-nothing-counted", {{"EXPEDIDO", "1"}}, 10 * 50, 50},
      {"box-not-shipped", {}, 500, 50},
      {"weight-shipped", {{"SEQUENCIAL_PRODUTO", "2"}, {"TIPO_UNIDADE_MEDIDA", "'P'"}, {"EXPEDIDO", "1"},
                          {"QUANTIDADE_PESO", "9.5"}}, 9.5 * 50, 9.5},
      {"weight-shipped-zero", {{"SEQUENCIAL_PRODUTO", "2"}, {"TIPO_UNIDADE_MEDIDA", "'P'"}, {"EXPEDIDO", "1"}}, 500, 10},
      {"rounded-in-branch-a", {{"VALOR_UNITARIO", "1.2345"}, {"QUANTIDADE", "1"}}, 1.23, 5},
        // clang-format on
    };
    int seq = 0;
    for (const Case& c : cases) {
        pedido(++seq);
        item(seq, c.item);
    }
    // The cases have no number of their own. Both loops count from 1 in table order, and without
    // this reset the second would look for orders that do not exist.
    seq = 0;
    for (const Case& c : cases) {
        auto l = linha(std::to_string(++seq));
        EXPECT_NEAR(l.at("VALOR_TOTAL").toFloat(), c.valor, 1e-9) << c.id;
        EXPECT_NEAR(l.at("PESO").toFloat(), c.peso, 1e-9) << c.id;
    }
    // The lambda runs at once, so order 50 is created and read in one initialiser. Its number
    // stays clear of those used by the table.
    auto semItens = [&] {
        pedido(50);
        return linha("50");
    }();
    // An order without items still has a row, with zero totals; the query does not drop it.
    EXPECT_EQ(semItens.at("VALOR_TOTAL").toFloat(), 0);
    EXPECT_EQ(semItens.at("QUANTIA_ITENS").toInteger(), 0);

    // Branch B: no rounding, and the product's net weight in place of the item's average weight.
    pedido(60, {{"ID_EQUIPE_VENDA", "1"}});
    // These two items tell the branches apart: the first by which weight is taken, 2 kg or 1.5 kg,
    // the second by whether 1.2345 is cut to cents. Order 61 repeats them without a team.
    item(60, {{"SEQUENCIAL_PRODUTO", "1"}, {"PESO_MEDIO_ESTOQUE", "1.5"}});
    item(60, {{"VALOR_UNITARIO", "1.2345"}, {"QUANTIDADE", "1"}});
    pedido(61);
    item(61, {{"SEQUENCIAL_PRODUTO", "1"}, {"PESO_MEDIO_ESTOQUE", "1.5"}});
    item(61, {{"VALOR_UNITARIO", "1.2345"}, {"QUANTIDADE", "1"}});
    // With a team the sum is 1000 + 1.2345 = 1001.2345; without one it is 750 + 1.23 = 751.23. The
    // narrow tolerance is what makes the missing rounding visible.
    EXPECT_NEAR(linha("60").at("VALOR_TOTAL").toFloat(), 10 * 2 * 50 + 1.2345, 1e-9);
    EXPECT_NEAR(linha("61").at("VALOR_TOTAL").toFloat(), 10 * 1.5 * 50 + 1.23, 1e-9);
    EXPECT_EQ(linha("60").at("CODIGO_EQUIPE_VENDA").toText(), "10");
    EXPECT_TRUE(linha("61").at("CODIGO_EQUIPE_VENDA").isNullOrEmpty());
}

TEST_F(MainTableQuery, MixRemainderCountsAWeightItemWithoutWeightAsZero) {
    // The planned 100 is reduced by what each item counts for in units: 30 + 4 + 0 + 6 = 40, which
    // leaves 60.
    pedido(1, {{"SEQUENCIAL_TABELA_PRECO", "2"}, {"QUANTIDADE_PREVISTA", "100"}});
    item(1, {{"QUANTIDADE", "30"}});  // unit: 30
    item(1, {{"SEQUENCIAL_PRODUTO", "1"},
             {"TIPO_UNIDADE_MEDIDA", "'P'"},
             {"QUANTIDADE", "8"}});  // 8 kg / 2 kg
    // A weight item is turned into units by dividing by the product's net weight. Here that weight
    // is 0, so the 7 kg count as 0 units and the order must still be listed.
    item(1, {{"SEQUENCIAL_PRODUTO", "2"},
             {"TIPO_UNIDADE_MEDIDA", "'P'"},
             {"QUANTIDADE", "7"}});                              // net weight 0
    // The shipped 6 counts in place of the ordered 10; with the ordered quantity the remainder
    // would be 56.
    item(1, {{"EXPEDIDO", "1"}, {"QUANTIDADE_EXPEDIDO", "6"}});  // shipped: 6
    const auto l = linha("1");
    EXPECT_NEAR(l.at("RESTANTE_MIX_PRODUTO").toFloat(), 100 - 30 - 4 - 0 - 6, 1e-9);
    EXPECT_EQ(l.at("PEDIDO_MIX").toInteger(), 1);
    EXPECT_EQ(l.at("QUANTIA_ITENS").toInteger(), 4);
    EXPECT_EQ(l.at("COUNT_EXPEDIDO").toInteger(), 1);
}

TEST_F(MainTableQuery, AnOrderWithTwoInvoicesIsListedTwice) {
    pedido(1);
    item(1);
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO, NOTA_SAIDA, ESPECIE, "
        "SERIE, SITUACAO) VALUES (1, 1, 1, 501, 'NF', '1', 'I')");
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO, NOTA_SAIDA, ESPECIE, "
        "SERIE, SITUACAO) VALUES (2, 1, 1, 502, 'NF', '1', 'I')");
    exec(
        "INSERT INTO QUARN_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, "
        "'65')");
    // Just the first invoice gets an electronic document, linked to model 65. The second shows
    // what the query returns without one: an empty situation and model "55".
    exec(
        "INSERT INTO QUARN_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, "
        "SITUACAO, "
        "ID_MODELO_DOCUMENTO_EFD) VALUES (1, 1, 1, 'I', 1)");
    const auto linhas = lista();
    ASSERT_EQ(linhas.size(), 2u);
    // A set, because the order of the two rows is not part of the check. The size assertion above
    // has already made sure that there are two.
    std::set<std::string> notas;
    for (const auto& l : linhas) {
        notas.insert(l.at("NR_NF").toText() + "/" + l.at("SITUACAO_NF").toText() + "/" +
                     l.at("MODELO_NF").toText());
        EXPECT_EQ(l.at("NOTA_SAIDA").toInteger(), 2);
        EXPECT_EQ(l.at("TOTAL_PEDIDO").toInteger(), 2);
        // The order's one item is worth 500, and the total over both rows is 500 + 500.
        EXPECT_NEAR(l.at("VALOR_TOTAL_GERAL").toFloat(), 1000, 1e-9)
            << "the window totals count the order twice";
    }
    EXPECT_EQ(notas, (std::set<std::string>{"501/Autorizada/65", "502//55"}));
}

TEST_F(MainTableQuery, DescriptiveColumns) {
    pedido(1, {{"CARTAO_SITUACAO", "'P'"},
               {"DESCONTO_CONCEDIDO", "1.5"},
               {"DESCONTO_ESPECIAL", "2"},
               {"DATA_CRIACAO", "TO_DATE('14/03/2024 08:05:09', 'DD/MM/YYYY HH24:MI:SS')"}});
    // A second order for customer 102, who is a natural person, and with the default creation
    // date. It gives the other person type and a time of midnight, which is still written out.
    pedido(2, {{"CODIGO_CLIENTE", "102"}});
    const auto l = linha("1");
    EXPECT_EQ(l.at("NOME_CLIENTE").toText(), "Mercado Bom Preço Ltda")
        << "company 1 names customers by legal name";
    EXPECT_EQ(l.at("TIPO_PESSOA").toText(), "Jurídica");
    EXPECT_EQ(linha("2").at("TIPO_PESSOA").toText(), "Física");
    EXPECT_EQ(l.at("DESCR_VALOR_MIN_PARCELA").toText(), "1.234,50");
    EXPECT_EQ(l.at("DESCRICAO_CARTAO_SITUACAO").toText(), "Aguardando Aprovação Financeira");
    EXPECT_NEAR(l.at("TOTAL_DESCONTOS").toFloat(), 3.5, 1e-9);
    EXPECT_EQ(l.at("DATA_CRIACAO_TRATADA").toText(), "14/03/2024 08:05:09");
    EXPECT_EQ(linha("2").at("DATA_CRIACAO_TRATADA").toText(), "15/03/2024 00:00:00");
    EXPECT_EQ(l.at("DESCRICAO_CATEGORIA_GRID").toText(), "1 - Venda");
    EXPECT_EQ(l.at("CATG_NECESSITA_APROVACAO").toText(), "N");
    EXPECT_EQ(l.at("PEDIDO_MINIMO").toFloat(), 100);
    EXPECT_EQ(l.at("SELECIONA").toInteger(), 0);
    EXPECT_EQ(l.at("DATA_EMISSAO").kind(), data::VariantKind::DateTime);
}

// The update statements as the order form's save applies them.
class UpdMainTable : public OrderListTest {
  protected:
    // Clears the parameters first and then sets the named ones, so a column the caller leaves out
    // goes to the database as null. The tests rely on this to see what each statement puts in
    // place of a null.
    void run(const char* sql, const std::map<std::string, data::Variant>& valores) {
        data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(sql);
        for (data::Param& p : q.params()) p.clear();
        for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
        q.execSql();
    }
    // Reads one column of order 9 straight from the table, past the list query. A null comes back
    // as "", and the name is pasted into the SQL, so it has to be a column name.
    std::string coluna(const std::string& nome) {
        return conn()
            .execute("SELECT " + nome + " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9")
            .rows.at(0)
            .at(0)
            .asText();
    }
};

TEST_F(UpdMainTable, NullsAreReplacedAndClosingIsWrittenOnlyOnInsert) {
    run(SqlPedido::UPD_MainTable_Insert,
        {{"SEQUENCIAL_PEDIDO", 9},
         {"NUMERO_PEDIDO", "9"},
         {"CODIGO_EMPRESA", 1},
         {"DATA_EMISSAO", data::DateTime{erpdb::testing::days(2024, 3, 15)}},
         {"SITUACAO", "E"},
         {"FECHADO", 0}});
    EXPECT_EQ(coluna("PEDIDO_CLIENTE"), "S/N");
    // Four columns in one comparison: "0000" means that each of them was stored as 0 rather than
    // null.
    EXPECT_EQ(coluna("DESCONTO_PROMOCIONAL") + coluna("DESCONTO_DUPLICATA") +
                  coluna("VALOR_FRETE") + coluna("REENTREGA"),
              "0000");
    EXPECT_EQ(coluna("FECHADO"), "0");
    EXPECT_EQ(coluna("MERCADO"), "") << "the insert keeps a null market";

    // MERCADO is left out here as it was in the insert, yet the modify statement turns the null
    // into "I".
    run(SqlPedido::UPD_MainTable_Modify,
        {{"OLD_SEQUENCIAL_PEDIDO", 9},
         {"DATA_EMISSAO", data::DateTime{erpdb::testing::days(2024, 3, 16)}},
         {"PEDIDO_CLIENTE", "OC-1"}});
    EXPECT_EQ(coluna("MERCADO"), "I");
    EXPECT_EQ(coluna("COMISSAO"), "0");
    EXPECT_EQ(coluna("PEDIDO_PLATAFORMA"), "0");
    EXPECT_EQ(coluna("PEDIDO_CLIENTE"), "OC-1");
    EXPECT_EQ(coluna("FECHADO"), "0") << "the modify statement never writes FECHADO";
    // FECHADO was 0 so far, which could also be a default written by the statement. Setting it to
    // 1 by hand shows that the next modify leaves it alone.
    conn().execute("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 9");
    run(SqlPedido::UPD_MainTable_Modify,
        {{"OLD_SEQUENCIAL_PEDIDO", 9},
         {"DATA_EMISSAO", data::DateTime{erpdb::testing::days(2024, 3, 16)}}});
    EXPECT_EQ(coluna("FECHADO"), "1");
    // Leaving a parameter out does not keep the old value: "OC-1" is overwritten by the
    // replacement for null. A caller has to pass the columns it wants to keep.
    EXPECT_EQ(coluna("PEDIDO_CLIENTE"), "S/N");

    run(SqlPedido::UPD_MainTable_Delete, {{"OLD_SEQUENCIAL_PEDIDO", 9}});
    EXPECT_EQ(conn().execute("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO").rows.at(0).at(0).asInteger(),
              0);
}

}  // namespace

namespace {

// The demo database as DEMO sees it in company 1: every situation and condition of the list,
// the twice-invoiced order twice, neither the export order nor the other team's order.
TEST(MainTableDemo, DemoShowsEverySituationAndCondition) {
    // The process id keeps test processes that run at the same time in separate folders. The
    // folder is removed first in case an earlier process with the same id left one behind.
    const auto folder =
        std::filesystem::temp_directory_path() / ("orderlist-demo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    erpdb::Database::createDemo(folder);
    {
        // The connection lives in this inner block so that it is gone before the folder under it
        // is deleted.
        auto conn =
            erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
        // Wraps the list query as a subquery to pick three columns, and joins them into one line
        // per row. The dates, region and team are bound as null, which leaves those filters open.
        auto linhas = [&](int consulta) {
            auto r = conn->execute(
                std::string("SELECT NUMERO_PEDIDO, SITUACAO_PED, CONDICAO_PEDIDO FROM (") +
                    SqlPedido::MainTable + ")",
                // clang-format off
                             {{"CODIGO_EMPRESA", erpdb::Value(std::int64_t{1})},
                              {"CONSULTA", erpdb::Value(std::int64_t{consulta})},
                              {"SOMENTE_AGUARDANDO_LIBERACAO", erpdb::Value(std::int64_t{0})},
                              {"DATA", erpdb::Value::null()},
                              {"DATA_FINAL", erpdb::Value::null()},
                              {"REGIAO_VENDA", erpdb::Value::null()},
                 // clang-format on
                 {"CODIGO_EQUIPE_VENDA", erpdb::Value::null()}});
            std::vector<std::string> out;
            for (const auto& row : r.rows)
                out.push_back(row[0].asText() + " " + row[1].asText() + " " + row[2].asText());
            return out;
        };
        // 13 rows for 12 orders, from the highest number down, because 108 has two invoices. The
        // consult below adds one row, the export order, which makes 14.
        EXPECT_EQ(linhas(0),
                  (std::vector<std::string>{
                      "132 Incompleto ABERTO", "130 Incompleto ABERTO", "120 Incompleto ABERTO",
                      "109 Reprovado ABERTO", "108 Faturado FATURADO", "108 Faturado FATURADO",
                      "107 Aprovado ABERTO", "106 Em Expedição EXPEDIDO", "105 Pendente ABERTO",
                      "104 Cancelado CANCELADO", "103 Expedido ABERTO", "102 Incompleto ABERTO",
                      "101 Pendente ABERTO"}));
        EXPECT_EQ(linhas(1).size(), 14u) << "the export order only in a consult";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
