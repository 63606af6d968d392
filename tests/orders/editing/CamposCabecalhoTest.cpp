// The order header's fields as a clerk types them, on the stand-in database: a new order from
// agent to first item with the defaults the customer's and agent's registrations give, the
// refusals of the exits, the searches, delivery and freight, and the discounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace orders::testing {
namespace {

using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using ui::MessageKind;
using ui::ModalResult;

// The exact question the order form shows when it is left with unsaved changes. sairSemGravar
// queues it with the answer No, so a change of wording in the form has one place to follow here.
const std::string kSalvar = "Dados alterados. Deseja gravar o registro?";

// Each test prepares rows through SQL, opens the list and then the order form, and drives that
// form from a script that runs while the form is modal. Windows and messages are queued on `user`
// before the action that raises them, because that action does not return until they are answered.
// Checks inside a script see the header as it is being edited; checks after it read what reached
// the database.
class CamposCabecalho : public OrderFormTest {
  protected:
    // The base class goes first, since the updates below need its tables and rows. None of the
    // registrations here has a guard per test, so a test that wants another region, default or
    // category flag changes it after this has run.
    void SetUp() override {
        OrderFormTest::SetUp();
        // Customer 101 is of region 1 and has a complete address; agent 201 serves region 1.
        exec("UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1");
        // DEFAULT is a reserved word in Oracle SQL, so the column name has to stay in quotes.
        // Marking category 1 as the default lets a new order fill its category without typing; a
        // test that sets the flag to 0 gets an order that stops there.
        exec(
            "UPDATE QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 1 WHERE "
            "SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        // There is no WHERE, so the flag is cleared for the categories that exist at this moment.
        // A category that a test inserts later, such as number 3 in the category search, is not
        // covered by it.
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0");
    }
    // The order form edits the list's own MainTable, so the header can be read here while the
    // form, or even the item form above it, is open. `lista` must already be set: novoPedido opens
    // the list itself when needed, and a test that uses `lista` earlier has to open it first.
    data::Field& campo(const char* nome) { return lista->MainTable.fieldByName(nome); }
    // Takes the first column of the first row. `at` throws when the query gives no row, so a
    // SELECT without an aggregate also proves that its row exists, while COUNT(*) gives a row with
    // 0 on an empty table.
    double numero(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asDouble();
    }

    // A new order from the list's B_Novo; `script` runs in the order form.
    void novoPedido(std::function<void(TF_DigitacaoPedidoDetalhe&)> script) {
        // The list is opened once per test and then reused, so a loop over cases can call this
        // repeatedly. The form therefore starts from whatever the list read earlier, unless the
        // test makes it read again.
        if (lista == nullptr) abreLista();
        // Queued before the click, because the click opens the modal form and returns only after
        // the script has closed it. A script must therefore end by leaving the form.
        user.expectModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", std::move(script));
        user.click(*lista->B_Novo);
        // Zero shows both that the form really opened and that nothing queued by the script was
        // left unanswered, so a message the form failed to show is caught here even if the script
        // does not check for it.
        EXPECT_EQ(user.pending(), 0u);
    }
    // Types `texto` in place of what the edit shows, then leaves it for `proximo`.
    void digita(ui::Edit& edit, const std::string& texto, ui::Control& proximo) {
        // The order matters: selecting the old text makes the typing replace it instead of adding
        // to it, and moving the focus to `proximo` is what runs the edit's exit. Whatever that
        // exit shows must be queued before this is called, and `proximo` must be a different
        // control.
        user.focus(edit);
        edit.selectAll();
        user.type(edit, texto);
        user.focus(proximo);
    }
    // For a header with unsaved changes. On an unchanged header the question would not come and
    // the queued answer would stay pending, which novoPedido reports after the form closes.
    // Scripts that call cancel() on the table first leave with a plain click on B_Sair instead.
    void sairSemGravar(TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Confirmation, kSalvar, ModalResult::No);
        user.click(*f.B_Sair);
    }
    // The search's rows as "<column> " texts in the search's order.
    static std::string linhas(data::Query& q, const char* coluna) {
        // Every value is followed by a space, the last one too, so codes 1 and 28 read "1 28 " and
        // an empty search reads "". The walk leaves the query past its last row, so a later choice
        // has to go back to the first.
        std::string texto;
        for (q.first(); !q.eof(); q.next()) texto += q.fieldByName(coluna).asString() + " ";
        return texto;
    }
    // Puts the search on the row whose `coluna` reads `valor` and takes it.
    void escolhe(C_PesquisaGlobal5::TF_PesquisaGlobal5& p, const char* coluna,
                 const std::string& valor) {
        // Searches from the first row, whatever the position left by an earlier walk, and compares
        // as text. The loop has no body: it stops on the first match or at the end, and the
        // query's position is the result.
        data::Query& q = p.Query();
        for (q.first(); !q.eof() && q.fieldByName(coluna).asString() != valor; q.next()) {
        }
        // A failed ASSERT returns from this helper only, not from the calling script. B_OK is then
        // not clicked, so no wrong row is taken.
        ASSERT_FALSE(q.eof()) << valor << " is not offered";
        user.click(*p.B_OK);
    }
};

// The main road: agent and customer typed; every other header field comes from the registers,
// the header is saved and the item form opens for the first item.
TEST_F(CamposCabecalho, ANewOrderTypedFromAgentToCustomerOpensItsFirstItem) {
    // Set from inside the item form's script, so it tells directly that the item form was shown
    // and not merely that the customer's exit finished.
    bool abriuItem = false;
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE").asString(), "201");
        EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE").asString(), "");
        // Must be queued before the customer is typed, since it is the customer's exit that fills
        // the rest of the header, saves it and opens the item form. The checks inside run at that
        // moment, with the header complete.
        user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
            "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                abriuItem = true;
                EXPECT_EQ(campo("CODIGO_CLIENTE").asString(), "101");
                EXPECT_EQ(campo("NOME_CLIENTE").asString(), "Mercado Bom Preço Ltda");
                EXPECT_EQ(campo("REGIAO_VENDA").asString(), "Litoral");
                EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").asString(), "1");
                EXPECT_EQ(campo("DESCRICAO_CATEGORIA").asString(), "Venda");
                EXPECT_EQ(campo("NUMERO_TABELA").asString(), "100");
                EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO").asString(), "1");
                EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").asString(), "1");
                EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").asString(), "Boleto");
                EXPECT_FALSE(f.DBEdit5->isEnabled()) << "the agent's only table is locked";
                EXPECT_FALSE(f.DBEdit6->isEnabled()) << "the only condition is locked";
                // Leaves the item form without typing an item. The header stays saved, which is
                // what the count after the form checks.
                user.click(*i.B_Sair);
            });
        digita(*f.DBEdit4, "101", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_TRUE(abriuItem);
        // No question is queued here: the header was saved before the item form opened, so leaving
        // has nothing left to ask about.
        user.click(*f.B_Sair);
    });
    // Read with the forms closed and straight from the database, so values that lived only in the
    // edited table would not count. The customer, category and agent must stand together in one
    // row.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE CODIGO_CLIENTE = 101 AND "
                     "SEQUENCIAL_CATEGORIA_PEDIDO = 1 AND CODIGO_REPRESENTANTE = 201"),
              1)
        << "the add saved the header";
}

// Without the entity's CEP the customer's exit refuses with the address text, no item form opens
// and the add's own save refuses the same way: nothing is saved.
TEST_F(CamposCabecalho, ACustomerWithoutCepIsRefusedAndNothingIsSaved) {
    // The CEP is removed from the customer's entity, not from the customer's own row, and before
    // the form opens, so that the exit finds it empty.
    exec("UPDATE QUARN_VEN.ENTIDADE SET CEP = NULL WHERE CODIGO_ENTIDADE = 101");
    const std::string texto =
        "Verifique o cadastro de entidade!\r\nCEP da entidade do cliente não informado!";
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        user.expectMessage(MessageKind::Warning, texto);
        digita(*f.DBEdit4, "101", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u);
        // This refusal keeps the typed customer, unlike the refusal of another agent's customer,
        // which clears it. That is why the add below meets the same customer and must check it
        // again.
        EXPECT_EQ(campo("CODIGO_CLIENTE").asString(), "101") << "what the exit wrote stays";
        // The text is queued a second time because two separate paths show it: the exit above and
        // the save that the add starts. With one expectation the second box would come
        // unannounced.
        user.expectMessage(MessageKind::Warning, texto);
        user.click(*f.B_Adiciona);
        EXPECT_EQ(user.pending(), 0u);
        // The global form pointer is null while no item form exists, so this shows that the
        // refused save stopped the add before the form was created.
        EXPECT_EQ(U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto, nullptr);
        sairSemGravar(f);
    });
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"), 0);
}

// Each exit's refusal: its text and kind, where the focus goes, what stays written.
TEST_F(CamposCabecalho, TheExitsRefuseWithTheirTexts) {
    // One row per refusal. A row names its controls by pointer to member because the form does not
    // exist yet when the table is built; they are resolved on the form that each case opens.
    struct Caso {
        const char* id;
        std::string cadastro;
        ui::DBEdit* TF_DigitacaoPedidoDetalhe::*edit;
        const char* texto;
        MessageKind tipo;
        // Null means that the focus is not checked for the case. Where it is set, it is the
        // refused edit itself, which takes the focus back from the control the typing moved to.
        ui::DBEdit* TF_DigitacaoPedidoDetalhe::*foco;
        // Read together with `valor`, which is both the text typed and the text expected to
        // remain. The refusals in this table warn without clearing, so a clerk can correct what is
        // there.
        const char* coluna;  // the column that keeps the typed value
        const char* valor;
    } casos[] = {
        {"tabela-de-outro", "", &TF_DigitacaoPedidoDetalhe::DBEdit5,
         "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", MessageKind::Warning,
         &TF_DigitacaoPedidoDetalhe::DBEdit5, "NUMERO_TABELA", "200"},
        {"tabela-bloqueada",
         "INSERT INTO QUARN_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, "
         "SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (1, 2, DATE '2024-03-01', 'B')",
         &TF_DigitacaoPedidoDetalhe::DBEdit5,
         "Não é possível realizar esta operação com uma Tabela Bloqueada!", MessageKind::Warning,
         &TF_DigitacaoPedidoDetalhe::DBEdit5, "NUMERO_TABELA", "200"},
        {"categoria-sem-vinculo", "", &TF_DigitacaoPedidoDetalhe::DBEdit3,
         "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
         "Representante, ou se está ativa!",
         MessageKind::Warning, &TF_DigitacaoPedidoDetalhe::DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO",
         "9"},
        {"condicao-de-outra-situacao",
         "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
         "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, 28, '28 Dias')",
         &TF_DigitacaoPedidoDetalhe::DBEdit6,
         "Esta Condição de Pagamento não é autorizada para este Cliente!", MessageKind::Error,
         nullptr, "CODIGO_CONDICAO_PAGAMENTO", "28"},
        {"especie-que-o-agente-nao-tem",
         "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, "
         "'Cartão', 'CT')",
         &TF_DigitacaoPedidoDetalhe::DBEdit11, "Essa Espécie Cobrança não é deste Representante!",
         MessageKind::Warning, nullptr, "ID_ESPECIE_COBRANCA", "2"},
        {"especie-de-outro-agente", "", &TF_DigitacaoPedidoDetalhe::DBEdit11,
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!",
         MessageKind::Warning, nullptr, "ID_ESPECIE_COBRANCA", "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Values given to `pedido` are pieces of SQL, not plain texts: a number stands as it is,
        // while a text needs its own quotes, as in "'F'", and a date is written as a DATE literal.
        pedido(1, {{"FECHADO", "0"}});
        // What a case registers stays for the cases after it, so their order matters. The first
        // two both type table 200: the first must run without the blocking row to get the
        // ownership text, and once table 2, number 200, has its 'B' row the blocked text comes
        // instead, though the table still belongs to neither agent nor customer.
        if (!c.cadastro.empty()) exec(c.cadastro);
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            ui::DBEdit& edit = *(f.*c.edit);
            user.expectMessage(c.tipo, c.texto);
            // The exit runs only when the focus really moves, so the usual target DBEdit3 is
            // swapped for DBEdit5 in the category case, where DBEdit3 is the edit being typed in.
            digita(edit, c.valor, &edit == f.DBEdit3 ? *f.DBEdit5 : *f.DBEdit3);
            EXPECT_EQ(user.pending(), 0u);
            if (c.foco != nullptr) {
                EXPECT_EQ(f.activeControl(), f.*c.foco);
            }
            EXPECT_EQ(campo(c.coluna).asString(), c.valor);
            // Drops the refused value, so leaving finds no change and asks nothing. Without it the
            // save question would appear with no answer queued.
            lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
        // The next case creates order 1 again under the same key, so the old one has to go first.
        // The registrations are left as they are.
        exec("DELETE FROM QUARN_VEN.PEDIDO");
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    }
}

// A customer that is not the agent's in any of the agent's regions is refused and cleared.
TEST_F(CamposCabecalho, ACustomerOfAnotherAgentIsRefusedAndCleared) {
    // Removes every link between customers and agents, so customer 101 exists and is in the
    // agent's region but is no longer the agent's.
    exec("DELETE FROM QUARN_FIN.CLIENTE_REPRESENTANTE");
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        user.expectMessage(MessageKind::Warning,
                           "Este Cliente não é deste Representante ou o Cliente não pertence a "
                           "Região de Venda informada!");
        digita(*f.DBEdit4, "101", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u);
        // The typed code itself is emptied, and the focus returns to the customer edit, so the
        // clerk starts again from a blank field instead of correcting the refused code.
        EXPECT_TRUE(campo("CODIGO_ENTIDADE_CLIENTE").isNull());
        EXPECT_EQ(f.activeControl(), f.DBEdit4);
        EXPECT_TRUE(campo("CODIGO_CLIENTE").isNull()) << "nothing of the customer is copied";
        sairSemGravar(f);
    });
}

// The customer search lists the customers of the order's agent; a text typed where a code goes
// never reaches the statement.
TEST_F(CamposCabecalho, TheCustomerSearchListsTheAgentsCustomersAndAChoiceRunsTheExit) {
    // Links a second customer to another agent. Without this row the search could list one
    // customer even if it ignored the agent, and the count below would prove nothing.
    exec(
        "INSERT INTO QUARN_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
        "VALUES (102, 202)");
    // The filter is neither 'R', by region, nor 'E', by team, as in other tests here, so the count
    // of one rests on the agent typed in the order.
    exec("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'N'");
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(p.Query().recordCount(), 1) << "only the agent's customer";
            EXPECT_EQ(p.Query().fieldByName("Fantasia").asString(), "Bom Preço");
            user.click(*p.B_Cancela);
        });
        user.click(*f.B_Cliente);
        EXPECT_TRUE(campo("CODIGO_ENTIDADE_CLIENTE").isNull()) << "a cancel changes nothing";

        // A typed team code goes into the agent search as a quoted text.
        campo("CODIGO_EQUIPE_VENDA").setAsString("x'OR'1'='1");
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            // Zero rows show that the whole text, quotes included, was compared as one team code.
            // Had its quotes ended the literal, the part '1'='1' would be true and agents could be
            // offered.
            EXPECT_EQ(p.Query().recordCount(), 0);
            user.click(*p.B_Cancela);
        });
        user.click(*f.b_representante);
        // The agent typed at the start is still there: the cancelled search changed nothing, even
        // with a team code that matches no team.
        EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE").asString(), "201");
        sairSemGravar(f);
    });
}

// Freight: a mode other than 0 and 3 locks and clears the charge; 0 frees it; the charge opens
// the value.
TEST_F(CamposCabecalho, TheFreightModeAndChargeFollowTheUser) {
    exec(
        "INSERT INTO QUARN_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES "
        "(2, 'Terceiros')");
    // The order starts with mode 0, the charge ticked and a value of 30, so both the box and the
    // value begin open and the later locking has something to clear.
    pedido(1, {{"FECHADO", "0"},
               {"CODIGO_MODALIDADE_FRETE", "0"},
               {"COBRAR_FRETE_VENDA", "1"},
               {"VALOR_FRETE", "30"}});
    // The company's setting and the user's right are both switched on before the order opens, so
    // the form builds its freight page with them in force.
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1");
    funcionario("VISUALIZA_FRETE_PEDIDO = 1");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->setActivePage(f.TabFretes);
        EXPECT_TRUE(f.chkCobrarFrete->isEnabled());
        EXPECT_FALSE(f.edtValorFrete->isReadOnly());
        user.choose(*f.dblkModalidadeFrete, "Destinatário");
        EXPECT_FALSE(f.chkCobrarFrete->isEnabled());
        // Locking also rewrites the data: the charge goes from 1 to 0 and the value from 30 to 0.
        // An order therefore cannot keep an amount that its new mode does not let the user see or
        // change.
        EXPECT_EQ(campo("COBRAR_FRETE_VENDA").asInteger(), 0);
        EXPECT_TRUE(f.edtValorFrete->isReadOnly());
        EXPECT_EQ(campo("VALOR_FRETE").asFloat(), 0);
        user.choose(*f.dblkModalidadeFrete, "Emitente");
        // Going back frees the box but does not restore the old charge or the 30. The box is
        // unticked at this point, which is why the next click writes 1 and opens the value, and
        // the one after it closes the value again.
        EXPECT_TRUE(f.chkCobrarFrete->isEnabled());
        user.click(*f.chkCobrarFrete);
        EXPECT_EQ(campo("COBRAR_FRETE_VENDA").asInteger(), 1);
        EXPECT_FALSE(f.edtValorFrete->isReadOnly());
        user.click(*f.chkCobrarFrete);
        EXPECT_TRUE(f.edtValorFrete->isReadOnly());
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// The delivery date follows its box; the place search needs a customer.
TEST_F(CamposCabecalho, TheDeliveryBoxesAndThePlaceSearch) {
    pedido(1, {{"FECHADO", "0"}, {"DATA_ENTREGA", "DATE '2024-03-20'"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Nobody ticked the box: it is set on opening because the order already has a delivery
        // date.
        EXPECT_TRUE(f.CheckBox1->isChecked());
        user.click(*f.CheckBox1);
        EXPECT_TRUE(campo("DATA_ENTREGA").isNull()) << "unticking clears the date";
        EXPECT_FALSE(f.AdrockDBDateTimeEdit1->isEnabled());
        // The order names no other place, so the main address is the starting choice. The two
        // boxes exclude each other: clicking check_outro below unticks this one and opens the
        // place combo and its search button.
        EXPECT_TRUE(f.check_enderecoprincipal->isChecked());
        f.PageControl1->setActivePage(f.Tab_LocalEntrega);
        user.click(*f.check_outro);
        EXPECT_FALSE(f.check_enderecoprincipal->isChecked());
        EXPECT_TRUE(f.DBLookupComboBox2->isEnabled());
        EXPECT_TRUE(f.B_Local_Entrega->isEnabled());
        // The customer is emptied directly in the table, because the exit of the customer edit
        // would bring its own checks. The search must then refuse with a message and open no
        // search window.
        campo("CODIGO_CLIENTE").clear();
        user.expectMessage(MessageKind::Warning, "É necessário informar o Cliente!");
        user.click(*f.B_Local_Entrega);
        EXPECT_EQ(user.pending(), 0u);
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// The discounts offered follow the agent's and customer's rights, the condition's fixed rates
// and the Suframa registration through its last day; an invoiced order keeps its rates.
TEST_F(CamposCabecalho, TheDiscountsFollowRightsRatesAndSuframa) {
    // One row holds the registrations to write and what the form must show and store for them. The
    // loop turns the text columns directly into SQL, so their values must follow the order of the
    // columns named beside them.
    struct Caso {
        const char* id;
        const char* agente;   // DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL
        int clienteEspecial;  // PERMITIR_DESCONTO_ESPECIAL
        const char* taxas;    // fixed promotional, special, financial (null: no condition)
        const char* validadeSuframa;
        const char* situacao;
        // Tells whether the discount page is shown at all. When false, the visibility flags of the
        // next row are not checked, since the edits lie on a hidden page; the rates are compared
        // in either case.
        bool aba;
        bool promocional, promocionalHabilitado, especial, financeiro;
        // A rate of 0 here means either no value or a stored zero, because the comparison reads a
        // null as 0.
        double taxaPromocional, taxaEspecial, taxaFinanceira;
    } casos[] = {
        // clang-format off
      {"sem-direitos", "0, 0, 0", 0, nullptr, nullptr, "A", false, false, false, false, false, 0, 0, 0},
      {"promocional-do-agente", "1, 0, 0", 0, nullptr, nullptr, "A", true, true, true, false, false, 0, 0, 0},
      {"especial-precisa-dos-dois", "0, 0, 1", 0, nullptr, nullptr, "A", false, false, false, false, false, 0, 0, 0},
      {"especial-do-agente-e-cliente", "0, 0, 1", 1, nullptr, nullptr, "A", true, false, false, true, false, 0, 0, 0},
      {"taxas-fixas", "0, 1, 0", 0, "2, 0, 3", nullptr, "A", true, true, false, false, true, 2, 0, 3},
      {"suframa-no-dia", "1, 0, 0", 0, nullptr, "DATE '2024-03-15'", "A", true, true, false, false, false, 7, 0, 0},
      {"suframa-vencida", "1, 0, 0", 0, nullptr, "DATE '2024-03-14'", "A", true, true, true, false, false, 0, 0, 0},
      {"faturado-nao-muda", "0, 0, 0", 0, nullptr, nullptr, "F", false, false, false, false, false, 5, 5, 5},
        // clang-format on
    };
    // Gives every ICMS group item a Suframa discount of 7, the rate expected only in the case
    // whose registration is still valid.
    exec("UPDATE QUARN_VEN.ITEM_GRUPO_ICMS SET DESCONTO_SUFRAMA = 7");
    // The two Suframa cases are one day apart: validity to 15 March gives 7 and locks the edit,
    // validity to 14 March gives 0 and leaves it open. This holds while the test's current date is
    // 15 March 2024, so moving that date means moving both literals.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Oracle lets several columns take their values from one SELECT, so the three flags fit in
        // a single text. For "0, 0, 1" only DESCONTO_ESPECIAL is granted.
        exec(std::string("UPDATE QUARN_FIN.REPRESENTANTE SET (DESCONTO_PROMOCIONAL, "
                         "DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL) = (SELECT ") +
             c.agente + " FROM DUAL) WHERE CODIGO_REPRESENTANTE = 201");
        // The registration number and its last day are written or emptied together, so a case
        // without Suframa does not inherit the number or date of the case before it. A missing
        // date becomes the SQL word NULL.
        exec("UPDATE QUARN_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = " +
             std::to_string(c.clienteEspecial) +
             ", SUFRAMA = " + (c.validadeSuframa ? "'S1'" : "NULL") + ", DATA_VALIDADE_SUFRAMA = " +
             (c.validadeSuframa ? c.validadeSuframa : "NULL") + " WHERE CODIGO_CLIENTE = 101");
        // Cleared in every case, because a fixed rate left from an earlier one would also apply to
        // the next and would lock its promotional discount.
        exec("DELETE FROM QUARN_VEN.TAXA_CONDICAO_DESCONTO");
        // The closing 4 is the highest promotional rate, DESCONTO_PROMOCIONAL_ATE. With "2, 0, 3"
        // the row reads promotional 2, special 0, financial 3 and maximum 4, and the form must
        // later report that maximum.
        if (c.taxas != nullptr)
            exec(std::string("INSERT INTO QUARN_VEN.TAXA_CONDICAO_DESCONTO "
                             "(ID_TAXA_CONDICAO_DESCONTO, CODIGO_REPRESENTANTE, "
                             "DESCONTO_PROMOCIONAL, DESCONTO_ESPECIAL, DESCONTO_FINANCEIRO, "
                             "DESCONTO_PROMOCIONAL_ATE) VALUES (1, 201, ") +
                 c.taxas + ", 4)");
        // An invoiced order starts with 5 in all three rates and an agent without rights. The 5s
        // must survive the opening, while an open order starts empty, so whatever it holds
        // afterwards was written by the form.
        pedido(1, {{"FECHADO", "0"},
                   {"SITUACAO", std::string("'") + c.situacao + "'"},
                   {"DESCONTO_PROMOCIONAL", c.situacao[0] == 'F' ? "5" : "NULL"},
                   {"DESCONTO_ESPECIAL", c.situacao[0] == 'F' ? "5" : "NULL"},
                   {"DESCONTO_DUPLICATA", c.situacao[0] == 'F' ? "5" : "NULL"}});
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.TabSheet1->tabVisible(), c.aba);
            // A hidden page says nothing certain about the edits on it, so they are examined only
            // when the page shows. In the same way the enabled state counts only for a visible
            // promotional edit.
            if (c.aba) {
                EXPECT_EQ(f.DBEdit2->isVisible(), c.promocional);
                if (c.promocional) {
                    EXPECT_EQ(f.DBEdit2->isEnabled(), c.promocionalHabilitado);
                }
                EXPECT_EQ(f.DBEdit7->isVisible(), c.especial);
                EXPECT_EQ(f.DBEdit8->isVisible(), c.financeiro);
            }
            EXPECT_EQ(campo("DESCONTO_PROMOCIONAL").value().toFloatOrZero(), c.taxaPromocional);
            EXPECT_EQ(campo("DESCONTO_ESPECIAL").value().toFloatOrZero(), c.taxaEspecial);
            EXPECT_EQ(campo("DESCONTO_DUPLICATA").value().toFloatOrZero(), c.taxaFinanceira);
            EXPECT_EQ(f.DescontoPromocionalMaximo(), c.taxas != nullptr ? 4 : 0);
            const bool escreveu = U_QUARN::RegistroAlterado(&lista->MainTable);
            // Opening must not mark an order as changed without cause. The fixed rates 2 and 3 and
            // the Suframa 7 are written and so count as changes; the cases with rights alone add
            // up to 0. The invoiced order has rates above 0 but they were there before, hence the
            // test for 'F'. A case with only a special rate would need that rate added to the sum.
            EXPECT_EQ(escreveu, c.taxaPromocional + c.taxaFinanceira > 0 && c.situacao[0] != 'F')
                << "the header changes only to write a rate";
            // Opening may or may not have put the table in edit, depending on the case. Cancelling
            // only outside Browse leaves nothing unsaved, so that the exit asks nothing.
            if (lista->MainTable.state() != data::DatasetState::Browse) lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
        exec("DELETE FROM QUARN_VEN.PEDIDO");
    }
}

// A rate above the condition's maximum is refused by the header's save.
TEST_F(CamposCabecalho, ASaveAboveTheMaximumRateIsRefused) {
    exec("UPDATE QUARN_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1");
    // The row names no agent and no fixed rate, only the maximum of 4. The promotional edit thus
    // stays open for typing, and the limit alone decides.
    exec(
        "INSERT INTO QUARN_VEN.TAXA_CONDICAO_DESCONTO (ID_TAXA_CONDICAO_DESCONTO, "
        "DESCONTO_PROMOCIONAL_ATE) VALUES (1, 4)");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->setActivePage(f.TabSheet1);
        // No message is queued before this call: the 6 passes the edit's own exit although it
        // exceeds 4. The refusal is queued after it, for the save.
        digita(*f.DBEdit2, "6", *f.DBEdit3);
        user.expectMessage(MessageKind::Error,
                           "O desconto promocional informado é maior que o desconto promocional "
                           "máximo permitido.");
        // Calls the save directly on the form, through `act`, so that the box it raises can be
        // answered as for a click.
        user.act(&f, [&] { f.Grava(); });
        EXPECT_EQ(user.pending(), 0u);
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
    // NVL turns an empty discount into 0. The result shows that neither the 6 typed nor a rate cut
    // down to 4 was written.
    EXPECT_EQ(numero("SELECT NVL(DESCONTO_PROMOCIONAL, 0) FROM QUARN_VEN.PEDIDO"), 0);
}

// The default species: the customer's default for the condition, else that of its newest
// invoiced order of the category (ties by the highest key), else the company's.
TEST_F(CamposCabecalho, TheDefaultSpeciesComesFromTheCustomerItsLastOrderOrTheCompany) {
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(2, 'Cartão', 'CT')");
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(3, 'Carteira', 'CA')");
    exec("UPDATE QUARN_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = 3");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Order 1 is not invoiced and the customer has no species of its own, so the first two
        // sources give nothing and the company's 3 is left.
        EXPECT_EQ(f.buscaEspecieCobrancaPadrao(1, 101, 1, 1), 3) << "the company's";
        // Added while the form is open, which works because each call reads the database again.
        // The two orders are given different keys and species and nothing else, so key 6 wins and
        // the answer is 2, not the 1 of order 5.
        pedido(5, {{"SITUACAO", "'F'"}, {"ID_ESPECIE_COBRANCA", "1"}});
        pedido(6, {{"SITUACAO", "'F'"}, {"ID_ESPECIE_COBRANCA", "2"}});
        EXPECT_EQ(f.buscaEspecieCobrancaPadrao(1, 101, 1, 1), 2) << "the newest invoiced order's";
        // The first species registered for the customer is not its default, so an answer of 1
        // below would mean that the default flag was ignored.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
            "PADRAO) VALUES (101, 1, 0)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
            "PADRAO) VALUES (101, 3, 1)");
        // The company's species is 3 as well, but the invoiced order 6 would give 2 if it still
        // came first. So 3 can only mean that the customer's default was taken ahead of it.
        EXPECT_EQ(f.buscaEspecieCobrancaPadrao(1, 101, 1, 1), 3) << "the customer's default";
        user.click(*f.B_Sair);
    });
}

// Where the company searches the sale's charge, a customer without charges of its own takes
// that of its last invoiced order of the category, whatever charges the agent has, and the
// header goes on to the first item.
TEST_F(CamposCabecalho, TheSalesDefaultChargeIsTheLastInvoicedOrdersAndOpensTheFirstItem) {
    // The case without the agent's link to species 3 must come first, because the link added for
    // the second case is not removed afterwards.
    struct Caso {
        const char* id;
        bool agenteTambem3;
    } casos[] = {{"agente-so-com-1", false}, {"agente-com-1-e-3", true}};
    exec("UPDATE QUARN_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1");
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(3, 'Carteira', 'CA')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        if (c.agenteTambem3)
            exec(
                "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
                "ID_ESPECIE_COBRANCA) VALUES (201, 3)");
        // The customer's last invoiced order carries species 3. In the first case the agent is not
        // linked to it, so finding 3 in the new order shows that the agent's list does not limit
        // this source.
        pedido(5, {{"SITUACAO", "'F'"}, {"ID_ESPECIE_COBRANCA", "3"}});
        bool abriuItem = false;
        novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                    abriuItem = true;
                    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").asString(), "3");
                    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA").asString(), "Carteira");
                    EXPECT_EQ(campo("TIPO_ESPECIE_COBRANCA").asString(), "CA");
                    user.click(*i.B_Sair);
                });
            digita(*f.DBEdit4, "101", *f.DBEdit3);
            EXPECT_EQ(user.pending(), 0u);
            // If the item form does not open, the message tells which species was filled and where
            // the focus stopped, which points to the header field that held the order back.
            EXPECT_TRUE(abriuItem)
                << "species " << campo("ID_ESPECIE_COBRANCA").asString() << ", focus on "
                << (f.activeControl() ? f.activeControl()->name() : "");
            // Either way of closing the edit is accepted, disabled or read-only. What must not
            // happen is that both let the user type.
            EXPECT_FALSE(f.DBEdit11->isEnabled() && !f.DBEdit11->isReadOnly())
                << "the charge is not typed";
            EXPECT_FALSE(f.B_EspeciePagamento->isEnabled());
            user.click(*f.B_Sair);
        });
        // The invoiced order 5 is left out, so the row read is the new header. If that header was
        // not saved the query has no row and `at` throws, which fails the test as well.
        EXPECT_EQ(numero("SELECT ID_ESPECIE_COBRANCA FROM QUARN_VEN.PEDIDO WHERE "
                         "SEQUENCIAL_PEDIDO <> 5"),
                  3)
            << "the header saved with the last invoiced order's charge";
        // Removes the new order and order 5 together. The next case inserts 5 again, and its last
        // invoiced order must not be one left from here.
        exec("DELETE FROM QUARN_VEN.PEDIDO");
    }
}

// The price-table search: the agent's tables not cancelled, or the customer's own, whose column
// titles read in the engine's upper case.
TEST_F(CamposCabecalho, ThePriceTableSearchListsTheAgentsTablesOrTheCustomersOwn) {
    // The agent now has two tables, and the next update cancels the second. The search must
    // therefore leave out a table that is truly linked, not just one that the agent lacks.
    exec(
        "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (2, 201)");
    exec("UPDATE QUARN_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 2");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(p.Query().recordCount(), 1) << "the cancelled table is left out";
            EXPECT_EQ(p.Query().fieldByName("Número").asString(), "100");
            user.click(*p.B_Cancela);
        });
        // The handler is called directly, so the search is tested whatever state the form gave its
        // button; an agent with a single table, for instance, has the table edit locked.
        user.act(&f, [&] { f.B_TabelaPrecoClick(f.B_TabelaPreco); });
        // Table 2 is still cancelled here. Once it is the customer's own, the search offers it
        // alone and the agent's table 100 is gone, so the filter on cancelled tables belongs to
        // the agent's list only.
        exec(
            "INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
            "VALUES (101, 2)");
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(p.Query().recordCount(), 1);
            // The title has to be in capitals in this variant: the customer's query gives its
            // columns in upper case, whereas the agent's list above is read as "Número".
            EXPECT_EQ(p.Query().fieldByName("DESCRIÇÃO").asString(), "Mix");
            user.click(*p.B_Cancela);
        });
        user.act(&f, [&] { f.B_TabelaPrecoClick(f.B_TabelaPreco); });
        EXPECT_EQ(user.pending(), 0u);
        if (lista->MainTable.state() != data::DatasetState::Browse) lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// A category that bills missing products asks for a return note: the order customer's open note
// of a category that asks for a bulletin is accepted, another customer's is refused.
TEST_F(CamposCabecalho, TheReturnNoteMustBeAnOpenNoteOfTheOrdersCustomer) {
    exec(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET FATURAMENTO_PRODUTO_FALTA = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    exec(
        "INSERT INTO QUARN_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, "
        "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (1, 1)");
    // Notes 7 and 8 are both open and of the same category and company. Besides key and number
    // they differ in the customer alone, so the customer decides which one is refused.
    exec(
        "INSERT INTO QUARN_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, "
        "CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (7, 55, "
        "'1', 101, 1, 'A', 1)");
    exec(
        "INSERT INTO QUARN_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, "
        "CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (8, 56, "
        "'1', 102, 1, 'A', 1)");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Leaving the category edit is what shows the return-note panel, so category 2 has to be
        // typed before the note edit can be used.
        digita(*f.DBEdit3, "2", *f.DBEdit5);
        EXPECT_TRUE(f.pnlNotaDevolucao->isVisible());
        user.expectMessage(MessageKind::Error,
                           "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente "
                           "informado neste pedido! Por favor Verifique!");
        digita(*f.DBNotaDevolucao, "8", *f.DBEdit5);
        EXPECT_EQ(user.pending(), 0u);
        // The edit takes the note's key, 7, and the description is built from its number and
        // series: note 55 of series '1' becomes "Nota: 55 Série: 1". The refused 8 is simply typed
        // over.
        digita(*f.DBNotaDevolucao, "7", *f.DBEdit5);
        EXPECT_EQ(campo("DESC_ENTRADA_DEV").asString(), "Nota: 55 Série: 1");
        EXPECT_EQ(campo("NRO_NOTA_DEV").asString(), "55");
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// The purchase-order number of an order generated from another one without an authorised note is
// written at once, outside the header's save; on any other order it waits for the save.
TEST_F(CamposCabecalho, ThePurchaseOrderNumberOfAGeneratedOrderIsWrittenAtOnce) {
    for (const bool gerado : {true, false}) {
        SCOPED_TRACE(gerado ? "gerado" : "proprio");
        // An origin of 9 makes the order a generated one; NULL makes it an ordinary one. Nothing
        // else differs between the two rounds.
        pedido(1, {{"FECHADO", "0"}, {"SEQUENCIAL_PEDIDO_ORIGEM", gerado ? "9" : "NULL"}});
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            f.PageControl1->setActivePage(f.Tab_LocalEntrega);
            // Opened by hand, so the typing works in both rounds whatever access the form gave the
            // edit. What is under test is the exit, not the right to type.
            f.DBEdit12->setReadOnly(false);
            f.DBEdit12->setEnabled(true);
            digita(*f.DBEdit12, "PC-9", *f.DBEdit16);
            // The heart of the test: cancelling throws away the edited header, so a number found
            // in the database afterwards can only have been written by the exit itself.
            lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
        // NVL puts '-' for an empty number, so the ordinary order gives a text to compare with
        // instead of a null.
        EXPECT_EQ(conn()
                      .execute("SELECT NVL(PEDIDO_CLIENTE, '-') FROM QUARN_VEN.PEDIDO")
                      .rows.at(0)
                      .at(0)
                      .asText(),
                  gerado ? "PC-9" : "-");
        exec("DELETE FROM QUARN_VEN.PEDIDO");
    }
}

// A customer that requires its purchase-order number in the invoice's XML makes the order ask for
// it: the flag comes from the customer as its data is read.
TEST_F(CamposCabecalho, ACustomerThatRequiresItsPurchaseOrderNumberMakesTheOrderAskForIt) {
    exec("UPDATE QUARN_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1 WHERE CODIGO_CLIENTE = 101");
    pedido(1, {{"FECHADO", "0"}, {"PEDIDO_CLIENTE", "NULL"}});
    item(1);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Read right after opening: nothing was typed, so the flag came with the customer's data
        // and not from the exit of the customer edit.
        EXPECT_EQ(f.vExigeInfPedidoCompraXML, 1);
        user.expectMessage(MessageKind::Error,
                           "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por "
                           "Favor verifique!");
        // The check is run by itself, since the same text is also shown when leaving, and then it
        // would not be clear which step raised it.
        user.act(&f, [&] { f.ValidaPedidoCliente(); });
        EXPECT_EQ(user.pending(), 0u);
        f.vExigeInfPedidoCompraXML = 0;  // leaving asks the same; not under test here
        if (lista->MainTable.state() != data::DatasetState::Browse) lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// An agent that serves none of the user's regions is refused in region mode.
TEST_F(CamposCabecalho, AnAgentOutsideTheUsersRegionsIsRefused) {
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Warning,
                           "Este representante não está relacionado com pelo menos uma região de "
                           "venda ou \r\nnão há permissões nas regiões de venda para o usuário ! ");
        digita(*f.DBEdit1, "202", *f.DBEdit4);
        EXPECT_EQ(user.pending(), 0u);
        // The refusal does not undo the new record, so the form still finds changes and asks
        // whether to save them.
        sairSemGravar(f);
    });
}

// A new order whose customer leaves a header field without its default sends the focus to the
// field before the first one missing, so that the next move lands on it.
TEST_F(CamposCabecalho, AnIncompleteNewOrderFocusesTheFieldBeforeTheFirstMissing) {
    // `foco` is compared with the control's name and not with a pointer, because the table is
    // built before the form exists; a failure then prints both names.
    struct Caso {
        const char* id;
        std::vector<std::string> cadastro;
        const char* foco;
    } casos[] = {
        // The section edit is hidden for a customer without sections: the focus stays where the
        // species' exit put it.
        {"sem-categoria-padrao",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 0"},
         "CheckBox1"},
        {"duas-tabelas-do-agente",
         {"INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
          "CODIGO_REPRESENTANTE) VALUES (2, 201)"},
         "DBEdit3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // In the second case the agent gets a second price table, so none can be taken by default.
        // The table in DBEdit5 is the first field without a value, and the focus goes to the one
        // before it, the category in DBEdit3.
        for (const std::string& sql : c.cadastro) exec(sql);
        novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            digita(*f.DBEdit4, "101", *f.DBEdit3);
            EXPECT_EQ(U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto, nullptr);
            // Guards the next line, which reads the control's name through the pointer. A failure
            // here ends the script only, not the whole test.
            ASSERT_NE(f.activeControl(), nullptr);
            EXPECT_EQ(f.activeControl()->name(), c.foco);
            sairSemGravar(f);
        });
        // Gives category 1 its default back, otherwise the second case would stop at the category
        // and not reach the price table. The second case's own row may stay, because no case
        // follows it.
        exec(
            "UPDATE QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET \"DEFAULT\" = 1 WHERE "
            "SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    }
}

// The category search lists the mode's linked categories: the agent's (0), the customer's (1),
// both with the agent's first (2) or the customer's first (3), each by its default flag.
TEST_F(CamposCabecalho, TheCategorySearchListsTheModesCategoriesInOrder) {
    exec(
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
        "VALUES (3, 'Exportação', 1)");
    // Category 2 is linked to the customer as well as to the agent, so the modes that join both
    // lists must show it twice, once with each origin.
    exec(
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE, \"DEFAULT\") VALUES (2, 101, 1)");
    exec(
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE, \"DEFAULT\") VALUES (3, 101, 0)");
    pedido(1, {{"FECHADO", "0"}});
    // Each entry is the category code followed by its origin, R for the agent or C for the
    // customer. In mode 2 the result is "1R 2R 2C 3C ": the agent's default 1 before its 2, then
    // the customer's default 2 before its 3.
    const std::pair<int, std::string> casos[] = {
        {0, "1R 2R "}, {1, "2C 3C "}, {2, "1R 2R 2C 3C "}, {3, "2C 3C 1R 2R "}};
    for (const auto& [modo, esperado] : casos) {
        SCOPED_TRACE(modo);
        // Changed before the order is opened, so each round opens the form under its own mode. The
        // same order 1 serves all four rounds, as no script saves anything.
        exec("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = " + std::to_string(modo));
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                "F_PesquisaGlobal5", [&](auto& p) {
                    // Joins two columns per row, which the class's helper of the same name does
                    // not do. This local text hides the helper inside the script.
                    std::string linhas;
                    for (p.Query().first(); !p.Query().eof(); p.Query().next())
                        linhas += p.Query().fieldByName("Código").asString() +
                                  p.Query().fieldByName("Tipo").asString() + " ";
                    EXPECT_EQ(linhas, esperado);
                    user.click(*p.B_Cancela);
                });
            user.click(*f.B_Categoria);
            EXPECT_EQ(user.pending(), 0u);
            if (lista->MainTable.state() != data::DatasetState::Browse) lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
    }
}

// The species search offers the agent's species allowed for the condition; without one it
// refuses before showing anything.
TEST_F(CamposCabecalho, TheSpeciesSearchOffersTheAgentsSpeciesOrRefuses) {
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(p.Query().recordCount(), 1);
            EXPECT_EQ(p.Query().fieldByName("Descrição").asString(), "Boleto");
            user.click(*p.B_Cancela);
        });
        user.act(&f, [&] { f.B_EspeciePagamentoClick(f.B_EspeciePagamento); });
        // Deleted while the form is open, so the second call must look at the registrations again
        // and cannot reuse the first result. No search window is queued, which makes the message
        // the only answer accepted.
        exec("DELETE FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES");
        user.expectMessage(MessageKind::Warning,
                           "As Espécies de Cobrança permitidas neste Representante não estão "
                           "cadastradas na Condição, verifique!");
        user.act(&f, [&] { f.B_EspeciePagamentoClick(f.B_EspeciePagamento); });
        EXPECT_EQ(user.pending(), 0u);
        if (lista->MainTable.state() != data::DatasetState::Browse) lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// The export port's description, and the remittance customer: one of the agent's customers is
// named, any other is refused and cleared.
TEST_F(CamposCabecalho, ThePortAndTheRemittanceCustomer) {
    exec(
        "INSERT INTO QUARN_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (4, 'Itajaí', "
        "'SC')");
    // Applied to every category, so the order's own has both the export operation and the
    // remittance note that the two pages below depend on.
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', GERAR_NOTA_REMESSA = 1");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->setActivePage(f.Tab_Exp);
        digita(*f.DBEdit14, "4", *f.DBEdit3);
        EXPECT_EQ(campo("DESCRICAO_PORTO").asString(), "Itajaí");
        f.PageControl1->setActivePage(f.tabRemessaContaOrdem);
        digita(*f.DBEdit15, "101", *f.DBEdit3);
        EXPECT_EQ(campo("RAZAO_CLIENTE_REMESSA").asString(), "Mercado Bom Preço Ltda");
        user.expectMessage(MessageKind::Error, "Cliente não Encontrado");
        f.PageControl1->setActivePage(f.tabRemessaContaOrdem);
        digita(*f.DBEdit15, "102", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u);
        // A refusal must empty the code and the name together. The name of customer 101 was filled
        // a moment ago, and leaving it beside an empty code would show the wrong customer.
        EXPECT_TRUE(campo("CODIGO_CLIENTE_REMESSA").isNull());
        EXPECT_TRUE(campo("RAZAO_CLIENTE_REMESSA").isNull());
        EXPECT_FALSE(f.tabRemessaContaOrdemPanelSituacaoSEFAZ->isVisible());
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// A new delivery date of an order generated from another one whose close button is off is saved
// at once, and the header stays in edit.
TEST_F(CamposCabecalho, AGeneratedOrdersDeliveryDateIsSavedAtOnce) {
    pedido(1, {{"FECHADO", "0"}, {"SEQUENCIAL_PEDIDO_ORIGEM", "9"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // The immediate save needs two conditions: an origin order, given as 9 when the order was
        // created, and this button disabled. The test sets the button itself and does not depend
        // on what would disable it.
        f.B_FecharPedido->setEnabled(false);
        // A dataset takes field values only while in edit or insert, and opening the order may
        // have left it in Browse.
        if (lista->MainTable.state() == data::DatasetState::Browse) lista->MainTable.edit();
        campo("DATA_ENTREGA").setAsString("22/03/2024");
        // The date was written to the field and not typed, so the focus did not move and the exit
        // has to be called by hand.
        user.act(&f, [&] { f.AdrockDBDateTimeEdit1Exit(f.AdrockDBDateTimeEdit1); });
        EXPECT_EQ(lista->MainTable.state(), data::DatasetState::Edit);
        // The text "22/03/2024" is read as day, month, year, so the row must hold 22 March. The
        // count is taken before leaving, which shows that the exit did the saving and not the
        // close of the form.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE DATA_ENTREGA = DATE "
                         "'2024-03-22'"),
                  1);
        user.click(*f.B_Sair);
    });
}

// In team mode a new order typed by an agent gets the one sales team the agent shares with the
// user; sharing two leaves it empty.
TEST_F(CamposCabecalho, ANewOrderOfAnAgentTakesTheOneTeamItSharesWithTheUser) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    exec(
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES "
        "(1, 202)");
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        // Checked before anything is typed, so the team was filled as the new record was made. The
        // code "10" is the team's own code, while the link rows use its key, 1.
        EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA").asString(), "10");
        EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA").asString(), "Grandes Contas");
        EXPECT_EQ(f.BuscaEquipeVendaUsuario(202), "10");
        // One of these rows alone would not make a second shared team: the user and the agent must
        // both belong to team 2. With both in place the method returns an empty text and does not
        // pick one of the two.
        exec(
            "INSERT INTO QUARN_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, "
            "'TESTER')");
        exec(
            "INSERT INTO QUARN_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) "
            "VALUES (2, 202)");
        EXPECT_EQ(f.BuscaEquipeVendaUsuario(202), "") << "two shared teams: none";
        sairSemGravar(f);
    });
}

// The customer's own registrations come first: its default table among its own, and its own
// species even where the agent has another (a card species shows the payment panel).
TEST_F(CamposCabecalho, TheCustomersOwnTablesAndSpeciesAreItsDefaults) {
    // `cadastro` is run before the form opens; `tabela` and `especie` are what the header must
    // then hold. Where a case registers nothing for one of them, the agent's table 100 or species
    // 1 is expected.
    struct Caso {
        const char* id;
        std::vector<std::string> cadastro;
        std::string tabela;
        std::string especie;
    } casos[] = {
        {"duas-tabelas-proprias",
         {"INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
          "PADRAO) VALUES (101, 1, 0)",
          "INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
          "PADRAO) VALUES (101, 3, 1)"},
         "300",
         "1"},
        {"uma-tabela-propria",
         {"INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
          "VALUES (101, 3)"},
         "300",
         "1"},
        {"especie-propria-cartao",
         {"INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
          "(2, 'Cartão', 'CT')",
          "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) "
          "VALUES (101, 2)"},
         "100",
         "2"},
    };
    // Table 3, number 300, is linked to no agent. Finding 300 in an order can therefore only come
    // from the customer's own list, either as its flagged default or as its single table.
    exec(
        "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
        "NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (3, 1, 300, 'Própria', 'UN')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        for (const std::string& sql : c.cadastro) exec(sql);
        novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                    EXPECT_EQ(campo("NUMERO_TABELA").asString(), c.tabela);
                    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").asString(), c.especie);
                    // Only species 2 is registered with the card type 'CT', so the comparison ties
                    // the payment panel to that case and also checks that it stays hidden for the
                    // others.
                    EXPECT_EQ(f.pnlSituacaoPagamento->isVisible(), c.especie == "2");
                    user.click(*i.B_Sair);
                });
            digita(*f.DBEdit4, "101", *f.DBEdit3);
            EXPECT_EQ(user.pending(), 0u);
            user.click(*f.B_Sair);
        });
        // The customer's links are removed after each case. Otherwise the single-table case would
        // still find the two tables of the case before it, and the species case would get 300 and
        // not 100.
        exec("DELETE FROM QUARN_FIN.CLIENTE_TABELA_PRECO");
        exec("DELETE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE");
        exec("DELETE FROM QUARN_VEN.PEDIDO");
    }
}

// In region mode a changed customer is checked against every region of the agent, not only the
// order's: a customer of the agent's other region is taken with its region.
TEST_F(CamposCabecalho, AChangedCustomerInRegionModeMayBeOfAnyOfTheAgentsRegions) {
    exec(
        "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (2, 201)");  // no table default: no item opens
    exec(
        "INSERT INTO QUARN_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
        "VALUES (102, 201)");
    // The agent now serves region 2 besides region 1, and customer 102 is moved there below.
    // Agent, customer and region must all agree for the change of customer to be accepted.
    exec(
        "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (2, 201)");
    exec("UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 102");
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        digita(*f.DBEdit4, "101", *f.DBEdit3);
        EXPECT_EQ(campo("REGIAO_VENDA").asString(), "Litoral");
        // The order is still of region Litoral, from customer 101, when 102 is typed. A check
        // against that region alone would refuse the new customer; here it is accepted and the
        // order's region becomes Serra.
        digita(*f.DBEdit4, "102", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(campo("CODIGO_CLIENTE").asString(), "102");
        EXPECT_EQ(campo("REGIAO_VENDA").asString(), "Serra");
        sairSemGravar(f);
    });
}

// The agent search: in region mode the agents of the regions the user may see (every user's for
// one who sees all orders); in team mode the agents of the user's teams.
TEST_F(CamposCabecalho, TheAgentSearchListsByRegionOrByTeam) {
    // Puts agent 202 in region 2, which the next row gives to the user 'OUTRO' and not to the
    // test's user. Agent 202 can then appear by region only for someone who sees all orders.
    exec(
        "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
        "CODIGO_REPRESENTANTE) VALUES (2, 202)");
    exec(
        "INSERT INTO QUARN_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (2, "
        "'OUTRO')");
    exec(
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES "
        "(1, 202)");
    // Agent 201 goes into team 2, agent 202 into team 1. Team mode thus gives the opposite answer
    // to the narrow region mode, so the two cannot be confused.
    exec(
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES "
        "(2, 201)");
    // The last case has the right to see all orders and still lists only 202, so that right widens
    // the region list but not the team list.
    struct Caso {
        const char* modo;
        int visualizaTodos;
        std::string agentes;
    } casos[] = {{"R", 1, "201 202 "}, {"R", 0, "201 "}, {"E", 1, "202 "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + std::to_string(c.visualizaTodos));
        exec(std::string("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '") + c.modo +
             "'");
        funcionario("VISUALIZAR_PEDIDOS = " + std::to_string(c.visualizaTodos));
        // Opened here and not left to novoPedido, because the rights are read on the list in the
        // next line. From the second case on the list is already open with the rights of the case
        // before.
        if (lista == nullptr) abreLista();
        lista->BuscaPermissaoUsuario();  // as the list's own searches read the rights again
        novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
            user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                "F_PesquisaGlobal5", [&](auto& p) {
                    std::vector<std::string> codigos;
                    data::Query& q = p.Query();
                    for (q.first(); !q.eof(); q.next())
                        codigos.push_back(q.fieldByName("Código").asString());
                    // The codes are sorted here, so the test fixes which agents are listed and
                    // leaves their order in the search free.
                    std::sort(codigos.begin(), codigos.end());
                    std::string texto;
                    for (const std::string& codigo : codigos) texto += codigo + " ";
                    EXPECT_EQ(texto, c.agentes);
                    // With no agents listed, `front` may not be called on the empty vector. The
                    // empty text is passed instead, and escolhe then fails with a message that
                    // nothing was offered.
                    escolhe(p, "Código", codigos.empty() ? "" : codigos.front());
                });
            user.click(*f.b_representante);
            EXPECT_EQ(user.pending(), 0u);
            // The agent codes have three digits, so the first three characters of "201 202 " are
            // the code chosen above, the lowest one after sorting.
            EXPECT_EQ(campo("CODIGO_REPRESENTANTE").asString(), c.agentes.substr(0, 3))
                << "the choice ran the agent's exit";
            sairSemGravar(f);
        });
    }
}

// The condition search offers the conditions of the customer's situation that have instalments
// and belong to the order's table; a choice runs the condition's exit.
TEST_F(CamposCabecalho, TheConditionSearchListsTheCustomersConditionsWithInstalments) {
    // Condition 28 has both a link to situation 1 and an instalment and must be offered. Each of
    // the other two fails exactly one rule: 35 has the situation but no instalment, 42 has an
    // instalment but belongs to situation 2.
    const char* const cadastro[] = {
        "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, 28, '28 Dias')",
        "INSERT INTO QUARN_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (2, 1)",
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (2, 2, 28)",
        // Without instalments.
        "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, 35, '35 Dias')",
        "INSERT INTO QUARN_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (3, 1)",
        // Of another situation.
        "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (4, 42, '42 Dias')",
        "INSERT INTO QUARN_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (4, 2)",
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (4, 4, 42)",
    };
    for (const char* sql : cadastro) exec(sql);
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            std::string codigos = linhas(p.Query(), "Código");
            // Both orders of the two codes are accepted, since the rule tested is which conditions
            // appear and not how they are sorted.
            EXPECT_TRUE(codigos == "1 28 " || codigos == "28 1 ") << codigos;
            escolhe(p, "Código", "28");
        });
        user.click(*f.B_CondicaoPagamento);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO").asString(), "28");
        // The description was not typed, so its presence shows that taking a row also ran the exit
        // that completes the condition.
        EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO").asString(), "28 Dias");
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// F3 in the remittance customer's edit searches even while its button is disabled.
TEST_F(CamposCabecalho, F3SearchesTheRemittanceCustomerEvenWithItsButtonDisabled) {
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', GERAR_NOTA_REMESSA = 1");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->setActivePage(f.tabRemessaContaOrdem);
        // Disabled by hand, so the search can only come from the key. The page is activated first,
        // so that the edit on it can take the focus.
        f.SpeedButton4->setEnabled(false);
        user.focus(*f.DBEdit15);
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            // The helper has walked the query to its end by now; the choice on the next line works
            // because escolhe starts again from the first row.
            EXPECT_EQ(linhas(p.Query(), "Código"), "101 ") << "the agent's customers";
            escolhe(p, "Código", "101");
        });
        user.press(ui::Key::F3);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(campo("CODIGO_CLIENTE_REMESSA").asString(), "101");
        EXPECT_EQ(campo("RAZAO_CLIENTE_REMESSA").asString(), "Mercado Bom Preço Ltda");
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// A place chosen in the place search is the order's, and its district and city show.
TEST_F(CamposCabecalho, APlaceChosenInThePlaceSearchIsTheOrders) {
    exec(
        "INSERT INTO QUARN_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, "
        "BAIRRO, CIDADE, CEP, UF) VALUES (7, 101, 'Rua das Flores', 'Centro', 'Joinville', "
        "'89200-000', 'SC')");
    // A place of another customer, so that finding only 7 in the search shows that it is limited
    // to the order's customer.
    exec(
        "INSERT INTO QUARN_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, "
        "BAIRRO, CIDADE, CEP, UF) VALUES (8, 102, 'Rua do Porto', 'Praia', 'Itajaí', "
        "'88300-000', 'SC')");
    pedido(1, {{"FECHADO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->setActivePage(f.Tab_LocalEntrega);
        // The place search button opens with this box, so the click has to come before the search.
        user.click(*f.check_outro);
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(linhas(p.Query(), "Local"), "7 ") << "only the customer's places";
            escolhe(p, "Local", "7");
        });
        user.click(*f.B_Local_Entrega);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(campo("SEQUENCIAL_LOCAL_ENTREGA").asString(), "7");
        // The labels are not fields of the order; they are filled from the chosen place's row,
        // here Centro, Joinville and SC.
        EXPECT_EQ(f.lbBairro->caption(), "Centro");
        EXPECT_EQ(f.lbCidade->caption(), "Joinville");
        EXPECT_EQ(f.lbUf->caption(), "SC");
        lista->MainTable.cancel();
        user.click(*f.B_Sair);
    });
}

// A customer with sections waits for its section; the section search offers the customer's,
// and the chosen section brings its price table.
TEST_F(CamposCabecalho, TheSectionSearchOffersTheCustomersSectionsAndBringsTheirTable) {
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (1, "
        "'Açougue')");
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (2, "
        "'Padaria')");
    // The section's own price table is table 2, number 200, which is not one of the agent's. That
    // makes it easy to tell from the 100 that the agent's list would give.
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO) VALUES (1, 101, 2)");
    // Section 2 belongs to customer 102 only and must therefore stay out of the search for 101.
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO) VALUES (2, 102, 1)");
    novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
        digita(*f.DBEdit1, "201", *f.DBEdit4);
        digita(*f.DBEdit4, "101", *f.DBEdit3);
        EXPECT_EQ(user.pending(), 0u) << "no item opens before the section";
        // For this customer the section panel shows, and the order waits there. No item form was
        // queued before the customer was typed, so one that opened would have come unannounced.
        EXPECT_TRUE(f.Panel_Secao->isVisible());
        user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](auto& p) {
            EXPECT_EQ(linhas(p.Query(), "Código"), "1 ");
            escolhe(p, "Código", "1");
        });
        user.click(*f.b_secao);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(campo("ID_SECAO_COMERCIAL").asString(), "1");
        EXPECT_EQ(campo("DESCRICAO_SECAO_COMERCIAL").asString(), "Açougue");
        // Table 200 is accepted although neither the agent nor the customer's own tables include
        // it: the link between section and customer is enough.
        EXPECT_EQ(campo("NUMERO_TABELA").asString(), "200");
        sairSemGravar(f);
    });
}

// The boxes of the agent's and customer's exits: an inactive agent or customer, a customer
// without a sales region.
TEST_F(CamposCabecalho, InactiveAgentsAndCustomersAndCustomersWithoutRegionAreTold) {
    // `cliente` also decides which exit must speak. When it is null the box is expected from the
    // agent's exit, otherwise the agent must pass in silence and the customer's exit shows it.
    struct Caso {
        const char* id;
        std::vector<std::string> cadastro;
        const char* cliente;  // typed after the agent; null: only the agent is typed
        MessageKind tipo;
        const char* texto;
    } casos[] = {
        {"agente-inativo",
         {"UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 201"},
         nullptr,
         MessageKind::Error,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"cliente-inativo",
         {"UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 101"},
         "101",
         MessageKind::Error,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"cliente-sem-regiao",
         {"UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 101",
          "UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'N'"},
         "101",
         MessageKind::Information,
         " Este cliente não tem uma região de venda cadastrada.\r\n Cadastre uma região para o "
         "cliente ou informe uma região \r\n na tela de seleção de pedidos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        for (const std::string& sql : c.cadastro) exec(sql);
        novoPedido([&](TF_DigitacaoPedidoDetalhe& f) {
            // Queued before the agent is typed only when the agent's exit is the one to speak. In
            // the other cases a box at this point would be an error, so the expectation waits
            // until the agent has been accepted.
            if (c.cliente == nullptr) user.expectMessage(c.tipo, c.texto);
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            if (c.cliente != nullptr) {
                user.expectMessage(c.tipo, c.texto);
                digita(*f.DBEdit4, c.cliente, *f.DBEdit3);
            }
            EXPECT_EQ(user.pending(), 0u) << "the box shows and no item form opens";
            // Throws the new record away, so leaving asks nothing, whichever of the two exits
            // stopped the entry.
            lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
        // Sets every entity active and every customer back to region 1, the state SetUp gave them,
        // so each case differs in one thing only. The filter 'N' of the last case is not put back,
        // as no case follows it.
        exec("UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 1");
        exec("UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1");
    }
    // Counted once after all cases: whether the box was an error or only information, none of them
    // may have led to a saved header.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"), 0);
}

}  // namespace
}  // namespace orders::testing
