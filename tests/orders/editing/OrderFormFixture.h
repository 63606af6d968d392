#pragma once
// The fixture of the order-form tests: the order-list fixture (registers, TESTER, company 1,
// clock on Friday 2024-03-15) with the list open and shown, and helpers that open an order
// from the list the way the user does (its number typed in the search field, then Enter) and
// run a script inside the order form.
//
// The registers make an order of customer 101, agent 201, category 1 or 2, table 100,
// condition 1 and species 1 in region 1 pass every header check: active entities and
// categories, addresses with city and IBGE code, the customer and the table linked to the
// agent, the condition allowed with its instalment, the agent in the region, the categories
// allowed for the agent and the ICMS group of product 3 set up for both categories to Santa
// Catarina (destination "4").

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
        exec(
            "INSERT INTO QUARN_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
            "VALUES (0, 'Emitente')");
        exec(
            "INSERT INTO QUARN_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
            "VALUES (1, 'Destinatário')");
        for (const char* sql : kCadastrosValidos) exec(sql);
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
    void abrePedido(const std::string& numero,
                    std::function<void(TF_DigitacaoPedidoDetalhe&)> script) {
        if (lista == nullptr) abreLista();
        user.expectModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", std::move(script));
        user.type(*lista->Word_Search, numero + "\n");
        EXPECT_EQ(user.pending(), 0u);
    }

    static constexpr const char* kCadastrosValidos[] = {
        "UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 1, CEP = '88000-000'",
        "UPDATE QUARN_FIN.CLIENTE SET CEP = '88000-000'",
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET ATIVA = 1",
        "UPDATE QUARN_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN'",
        "INSERT INTO QUARN_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 1, 'Florianópolis', 'SC', 4205407)",
        "INSERT INTO QUARN_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('88000-000', 1)",
        "INSERT INTO QUARN_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SC', 'Santa Catarina', "
        "4)",
        "INSERT INTO QUARN_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES "
        "(101, 201)",
        "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (1, 201)",
        "INSERT INTO QUARN_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (1, 1)",
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 1, 0)",
        "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (1, 201)",
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REPRESENTANTE) "
        "VALUES (1, 201)",
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REPRESENTANTE) "
        "VALUES (2, 201)",
        "INSERT INTO QUARN_VEN.GRUPO_ICMS (ID_GRUPO_ICMS, CODIGO_GRUPO_ICMS) VALUES (1, 'G1')",
        "UPDATE QUARN_VEN.PRODUTO SET ID_GRUPO_ICMS = 1",
        "INSERT INTO QUARN_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) "
        "VALUES (1, 1, '4', 1)",
        "INSERT INTO QUARN_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) "
        "VALUES (2, 1, '4', 2)",
    };

    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
    C_PesquisaGlobal5::TF_PesquisaGlobal5* pesquisa = nullptr;
};

}  // namespace orders::testing
