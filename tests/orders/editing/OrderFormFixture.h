#pragma once
// The fixture of the order-form tests: the order-list fixture (registers, TESTER, company 1,
// clock on Friday 2024-03-15) with the list open and shown, and helpers that open an order
// from the list the way the user does (its number typed in the search field, then Enter) and
// run a script inside the order form.

#include <functional>
#include <string>

#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "tests/orders/list/OrderListFixture.h"

namespace orders::testing {

using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;

class OrderFormTest : public OrderListTest {
 protected:
  void SetUp() override {
    OrderListTest::SetUp();
    conn().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", 1}});
    exec("INSERT INTO QUARN_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Emitente')");
    exec("INSERT INTO QUARN_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (1, 'Destinatário')");
    pesquisa = &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
    C_PesquisaGlobal5::F_PesquisaGlobal5 = pesquisa;
  }
  void TearDown() override {
    C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
    OrderListTest::TearDown();
  }

  U_DigitacaoPedido::TF_DigitacaoPedido& abreLista() {
    U_DigitacaoPedido::F_DigitacaoPedido =
        &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    lista = U_DigitacaoPedido::F_DigitacaoPedido;
    lista->show();
    return *lista;
  }

  // Opens order `numero` from the list and runs `script` in the order form; the script ends
  // the showing (a click on B_Sair, or a close).
  void abrePedido(const std::string& numero, std::function<void(TF_DigitacaoPedidoDetalhe&)> script) {
    if (lista == nullptr) abreLista();
    user.expectModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", std::move(script));
    user.type(*lista->Word_Search, numero + "\n");
    EXPECT_EQ(user.pending(), 0u);
  }

  U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
  C_PesquisaGlobal5::TF_PesquisaGlobal5* pesquisa = nullptr;
};

}  // namespace orders::testing
