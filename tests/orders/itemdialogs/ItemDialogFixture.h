#pragma once
// The fixture of the item form's dialogs: order 1 (open) with one item, 10 units of product 3 at
// 50, whose product, table and line let the item form open and save it; helpers that open the
// item form on that item and leave the order form afterwards.

#include <functional>
#include <string>

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace orders::testing {

using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;

class ItemDialogTest : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        exec(
            "UPDATE QUARN_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5, CODIGO_MATERIAL = '3' || "
            "SEQUENCIAL_PRODUTO || '0'");
        exec(
            "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) "
            "VALUES (5, 201)");
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES "
            "(1, 3)");
        exec(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, VENDA_LIBERADA, PRECO_TABELA, PRECO_MINIMO, PRECO_MINIMO_TABELA, "
            "PRECO_MAXIMO) VALUES (1, 3, 1, 50, 0, 44, 60)");
        exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_TABELA_PRECO = 1");
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        exec(
            "UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100000, "
            "LIMITE_PEDIDO = 100000, IGNORAR_LIMITE_CREDITO_MATRIZ = 1");
        exec(
            "INSERT INTO QUARN_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, "
            "0)");
        exec(
            "UPDATE QUARN_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = "
            "1");
        pedido(1, {{"FECHADO", "0"}});
        item(1);
        abreLista();
        lista->MainTable.beforePost = [](data::Dataset&) {};  // the header's checks not carried
    }

    // Opens order 1, changes its item in the item form with `script` on the item form's page
    // `aba` (the clerk picks it first), then leaves the order form without saving its header.
    void noItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& script) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                    if (aba != nullptr)
                        user.act(i.PageControl1, [&] { i.PageControl1->setActivePage(i.*aba); });
                    script(i);
                });
            user.click(*f.B_Altera);
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(ui::MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?",
                                   ui::ModalResult::No);
            user.click(*f.B_Sair);
        });
    }

    // The item form's page the tests work on.
    ui::TabSheet* TF_DigitacaoPedidoDetalheProduto::*aba =
        &TF_DigitacaoPedidoDetalheProduto::TabCriterioExpedicao;

    // Leaves the item form; a typed item is asked about first, and the user drops it.
    void sai(TF_DigitacaoPedidoDetalheProduto& i) {
        if (i.ItemDigitado())
            user.expectMessage(ui::MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ui::ModalResult::No);
        user.click(*i.B_Sair);
    }

    // Replaces the text of an edit as the user does.
    void digita(ui::Edit& edit, const std::string& texto) {
        user.focus(edit);
        user.act(&edit, [&] { edit.selectAll(); });
        if (texto.empty())
            user.press(ui::Key::Delete);
        else
            user.type(edit, texto);
    }

    std::string valor(const std::string& sql) {
        auto r = conn().execute(sql);
        return r.rows.empty() || r.rows[0][0].isNull() ? std::string() : r.rows[0][0].asText();
    }
};

}  // namespace orders::testing
