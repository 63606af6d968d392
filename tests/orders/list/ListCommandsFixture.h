#pragma once
// The fixture of the order list's command tests: the registers of OrderListTest in company 1,
// four orders of today (1001 to 1004, keys 1 to 4, each with one item), and the list opened as
// the entry point opens it and searched once.

#include <string>
#include <vector>

#include "orders/list/U_DigitacaoPedido.h"
#include "tests/orders/list/OrderListFixture.h"

namespace orders::testing {

class ListCommandsTest : public OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        conn().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", 1}});
        for (int seq = 1; seq <= 4; ++seq) {
            pedido(seq, {{"NUMERO_PEDIDO", "'100" + std::to_string(seq) + "'"}});
            item(seq);
        }
    }
    void TearDown() override {
        U_DigitacaoPedido::F_DigitacaoPedido = nullptr;
        OrderListTest::TearDown();
    }

    // Creates and shows the list, then searches (today's orders of company 1).
    U_DigitacaoPedido::TF_DigitacaoPedido& abre() {
        U_DigitacaoPedido::F_DigitacaoPedido =
            &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
        lista = U_DigitacaoPedido::F_DigitacaoPedido;
        lista->show();
        user.click(*lista->B_Localiza);
        return *lista;
    }
    // The numbers of the orders under `chave` of QUARN.CLAUSULA_IN, ascending.
    std::vector<int> chave(int numero) {
        std::vector<int> r;
        for (const auto& row : conn()
                                   .execute("SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = " +
                                            std::to_string(numero) + " ORDER BY NUMERO")
                                   .rows)
            r.push_back(static_cast<int>(row.at(0).asInteger()));
        return r;
    }
    ui::GridColumn& coluna(const std::string& campo) {
        ui::GridColumn* c = lista->view_Pedido->columnByFieldName(campo);
        EXPECT_NE(c, nullptr) << campo;
        return *c;
    }

    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
};

}  // namespace orders::testing
