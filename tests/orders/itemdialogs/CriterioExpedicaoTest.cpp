// The shipping criteria of an item as the user types them in the item form's dialog: the checks
// of the dialog, the quantity the item allows, the rows the system made, and what stays stored.
#include <gtest/gtest.h>

#include "tests/orders/itemdialogs/ItemDialogFixture.h"

namespace {

using orders::testing::ItemDialogTest;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using U_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using ui::MessageKind;
using ui::ModalResult;
using Dialogo = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

// Each test seeds criteria straight into the table, opens the item form through noItem, works the
// dialog through noDialogo and reads the database once the form has closed. The fixture's default
// `aba` is the criteria page, so the item form already stands on it when a script starts. Rows
// stay between two noItem calls of one test, so a test with several cases either clears them or
// builds on them.
class CriterioExpedicao : public ItemDialogTest {
  protected:
    // `colunas` and `valores` go into the SQL as they are, so they must agree in order and number,
    // and text values bring their own quotes. The row belongs to item 1, the one noItem opens.
    void criterio(int id, const std::string& colunas, const std::string& valores) {
        exec(
            "INSERT INTO QUARN_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, "
            "SEQUENCIAL_ITEM_PEDIDO, " +
            colunas + ") VALUES (" + std::to_string(id) + ", 1, " + valores + ")");
    }
    // Opens the dialog with `botao` of the item form and runs `script` in it.
    void noDialogo(ui::SpeedButton* botao, const std::function<void(Dialogo&)>& script) {
        // The script is queued before the click because the dialog runs modally inside it; when
        // the click returns the dialog has closed, and the caller can check the item form.
        user.expectModal<Dialogo>("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao", script);
        user.click(*botao);
    }
    // Renders the table as one line ordered by id: a space after each value, "| " after each row
    // and "-" for NULL. One dated row reads "4 2 P - TESTER | ".
    std::string criterios() {
        auto r = conn().execute(
            "SELECT ID_CRITERIO_EXPEDICAO, QUANTIDADE, CRITERIO, NUMERO_LOTE, USUARIO_CRIACAO FROM "
            "QUARN_VEN.CRITERIO_EXPEDICAO ORDER BY 1");
        std::string s;
        for (auto& l : r.rows) {
            for (auto& v : l) s += (v.isNull() ? std::string("-") : v.asText()) + " ";
            s += "| ";
        }
        return s;
    }
};

// The criteria already stored decide what the dialog asks for: with none it takes a pair of dates,
// with a batch row it takes a batch number. Equal dates are accepted; only a start later than the
// end is refused.
TEST_F(CriterioExpedicao, TheDialogRefusesMissingOrCrossedDatesAndABlankBatch) {
    struct Case {
        const char* id;
        bool lote;  // the item already has batch criteria
        const char* inicial;
        const char* final_;
        const char* mensagem;  // empty: saved
    } cases[] = {
        {"sem inicial", false, "", "15/03/2024", "Data Inicial Deve Ser Preenchida."},
        {"sem final", false, "15/03/2024", "", "Data Final Deve Ser Preenchida."},
        {"final antes", false, "16/03/2024", "15/03/2024",
         "Data Inicial Deve Ser Menor Que a Data Final"},
        {"datas iguais", false, "15/03/2024", "15/03/2024", ""},
        {"lote em branco", true, "", "", "Número do Lote dev ser Preenchido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A row left by the case before would lock the kind of criterion and upset the count at
        // the end of the case.
        exec("DELETE FROM QUARN_VEN.CRITERIO_EXPEDICAO");
        // A stored 'L' row is what turns the new criterion into a batch one; its id 90 keeps it
        // apart from the row the dialog would add.
        if (c.lote) criterio(90, "QUANTIDADE, NUMERO_LOTE, CRITERIO", "1, 'L9', 'L'");
        noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
            noDialogo(i.btnIncluirCriterio, [&](Dialogo& d) {
                EXPECT_EQ(d.caption(), "Detalhes Critério Expedição");
                EXPECT_EQ(d.pnlData->isVisible(), !c.lote);
                if (!c.lote) {
                    EXPECT_EQ(d.AdrockDBDateTimeEdit1->text(), "15/03/2024") << "today";
                    // The edit opens on today's date, so the empty case has to blank it: digita
                    // selects the text and presses Delete when given an empty string.
                    digita(*d.AdrockDBDateTimeEdit1, c.inicial);
                    digita(*d.AdrockDBDateTimeEdit2, c.final_);
                } else {
                    // Two spaces instead of nothing, so the check must treat a blank text as
                    // missing.
                    digita(*d.edtNumeroLote, "  ");
                }
                digita(*d.edtQuantidade, "2");
                if (*c.mensagem) {
                    user.expectMessage(MessageKind::Information, c.mensagem, ModalResult::OK);
                    user.click(*d.B_Grava);
                    EXPECT_TRUE(d.isVisible()) << "a refusal keeps the dialog open";
                    // The refused values are still in the dialog, so leaving asks about them; the
                    // answer No drops them and lets it close.
                    user.expectMessage(MessageKind::Confirmation,
                                       "Dados alterados. Deseja gravar o registro?",
                                       ModalResult::No);
                    user.click(*d.B_Sair);
                } else {
                    user.click(*d.B_Grava);
                }
            });
            sai(i);
        });
        // A refusal leaves what was there before: the seeded row 90 in the batch case, otherwise
        // nothing. A save leaves just the new row.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM QUARN_VEN.CRITERIO_EXPEDICAO"),
                  std::string(*c.mensagem ? (c.lote ? "1" : "0") : "1"));
        if (!*c.mensagem) {
            // The table was emptied before this case, yet the id is 4, so the numbering does not
            // start again from the rows present.
            EXPECT_EQ(criterios(), "4 2 P - TESTER | ") << "a date criterion keeps no batch";
        }
    }
}

// The limit is on the sum of the item's criteria, with the edited row counted at its new quantity:
// 8 + 13 = 21 is over 20 and refused, while 8 + 12 = 20 just fits. The cases share the two rows,
// so the last one starts from the 12 stored before it.
TEST_F(CriterioExpedicao, AUnitItemAllowsCriteriaUpToItsUnitsOfComposition) {
    // 10 units of product 3, composed of 2 units each: 20 in all.
    exec(
        "INSERT INTO QUARN_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, "
        "QUANTIDADE) VALUES (3, 1, 2)");
    criterio(1, "QUANTIDADE, CRITERIO, DATA_INICIAL, DATA_FINAL",
             "8, 'P', DATE '2024-03-01', DATE '2024-03-02'");
    criterio(2, "QUANTIDADE, CRITERIO, DATA_INICIAL, DATA_FINAL",
             "8, 'P', DATE '2024-03-01', DATE '2024-03-02'");
    struct Case {
        const char* tipo;
        const char* quantidade;
        const char* recusa;
    } cases[] = {
        {"U", "13",
         "Quantidade do critério(21) deve ser menor ou igual a quantidade do Pedido(20)!!\r\n\r\n"
         "Obs: Aqui é considerado a quantidade da composição do produto."},
        {"U", "12", ""},
        {"P", "500", ""},  // a kilo item has no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantidade);
        exec(std::string("UPDATE QUARN_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = '") + c.tipo +
             "'");
        noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
            EXPECT_FALSE(i.RBDataProducao->isEnabled()) << "stored criteria fix the choice";
            EXPECT_TRUE(i.RBDataProducao->isChecked());
            // Moves to the second criterion, the row the change button opens and the query below
            // reads back; the first stays at 8 and keeps counting in the sum.
            user.act(i.DBGrid1, [&] { i.Q_CriterioExpedicao.last(); });
            noDialogo(i.btnAlterarCriterio, [&](Dialogo& d) {
                digita(*d.edtQuantidade, c.quantidade);
                if (*c.recusa) {
                    user.expectMessage(MessageKind::Warning, c.recusa, ModalResult::OK);
                    user.click(*d.B_Grava);
                    user.expectMessage(MessageKind::Confirmation,
                                       "Dados alterados. Deseja gravar o registro?",
                                       ModalResult::No);
                    user.click(*d.B_Sair);
                } else {
                    user.click(*d.B_Grava);
                }
            });
            sai(i);
        });
        // After the refusal the row must still hold its seeded 8.
        EXPECT_EQ(valor("SELECT QUANTIDADE FROM QUARN_VEN.CRITERIO_EXPEDICAO WHERE "
                        "ID_CRITERIO_EXPEDICAO = 2"),
                  std::string(*c.recusa ? "8" : c.quantidade));
    }
}

// Three refusals given in the item form itself: no dialog is queued, so each button must stop at
// its warning.
TEST_F(CriterioExpedicao, RowsTheSystemMadeAndCampaignItemsAreNotTypedByTheUser) {
    // AUTOMATICO = 1 marks the row as made by the system, which blocks both change and deletion.
    criterio(1, "QUANTIDADE, CRITERIO, AUTOMATICO, NUMERO_LOTE", "3, 'L', 1, 'A1'");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        // Batch criteria: neither date ticked, both locked, only the quantity column shown.
        EXPECT_FALSE(i.RBDataProducao->isChecked());
        EXPECT_FALSE(i.RbDataValidade->isChecked());
        EXPECT_FALSE(i.RbDataValidade->isEnabled());
        EXPECT_EQ(i.DBGrid1->rowTexts(), (std::vector<std::vector<std::string>>{{"3"}}));
        // The two warnings differ only in the verb, which also picks the button to click.
        for (const char* acao : {"Alterar", "Excluir"}) {
            user.expectMessage(MessageKind::Warning,
                               std::string("Critério de Expedição incluido automaticamente, não "
                                           "será possível ") +
                                   acao + " !",
                               ModalResult::Yes);
            user.click(std::string(acao) == "Alterar" ? *i.btnAlterarCriterio
                                                      : *i.btnExcluirCriterio);
        }
        sai(i);
    });
    // Set between two openings of the form, so the second one loads the item with its campaign.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 4");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        user.expectMessage(
            MessageKind::Warning,
            "Para a campanha FIFO o critério de Expedição será incluido automaticamente!",
            ModalResult::Yes);
        user.click(*i.btnIncluirCriterio);
        sai(i);
    });
    // The seeded row is still the only one: it was not deleted, and the campaign item got no new
    // one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUARN_VEN.CRITERIO_EXPEDICAO"), "1");
}

// Follows the quantity through 10 (fixture), 9 (stored on opening the dialog) and 7 (typed and
// dropped).
TEST_F(CriterioExpedicao, TheItemIsStoredFirstAndACriterionOutlivesTheDiscardedItem) {
    auto pagina = [&](TF_DigitacaoPedidoDetalheProduto& i, ui::TabSheet* aba) {
        user.act(i.PageControl1, [&] { i.PageControl1->setActivePage(aba); });
    };
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        pagina(i, i.TabGeral);
        digita(*i.DBEdit2, "9");
        pagina(i, i.TabCriterioExpedicao);
        // The kind must be picked before the dialog opens, since the first stored criterion locks
        // both radio buttons; this choice gives the 'V' read at the end.
        user.click(*i.RbDataValidade);
        noDialogo(i.btnIncluirCriterio, [&](Dialogo& d) {
            EXPECT_EQ(valor("SELECT QUANTIDADE FROM QUARN_VEN.ITEM_PEDIDO"), "9")
                << "the typed item is stored before the dialog opens";
            digita(*d.edtQuantidade, "4");
            user.click(*d.B_Grava);
        });
        EXPECT_FALSE(i.RbDataValidade->isEnabled());
        EXPECT_EQ(i.DBGrid1->rowTexts().size(), 1u);
        pagina(i, i.TabGeral);
        // This edit comes after the dialog's save, so it is still pending when sai answers No; the
        // 9 and the criterion are already stored and remain.
        digita(*i.DBEdit2, "7");
        sai(i);  // the change to 7 is dropped
    });
    EXPECT_EQ(valor("SELECT QUANTIDADE FROM QUARN_VEN.ITEM_PEDIDO"), "9");
    EXPECT_EQ(valor("SELECT CRITERIO || ' ' || QUANTIDADE FROM QUARN_VEN.CRITERIO_EXPEDICAO"),
              "V 4");
}

}  // namespace
