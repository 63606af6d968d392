/*
 * Prepares the data and the list form for tests of price releases and lets them read the stored
 * releases. SetUp runs the order form's fixture first and then the kLiberacao statements, so a
 * derived SetUp has to call this one before adding its own rows. `abreLiberacoes` creates the list
 * form and publishes it in the global F_LiberacaoPreco, which TearDown clears again. `conta` and
 * `coluna` query the table itself, so a test compares what was saved and not what a form displays.
 */
#pragma once
// The fixture of the price-release screens: the order-form fixture's registers (customer 101,
// agent 201, product 3 "P3", condition 1, company 1 current) plus table 3 (number 300, priced
// by condition, the customer's default, the agent's) where product 3 costs 50 (cost 30, sale
// allowed) and condition 1 is allowed; TESTER's release band 0 to 10 % and no right outside it.

#include <string>

#include "orders/pricerelease/U_LiberacaoPreco.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace orders::testing {

class LiberacaoPrecoTest : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        // Runs after the base SetUp because these rows refer to its customer 101, agent 201,
        // product 3 and condition 1.
        for (const char* sql : kLiberacao) exec(sql);
    }
    void TearDown() override {
        // The global outlives the test object. Left set, it would still point to this test's form
        // when the next test starts.
        U_LiberacaoPreco::F_LiberacaoPreco = nullptr;
        OrderFormTest::TearDown();
    }

    U_LiberacaoPreco::TF_LiberacaoPreco& abreLiberacoes() {
        liberacoes = &ui::createForm<U_LiberacaoPreco::TF_LiberacaoPreco>(app, "F_LiberacaoPreco");
        // Set before show(), so code that reaches the list through the global finds it from the
        // first event on.
        U_LiberacaoPreco::F_LiberacaoPreco = liberacoes;
        liberacoes->show();
        return *liberacoes;
    }

    // `where` is pasted in after WHERE; the default `1 = 1` counts all releases.
    std::int64_t conta(const std::string& where = "1 = 1") {
        return conn()
            .execute("SELECT COUNT(*) FROM QUARN_VEN.LIBERACAO_PRECO WHERE " + where)
            .rows.at(0)
            .at(0)
            .asInteger();
    }
    // Returns the first row found, without an ORDER BY. Once several releases exist, `where` has
    // to pick out one, and at least one row must match.
    erpdb::Value coluna(const std::string& nome, const std::string& where = "1 = 1") {
        return conn()
            .execute("SELECT " + nome + " FROM QUARN_VEN.LIBERACAO_PRECO WHERE " + where)
            .rows.at(0)
            .at(0);
    }

    // Product 3 costs 50 here and the band ends at 10 %, so TESTER may release it down to 45: 46
    // is 8 % off and passes, 44 is 12 % off and does not.
    static constexpr const char* kLiberacao[] = {
        "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
        "NUMERO_TABELA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA) "
        "VALUES (3, 1, 300, 'Atacado', 'CA', 0)",
        "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (3, 201)",
        "INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "PADRAO) VALUES (101, 3, 1)",
        "INSERT INTO QUARN_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 1)",
        "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) "
        "VALUES (3, 3)",
        "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "VENDA_LIBERADA, PRECO_TABELA, PRECO_CUSTO) VALUES (3, 3, 1, 50, 30)",
        "INSERT INTO QUARN_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, "
        "PERCENTUAL_MINIMO, PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (1, 0, 10, 'P')",
        "INSERT INTO QUARN_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO_USER, "
        "ID_FAIXA_LIBERACAO_PRECO, USUARIO) VALUES (1, 1, 'TESTER')",
    };

    // Null until `abreLiberacoes` has run, so a test calls that before clicking anything in the
    // list.
    U_LiberacaoPreco::TF_LiberacaoPreco* liberacoes = nullptr;
};

}  // namespace orders::testing
