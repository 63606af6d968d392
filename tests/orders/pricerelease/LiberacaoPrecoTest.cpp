// The price-release list and its record form, as a user works them.
#include <gtest/gtest.h>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "tests/orders/pricerelease/LiberacaoPrecoFixture.h"

namespace {

using orders::testing::LiberacaoPrecoTest;
using U_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe;
using ui::MessageKind;
using ui::ModalResult;

class ListaLiberacoes : public LiberacaoPrecoTest {
  protected:
    // Types a new release of product 3 for customer 101 through agent 201 at `preco`, then
    // runs `depois` in the still open record form.
    void digita(const std::string& preco,
                const std::function<void(TF_LiberacaoPrecoDetalhe&)>& depois) {
        // The expectation is queued before the click because the form is modal: the script runs
        // inside the click on B_Novo. The typing order matters. Leaving the customer suggests the
        // table and condition, and leaving the product reads its price from that table, so the
        // product comes after the customer. Each `depois` in this file ends by saving or leaving
        // the form.
        user.expectModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe",
                                                   [&](TF_LiberacaoPrecoDetalhe& f) {
                                                       user.type(*f.DBEdit3, "201");
                                                       user.type(*f.DBEdit1, "101");
                                                       user.type(*f.DBEdit2, "P3");
                                                       user.type(*f.DBEdit4, preco);
                                                       depois(f);
                                                   });
        user.click(*liberacoes->B_Novo);
        // Nothing left in the queue shows that the form really opened and that every message
        // `depois` announced was shown.
        EXPECT_EQ(user.pending(), 0u);
    }
};

TEST_F(ListaLiberacoes, ANewReleaseTakesTheSuggestedTableAndTheTablePrice) {
    abreLiberacoes();
    digita("46", [&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(f.DBEdit5->text(), "300");  // the customer's default table
        EXPECT_EQ(f.DBEdit6->text(), "1");    // its one valid condition
        EXPECT_EQ(f.DBText4->caption(), "50,0000");
        EXPECT_EQ(f.DBText7->caption(), "TESTER");
        user.click(*f.B_Grava);
    });
    ASSERT_EQ(conta(), 1);
    // The previous price 50 and the cost 30 come from table 3's line for product 3; only 46 was
    // typed. The drop is 4 of 50, or 8 %, inside the 0 to 10 band, so no warning is expected and
    // LIBERADO_PRECO_FORA_ALCADA stays 0.
    EXPECT_EQ(coluna("PRECO_ANTERIOR").asDouble(), 50);
    EXPECT_EQ(coluna("PRECO_LIBERADO").asDouble(), 46);
    EXPECT_EQ(coluna("PRECO_CUSTO_ANTERIOR").asDouble(), 30);
    EXPECT_EQ(coluna("SEQUENCIAL_CONDICAO_PAGAMENTO").asInteger(), 1);
    // The form shows the table's number, 300, while the row stores its key, 3.
    EXPECT_EQ(coluna("SEQUENCIAL_TABELA_PRECO").asInteger(), 3);
    EXPECT_EQ(coluna("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(coluna("VENDA_LIBERADA").asInteger(), 1);
    EXPECT_EQ(coluna("LIBERADO_PRECO_FORA_ALCADA").asInteger(), 0);
    EXPECT_EQ(coluna("USUARIO").asText(), "TESTER");
    // Null because table 3 was inserted with VARIACAO_UNIDADE_VENDIDA 0.
    EXPECT_TRUE(coluna("PESO_MINIMO_LIBERACAO").isNull());
    EXPECT_EQ(coluna("DATA_VENCIMENTO").asDouble(), erpdb::testing::days(2024, 3, 15));
    EXPECT_EQ(liberacoes->DBGrid1->rowTexts().size(), 1u);
}

TEST_F(ListaLiberacoes, TheSaveChecksRefuseAndKeepTheDatabaseUnchanged) {
    // Each case breaks one condition of the save. For 44 the drop is (50 - 44) / 50 = 12 %, past
    // the band's 10. In the second case the band belongs to another user, so TESTER has none and
    // the text carries no percentage. The last two type 46, which the band allows, so that only
    // the inactive agent or the missing condition can refuse the save.
    struct Case {
        const char* preco;
        const char* antes;   // SQL run after typing, before the save
        const char* depois;  // SQL that undoes it
        MessageKind tipo;
        const char* texto;
    } cases[] = {
        {"44", "", "", MessageKind::Warning,
         "Usuário não tem permissão de liberação de preço de 12%"},
        {"44", "UPDATE QUARN_VEN.FAIXA_LIBERACAO_PRECO_USER SET USUARIO = 'OUTRO'",
         "UPDATE QUARN_VEN.FAIXA_LIBERACAO_PRECO_USER SET USUARIO = 'TESTER'", MessageKind::Warning,
         "Usuário não tem permissão para liberação de preço."},
        {"46", "UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 201",
         "UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 1 WHERE CODIGO_ENTIDADE = 201", MessageKind::Error,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"46", "UPDATE QUARN_VEN.TABELA_PRECO_CONDICAO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 9",
         "UPDATE QUARN_VEN.TABELA_PRECO_CONDICAO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1",
         MessageKind::Warning,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
    };
    abreLiberacoes();
    // The cases share one database and one open list, so each has to undo its own SQL and leave no
    // release behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        digita(c.preco, [&](TF_LiberacaoPrecoDetalhe& f) {
            // Runs once the fields are filled, so the form has already taken its table, condition
            // and price from the intact data and only the later checks meet the change. An empty
            // string means there is nothing to run.
            if (*c.antes != 0) exec(c.antes);
            // Leaving the released price warns of a price outside the bands before the save.
            if (std::string(c.preco) == "44") user.expectMessage(c.tipo, c.texto);
            // This one is for the save itself. With 44 the same warning is therefore expected
            // three times: on leaving the field, on saving and on closing. With 46 it comes once.
            user.expectMessage(c.tipo, c.texto);
            user.click(*f.B_Grava);
            if (std::string(c.preco) == "44") user.expectMessage(c.tipo, c.texto);  // and closing
            // A refused save leaves the record open with its changes, so closing asks about them.
            // Answering No discards them, which is why the count stays 0.
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
        if (*c.depois != 0) exec(c.depois);
        EXPECT_EQ(conta(), 0);
    }
}

TEST_F(ListaLiberacoes, WithMetodoCANewReleaseStartsFromTheLatestOne) {
    exec("UPDATE QUARN.CONFIG_QUARN SET CALCULO_FATURAMENTO = 'METODO_C'");
    abreLiberacoes();
    user.expectModal<TF_LiberacaoPrecoDetalhe>(
        "F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& f) {
            EXPECT_EQ(f.DBEdit1->text(), "");  // no release yet: nothing to copy
            // A new release counts as changed even when nothing was typed, so leaving it at once
            // still asks.
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    user.click(*liberacoes->B_Novo);
    // Saves the release that the next new one copies from.
    digita("46", [&](TF_LiberacaoPrecoDetalhe& f) { user.click(*f.B_Grava); });
    // Agent, customer, table and condition are carried over from the saved release, so only the
    // product and its price remain to be typed.
    user.expectModal<TF_LiberacaoPrecoDetalhe>(
        "F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& f) {
            EXPECT_EQ(f.DBEdit3->text(), "201");
            EXPECT_EQ(f.DBEdit1->text(), "101");
            EXPECT_EQ(f.DBEdit5->text(), "300");
            EXPECT_EQ(f.DBEdit6->text(), "1");
            EXPECT_EQ(f.DBEdit2->text(), "");  // the product and prices stay empty
            EXPECT_EQ(f.DBEdit4->text(), "");
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    user.click(*liberacoes->B_Novo);
    EXPECT_EQ(user.pending(), 0u);
    // Only the release saved by `digita` exists; both abandoned forms wrote nothing.
    EXPECT_EQ(conta(), 1);
}

TEST_F(ListaLiberacoes, TheRightOutsideTheBandsSavesTheReleaseMarked) {
    funcionario("PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    exec(
        "DELETE FROM QUARN_VEN.LINHA_PRECO_TABELA");  // no table price: the previous one is unknown
    abreLiberacoes();
    // With the table's line deleted there is no previous price to measure 44 against. The
    // employee's right lets the save through without a message, and the row records the case with
    // the mark 1 and a null PRECO_ANTERIOR.
    digita("44", [&](TF_LiberacaoPrecoDetalhe& f) { user.click(*f.B_Grava); });
    ASSERT_EQ(conta(), 1);
    EXPECT_EQ(coluna("LIBERADO_PRECO_FORA_ALCADA").asInteger(), 1);
    EXPECT_TRUE(coluna("PRECO_ANTERIOR").isNull());
}

TEST_F(ListaLiberacoes, AChangeWritesThePriceAndNeverTheKeys) {
    abreLiberacoes();
    digita("46", [&](TF_LiberacaoPrecoDetalhe& f) { user.click(*f.B_Grava); });
    // Makes the stored value null behind the form's back; the click on B_Localiza then has the
    // list read the row again before it is opened.
    exec("UPDATE QUARN_VEN.LIBERACAO_PRECO SET VENDA_LIBERADA = NULL");
    user.click(*liberacoes->B_Localiza);
    user.expectModal<TF_LiberacaoPrecoDetalhe>(
        "F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& f) {
            EXPECT_TRUE(f.DBEdit1->isReadOnly());
            EXPECT_FALSE(f.SpeedButton8->isEnabled());
            EXPECT_TRUE(f.DBChk_VendaLiberada->isChecked());  // null reads as 1
            user.type(*f.DBEdit4, "47");
            user.click(*f.B_Grava);
        });
    user.dblClick(*liberacoes->DBGrid1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(coluna("PRECO_LIBERADO").asDouble(), 47);
    // Only the price was typed, yet the save also writes the checkbox, so the null that was shown
    // as checked is stored as 1.
    EXPECT_EQ(coluna("VENDA_LIBERADA").asInteger(), 1);
    EXPECT_EQ(coluna("CODIGO_CLIENTE").asInteger(), 101);

    // Matched with Contains because this text is only part of the message shown.
    user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", ModalResult::Yes,
                       ui::testing::Match::Contains);
    user.click(*liberacoes->B_Exclui);
    EXPECT_EQ(conta(), 0);
}

// The record form's searches, by F3 and by button: a chosen value goes into the field and runs
// the field's exit (the customer brings its table and condition, the product its price); a
// cancelled search leaves the field as it was.
TEST_F(ListaLiberacoes, TheSearchesFillTheFieldsAndRunTheirExits) {
    using C_PesquisaGlobal5::TF_PesquisaGlobal5;
    abreLiberacoes();
    auto escolhe = [&](const char* coluna, const char* esperado) {
        // Captures by copy because the script runs later, when the search opens. By then `escolhe`
        // has returned and its parameters are gone, so references to them would dangle.
        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [=, this](TF_PesquisaGlobal5& p) {
            // Checks the row the dialog stands on before OK takes it, so the value found in the
            // field afterwards is known to come from that row.
            EXPECT_EQ(p.Query().fieldByName(coluna).asString(), esperado);
            user.click(*p.B_OK);
        });
    };
    user.expectModal<TF_LiberacaoPrecoDetalhe>(
        "F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& f) {
            escolhe("Código", "201");
            // F3 acts on the focused control, so the edit gets the focus before the key is
            // pressed.
            user.focus(*f.DBEdit3);
            user.press(ui::Key::F3);
            EXPECT_EQ(f.DBEdit3->text(), "201");
            escolhe("Código", "101");
            user.focus(*f.DBEdit1);
            user.press(ui::Key::F3);
            EXPECT_EQ(f.DBEdit1->text(), "101");
            EXPECT_EQ(f.DBEdit5->text(), "300") << "the customer's exit suggests its table";
            EXPECT_EQ(f.DBEdit6->text(), "1");
            // Queued from within the record form's script: the search opens on top of that form
            // while it is still running.
            user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                EXPECT_EQ(p.Query().recordCount(), 1) << "the one condition valid for table 300";
                user.click(*p.B_Cancela);
            });
            user.click(*f.SpeedButton4);
            // The condition suggested by the customer's exit is still there after the cancel.
            EXPECT_EQ(f.DBEdit6->text(), "1");
            escolhe("Código", "P3");
            user.click(*f.SpeedButton1);
            EXPECT_EQ(f.DBEdit2->text(), "P3");
            EXPECT_EQ(f.DBText4->caption(), "50,0000") << "the product's exit reads its price";
            // The form was filled through the searches but never saved, so leaving it asks, and No
            // keeps the table empty.
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    user.click(*liberacoes->B_Novo);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(conta(), 0);
}

}  // namespace
