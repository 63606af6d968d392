// The Trisdel form family on RDprint2: golden pages over the cases that matter, what the
// layouts leave on the form (report query, key 0) and the memo the guides give back.

#include <functional>
#include <string>

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoBelvanza.h"
#include "printing/U_ImpressaoKolvane.h"
#include "printing/U_ImpressaoTrisdel.h"
#include "printing/U_ImpressaoVarnesk.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoKolvane;
using namespace U_ImpressaoTrisdel;

class ImpressaoTrisdelTest : public ImpressaoTest {
  public:
    // `n` products of their own (codes P1000..) on the invoice, weights 10 + i, quantities 1 + i.
    void produtos(int n, int nota = 11, int primeiro = 0) {
        if (nota == 11 && primeiro == 0)
            sql("DELETE FROM QUARN_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        for (int i = primeiro; i < primeiro + n; ++i) {
            const int id = 1000 + i;
            conn().execute(
                "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "DESCRICAO_FATURAMENTO, ESPECIE_VOLUME, SIF) VALUES (:i, :c, :d, :d, 'CAIXAS', "
                "1234)",
                {{"i", erpdb::Value(id)},
                 {"c", erpdb::Value("P" + std::to_string(id))},
                 {"d", erpdb::Value("PRODUTO " + std::to_string(i + 1))}});
            conn().execute(
                "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:i, :n, :i, :q, :w)",
                // clang-format off
                           {{"i", erpdb::Value(id)},
                            {"n", erpdb::Value(nota)},
                            {"q", erpdb::Value(1.0 + i)},
                 // clang-format on
                 {"w", erpdb::Value(10.0 + i)}});
        }
    }
    // A second invoice of order 5 (number 18460) with `n` further products.
    void segundaNota(int n, int primeiro) {
        sql("INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
            "CODIGO_EMPRESA, NOTA_SAIDA, "
            "SERIE, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO) SELECT 13, 5, 2, "
            "18460, '1', 102, 2, "
            "'I', DATA_EMISSAO FROM QUARN_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        produtos(n, 13, primeiro);
    }
    // Invoice 777 of order 1 (customer 101, Florianópolis) on the load list of order 5, with
    // product 1 and, when asked, product 2.
    void notaDoCliente101(bool doisProdutos) {
        notaDoPedido1();
        sql("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 1");
        sql("UPDATE QUARN_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 101, SEQUENCIAL_ROMANEIO = 2, "
            "SITUACAO = 'G' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 12");
        if (doisProdutos) {
            sql("INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (901, 12, 2, 5, 10)");
        }
    }
};

// The common fields and an issue date typed on the form.
void camposComData(host::CertificateForm& f) {
    camposComuns(f);
    f.setDateTime("edit_data_emissao", erpdb::testing::days(2024, 3, 14));
}

struct Caso {
    const char* nome;
    PontosEntrada::Layout layout;
    std::function<void(ImpressaoTrisdelTest&, host::CertificateForm&)> prepara;
    int paginas;
};

const Caso kCasos[] = {
    {"certificado_trisdel_13_linhas_memo_253", ImprimeCertificadoTrisdel,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(13);
         f.setText("Memo1", " " + repete("m", 252) + "Z ");
         camposComData(f);
     },
     2},
    {"certificado_trisdel_12_linhas", ImprimeCertificadoTrisdel,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(12);
         camposComData(f);
     },
     1},
    {"guia_trisdel_13_linhas_memo_10", ImprimeGuiaTrisdel,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(13);
         f.setText("Memo1", "Memo curto");  // two observation lines after 13 products
         f.setText("edit_consignatario", "CONSIGNATARIO DIGITADO");
         camposComData(f);
     },
     1},
    {"guia_trisdel_3_linhas_memo_e_desdobramento", ImprimeGuiaTrisdel,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(3);
         f.setText("Memo1", repete("observacao ", 15));
         f.setChecked("CheckBox2", true);
         f.setText("edtRemetente", "REMETENTE DIGITADO");
         f.setText("edVias", "0");
     },
     1},
    {"certificado_trisdelnorte_duas_notas", ImprimeCertificadoTrisdelNorte,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(3);
         t.segundaNota(3, 3);
         f.setText("Memo1", "Uma observacao.");
         camposComData(f);
     },
     2},
    {"guia_trisdelnorte_memo_vazio", ImprimeGuiaTrisdelNorte,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(2);
         camposComData(f);
     },
     1},
    {"certificado_kolvane_2_linhas_observacao", ImprimeCertificadoKolvane,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(2);
         t.observacaoDoPedido("Observacao do pedido.");
         f.setText("Memo1", "Memo.");
         camposComData(f);
     },
     1},
    {"certificado_kolvane_observacao_13_linhas", ImprimeCertificadoKolvane,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(2);
         f.setText("Memo1", repete("abcdefghij", 150));  // 126 + 4 + 1500: 13 lines
         camposComData(f);
     },
     2},
    {"certificado_kolvane_duas_notas_sem_observacao", ImprimeCertificadoKolvane,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(13);
         t.segundaNota(2, 13);
         camposComData(f);
     },
     3},
    {"guia_kolvane_memo", ImprimeGuiaKolvane,
     [](ImpressaoTrisdelTest& t, host::CertificateForm& f) {
         t.produtos(4);
         f.setText("Memo1", "Carga lacrada.");
         camposComData(f);
     },
     1},
};

TEST_F(ImpressaoTrisdelTest, EachLayoutPrintsItsGoldenPages) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        seleciona({5});
        caso.prepara(*this, *form);
        imprimeEm(form->RDprint2(), caso.layout);
        conferePaginas(form->RDprint2(), caso.paginas, caso.nome);
        conn().rollback();
    }
}

// The layouts with their own report query leave it in Q_Relatorio; the Kolvane guide leaves
// key 0 as the grid's selection.
TEST_F(ImpressaoTrisdelTest, WhatTheLayoutsLeaveOnTheForm) {
    produtos(2);
    notaDoPedido1();
    seleciona({5, 1});
    form->selectRows("DBGrid2", {1});  // order 5
    imprimeEm(form->RDprint2(), ImprimeGuiaTrisdel);
    EXPECT_NE(form->dataset("Q_Relatorio").sql().find("COMPOSICAO_CERTIFICADO"), std::string::npos);

    imprimeEm(form->RDprint2(), ImprimeGuiaKolvane);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_NE(form->dataset("Q_Relatorio").sql().find("NOTA.NOTA_SAIDA NOTAS"), std::string::npos);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0"), 1);
    EXPECT_EQ(contagem("SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0"), 5);

    imprimeEm(form->RDprint2(), ImprimeCertificadoKolvane);
    EXPECT_NE(form->dataset("Q_Relatorio").sql().find("QTDE_ITEM_NOTA"), std::string::npos);

    // The host re-opens that query for the next print; a layout that reads a column it lacks
    // fails with the field's error.
    imprimeEm(form->RDprint1(), U_ImpressaoVarnesk::ImprimeCertificadoVarnesk);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("Field 'CODIGO_EMPRESA' not found"), std::string::npos)
        << form->outcomeText();
}

// The Kolvane guide prints an invoice a page from its own query (by invoice number, destination
// "City - UF"); DIVERSOS is decided over those rows against its own first row: two customers in
// two places print it on both invoices' pages, two customers in one city on neither.
TEST_F(ImpressaoTrisdelTest, KolvaneGuideDecidesDiversosOverItsOwnRows) {
    struct Caso {
        const char* nome;
        const char* cidade101;
        bool doisProdutos;  // the first invoice's second row is still its own customer's
        bool diversos;
    };
    const Caso casos[] = {
        {"two customers in two places", "Florianópolis", true, true},
        {"two customers in one city", "Lages", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novoCaso();
        notaDoCliente101(c.doisProdutos);
        for (const char* tabela :
             {"QUARN_FIN.CLIENTE SET CIDADE = :c WHERE CODIGO_CLIENTE = 101",
              "QUARN_VEN.ENTIDADE SET CIDADE = :c WHERE CODIGO_ENTIDADE = 101"}) {
            conn().execute(std::string("UPDATE ") + tabela, {{"c", erpdb::Value(c.cidade101)}});
        }
        seleciona({1, 5});
        imprimeEm(form->RDprint2(), ImprimeGuiaKolvane);
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        ASSERT_EQ(form->RDprint2().pageCount(), 2);
        for (int pagina : {1, 2}) {
            SCOPED_TRACE(pagina);
            if (c.diversos) {
                EXPECT_EQ(em(form->RDprint2(), 31, 84, pagina), "DIVERSOS");
                EXPECT_EQ(em(form->RDprint2(), 34, 86, pagina), "DIVERSOS");
            } else {
                EXPECT_EQ(em(form->RDprint2(), 31, 84, pagina), "Supermercado Bom Preço Ltda");
                EXPECT_EQ(em(form->RDprint2(), 34, 84, pagina), "Lages - SC");
            }
        }
        conn().rollback();
    }
}

// The texts the Trisdel guide prints at column 5 after its products, joined without blanks (the
// slices are trimmed where they are cut).
std::string observacaoImpressa(const print::TextPrinter& impressora) {
    std::string texto;
    for (const auto& c : impressora.calls()) {
        if (c.column == 5 && c.text.rfind("PRODUTO ", 0) != 0) texto += c.text;
    }
    std::erase(texto, ' ');
    return texto;
}

// An observation longer than the rows the products leave goes on over further pages, each
// closed by the foot: the products' totals on their page, zero on a page of observation only.
// The last page's rows are filled with "X"; nothing of the text is lost.
TEST_F(ImpressaoTrisdelTest, TrisdelGuideContinuesALongObservationOnFurtherPages) {
    produtos(3);
    seleciona({5});
    std::string memo;
    for (int i = 1; i <= 300; ++i)
        memo += (i > 1 ? " w" : "w") + std::to_string(1000 + i) + "ab";  // 2,399 characters
    form->setText("Memo1", memo);
    imprimeEm(form->RDprint2(), ImprimeGuiaTrisdel);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    ASSERT_EQ(form->RDprint2().pageCount(), 2);
    std::string esperado = std::string(126, '*') + "Obs:" + memo;
    std::erase(esperado, ' ');
    const std::string impresso = observacaoImpressa(form->RDprint2());
    ASSERT_GE(impresso.size(), esperado.size());
    EXPECT_EQ(impresso.substr(0, esperado.size()), esperado);
    EXPECT_EQ(impresso.find_first_not_of('X', esperado.size()), std::string::npos);
    EXPECT_EQ(em(form->RDprint2(), 26, 5, 1).size(), 126u);
    EXPECT_EQ(em(form->RDprint2(), 26, 5, 2), std::string(126, 'X'));
    EXPECT_EQ(em(form->RDprint2(), 27, 76, 1), "         33,000");
    EXPECT_EQ(em(form->RDprint2(), 27, 76, 2), "          0,000");
    EXPECT_EQ(em(form->RDprint2(), 27, 96, 2), "     0,00");
}

// A memo holding only a line break is empty: no observation block ("Obs:" and rows of "X"),
// the closing asterisks instead.
TEST_F(ImpressaoTrisdelTest, AMemoOfALineBreakPrintsNoObservation) {
    struct Caso {
        const char* nome;
        PontosEntrada::Layout layout;
        int linha, coluna;
        std::string asteriscos;
    };
    const Caso casos[] = {
        {"Trisdel guide", ImprimeGuiaTrisdel, 14, 5, std::string(74, '*')},
        {"Kolvane certificate", ImprimeCertificadoKolvane, 13, 9, std::string(126, '*')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novoCaso();
        produtos(2);
        seleciona({5});
        form->setText("Memo1", "\r\n");
        imprimeEm(form->RDprint2(), c.layout);
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(form->RDprint2().capture().find("Obs:"), std::string::npos);
        EXPECT_EQ(form->RDprint2().capture().find("XXX"), std::string::npos);
        EXPECT_EQ(em(form->RDprint2(), c.linha, c.coluna), c.asteriscos);
        conn().rollback();
    }
}

// The guides that fill the memo for the print give back the text it held, also on failure.
TEST_F(ImpressaoTrisdelTest, TheGuidesGiveTheMemoBack) {
    produtos(2);
    seleciona({5});
    const std::string memo = "  Primeira\r\nsegunda  ";
    for (const auto layout : {ImprimeGuiaTrisdelNorte, ImprimeGuiaKolvane}) {
        form->setText("Memo1", memo);
        imprimeEm(form->RDprint2(), layout);
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(form->text("Memo1"), memo);
    }
    db.testing_dropTable("QUARN", "CONFIG_QUARN");
    for (const auto layout : {ImprimeGuiaTrisdelNorte, ImprimeGuiaKolvane}) {
        form->setText("Memo1", memo);
        imprimeEm(form->RDprint2(), layout);
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
        EXPECT_EQ(form->text("Memo1"), memo);
    }
}

}  // namespace
}  // namespace printing::testing
