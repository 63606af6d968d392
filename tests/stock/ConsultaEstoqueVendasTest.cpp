// The stock query driven as a user: opening in either stored base and with each quota split,
// the default warehouses, the warehouse memo and picker, the region or sector lookup, the day
// production switch, the timer and the colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/U_ConsultaEstoqueVendas.h"
#include "tests/stock/EstoqueFixture.h"

namespace {

using U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas;

class TelaEstoqueTest : public stock::testing::EstoqueTest {
  protected:
    // Creates the form under `app` and shows it as a user action. The form reads the stored base
    // and the company's parameters while opening, so a test that needs other values must write
    // them before this call.
    TF_ConsultaEstoqueVendas& abre() {
        auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
        user.act(nullptr, [&] { f.show(); });
        return f;
    }
    // One flag for each band of the product grid, in band order, so position 5 of the result is
    // band(5).
    static std::vector<bool> bandas(TF_ConsultaEstoqueVendas& f) {
        std::vector<bool> v;
        for (const ui::GridBand& b : f.DBTVConsulta->bands()) v.push_back(b.visible);
        return v;
    }
    // The numbers stored under key 1, ascending and joined by commas, such as "901,902"; empty
    // when there is no row. A search leaves the warehouses it took from the memo here.
    std::string chave1() {
        data::Query q;
        q.setDatabase(&Data_Base);
        q.sql().setText("SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
        q.open();
        std::string out;
        for (q.first(); !q.eof(); q.next()) out += (out.empty() ? "" : ",") + q.field(0).asString();
        return out;
    }
    // The base stored for the test user: "F" for the physical stock, "C" for the quotas. Read from
    // the database, so it shows what was saved and not what the form displays.
    std::string base() {
        return scalar(
            "SELECT BASE_ESTOQUE_COMERCIAL FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = 'TESTER'");
    }
};

TEST_F(TelaEstoqueTest, OpensInThePhysicalBaseWithTheCompanysWarehouses) {
    TF_ConsultaEstoqueVendas& f = abre();
    EXPECT_EQ(f.caption(), "Consulta de Estoque");
    EXPECT_EQ(f.RG_BaseEstoque->itemIndex(), 0);
    // 903 is among the defaults although it is inactive; the picker, by contrast, hides it until
    // inactive ones are asked for.
    EXPECT_EQ(f.Memo1->lines(), (std::vector<std::string>{"901", "902", "903"}));
    // Thirty days after 15/03/2024, the current day in these tests.
    EXPECT_EQ(f.cxDataEntrega->text(), "14/04/2024");
    // Bands 0-4 and 6 and 11; band 8 too, since a campaign exists.
    EXPECT_EQ(bandas(f), (std::vector<bool>{true, true, true, true, true, false, true, false, true,
                                            false, false, true}));
    EXPECT_TRUE(f.B_Imprimir->isVisible());
    EXPECT_TRUE(f.PnlDataEntrega->isVisible());
    EXPECT_TRUE(f.b_AtualizarEstoque->isVisible()) << "ESTOQUE_AUTOMATICO 1 in the physical base";
    EXPECT_FALSE(f.DBTVConsultaDetalhe->band(3).visible) << "CORTE_AUTOMATICO_PEDIDO 0";
    EXPECT_FALSE(f.DBTVConsultaDetalhe->columnByFieldName("USUARIO_DIGITACAO")->isVisible());
    EXPECT_TRUE(f.Pnl_Regiao->isVisible());
    EXPECT_EQ(f.Lbl_Regiao->caption(), "Região Venda");
    EXPECT_TRUE(f.Pnl_Campanha->isVisible()) << "Nenhuma and one campaign";
    EXPECT_FALSE(f.Pn_Filtro->isVisible());
    EXPECT_EQ(f.l_DescVenda->caption(), "< Todas >");
    EXPECT_EQ(f.DBLkCB_Campanha->keyValue().toText(), "0");

    ASSERT_EQ(f.DBTVConsulta->rowCount(), 3);
    EXPECT_EQ(f.Q_Consulta.fieldByName("CODIGO_PRODUTO").asString(), "1001");
    EXPECT_EQ(f.DBTVConsultaDetalhe->rowCount(), 1) << "the orders behind the focused product";
    // Moving the product query is enough to change the orders below: the detail goes from the
    // order of 1001 to order 102 of 2001.
    f.Q_Consulta.last();
    EXPECT_EQ(f.Q_Consulta.fieldByName("CODIGO_PRODUTO").asString(), "2001");
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("NUMERO_PEDIDO").asString(), "102");
    EXPECT_EQ(f.DBTVConsulta->footerText(*f.DBTVConsulta->columnByFieldName("ESTOQUE_CAIXA")),
              "383");
    // One row for each of the three memo lines, written by the search that runs at the opening.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN WHERE CHAVE = 1"), "3");
}

// A search keeps the selection, the focus and the top row on the same products while rows
// move, appear and vanish; every group is expanded afterwards.
TEST_F(TelaEstoqueTest, ASearchKeepsTheStateOnTheSameProducts) {
    TF_ConsultaEstoqueVendas& f = abre();
    // Row numbers in this view data count the group rows too, unlike the row count of the grid
    // view, which is 3 for the same products.
    ui::GridViewData& d = *f.DBTVConsultaDados;
    // Names a view row by its product code. A group row gets its level in front and borrows the
    // code of the record it points to, so "G0:1001" is the outer group that starts with product
    // 1001.
    auto produto = [&](int linha) {
        const ui::ViewRow r = d.row(linha);
        return (r.group ? "G" + std::to_string(r.level) + ":" : std::string()) +
               f.DBTVConsulta->displayText(r.recordIndex,
                                           *f.DBTVConsulta->columnByFieldName("CODIGO_PRODUTO"));
    };
    auto linhas = [&] {
        std::vector<std::string> v;
        for (int i = 0; i < d.rowCount(); ++i) v.push_back(produto(i));
        return v;
    };
    // Seven rows for three products: 1001 and 1002 share both group levels, while 2001 has an
    // outer and an inner group of its own.
    EXPECT_EQ(linhas(), (std::vector<std::string>{"G0:1001", "G1:1001", "1001", "1002", "G0:2001",
                                                  "G1:2001", "2001"}));
    // Row 6 is product 2001 and row 4 its outer group, so the selection, the focus and the top row
    // all hang on the product whose surroundings change next.
    d.selectRow(6);
    d.setFocusedRowIndex(6);
    d.setTopRowIndex(4);
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("NUMERO_PEDIDO").asString(), "102");

    // 1002 vanishes (no stock), a new product appears before 2001 in the same family.
    exec("DELETE FROM QUARN_MAT.SALDO_ESTOQUE WHERE SEQUENCIAL_PRODUTO = 2");
    exec(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
        "(9901, '1500', 'Cupim')");
    exec(
        "INSERT INTO QUARN_VEN.PRODUTO_MATERIAL (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
        "CODIGO_LINHA) VALUES (9901, 903, 902)");
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, "
        "QUANTIDADE_ESTOQUE) VALUES (1, 902, 9901, 50, 5)");
    user.click(*f.B_Localiza);
    // The groups that were labelled 2001 are now labelled 1500, because the new product is their
    // first record. One row went and one came before 2001, so it is at index 6 again; the top row
    // is the one that had to move, from 4 to 3.
    EXPECT_EQ(linhas(), (std::vector<std::string>{"G0:1001", "G1:1001", "1001", "G0:1500",
                                                  "G1:1500", "1500", "2001"}));
    EXPECT_EQ(produto(d.focusedRowIndex()), "2001");
    EXPECT_EQ(d.selectedRows(), (std::vector<int>{6}));
    EXPECT_EQ(produto(d.topRowIndex()), "G0:1500") << "the family group of 2001";
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("NUMERO_PEDIDO").asString(), "102");
}

TEST_F(TelaEstoqueTest, TheStoredQuotaBaseOpensTheQuotaViewAndEachChangeIsStored) {
    // Both updates come before the form is opened: the first decides the base it starts in, the
    // second moves the quotas to the current day so that the quota view has rows.
    exec("UPDATE QUARN_RH.FUNCIONARIO SET BASE_ESTOQUE_COMERCIAL = 'C' WHERE USERNAME = 'TESTER'");
    exec("UPDATE QUARN_VEN.DISPONIBILIDADE_VENDA SET DATA = DATE '2024-03-15'");
    TF_ConsultaEstoqueVendas& f = abre();
    EXPECT_EQ(f.RG_BaseEstoque->itemIndex(), 1);
    // The day's quotas: Picanha, 20 of its 120 boxes sold in region 1 (order 101 among them), and
    // Linguiça.
    ASSERT_EQ(f.DBTVConsulta->rowCount(), 2);
    EXPECT_EQ(f.Q_Consulta.fieldByName("CODIGO_PRODUTO").asString(), "1001");
    // 120 boxes of quota less the 20 sold leave 100.
    EXPECT_EQ(f.Q_Consulta.fieldByName("COTA_CAIXA_DISPONIVEL").asString(), "100");
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("NUMERO_PEDIDO").asString(), "101");
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("USUARIO_DIGITACAO").asString(), "DEMO");
    EXPECT_EQ(bandas(f), (std::vector<bool>{true, false, false, false, false, false, false, true,
                                            true, true, true, true}));
    EXPECT_FALSE(f.B_Imprimir->isVisible());
    EXPECT_FALSE(f.PnlDataEntrega->isVisible());
    EXPECT_TRUE(f.Pn_Filtro->isVisible());
    EXPECT_FALSE(f.b_AtualizarEstoque->isVisible())
        << "decided once, at the opening, in the quota base";
    EXPECT_TRUE(f.DBTVConsultaDetalhe->columnByFieldName("USUARIO_DIGITACAO")->isVisible());
    EXPECT_EQ(base(), "C");

    // The choice does three things at once, checked in turn below: it saves the new base, switches
    // the bands and loads the physical rows.
    user.choose(*f.RG_BaseEstoque, "Estoque Físico");
    EXPECT_EQ(base(), "F");
    EXPECT_EQ(bandas(f), (std::vector<bool>{true, true, true, true, true, false, true, false, false,
                                            false, false, true}))
        << "band 6 whatever the check box says; the campaign band goes with the quota base";
    EXPECT_EQ(f.DBTVConsulta->rowCount(), 3);
    // Still hidden although the physical base is now showing, since switching the base does not
    // decide the button again.
    EXPECT_FALSE(f.b_AtualizarEstoque->isVisible());

    // The check box swaps two bands: 5 takes the place of 6.
    user.click(*f.ckbProducao_Disponivel);
    EXPECT_TRUE(f.DBTVConsulta->band(5).visible);
    EXPECT_FALSE(f.DBTVConsulta->band(6).visible);
}

// Runs the opening once for each value of the quota split. 'R' shows the panel for regions and 'S'
// for sectors; another value or NULL hides it and leaves the region caption in place.
TEST_F(TelaEstoqueTest, QuotaSplitDecidesTheRegionOrSectorPanel) {
    struct Caso {
        // Pasted into the UPDATE as it stands, so text carries its own SQL quotes and NULL can be
        // given without them.
        const char* valor;
        bool painel;
        const char* legenda;
    } casos[] = {{"'R'", true, "Região Venda"},
                 {"'S'", true, "Setor Venda"},
                 {"'P'", false, "Região Venda"},
                 {"NULL", false, "Região Venda"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        exec(std::string("UPDATE QUARN_VEN.PARAMETROS SET COTA_ESTOQUE_SEGMENTAR = ") + c.valor +
             " WHERE CODIGO_EMPRESA = 1");
        TF_ConsultaEstoqueVendas& f = abre();
        EXPECT_EQ(f.Pnl_Regiao->isVisible(), c.painel);
        EXPECT_EQ(f.Lbl_Regiao->caption(), c.legenda);
        // The parameter is read at the opening, so each case needs a new form; the old one is
        // removed before the next is created under the same name.
        app.destroyComponent(f);
    }
}

TEST_F(TelaEstoqueTest, RegionCodeIsLookedUpAndRefusedWhenUnknown) {
    exec("INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (77, 'Norte')");
    exec("UPDATE QUARN_RH.FUNCIONARIO SET BASE_ESTOQUE_COMERCIAL = 'C' WHERE USERNAME = 'TESTER'");
    TF_ConsultaEstoqueVendas& f = abre();  // the filters show with the quota base
    user.type(*f.NumEdit1, "77");
    // Typing alone looks nothing up. The lookup runs when the focus leaves the code field, so the
    // test moves it to the memo.
    user.focus(*f.Memo1);
    EXPECT_EQ(f.l_DescVenda->caption(), "Norte");
    // Announced before the action that raises it, as the message is answered while that action is
    // still running.
    user.expectMessage(ui::MessageKind::Information, "Região de Venda Inválida !");
    user.type(*f.NumEdit1, "78");
    user.focus(*f.Memo1);
    EXPECT_EQ(f.l_DescVenda->caption(), "");
    // The refusal clears the description and brings the focus back to the code field, though the
    // user had moved on to the memo.
    EXPECT_TRUE(f.NumEdit1->isFocused());
    // The picker lists "< Todas >" and the regions; the choice runs the lookup.
    user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
        "F_PesquisaGlobal5", [&](C_PesquisaGlobal5::TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.ComboBox1->items().size(), 2u);
            EXPECT_EQ(d.ComboBox1->items().at(0), "Código");
            EXPECT_EQ(d.ComboBox2->text(), "Iniciado");
            d.Query().locate("Nome", data::Variant("Norte"));
            user.click(*d.B_OK);
        });
    user.click(*f.SpeedButton1);
    EXPECT_EQ(f.NumEdit1->Value(), 77);
    EXPECT_EQ(f.l_DescVenda->caption(), "Norte");
}

TEST_F(TelaEstoqueTest, WarehouseMemoEdgeCases) {
    TF_ConsultaEstoqueVendas& f = abre();
    // Each case gives the memo lines and the numbers a search then leaves under key 1. An empty
    // memo stores a single 0, while a lone "0" stores nothing. In the last case " 901 " is
    // trimmed, its repetition and the blank line are dropped, and 999 does not come through, which
    // leaves "901,902".
    struct Caso {
        std::vector<std::string> linhas;
        std::string chave1;
    } casos[] = {
        // clang-format off
      {{}, "0"},
      {{"0"}, ""},
      {{" 901 ", "901", "", "999", "902"}, "901,902"},
        // clang-format on
    };
    for (const Caso& c : casos) {
        f.Memo1->setLines(c.linhas);
        user.click(*f.B_Localiza);
        EXPECT_EQ(chave1(), c.chave1);
    }
    // A line that is no number stops the search with the conversion error; the rows are kept.
    f.Memo1->setLines({"901", "9O2"});
    user.expectMessage(ui::MessageKind::Error, "'9O2' is not a valid integer value");
    user.click(*f.B_Localiza);
    // The lines are taken in order: 901 was already stored when '9O2', written with the letter O,
    // failed. The rows of the search before had been removed by then, otherwise there would be
    // more than one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN WHERE CHAVE = 1"), "1");
}

TEST_F(TelaEstoqueTest, WarehousePickerOffersTheOthersAndAppendsTheChosen) {
    TF_ConsultaEstoqueVendas& f = abre();
    f.Memo1->setLines({"901"});
    user.expectModal<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report& d) {
            ui::GridTableView& v = *d.cxGrid1DBTableView1;
            // Only 902 is left to offer.
            EXPECT_EQ(v.rowCount(), 1)
                << "901 is in the memo and 903 is inactive; 904 is another company's";
            // Including the inactive ones adds 903, so selecting all of them and confirming
            // appends both to the 901 already in the memo.
            user.click(*d.chkInativos);
            EXPECT_EQ(v.rowCount(), 2);
            user.click(*d.b_SelecionarTodos);
            user.click(*d.B_OK);
        });
    user.press(f, ui::Key::F3);  // in the memo
    EXPECT_EQ(f.Memo1->lines(), (std::vector<std::string>{"901", "902", "903"}));
    EXPECT_EQ(f.LbAlmoxarifado->caption(), "");

    // "0" alone is replaced; a cancelled picker changes nothing; a blank after a code stops it.
    f.Memo1->setLines({"0"});
    user.expectModal<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report& d) {
            d.Query().locate("Código", data::Variant(902));
            // A double click on the focused row accepts it without the OK button.
            user.act(d.cxGrid1, [&] {
                d.cxGrid1DBTableView1->cellDblClick(d.cxGrid1DBTableView1->focusedRowIndex(),
                                                    d.cxGrid1DBTableView1->column(1));
            });
        });
    user.click(*f.b_Almoxarifado);
    EXPECT_EQ(f.Memo1->lines(), (std::vector<std::string>{"902"}));
    // The picker is stricter than the search, which trims " 901 ": here the blank makes the number
    // conversion fail, and the error comes instead of the picker, so no modal form is announced.
    f.Memo1->setLines({"902 "});
    user.expectMessage(ui::MessageKind::Error, "'902 ' is not a valid integer value");
    user.click(*f.b_Almoxarifado);
}

TEST_F(TelaEstoqueTest, TimerColoursAndClose) {
    TF_ConsultaEstoqueVendas& f = abre();
    user.click(*f.B_LigaTimer);
    EXPECT_TRUE(f.TimerAtualiacaoAuto->isEnabled());
    EXPECT_EQ(f.TimerAtualiacaoAuto->interval(), 45000);
    EXPECT_EQ(f.lblAtualizacaoAutomatica->caption(), "Ativada de 1 em 1 minuto");
    EXPECT_EQ(f.lblAtualizacaoAutomatica->font().color, ui::colors::Green);
    // Changed behind the form's back, so the 310 can reach the grid only through the refresh made
    // by the timer tick.
    exec(
        "UPDATE QUARN_MAT.SALDO_ESTOQUE SET QUANTIDADE_ESTOQUE = 310 WHERE SEQUENCIAL_PRODUTO = 1 "
        "AND CODIGO_EMPRESA = 1");
    user.tick(*f.TimerAtualiacaoAuto);
    // The refresh keeps the focused row, so the test goes to the first product, 1001, explicitly.
    f.Q_Consulta.first();
    EXPECT_EQ(f.Q_Consulta.fieldByName("ESTOQUE_CAIXA").asString(), "310");

    // Negative availability is red, a zero order white, the rest black on light blue.
    ui::BandedGridTableView& v = *f.DBTVConsulta;
    // Cell styles are asked by record and not by view row: 2001 is record 2 here, though it stands
    // at row 6 once the groups are counted.
    const int linha2001 = 2;
    EXPECT_EQ(v.contentStyle(linha2001, *v.columnByFieldName("DISPONIVEL_CAIXA")).fontColor,
              ui::colors::Red);
    // Record 1 is product 1002, which has no boxes on order; record 0, product 1001, has some and
    // gets the black on light blue.
    EXPECT_EQ(v.contentStyle(1, *v.columnByFieldName("PEDIDO_CAIXA")).fontColor, ui::colors::White);
    EXPECT_EQ(v.contentStyle(0, *v.columnByFieldName("PEDIDO_CAIXA")).fontColor, ui::colors::Black);
    EXPECT_EQ(v.contentStyle(0, *v.columnByFieldName("PEDIDO_CAIXA")).color, 0xFFC4C4u);
    // A column that holds no quantity is given no font colour of its own, so the value is absent
    // and not black.
    EXPECT_FALSE(
        v.contentStyle(0, *v.columnByFieldName("DESCRICAO_PRODUTO")).fontColor.has_value());

    // The same button switches the timer off again.
    user.click(*f.B_LigaTimer);
    EXPECT_EQ(f.lblAtualizacaoAutomatica->caption(), "Desativada");
    user.close(f);
    // Closing the form also closes its query. The form object must still exist at this point, as
    // the check reads it through `f`.
    EXPECT_FALSE(f.Q_Consulta.isActive());
}

}  // namespace
