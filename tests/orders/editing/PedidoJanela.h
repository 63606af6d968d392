#pragma once
// The window tests' clerk on the demo data: the list, the order form and the item form on Qt's
// offscreen platform, driven through their real widgets (WindowUser), with the steps a clerk
// takes on the way to a new order and what the database then holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/orders/demo/DemoOrderFixture.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/QtApplication.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WindowUser.h"

namespace orders::testing {

using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using ui::qt::testing::WindowUser;

class PedidoNaJanela : public DemoOrderTest {
  protected:
    void SetUp() override {
        DemoOrderTest::SetUp();
        app.setInteraction(&desktop);
    }
    void TearDown() override {
        DemoOrderTest::TearDown();
        ui::qt::testing::settle();
    }

    // The order form and the item form on screen (the forms' own variables hold them).
    static TF_DigitacaoPedidoDetalhe& formularioPedido() {
        if (U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe == nullptr)
            throw std::runtime_error("the order form is not open");
        return *U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
    }
    static TF_DigitacaoPedidoDetalheProduto& formularioItem() {
        if (U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto == nullptr)
            throw std::runtime_error("the item form is not open");
        return *U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto;
    }

    // Replaces what an edit shows with `texto` and leaves it with Tab, as a clerk does.
    void digita(const ui::Form& f, const char* edit, const std::string& texto) {
        pessoa.click(f, edit);
        pessoa.press(Qt::Key_A, Qt::ControlModifier);
        pessoa.type(texto);
        pessoa.press(Qt::Key_Tab);
    }

    // In the item form: the product by its code, the quantity and the price; Enter on the price
    // saves the item and starts the next one, which the clerk leaves untouched.
    void digitaItem(TF_DigitacaoPedidoDetalheProduto& i, const std::string& produto,
                    const std::string& quantidade, const std::string& preco) {
        pessoa.type(i, "Codigo_Produto", produto);
        pessoa.press(Qt::Key_Return);
        pessoa.click(i, "DBEdit2");
        pessoa.press(Qt::Key_A, Qt::ControlModifier);
        pessoa.type(quantidade);
        pessoa.press(Qt::Key_Return);
        pessoa.click(i, "DBEdit3");
        pessoa.press(Qt::Key_A, Qt::ControlModifier);
        pessoa.type(preco);
    }

    // One item added through the items toolbar: "Adiciona", the item typed, its price confirmed
    // with Enter (saved), and the next, untouched item left with "Sair".
    void adicionaItem(const TF_DigitacaoPedidoDetalhe& f, const std::string& produto,
                      const std::string& quantidade, const std::string& preco,
                      const char* foto = nullptr) {
        pessoa.answerWith([&, foto](QWidget& janela) {
            auto& i = formularioItem();
            digitaItem(i, produto, quantidade, preco);
            if (foto != nullptr) {
                ui::qt::testing::writeScreenshot(janela, foto);
                confereDesenho(i);
            }
            pessoa.press(Qt::Key_Return);
            EXPECT_EQ(i.Codigo_Produto->text(), "") << "the next item starts";
            pessoa.click(i, "B_Sair");
        });
        pessoa.click(f, "B_Adiciona");
    }

    // The list's "Novo": agent 201 typed, customer 103 found with F3 on its code; the item form
    // the complete header opens is left; two items through the toolbar; "Grava", "Fechar o
    // pedido?" answered `fechar`.
    void digitaPedidoNovo(const char* fechar) {
        pessoa.answerWith([&](QWidget& janela) {
            auto& f = formularioPedido();
            auto* abas = qobject_cast<QTabWidget*>(&pessoa.widget(f, "PageControl1"));
            ASSERT_NE(abas, nullptr);
            EXPECT_EQ(abas->tabText(abas->currentIndex()).toStdString(), "&Produtos");
            confereDesenho(f);  // the new order's header, the SEFAZ group still shown
            digita(f, "DBEdit1", "201");
            // F3 on the customer's code: the search lists the agent's customers; the clerk
            // narrows it to the one and takes it with Enter. The complete header then opens the
            // item form, which the clerk leaves to use the toolbar.
            pessoa.answerWith([&](QWidget&) {
                auto& busca = *C_PesquisaGlobal5::F_PesquisaGlobal5;
                pessoa.type(busca, "Word_Search", "Praia");
                pessoa.press(Qt::Key_Return);
            });
            pessoa.answerWith([&](QWidget&) { pessoa.click(formularioItem(), "B_Sair"); });
            pessoa.press(f, "DBEdit4", Qt::Key_F3);
            EXPECT_EQ(f.DBEdit4->text(), "103");
            adicionaItem(f, "1001", "10", "64,90", "item-form");
            adicionaItem(f, "2001", "4", "89,90");
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
            ui::qt::testing::writeScreenshot(janela, "order-form");
            confereDesenho(f);
            for (const char* aba : {"Entrega", "Fretes", "Comissão", "Produtos"}) {
                pessoa.clickTab(f, "PageControl1", aba);
                confereDesenho(f);
            }
            pessoa.answer(fechar, "Fechar o pedido?");
            pessoa.click(f, "B_Grava");
        });
        pessoa.click(*lista, "B_Novo");
    }

    // Nothing of the form is outside its parent, overlapped or clipped at its designed size.
    void confereDesenho(const ui::Form& f, const ui::qt::testing::GeometryRules& regras = {}) {
        const ui::qt::FormView* view = desktop.viewOf(f);
        ASSERT_NE(view, nullptr);
        std::string faltas;
        for (const std::string& falta : ui::qt::testing::geometryFaults(*view, regras))
            faltas += falta + "\n";
        EXPECT_EQ(faltas, "");
    }

    // The clerk reopens the newest order from the list with a double click on its row; `noPedido`
    // works in the order form and ends it. Every scripted answer was taken, and each question of
    // the reopened order was asked once.
    void reabrePedido(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& noPedido) {
        const std::size_t antes = pessoa.dialogs().size();
        pessoa.answerWith([&](QWidget&) { noPedido(formularioPedido()); });
        const int linha = lista->MainTable.recNo() - 1;
        pessoa.doubleClickRow(*lista, "grd_Pedido", linha < 0 ? 0 : linha, 1);
        pessoa.verifyDone();
        cadaPerguntaUmaVez(antes);
    }

    // Each message box's text was shown once since the dialog number `desde`.
    void cadaPerguntaUmaVez(std::size_t desde = 0) {
        std::map<std::string, int> vezes;
        for (std::size_t i = desde; i < pessoa.dialogs().size(); ++i)
            if (!pessoa.dialogs()[i].text.empty()) ++vezes[pessoa.dialogs()[i].text];
        for (const auto& [texto, n] : vezes) EXPECT_EQ(n, 1) << texto;
    }

    std::string pedidoDigitado(const std::string& colunas) {
        return lido("SELECT " + colunas +
                    " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = (SELECT "
                    "MAX(SEQUENCIAL_PEDIDO) FROM QUARN_VEN.PEDIDO WHERE USUARIO_DIGITACAO = "
                    "'DEMO')");
    }
    std::string itensDigitados() {
        erpdb::Result r = session->execute(
            "SELECT P.CODIGO_PRODUTO || ' ' || I.QUANTIDADE || ' ' || I.VALOR_UNITARIO FROM "
            "QUARN_VEN.ITEM_PEDIDO I, QUARN_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = "
            "I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = (SELECT MAX(SEQUENCIAL_PEDIDO) FROM "
            "QUARN_VEN.PEDIDO WHERE USUARIO_DIGITACAO = 'DEMO') ORDER BY "
            "I.SEQUENCIAL_ITEM_PEDIDO");
        std::string s;
        for (const auto& linha : r.rows) s += linha[0].asText() + "; ";
        return s;
    }

    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
    WindowUser pessoa{desktop};
};

}  // namespace orders::testing
