// Re-invoicing goods of a return bulletin: the load list and link a re-invoicing order gets,
// their undoing and the bulletin's situation (called as the bulletin screen would), and the
// order form's panel that copies the bulletin's products into the order as the user clicks it.
#include <gtest/gtest.h>

#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutosBoletim.h"
#include "platform/data/MemTable.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using ui::MessageKind;
using ui::ModalResult;
namespace rotinas = U_DigitacaoPedidoListaCortesProdutos;

// The bulletin screen's side: the bulletin 7 in edit, its return's vehicle, a header.
class Contexto : public U_DigitacaoPedidoDetalhe::IContextoBoletim {
  public:
    // Each table gets its fields and one open record from tabela() before a value is set. What is
    // not set here stays null and comes out as "-" in the load lists checked below, such as the
    // region and the vehicle.
    Contexto() {
        tabela(cabecalho_, {"CODIGO_EMPRESA", "SEQUENCIAL_REGIAO_VENDA"}, {"DATA_EMISSAO"}, {});
        cabecalho_.fieldByName("CODIGO_EMPRESA").setAsFloat(1);
        cabecalho_.fieldByName("DATA_EMISSAO").setValue(data::DateTime{45366});  // 2024-03-15
        tabela(transporte, {"CODIGO_VEICULO", "SEQUENCIAL_TRANSPORTADORA"}, {},
               {"UF_PLACA", "PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2", "NUMERO_LACRE"});
        transporte.fieldByName("UF_PLACA").setAsString("SC");
        tabela(boletim, {"ID_BOLETIM_OCORRENCIA_DEV", "PENDENTE_REFATURAMENTO"}, {},
               {"DESC_RAFATURAMENTO"});
        boletim.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").setAsFloat(7);
        // Starts at the context's own header; DefineCabecalhoPedido() can turn it to another
        // dataset later.
        cabecalho = &cabecalho_;
    }
    data::Dataset& CabecalhoPedido() override { return *cabecalho; }
    // Keeps only the address, so the dataset given must live as long as CabecalhoPedido() is used
    // to reach it.
    void DefineCabecalhoPedido(data::Dataset& c) override { cabecalho = &c; }
    data::Dataset& Transporte() override { return transporte; }
    data::Dataset& Boletim() override { return boletim; }
    bool MantemPendente() const override { return mantemPendente; }

    data::MemTable transporte;
    data::MemTable boletim;
    data::Dataset* cabecalho = nullptr;
    // Read when an order is undone: true leaves the bulletin pending, false, the default, ends
    // that state.
    bool mantemPendente = false;

  private:
    // Builds a one-record table. The fields must be defined before open(), and append() must
    // follow it, so that the callers have a record to write their values to.
    static void tabela(data::MemTable& t, std::initializer_list<const char*> numeros,
                       std::initializer_list<const char*> datas,
                       std::initializer_list<const char*> textos) {
        for (const char* c : numeros) t.addFieldDef(c, data::FieldType::Float);
        for (const char* c : datas) t.addFieldDef(c, data::FieldType::DateTime);
        for (const char* c : textos) t.addFieldDef(c, data::FieldType::String, 20);
        t.open();
        t.append();
    }
    data::MemTable cabecalho_;
};

// Fixture with the pending bulletin 7 and a context for it. Its tests call the routines directly,
// as no form is needed for them, and compare the database as text through linhas().
class Refaturamento : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        // The reason comes first because the bulletin below refers to it by its id.
        exec(
            "INSERT INTO QUARN_VEN.MOTIVO_DEVOLUCAO_VENDA (ID_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) "
            "VALUES (1, 'Avaria')");
        exec(
            "INSERT INTO QUARN_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
            "PENDENTE_REFATURAMENTO, REFATURAMENTO, CODIGO_EMPRESA, ID_MOTIVO_DEVOLUCAO_VENDA) "
            "VALUES (7, 1, 1, 1, 1)");
    }
    // Links an order to bulletin 7 and a load list. The link's id is 900 plus the order, so order
    // 2 gets 902, and an order can be linked here once between two clean-ups. No ROMANEIO row is
    // written for the number given.
    void liga(int pedido, int romaneio) {
        exec(
            "INSERT INTO QUARN_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
            "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (" +
            std::to_string(900 + pedido) + ", 7, " + std::to_string(pedido) + ", " +
            std::to_string(romaneio) + ")");
    }
    // Turns a result into one string: a blank after each value, "-" for a null and "| " after each
    // row. A row of 1 and null reads "1 - | ", and a result without rows is an empty string.
    std::string linhas(const std::string& sql) {
        std::string s;
        for (auto& l : conn().execute(sql).rows) {
            for (auto& v : l) s += (v.isNull() ? std::string("-") : v.asText()) + " ";
            s += "| ";
        }
        return s;
    }
    Contexto contexto;
};

// Order 2 is the earlier re-invoicing order with load list 50, order 1 the new one. The list is
// shared only while order 2 is neither invoiced nor has a cancelled invoice; otherwise the search
// gives 0 and a new list is made.
TEST_F(Refaturamento, AnOrderGetsANewLoadListOrTheOneOfAnOpenEarlierOrder) {
    struct Case {
        const char* id;
        const char* anterior;  // what happened to the earlier re-invoicing order 2
        bool reutiliza;
    } cases[] = {
        {"aberto", "", true},
        {"faturado", "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 2",
         false},
        {"nota cancelada",
         "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
         "SEQUENCIAL_PEDIDO, NOTA_SAIDA, SITUACAO) VALUES (1, 1, 2, 1, 'C')",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clears what the case before left, so each case starts from the same two orders and the
        // count of load lists below is its own.
        exec("DELETE FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO");
        exec("DELETE FROM QUARN_VEN.PEDIDO");
        exec("DELETE FROM QUARN_MAT.NOTA_SAIDA");
        exec("DELETE FROM QUARN_VEN.ROMANEIO");
        pedido(1, {{"FECHADO", "0"}});
        pedido(2);
        liga(2, 50);
        if (*c.anterior) exec(c.anterior);
        // Asked before order 1 has a link, so only order 2's can supply the 50.
        EXPECT_EQ(rotinas::BuscaRomaneioRefaturamento(contexto, data::Variant(7.0)),
                  c.reutiliza ? 50 : 0);
        rotinas::GeraRomaneioRefaturamento(contexto, data::Variant(1.0), data::Variant(7.0));
        // A new load list takes the next number of its sequence.
        std::string romaneio = "50";
        if (!c.reutiliza) {
            romaneio = linhas("SELECT SEQUENCIAL_ROMANEIO FROM QUARN_VEN.ROMANEIO");
            // linhas() gives the number with its separators, such as "1000 | "; cutting at the
            // first blank leaves the number.
            romaneio = romaneio.substr(0, romaneio.find(' '));
            // Only a lower bound: deleting the rows between cases does not set the sequence back,
            // so the number depends on the cases run before.
            EXPECT_GE(std::stoi(romaneio), 1000);
        }
        // The order was open with FECHADO 0; getting its load list also closes it.
        EXPECT_EQ(linhas("SELECT SEQUENCIAL_ROMANEIO, FECHADO, ORDEM_CARREGAMENTO FROM "
                         "QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
                  romaneio + " 1 0 | ");
        EXPECT_EQ(linhas("SELECT SEQUENCIAL_ROMANEIO FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO "
                         "WHERE SEQUENCIAL_PEDIDO = 1"),
                  romaneio + " | ");
        // List 50 exists only in the link, so reusing it leaves the table empty; otherwise exactly
        // one row is added.
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ROMANEIO"), c.reutiliza ? "0 | " : "1 | ");
    }
    // The row left by the last case: the date and company come from the context's header, the
    // state from its transport, and the region is null there.
    EXPECT_EQ(linhas("SELECT CODIGO_EMPRESA, TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY'), "
                     "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, LIBERADO, EXPEDIDO, UF_PLACA FROM "
                     "QUARN_VEN.ROMANEIO"),
              "1 15/03/2024 - TESTER 1 1 SC | ");
}

// The outer blanks are cut and one is put between letters and digits: " ABC1234 " becomes "ABC
// 1234". A plate that already has its blank is not given a second one, and one made of blanks
// alone is stored as null.
TEST_F(Refaturamento, PlatesAreWrittenWithTheirBlankAndEmptyOnesAsNull) {
    pedido(1, {{"FECHADO", "0"}});
    contexto.transporte.fieldByName("PLACA_VEICULO").setAsString(" ABC1234 ");
    contexto.transporte.fieldByName("PLACA_CARRETA").setAsString("ABC 1234");
    contexto.transporte.fieldByName("PLACA_CARRETA2").setAsString("  ");
    rotinas::GeraRomaneioRefaturamento(contexto, data::Variant(1.0), data::Variant(7.0));
    // Each plate holds a blank itself, so the first two columns take up four words of the expected
    // text.
    EXPECT_EQ(linhas("SELECT PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2, CODIGO_VEICULO, "
                     "NUMERO_LACRE FROM QUARN_VEN.ROMANEIO"),
              "ABC 1234 ABC 1234 - - - | ");
    // The link is written once however often it is asked for.
    rotinas::GravaBoletimPedidoRefaturado(contexto, 1000, data::Variant(1.0), data::Variant(7.0));
    // GeraRomaneioRefaturamento has already linked order 1, so the direct call finds the link and
    // adds no row.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO"), "1 | ");
}

// The undo removes the order with its item and link in both cases; mantemPendente decides only
// what becomes of the bulletin.
TEST_F(Refaturamento, UndoingDeletesTheOrderAndShowsTheBulletinsSituation) {
    for (bool mantem : {true, false}) {
        SCOPED_TRACE(mantem);
        // Sets the bulletin back to pending for the second case; the order, item and link are made
        // anew because the first case deleted them.
        exec("UPDATE QUARN_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1");
        pedido(1);
        item(1);
        liga(1, 50);
        contexto.mantemPendente = mantem;
        rotinas::DesfazPedidoRefaturamento(contexto, data::Variant(1.0));
        // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
        EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM QUARN_VEN.PEDIDO) + (SELECT COUNT(*) FROM "
                         "QUARN_VEN.ITEM_PEDIDO) + (SELECT COUNT(*) FROM "
                         "QUARN_VEN.BOLETIM_PEDIDO_REFATURADO) FROM DUAL"),
                  "0 | ");
        // Looks at the dataset the bulletin screen holds, not at the row in the database: the undo
        // has to bring the screen up to date as well.
        EXPECT_EQ(contexto.boletim.fieldByName("PENDENTE_REFATURAMENTO").asString(),
                  mantem ? "1" : "0");
        // The text runs opposite to the flag: still pending reads "NÃO", no longer pending reads
        // "SIM".
        EXPECT_EQ(contexto.boletim.fieldByName("DESC_RAFATURAMENTO").asString(),
                  mantem ? "NÃO" : "SIM");
    }
}

// The list says that it comes from a bulletin, origem "BO", but contextoBoletim is not set. Both
// actions must stop with the message before they write anything.
TEST_F(Refaturamento, TheOrderFormRefusesBulletinActionsWithoutAContext) {
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    abreLista();
    lista->origem = "BO";
    lista->MainTable.beforePost = [](data::Dataset&) {};
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        for (ui::SpeedButton* b : {f.B_AdicionaItens, f.b_Composicao}) {
            // Enabled by hand so that the click reaches the action whatever state the form gave
            // the button.
            b->setEnabled(true);
            user.expectMessage(MessageKind::Error,
                               "Contexto do boletim de ocorrência não informado.");
            user.click(*b);
        }
        // Leaving asks about saving only if something has changed, so the question is expected
        // under the same condition. The No leaves the changes unsaved. Later tests leave the form
        // in the same way.
        if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*f.B_Sair);
    });
    // Neither action got as far as writing: there is no load list, and the order's one item is
    // still there.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ROMANEIO"), "0 | ");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), "1 | ");
}

// Fixture for the form's bulletin panel. Order 1 is the empty order to be filled, order 9 the one
// whose goods came back on bulletin 7. Tests change a limit, a price or a parameter and then click
// the panel's button.
class RefaturamentoNoPedido : public Refaturamento {
  protected:
    void SetUp() override {
        Refaturamento::SetUp();
        // Turns the credit checks on, with limits of 100000 that the usual copy stays far below. A
        // test on refusals lowers just the limit it needs.
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        exec(
            "UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100000, "
            "LIMITE_PEDIDO = 100000, IGNORAR_LIMITE_CREDITO_MATRIZ = 1");
        pedido(1, {{"FECHADO", "0"}});
        // The returned order 9: product 1 by weight, shipped by batch; product 3 by unit, by hand.
        pedido(9);
        // The devolvido() calls below refer to these two items by the ids 1 and 2, so the two
        // item() calls must keep their order.
        item(9, {{"SEQUENCIAL_PRODUTO", "1"},
                 {"TIPO_UNIDADE_MEDIDA", "'P'"},
                 {"MODO_EMBARQUE", "'L'"}});
        item(9, {{"MODO_EMBARQUE", "'B'"}});
        devolvido(1, 1, "2.5", "3", "'KG'");
        devolvido(2, 2, "5", "2.5", "'UN'");
        abreLista();
        // Origin and context are set before the order opens, as the form reads them from the list:
        // with both, the panel shows and its button can work.
        lista->origem = "BO";
        lista->contextoBoletim = &contexto;
        lista->MainTable.beforePost = [](data::Dataset&) {};  // the header's checks not carried
    }
    // peso, quantidade and unidade go into the SQL as they are, so unidade brings its own quotes.
    // The unit price of 10 written here is not the one the copy uses; that comes from the returned
    // order's item, 50 by default.
    void devolvido(int id, int item, const char* peso, const char* quantidade,
                   const char* unidade) {
        exec(
            "INSERT INTO QUARN_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
            "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE, VALOR_UNITARIO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(id) + ", 7, " + std::to_string(item) + ", " + peso + ", " + quantidade +
            ", 10, " + unidade + ")");
    }
    // Opens order 1 and clicks the bulletin button; `depois` runs in the order form after it.
    void copia(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            ASSERT_TRUE(f.gbAdicionaItensBO->isVisible());
            user.click(*f.B_AdicionaItens);
            // An empty function tests false, so copia() without an argument goes straight to
            // leaving the form.
            if (depois) depois(f);
            // Tested after depois has run, so that changes made there count too.
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    }
    // The compared strings follow this column order. "1 2.5 P L 1 0 0 1" is product 1, quantity
    // 2.5 by weight, mode L, TRAVA_QTDE_ITEM_REFATURADO 1, nothing in the two shipped amounts and
    // EXPEDIDO 1.
    std::string itensCopiados() {
        return linhas(
            "SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
            "TRAVA_QTDE_ITEM_REFATURADO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, EXPEDIDO FROM "
            "QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1 ORDER BY SEQUENCIAL_PRODUTO");
    }
};

// With the parameter on, the goods shipped by batch keep mode L and get their shipped amounts set
// to 0, while those shipped by hand bring back the returned amounts.
TEST_F(RefaturamentoNoPedido, TracedGoodsComeBackToBeShippedAgainOthersAsShipped) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = 1");
    copia([&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
        // At the returned items' price.
        EXPECT_DOUBLE_EQ(f.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 2.5 * 50 + 2.5 * 50);
        user.click(*f.B_AdicionaItens);  // a second click finds nothing more to copy
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
    });
    // Product 1 by weight takes the weight; product 3's 2.5 shipped units are stored as 3.
    EXPECT_EQ(itensCopiados(), "1 2.5 P L 1 0 0 1 | 3 2.5 U B 0 3 5 1 | ");
    // EXPEDIDO stays null on the order, although it is closed and has its load list, because the
    // traced product is still to be shipped.
    EXPECT_EQ(linhas("SELECT EXPEDIDO, FECHADO, SEQUENCIAL_ROMANEIO FROM QUARN_VEN.PEDIDO WHERE "
                     "SEQUENCIAL_PEDIDO = 1"),
              "- 1 1000 | ")
        << "traced goods leave the order to be shipped";
}

// Without the parameter the batch goods change to mode B, their quantity is not locked and they
// carry the returned 3 units and 2.5 of weight as shipped. With nothing left to ship, the order
// itself is marked as shipped.
TEST_F(RefaturamentoNoPedido, WithoutTraceabilityTheOrderIsShipped) {
    // The shipped units are rounded to the nearest whole: 2.2 is stored as 2, where the 2.5 of the
    // test before became 3. The item's own quantity keeps its 2.2.
    exec(
        "UPDATE QUARN_VEN.BOLETIM_OCORRENCIA_DEV_ITEM SET QUANTIDADE = 2.2 WHERE "
        "ID_BOLETIM_OCORRENCIA_DEV_ITEM = 2");
    copia();
    EXPECT_EQ(itensCopiados(), "1 2.5 P B 0 3 2.5 1 | 3 2.2 U B 0 2 5 1 | ");
    EXPECT_EQ(linhas("SELECT EXPEDIDO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "1 | ");
}

// Product 1 costs 2.5 times 50, or 125, under the limit of 200. Product 2 adds 4 times 40, or 160,
// and the 285 is refused. What was copied before stays in the order.
TEST_F(RefaturamentoNoPedido, ACreditRefusalKeepsTheProductsCopiedBeforeAndStopsTheCopy) {
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 200");
    // Product 2 (4 units at 40) takes the order past its limit after product 1's 125; product 3,
    // free of charge, would pass if the copy went on.
    item(9, {{"SEQUENCIAL_PRODUTO", "2"}, {"VALOR_UNITARIO", "40"}, {"MODO_EMBARQUE", "'B'"}});
    devolvido(3, 3, "5", "4", "'UN'");
    // Item 2 is product 3 of the returned order, now free of charge.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Warning,
                           "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        user.click(*f.B_AdicionaItens);
        // The copy goes by product. In the order of the bulletin's rows, the free product 3 would
        // have come before product 2 and two records would be here.
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 1);
        // The refused product leaves no trace in the header's total either.
        EXPECT_DOUBLE_EQ(f.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 125);
        if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_PRODUTO FROM QUARN_VEN.ITEM_PEDIDO WHERE "
                     "SEQUENCIAL_PEDIDO = 1"),
              "1 | ");
}

TEST_F(RefaturamentoNoPedido, ProductsWithoutValueAreCopiedWithoutCreditChecks) {
    // The customer has no credit left: any priced product would be refused.
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = -100");
    // Both returned items now cost nothing; no credit message is expected during the click, so one
    // coming up would not be foreseen.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 9");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.click(*f.B_AdicionaItens);
        // Read while the form is still open: the copied items are in the database before the user
        // leaves.
        EXPECT_EQ(linhas("SELECT SEQUENCIAL_PRODUTO, VALOR_UNITARIO FROM QUARN_VEN.ITEM_PEDIDO "
                         "WHERE SEQUENCIAL_PEDIDO = 1 ORDER BY SEQUENCIAL_PRODUTO"),
                  "1 0 | 3 0 | ");
        // The order's total is 0, under the minimum value, so leaving raises this message. Only a
        // fragment of it is given, hence the Contains.
        user.expectMessage(MessageKind::Error, "abaixo do valor mínimo", ModalResult::Cancel,
                           ui::testing::Match::Contains);
        user.click(*f.B_Sair);
    });
}

// The failure comes after the click on the copy button and takes the whole order back: order 1 is
// deleted, not left without a load list.
TEST_F(RefaturamentoNoPedido, AFailedLinkDeletesTheOrderAndClosesTheForm) {
    // The load list cannot be written: its next number is taken.
    exec("INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1000, 1)");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Error,
                           "Não foi possível incluir o pedido. \rProblemas ao Gerar o Romaneio! \r",
                           ModalResult::OK, ui::testing::Match::Contains);
        user.click(*f.B_AdicionaItens);  // and the form closes, asking nothing
    });
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "0 | ");
    // The one row is the load list inserted above, so the failed attempt added none.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ROMANEIO"), "1 | ");
    // mantemPendente is false by default, so "SIM" shows that the undo also reached the bulletin
    // screen's data.
    EXPECT_EQ(contexto.boletim.fieldByName("DESC_RAFATURAMENTO").asString(), "SIM");
}

// "B" refuses the copy outright. "N" leaves the decision to the user: No copies nothing, Yes
// copies both products.
TEST_F(RefaturamentoNoPedido, TheCustomersSefazSituationGuardsTheCopy) {
    struct Case {
        const char* situacao;
        ModalResult resposta;  // to the question of "N"
        const char* itens;     // products copied
    } cases[] = {
        {"B", ModalResult::None, "0 | "},
        {"N", ModalResult::No, "0 | "},
        {"N", ModalResult::Yes, "2 | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.situacao) + (c.resposta == ModalResult::Yes ? " sim" : ""));
        // The cases share order 1, so its items and link are removed and the order is opened again
        // without a load list before each one.
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
        exec("DELETE FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO");
        exec(std::string("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_ROMANEIO = NULL, "
                         "SITUACAO_SINTEGRA = '") +
             c.situacao + "' WHERE SEQUENCIAL_PEDIDO = 1");
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // None marks the case that shows an error instead of asking a question.
            if (c.resposta == ModalResult::None)
                user.expectMessage(MessageKind::Error,
                                   "Operação não permitida! O Cliente está com a Situação "
                                   "Bloqueado na Sefaz.");
            else
                user.expectMessage(
                    MessageKind::Confirmation,
                    "Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a digitação "
                    "do pedido?\rObs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso "
                    "o cliente tenha restrição.",
                    c.resposta);
            user.click(*f.B_AdicionaItens);
            if (c.resposta == ModalResult::Yes) {
                // Going on in spite of the warning is recorded on the order: its "N" becomes "F".
                EXPECT_EQ(f.MainTable->fieldByName("SITUACAO_SINTEGRA").asString(), "F");
            }
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
                  c.itens);
    }
}

// The first round has no composition and must change nothing, so the second can start from the
// same two items. There product 3 gives way to its components 1 and 2.
TEST_F(RefaturamentoNoPedido, AnItemIsReplacedByTheComponentsOfItsProduct) {
    item(1, {{"SEQUENCIAL_PRODUTO", "3"}, {"TIPO_UNIDADE_MEDIDA", "'P'"}});
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}});  // stays: the order keeps its minimum value
    // Set for product 2 alone: the new item of product 2 has the 1 and that of product 1 a null,
    // so the value comes from each component's product.
    exec(
        "UPDATE QUARN_VEN.PRODUTO SET PERMITE_CARREGAR_PRODUCAO_DIA = 1 WHERE "
        "SEQUENCIAL_PRODUTO = 2");
    for (bool composto : {false, true}) {
        SCOPED_TRACE(composto);
        if (composto)
            for (int filho : {1, 2})
                exec(
                    "INSERT INTO QUARN_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, "
                    "SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (3, " +
                    std::to_string(filho) + ", 1)");
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            if (!composto)
                user.expectMessage(MessageKind::Information, "Este produto não possui composição!");
            user.click(*f.b_Composicao);
            // The components are added with quantity and price 0, to be filled in by the user; the
            // 1 given in COMPOSICAO is not taken over. The first "1 10 50 U" is the item that was
            // there before.
            EXPECT_EQ(linhas("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
                             "TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA "
                             "FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1 ORDER BY "
                             "SEQUENCIAL_ITEM_PEDIDO"),
                      composto ? "1 10 50 U - - | 1 0 0 P B - | 2 0 0 P B 1 | "
                               : "3 10 50 P - - | 1 10 50 U - - | ");
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), composto ? 3 : 2);
            // Leaving a re-invoicing order with unpriced items asks first; No stays.
            if (composto) {
                user.expectMessage(MessageKind::Confirmation,
                                   "Há produto(s) com valor unitário zerado! Se abandonar a tela "
                                   "seu pedido será excluído. Deseja continuar?",
                                   ModalResult::No);
                // The No keeps the form open, so a second click on B_Sair is needed further down.
                user.click(*f.B_Sair);
                exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 1");
                // The prices were changed behind the form's back. Only closing and opening the
                // dataset again brings them in; with the old zeros the question about unpriced
                // items would come again.
                f.Q_Item_Pedido.close();
                f.Q_Item_Pedido.open();
                // The order's total is what its header says: 0 now.
                user.expectMessage(MessageKind::Error, "abaixo do valor mínimo",
                                   ModalResult::Cancel, ui::testing::Match::Contains);
            }
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    }
}

// The menu entry heeds the state of its button: with B_AdicionaItens disabled it copies nothing
// and also skips what follows a copy, the load list, the closing and the shipped mark.
TEST_F(RefaturamentoNoPedido, TheMenuEntryOfADisabledButtonWritesNothing) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.B_AdicionaItens->setEnabled(false);
        user.click(*f.EntradaMenuItens(7));
        EXPECT_EQ(f.EntradaMenuItens(7)->caption(), "Incluir Produto do Boletim Ocorrência");
        if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*f.B_Sair);
    });
    // The order is just as SetUp left it: not shipped, open and without a load list.
    EXPECT_EQ(linhas("SELECT EXPEDIDO, FECHADO, SEQUENCIAL_ROMANEIO FROM QUARN_VEN.PEDIDO WHERE "
                     "SEQUENCIAL_PEDIDO = 1"),
              "- 0 - | ")
        << "not marked shipped without a walk";
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
              "0 | ");
}

}  // namespace
