// The picker of an existing load list: which lists it offers in each mode, the number typed or
// found by the search, and cancelling.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using U_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio;
using ui::MessageKind;

// Drives the picker dialog as a user would and checks the number it hands back. `romaneio` inserts
// a list that the picker offers, or a variation of it, and `abre` opens the dialog, runs a test's
// script inside it and returns `cancela`, 0 for a confirmed choice and 1 for a cancelled one. The
// choice itself arrives in `tela`, which the fixture shares between runs, so tests clear it before
// opening the dialog again.
constexpr const char* kNaoEncontrado = "Atenção! Romaneio não encontrado.";

class SelecionaRomaneio : public orders::testing::OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        // The picker's search goes through the global F_PesquisaGlobal5, so the form must exist
        // and be assigned before the search button is clicked.
        pesquisa = &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
        C_PesquisaGlobal5::F_PesquisaGlobal5 = pesquisa;
        // Lists are matched against the regions of their creator, so OUTRO needs region 1 for list
        // 12 to be offered.
        exec(
            "INSERT INTO QUARN_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES "
            "(1, 'OUTRO')");
    }
    void TearDown() override {
        // Cleared before the base class tears down, so the global does not keep pointing at this
        // test's form.
        C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
        OrderListTest::TearDown();
    }
    // A load list of region 1 created by TESTER today in company 1, unsealed and open; `sobre`
    // changes its columns ("NUMERO_LACRE = 'L-1'").
    void romaneio(int numero, const std::string& sobre = {}) {
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
            "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO) VALUES (" +
            std::to_string(numero) + ", 1, SYSDATE, 1, 'TESTER', 0)");
        // The base row is inserted first and `sobre` goes unchanged into the SET clause, so it can
        // hold several columns or SQL expressions such as SYSDATE - 91.
        if (!sobre.empty())
            exec("UPDATE QUARN_VEN.ROMANEIO SET " + sobre +
                 " WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(numero));
    }
    // Opens the picker in `modo`, lets `script` work in it and returns its cancela.
    int abre(const std::string& modo,
             std::function<void(TF_DigitacaoPedidoSelecionaRomaneio&)> script) {
        auto f =
            ui::makeForm<TF_DigitacaoPedidoSelecionaRomaneio>("F_DigitacaoPedidoSelecionaRomaneio");
        f->vFiltroDigitacaoPedido = modo;
        f->codigoEmpresa = 1;
        f->tela = &tela;
        // Scripted first because showModal does not return until the dialog has closed; the script
        // does its work during that call.
        user.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>("F_DigitacaoPedidoSelecionaRomaneio",
                                                              script);
        f->showModal();
        return f->cancela;
    }

    C_PesquisaGlobal5::TF_PesquisaGlobal5* pesquisa = nullptr;
    loadlists::EstadoRomaneio tela;
};

TEST_F(SelecionaRomaneio, OffersUnsealedRecentListsOfTheCompanyWhoeverCreatedThem) {
    romaneio(11, "EXPEDIDO = 1");
    romaneio(12, "USUARIO_VISTO = 'OUTRO'");
    romaneio(13, "NUMERO_LACRE = 'L-13'");
    romaneio(14, "DATA = SYSDATE - 91");
    // The limit counts whole days: midnight 90 days ago is still accepted, while list 14, at 91
    // days, is refused.
    romaneio(15, "DATA = TRUNC(SYSDATE) - 90");
    romaneio(16, "CODIGO_EMPRESA = 2");
    romaneio(17, "SEQUENCIAL_REGIAO_VENDA = 2");
    // List 18 holds an order of team 1, TESTER's team; it has no region.
    romaneio(18, "SEQUENCIAL_REGIAO_VENDA = NULL");
    pedido(1, {{"SEQUENCIAL_ROMANEIO", "18"}, {"ID_EQUIPE_VENDA", "1"}});
    // In mode R the creator's regions decide and in mode E the creator's teams. List 18 has no
    // region and passes in E through its order, while list 11, fine in R, fails in E because it
    // holds no such order.
    struct Case {
        const char* id;
        const char* modo;
        const char* numero;
        bool aceito;
    } cases[] = {
        // clang-format off
      {"released, unsealed", "R", "11", true},
      {"another creator's", "R", "12", true},
      {"sealed", "R", "13", false},
      {"older than 90 days", "R", "14", false},
      {"90 days old", "R", "15", true},
      {"another company's", "R", "16", false},
      {"a region the creator lacks", "R", "17", false},
      {"zero", "R", "0", false},
      {"empty", "R", "", false},
      {"team mode, a team of the creator", "E", "18", true},
      {"team mode, a list without its team's orders", "E", "11", false},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A cancelled dialog leaves `tela` untouched, so without this a refused case would find
        // the number accepted before it.
        tela = {};
        const int cancela = abre(c.modo, [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
            user.type(*p.NumEdit1, c.numero);
            // Zero and an empty field give the same message as a list that exists but is not
            // offered. It is scripted before the click that triggers it.
            if (!c.aceito) user.expectMessage(MessageKind::Information, kNaoEncontrado);
            user.click(*p.B_Sair);
            if (!c.aceito) {
                EXPECT_TRUE(p.isModal()) << "the dialog stays open";
                // A refused number does not close the dialog, so the script has to cancel it for
                // showModal to return; this also produces the expected 1.
                user.click(*p.SpeedButton3);
            }
        });
        EXPECT_EQ(cancela, c.aceito ? 0 : 1);
        EXPECT_EQ(tela.sequencial_romaneio, c.aceito ? c.numero : "");
        EXPECT_EQ(tela.existe_romaneio, c.aceito ? 1 : 0);
    }
}

TEST_F(SelecionaRomaneio, EnterConfirmsAndClosingAnyOtherWayCancels) {
    romaneio(11);
    EXPECT_EQ(abre("R",
                   [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
                       user.type(*p.NumEdit1, "11");
                       user.press(ui::Key::Enter);
                   }),
              0);
    EXPECT_EQ(tela.sequencial_romaneio, "11");

    tela = {};
    EXPECT_EQ(abre("R",
                   [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
                       user.type(*p.NumEdit1, "11");
                       // A valid number is already typed, so the empty result shows that typing
                       // alone hands nothing over; it takes a confirmation.
                       user.close(p);
                   }),
              1);
    EXPECT_EQ(tela.sequencial_romaneio, "");
}

TEST_F(SelecionaRomaneio, TheSearchFillsTheNumberFromTheOfferedLists) {
    romaneio(1234, "DATA = TRUNC(SYSDATE) - 1");
    romaneio(16, "CODIGO_EMPRESA = 2");
    abre("R", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
        // The search opens on top of the picker, so its script is registered from inside the
        // picker's script, before the click on the search button.
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& s) {
            EXPECT_EQ(s.DBGrid1->dataSource()->dataset()->recordCount(), 1)
                << "only the company's list";
            user.click(*s.B_OK);
        });
        user.click(*p.SpeedButton1);
        EXPECT_EQ(p.NumEdit1->Value(), 1234);
        user.click(*p.B_Sair);
    });
    // The number found by the search still has to be confirmed, and it arrives without a thousands
    // separator: "1234", not "1.234".
    EXPECT_EQ(tela.sequencial_romaneio, "1234");
}

}  // namespace
