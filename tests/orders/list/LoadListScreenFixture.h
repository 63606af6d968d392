#pragma once
// The fixture of the load-list screen tests: the order list's four orders approved in region 1,
// no SEFAZ consult, product 3 weighing 5 kg, and the screen opened from "&Gerar Romaneio".

#include <functional>
#include <string>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace orders::testing {

using U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio;

class TelaRomaneio : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        funcionario("PERMITE_GERAR_ROM_TELA_PEDIDO = 1, ALTERAR_PEDIDOS = 0");
        // Approved orders 1 to 4 of region 1; no category asks for the SEFAZ consult.
        exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'A'");
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
        exec("UPDATE QUARN_VEN.PRODUTO SET PESO_BRUTO = 5 WHERE SEQUENCIAL_PRODUTO = 3");
        pesquisa = &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
        C_PesquisaGlobal5::F_PesquisaGlobal5 = pesquisa;
    }
    void TearDown() override {
        C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
        ListCommandsTest::TearDown();
    }
    // A load list of region 1 in company 1 created by TESTER today, open; `sobre` changes its
    // columns ("EXPEDIDO = 1").
    void romaneio(int numero, const std::string& sobre = {}) {
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
            "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO) VALUES (" +
            std::to_string(numero) + ", 1, SYSDATE, 1, 'TESTER', 0)");
        if (!sobre.empty())
            exec("UPDATE QUARN_VEN.ROMANEIO SET " + sobre +
                 " WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(numero));
    }
    // Customer 102 owes a receivable overdue since 2024-03-01 that bars loading; `pedido` is
    // its order.
    void clienteVencido(int pedido) {
        exec("UPDATE QUARN_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
            "VALUES (5, 'Carteira', 'CO')");
        exec(
            "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE, "
            "NUMERO_TITULO, ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL) VALUES "
            "(1, 80, 102, 'T-1', 5, DATE '2024-03-01', 1)");
        exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102 WHERE SEQUENCIAL_PEDIDO = " +
             std::to_string(pedido));
    }
    static constexpr const char* kPerguntaVencido =
        "O cliente \"102 - Açougue São João\" possui título vencido desde 01/03/2024. Confirma "
        "a inclusão deste pedido no Romaneio?";
    // Opens the screen from the list and lets `script` work in it.
    void tela(const std::string& nome, std::function<void(TF_AdicionaPedidoRomaneio&)> script) {
        abre();
        gera(nome, std::move(script));
    }
    // "&Gerar Romaneio" again on the list already open.
    void gera(const std::string& nome, std::function<void(TF_AdicionaPedidoRomaneio&)> script) {
        // The command follows the focused order: the clerk starts from one that is on no
        // expedited load list.
        for (lista->MainTable.first();
             !lista->MainTable.eof() &&
             lista->MainTable.fieldByName("ROM_EXPEDIDO").asInteger() != 0;
             lista->MainTable.next()) {
        }
        user.expectModal<TF_AdicionaPedidoRomaneio>(nome, script);
        user.click(*lista->B_Carregamento);
    }
    void tela(std::function<void(TF_AdicionaPedidoRomaneio&)> script) {
        tela("F_AdicionaPedidoRomaneio", std::move(script));
    }
    std::string texto(const std::string& sql) {
        const auto v = conn().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    // "pedido:list/order" of orders 1 to 4; the list shown as L when it is `romaneio`.
    std::string pedidos() {
        std::string r;
        for (const auto& row : conn()
                                   .execute("SELECT SEQUENCIAL_PEDIDO || ':' || "
                                            "NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') || '/' || "
                                            "NVL(ORDEM_CARREGAMENTO, 0) FROM QUARN_VEN.PEDIDO "
                                            "ORDER BY SEQUENCIAL_PEDIDO")
                                   .rows)
            r += row.at(0).asText() + " ";
        return r;
    }
    int romaneios() { return std::stoi(texto("SELECT COUNT(*) FROM QUARN_VEN.ROMANEIO")); }

    C_PesquisaGlobal5::TF_PesquisaGlobal5* pesquisa = nullptr;
};

}  // namespace orders::testing
