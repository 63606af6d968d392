// Orders joining and leaving a load list: consent, loading order, orders another user took,
// cost objects and invoiced orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/loadlists/AtribuicaoRomaneio.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using loadlists::Consentimento;
using loadlists::OrdemDoLote;
using loadlists::PedidoAtribuido;
using ui::MessageKind;

// Runs the assignment functions against freshly seeded rows and compares what they leave in
// PEDIDO. SetUp gives each test two open lists, 5 and 6 of company 1, and four orders on no list.
// `lote` and `consente` build the batch and the consent callback that AtribuiPedidos receives, and
// `estado` flattens the orders into one comparable string. An expected message is scripted on
// `user` before the call that raises it.
class AtribuicaoRomaneio : public orders::testing::OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) "
            "VALUES (5, 1, 0)");
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) "
            "VALUES (6, 1, 0)");
        for (int seq = 1; seq <= 4; ++seq) pedido(seq, {{"ORDEM_CARREGAMENTO", "0"}});
    }
    // "pedido:list/order/who" of orders 1 to 4.
    std::string estado() {
        // A null list or user reads as "-", and a space follows every order, so the expected
        // strings end with one too.
        std::string r;
        for (const auto& row :
             conn()
                 .execute("SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), "
                          "'-') || '/' || ORDEM_CARREGAMENTO || '/' || "
                          "NVL(USUARIO_INCLUSAO_ROMANEIO, '-') FROM QUARN_VEN.PEDIDO ORDER BY "
                          "SEQUENCIAL_PEDIDO")
                 .rows)
            r += row.at(0).asText() + " ";
        return r;
    }
    // Order p belongs to company 1 and customer 100 + p, so refusing customer 102 refuses order 2.
    static std::vector<PedidoAtribuido> lote(std::vector<int> pedidos) {
        std::vector<PedidoAtribuido> r;
        for (int p : pedidos) r.push_back({double(p), 1, 100.0 + p});
        return r;
    }
    // Consents to every customer but those in `recusados`, as SUPERVISOR.
    static loadlists::ValidaCliente consente(std::vector<double> recusados = {}) {
        return [recusados](double empresa, double cliente) {
            EXPECT_EQ(empresa, 1);
            for (double r : recusados)
                if (r == cliente) return Consentimento{};
            // 45366.5 is 2024-03-15 at noon, the fraction being the time of day; it has to arrive
            // in DATA_INCLUSAO_ROMANEIO.
            return Consentimento{true, "SUPERVISOR", data::DateTime(45366.5)};
        };
    }
};

TEST_F(AtribuicaoRomaneio, OnlyConsentedOrdersOnNoListJoinAndOnlyTheyUseANumber) {
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 6 WHERE SEQUENCIAL_PEDIDO = 3");
    // Numbering continues after 7: order 1 takes 8 and order 4 takes 9, because the skipped orders
    // 2 and 3 use up no number.
    const auto atribuidos = loadlists::AtribuiPedidos(
        5, lote({1, 2, 3, 4}), {OrdemDoLote::Modo::Sequencial, 7}, consente({102}));
    EXPECT_EQ(atribuidos, (std::vector<double>{1, 4}));
    EXPECT_EQ(estado(), "1:5/8/SUPERVISOR 2:-/0/- 3:6/0/- 4:5/9/SUPERVISOR ")
        << "2 refused and 3 on another user's list keep theirs";
    EXPECT_EQ(conn()
                  .execute("SELECT TO_CHAR(DATA_INCLUSAO_ROMANEIO, 'YYYY-MM-DD HH24:MI') FROM "
                           "QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "2024-03-15 12:00");
}

TEST_F(AtribuicaoRomaneio, ABatchGetsOneLoadingOrderOrKeepsItsOwn) {
    loadlists::AtribuiPedidos(5, lote({1, 2}), {OrdemDoLote::Modo::Fixa, 3}, consente());
    // Mantem leaves order 3 at the 0 it got in SetUp, where Fixa gave both orders of its batch the
    // same 3.
    loadlists::AtribuiPedidos(6, lote({3}), {OrdemDoLote::Modo::Mantem, 0}, consente());
    EXPECT_EQ(estado(), "1:5/3/SUPERVISOR 2:5/3/SUPERVISOR 3:6/0/SUPERVISOR 4:-/0/- ");
}

TEST_F(AtribuicaoRomaneio, AnotherCostObjectStopsTheBatchBeforeAnyOrderJoins) {
    exec("UPDATE QUARN_VEN.ROMANEIO SET CODIGO_OBJETO_CUSTO = 0 WHERE SEQUENCIAL_ROMANEIO = 5");
    EXPECT_NO_THROW(loadlists::ValidaObjetoCustoRomaneio(5, {1, 2})) << "none counts as 0";
    exec(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 8 WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    // Orders 2 and 3 now both differ from the list (8 against 0), yet a single message is expected
    // before the abort.
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO "
        "IN (2, 3)");
    user.expectMessage(MessageKind::Error,
                       "A categoria do pedido (2) não possui o mesmo objeto de custo do romaneio!");
    EXPECT_THROW(loadlists::ValidaObjetoCustoRomaneio(5, {1, 2, 3}), ui::Abort);
}

TEST_F(AtribuicaoRomaneio, TakingOutChecksEveryOrderForAnInvoiceFirst) {
    loadlists::AtribuiPedidos(5, lote({1, 2, 3}), {OrdemDoLote::Modo::Sequencial, 0}, consente());
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 3");
    user.expectMessage(MessageKind::Error, "Operação não Permitida! O Pedido (3), está Faturado!");
    // Order 1 comes first and is not invoiced, so finding it still on the list shows that nothing
    // was written before order 3 was checked.
    EXPECT_THROW(loadlists::RetiraPedidos({1, 3}), ui::Abort);
    EXPECT_EQ(estado(), "1:5/1/SUPERVISOR 2:5/2/SUPERVISOR 3:5/3/SUPERVISOR 4:-/0/- ");
    // Leaving clears the list and resets the loading order to 0, but the consenting user stays in
    // the row. Order 3 keeps its 3: the remaining orders are not renumbered.
    loadlists::RetiraPedidos({1, 2});
    EXPECT_EQ(estado(), "1:-/0/SUPERVISOR 2:-/0/SUPERVISOR 3:5/3/SUPERVISOR 4:-/0/- ");
}

}  // namespace
