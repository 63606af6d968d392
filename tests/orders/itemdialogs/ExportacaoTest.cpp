// Indirect export of an item as the user meets it in the item form: when the "Exportação" tab
// shows, the entry notes the item references and their dialog, and the refusal to save or leave
// while the referenced quantities do not make up the item's.
#include <gtest/gtest.h>

#include "orders/editing/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "tests/orders/itemdialogs/ItemDialogFixture.h"

namespace {

using orders::testing::ItemDialogTest;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using U_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao;
using ui::MessageKind;
using ui::ModalResult;

// SetUp makes the item an indirect export of 25 kg with one purchase note to reference, and each
// test then varies the category, the item or the references. The form compares the referenced
// kilos with the item's when it saves, starts a new item or leaves, so a test that only wants to
// look around must store a matching reference first, or sai is refused.
class Exportacao : public ItemDialogTest {
  protected:
    void SetUp() override {
        // noItem turns to this page before running the script, in place of the fixture's criteria
        // page.
        aba = &TF_DigitacaoPedidoDetalheProduto::TabExportacao;
        ItemDialogTest::SetUp();
        // The tab shows while this setting is 0 and hides when it is 1, as the first test checks.
        exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_EXPORTACAO = 0");
        categoria("EXP", 1);
        exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET PESO_MEDIO_ESTOQUE = 2.5");  // 10 x 2.5 = 25 kg
        exec(
            "INSERT INTO QUARN_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (40, "
            "'Frigorífico Sul')");
        exec(
            "INSERT INTO QUARN_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, "
            "TIPO_DOCUMENTO) VALUES (1, 70, 1)");
        nota(70, "1501.001", 100);
        nota(71, "5101", 100);  // a sale, not a purchase for export: never offered
    }
    // Updates the category rows without a filter, so whichever category the order has gets these
    // values.
    void categoria(const char* subOperacao, int indireta) {
        exec(std::string("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '") + subOperacao +
             "', VENDA_EXPORTACAO_INDIRETA = " + std::to_string(indireta));
    }
    // The note's number is its sequence followed by "00", so note 70 shows as 7000. Material '330'
    // is the code the fixture gives product 3 ('3' || 3 || '0'). `natureza` goes in unquoted, as a
    // number. The invoice with id 1 that the note points to is inserted before it in SetUp.
    void nota(int seq, const char* natureza, int quantidade) {
        const std::string s = std::to_string(seq);
        exec(
            "INSERT INTO QUARN_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, "
            "DATA_ENTRADA, ESPECIE, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) VALUES (" +
            s + ", " + s + "00, '1', DATE '2024-02-01', 'NFE', 40, 1)");
        exec(
            "INSERT INTO QUARN_MAT.ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO) VALUES (" +
            s + ", '330', " + std::to_string(quantidade) + ", 'KG', " + natureza + ")");
    }
    // References note 70 and its material for the given item. `quantidade` is text placed straight
    // into the SQL, so decimals need a point, as in "0.3".
    void referencia(int id, int item, const char* quantidade) {
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
            "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (" +
            std::to_string(id) + ", " + std::to_string(item) + ", 70, '330', " + quantidade +
            ", 'RE1')");
    }
    // Builds the refusal text: `comparacao` is "menor" or "maior", followed by the exported kilos
    // and the item's, as in recusa("menor", "0", "25").
    static std::string recusa(const char* comparacao, const char* exportada, const char* pedido) {
        return std::string(
                   "Atenção! Na aba exportação, a quantidade informada que será exportada "
                   "está ") +
               comparacao +
               " que a quantidade do item do Pedido! Quantidade exportada:" + exportada +
               ", Quantidade do pedido:" + pedido + ".  Por Favor verifique!";
    }
};

// The tab needs the setting at 0 and the sub-operation "EXP"; the group of notes inside it also
// needs the indirect flag. The first two cases each break one condition of the tab with the flag
// on, and the third leaves only the flag off.
TEST_F(Exportacao, TheTabShowsForExportCategoriesAndItsNotesForIndirectExport) {
    struct Case {
        int utiliza;
        const char* subOperacao;
        int indireta;
        bool aba;
        bool notas;
    } cases[] = {
        {1, "EXP", 1, false, false},
        {0, "VEN", 1, false, false},
        {0, "EXP", 0, true, false},
        {0, "EXP", 1, true, true},
    };
    referencia(1, 1, "25");  // the item's 25 kg are referenced: it may be left
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subOperacao) + " " + std::to_string(c.utiliza) +
                     std::to_string(c.indireta));
        exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_EXPORTACAO = " + std::to_string(c.utiliza));
        categoria(c.subOperacao, c.indireta);
        noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
            EXPECT_EQ(i.TabExportacao->tabVisible(), c.aba);
            EXPECT_EQ(i.GroupBoxExp->isVisible(), c.notas);
            if (c.notas) {
                EXPECT_EQ(i.AdrockDBRadioGroup2->itemIndex(), 1) << "shipped by hand";
                EXPECT_FALSE(i.AdrockDBRadioGroup2->isEnabled());
            }
            sai(i);
        });
    }
}

// The item weighs 10 x 2.5 = 25 kg, so 0 is too little, 30 too much and 25 passes.
TEST_F(Exportacao, SaveNewAndLeaveAreRefusedUntilTheNotesMakeUpTheItem) {
    struct Case {
        const char* id;
        const char* referencias;  // exported quantity stored, or "" for none
        const char* mensagem;     // "" when the item may be saved
    } cases[] = {
        {"nenhuma", "", "menor:0"},
        {"a mais", "30", "maior:30"},
        {"exata", "25", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_EXPORTACAO");
        if (*c.referencias) referencia(1, 1, c.referencias);
        const std::string m = c.mensagem;
        // Both words have five letters, so "menor:0" splits into "menor" and, past the colon, "0".
        // The empty message must be tested first, because substr(6) on an empty string throws.
        const std::string texto =
            m.empty() ? "" : recusa(m.substr(0, 5).c_str(), m.substr(6).c_str(), "25");
        noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
            EXPECT_EQ(i.cxGridExportacaoView->rowCount(), *c.referencias ? 1 : 0);
            if (texto.empty()) {
                // The save closes the form, so the script returns here without calling sai.
                user.click(*i.B_Grava);  // saved and closed
                return;
            }
            // The same refusal must come from each of the three buttons, and the form must still
            // be open for the next one.
            for (ui::SpeedButton* b : {i.B_Grava, i.B_Novo, i.B_Sair}) {
                user.expectMessage(MessageKind::Error, texto);
                user.click(*b);
                EXPECT_TRUE(i.isVisible()) << b->name() << " is refused";
            }
            // A closed order is not checked.
            U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->MainTable->fieldByName("FECHADO")
                .setValue(1.0);
            // The notes still do not match, so leaving works only because the header was just
            // marked closed. That mark is set on the open header alone: where noItem finds the
            // header changed, it answers No to saving it.
            sai(i);
        });
    }
}

// An item in units is converted by its mean weight, 10 x 2.5 = 25, while an item in kilos shows
// its own quantity. The caption writes the decimal comma, "25,5", where the SQL takes "25.5".
TEST_F(Exportacao, TheTabShowsTheItemsQuantityInKilos) {
    struct Case {
        const char* unidade;
        const char* quantidade;
        const char* legenda;
        const char* quilos;
    } cases[] = {{"U", "10", "Unidade", "25"},  // 10 units of 2.5 kg
                 {"P", "25.5", "Quilos", "25,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unidade);
        exec(std::string("UPDATE QUARN_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = '") + c.unidade +
             "', QUANTIDADE = " + c.quantidade);
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_EXPORTACAO");
        // The reference equals the item's kilos so that sai is not refused. The std::string makes
        // the comparison one of text and not of pointers.
        referencia(1, 1, c.unidade == std::string("U") ? "25" : "25.5");
        noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
            user.act(i.PageControl1, [&] { i.PageControl1->setActivePage(i.TabExportacao); });
            EXPECT_EQ(i.lblpesoexpr->caption(), c.legenda);
            EXPECT_EQ(i.lblQuantExpt->caption(), c.quilos);
            sai(i);
        });
    }
}

TEST_F(Exportacao, SmallUnitWeightsCompareAtThreeDecimals) {
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 3, PESO_MEDIO_ESTOQUE = 0.1");
    referencia(1, 1, "0.3");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        user.click(*i.B_Grava);
        EXPECT_EQ(user.pending(), 0u);
    });
}

// The dialog checks in steps: the note when its edit loses the focus, then on saving the RE, then
// the quantity. Each refusal puts the focus on the field to correct. The stored 25 kg let the item
// form be left afterwards.
TEST_F(Exportacao, AReferenceNeedsItsREBeforeItsQuantityAndAKnownNote) {
    referencia(1, 1, "25");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        user.expectModal<TF_DigitacaoPedidoDetalheProdutoExportacao>(
            "F_DigitacaoPedidoDetalheProdutoExportacao", [&](auto& d) {
                EXPECT_EQ(d.caption(), "Detalhe Itens Exportação");
                user.expectMessage(MessageKind::Warning,
                                   "Atenção, nota não encontrada no sistema ou já foi exportado "
                                   "todo o saldo deste item! Por favor verifique!");
                user.type(*d.edtNotaEntrada, "999");
                // Typing the number raises nothing; moving the focus away starts the lookup, so
                // the warning is queued before this.
                user.focus(*d.edtNumeroRE);
                EXPECT_TRUE(d.edtNotaEntrada->isFocused()) << "the unknown note keeps the focus";
                // digita replaces the refused "999", which a plain type could leave in front of
                // the new digits.
                digita(*d.edtNotaEntrada, "70");
                user.focus(*d.edtNumeroRE);
                EXPECT_EQ(d.DBTextFornecedor->caption(), "40-Frigorífico Sul");
                user.expectMessage(MessageKind::Error,
                                   "Atenção! É obrigatório informar o Número Registro de "
                                   "Exportação (R.E.)! Por favor verifique!");
                // RE and quantity are both still missing here, and the RE must be the one
                // reported.
                user.click(*d.B_Grava);
                EXPECT_TRUE(d.edtNumeroRE->isFocused());
                user.type(*d.edtNumeroRE, "RE2");
                user.expectMessage(MessageKind::Error,
                                   "Atenção! A quantidade exportada deve ser maior que zero! Por "
                                   "favor verifique!");
                user.click(*d.B_Grava);
                EXPECT_TRUE(d.edtQuantidadeExportada->isFocused());
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
                // The note and the RE typed so far are dropped, so both the grid and the table
                // keep just the first reference.
                user.click(*d.B_Sair);
            });
        user.click(*i.btnincluiNEEXP);
        EXPECT_EQ(i.cxGridExportacaoView->rowCount(), 1);
        sai(i);
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO_EXPORTACAO"), "1");
}

// The balance of note 70 is its 100 less the 10 on the issued invoice and the 15 held by the other
// order: 75. The test then takes 25 of it for item 1.
TEST_F(Exportacao, TheNoteSearchOffersWhatIsLeftOfEachPurchase) {
    // Stores the code P'3, so the search and the save run with a quote inside the product code.
    exec("UPDATE QUARN_VEN.PRODUTO SET CODIGO_PRODUTO = 'P''3' WHERE SEQUENCIAL_PRODUTO = 3");
    // 10 of note 70 left on an issued invoice, 15 referenced by an open order's item.
    exec(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SITUACAO) VALUES (5, 1, 5, 'I')");
    exec(
        "INSERT INTO QUARN_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (6, 5)");
    exec(
        "INSERT INTO QUARN_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, "
        "ID_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) "
        "VALUES (7, 6, 70, '330', 10)");
    // A second order with its own item, so that the 15 kg are held outside the item being edited.
    pedido(2);
    item(2);
    referencia(9, 2, "15");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        user.expectModal<TF_DigitacaoPedidoDetalheProdutoExportacao>(
            "F_DigitacaoPedidoDetalheProdutoExportacao", [&](auto& d) {
                // Queued inside the dialog's script, since the search opens on top of it when
                // btnNE is clicked.
                user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                    "F_PesquisaGlobal5", [&](auto& p) {
                        data::Query& q = p.Query();
                        EXPECT_EQ(q.recordCount(), 1) << "note 71 is not a purchase";
                        EXPECT_EQ(q.fieldByName("Saldo").asString(), "75");
                        user.click(*p.B_OK);
                    });
                user.click(*d.btnNE);
                // Sequence 70 carries the number 7000, so this shows that the row picked in the
                // search reached the dialog.
                EXPECT_EQ(d.DBTextNotaEntrada->caption(), "7000");
                user.type(*d.edtNumeroRE, "RE9");
                // The item's full 25 kg, without which sai below would be refused.
                digita(*d.edtQuantidadeExportada, "25");
                user.click(*d.B_Grava);
            });
        user.click(*i.btnincluiNEEXP);
        // The footer sums the referenced kilos with three decimals and a leading space; it must
        // already include the row just saved.
        EXPECT_EQ(i.cxGridExportacaoView->footerText(
                      *i.cxGridExportacaoView->columnByFieldName("QUANTIDADE_EXPORTADA")),
                  " 25,000");
        sai(i);
    });
    // The filter leaves out the seeded 15 kg reference of item 2.
    EXPECT_EQ(valor("SELECT SEQUENCIAL_NOTA_ENTRADA || ' ' || CODIGO_MATERIAL || ' ' || "
                    "QUANTIDADE_EXPORTADA || ' ' || NUMERO_RE FROM "
                    "QUARN_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
              "70 330 25 RE9");
}

}  // namespace
