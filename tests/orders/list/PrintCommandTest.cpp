// The list's print command and the print screen: the orders handed over (marked, else the
// focused one), the grid's filter applied while the screen is open, the screen's rules, and the
// dot-matrix layout read back from the text printer's pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Preview.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio;
using ui::MessageKind;
using ui::ModalResult;

// Scripts the print screen opened from the order list and checks which orders are handed over,
// what is printed and what is written back to the database. Its helpers form a chain: paginas()
// and matricial() run their steps through imprime(), which opens the screen and closes it again,
// and printed files pass through textoDoPdf(), which needs the pdftotext program. Expected dialogs
// have to be registered before the click that opens them, since the click returns only after the
// dialog has closed. Marks in the grid outlive a print, so the tests that print several times rely
// on them or clear them with a search.
class PrintCommand : public ListCommandsTest {
  protected:
    // The script runs inside the click on B_Print, while the screen is open, so the references it
    // captures are still valid. The exit button is clicked only if the script did not already end
    // the screen, which would otherwise stay open.
    void imprime(const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& roteiro) {
        user.expectModal<TF_DigitacaoPedidoParametroRelatorio>(
            "F_DigitacaoPedidoParametroRelatorio", [&](TF_DigitacaoPedidoParametroRelatorio& f) {
                roteiro(f);
                if (f.modalResult() == ModalResult::None) user.click(*f.B_Sair);
            });
        user.click(*lista->B_Print);
    }
    // Previews the dot-matrix layout in `formato` and keeps the job's pages.
    std::vector<std::vector<std::string>> matricial(const std::string& formato) {
        std::vector<std::vector<std::string>> paginas;
        imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
            user.choose(*f.RadioGroup1, "Venda (Matricial)");
            user.choose(*f.RadioGroup2, formato);
            // The preview opens on top of the print screen and must be closed before the script
            // can go on.
            user.expectModal("F_Preview", [&](ui::Form& p) {
                user.click(*static_cast<U_Preview::TF_Preview&>(p).B_Sair);
            });
            user.click(*f.B_Visualiza);
            // The printer object belongs to the screen, so its pages are copied before the screen
            // closes. Pages are numbered from 1.
            for (int pagina = 1; pagina <= f.Impressora.pageCount(); ++pagina)
                paginas.push_back(f.Impressora.pageGrid(pagina));
        });
        return paginas;
    }
    // A line as the rules place its texts: (column, text), columns from 1.
    static std::string em(std::initializer_list<std::pair<int, std::string>> textos) {
        std::string l;
        for (const auto& [coluna, texto] : textos) {
            // Pads with blanks up to the column before the text: "PEDIDO 1001" at 2 ends in column
            // 12, and the line then grows to 65 characters so that the next text starts at 66.
            // Columns must rise without overlapping, because resize would cut a line that is
            // already longer.
            l.resize(static_cast<std::size_t>(coluna - 1), ' ');
            l += texto;
        }
        return l;
    }
    // Marks the order of key `seq` in the grid as the user clicks its "Imprime" cell.
    void marca(int seq) {
        // Needs the order to be on one row: a click toggles the mark, and the loop clicks every
        // row that matches.
        user.act(lista->grd_Pedido, [&] {
            for (int r = 0; r < lista->view_Pedido->rowCount(); ++r)
                if (lista->PedidoDaLinha(r) == seq)
                    lista->view_Pedido->cellClick(r, *lista->view_PedidoSELECIONA);
        });
    }
    // Prints the screen's choice to a PDF file through the print dialog; the pages' texts.
    std::vector<std::string> imprimeEmArquivo(TF_DigitacaoPedidoParametroRelatorio& f) {
        // Named for this process: the tests of this file run side by side under CTest.
        const std::string arquivo =
            ::testing::TempDir() + "pedidos-" + std::to_string(::getpid()) + ".pdf";
        // A file left by an earlier print would make the existence check pass even if nothing was
        // printed.
        std::filesystem::remove(arquivo);
        user.expectPrintToFile(arquivo);
        user.click(*f.B_Imprime);
        EXPECT_TRUE(std::filesystem::exists(arquivo));
        std::vector<std::string> paginas;
        // Runs of blanks between a row's texts become one.
        std::string texto;
        // Only blanks are merged; line ends and form feeds stay, as the split below depends on the
        // latter. A row such as "P3      Linguiça" becomes "P3 Linguiça", which can be searched
        // for whatever the column widths.
        for (char c : textoDoPdf(arquivo))
            if (c != ' ' || texto.empty() || texto.back() != ' ') texto += c;
        std::filesystem::remove(arquivo);
        for (std::size_t inicio = 0; inicio < texto.size();) {
            const std::size_t fim = texto.find('\f', inicio);
            // Without a further form feed the length is npos and substr takes the rest of the
            // text.
            paginas.push_back(texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio));
            if (fim == std::string::npos) break;
            inicio = fim + 1;
        }
        // What follows the last form feed may be just blanks and line ends, and that is not a
        // page.
        if (!paginas.empty() && paginas.back().find_first_not_of(" \n") == std::string::npos)
            paginas.pop_back();
        return paginas;
    }
    // The pages of a page layout printed to a file, in `formato`.
    std::vector<std::string> paginas(const std::string& layout, const std::string& formato) {
        std::vector<std::string> r;
        imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
            // When the company's model fixes the layout, both choices are disabled and the
            // arguments are ignored.
            if (f.RadioGroup1->isEnabled()) {
                user.choose(*f.RadioGroup1, layout);
                user.choose(*f.RadioGroup2, formato);
            }
            r = imprimeEmArquivo(f);
        });
        return r;
    }
    static std::string textoDoPdf(const std::string& arquivo) {
        std::string texto;
        // Closing goes through pclose, as popen requires. If the command can't be started the
        // pointer is null, the loop doesn't run and the text is empty, so the callers' searches
        // fail instead.
        std::unique_ptr<FILE, int (*)(FILE*)> saida(
            popen(("pdftotext -layout '" + arquivo + "' -").c_str(), "r"), pclose);
        char bloco[4096];
        for (std::size_t n; saida && (n = fread(bloco, 1, sizeof bloco, saida.get())) > 0;)
            texto.append(bloco, n);
        return texto;
    }
    // Reads the table itself, so the result doesn't depend on what the open list has loaded.
    std::vector<int> impressos() {
        std::vector<int> r;
        for (const auto& row : conn()
                                   .execute("SELECT SEQUENCIAL_PEDIDO FROM QUARN_VEN.PEDIDO WHERE "
                                            "IMPRESSO = 1 ORDER BY 1")
                                   .rows)
            r.push_back(static_cast<int>(row.at(0).asInteger()));
        return r;
    }
    // Line numbers start at 1. A page may hold fewer lines than the form has, and a line past its
    // end counts as empty.
    static std::string linha(const std::vector<std::string>& pagina, int numero) {
        return numero <= static_cast<int>(pagina.size()) ? pagina[numero - 1] : std::string();
    }
};

TEST_F(PrintCommand, MarkedOrdersOrTheFocusedOneWithTheGridsFilterApplied) {
    abre();
    user.filter(coluna("NUMERO_PEDIDO"), {"1001", "1002", "1003"});
    // No order is marked, so the current one is what gets printed.
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(2));
    imprime([&](TF_DigitacaoPedidoParametroRelatorio&) {
        EXPECT_EQ(chave(2), (std::vector<int>{2}));
        // Order 1004 is hidden by the grid's filter, which leaves three of four records while the
        // screen is open; all four are back once it closes.
        EXPECT_EQ(lista->MainTable.recordCount(), 3) << "the grid's filter on MainTable";
    });
    EXPECT_FALSE(lista->MainTable.isFiltered());
    EXPECT_EQ(lista->MainTable.recordCount(), 4);

    // The grid is still filtered, so order 4 gets no mark and must not be among the keys handed
    // over.
    user.click(*lista->b_SelecionarTodos);  // the three shown
    imprime([&](TF_DigitacaoPedidoParametroRelatorio&) {
        EXPECT_EQ(chave(2), (std::vector<int>{1, 2, 3}));
    });
    EXPECT_EQ(lista->ContaSelecionados(), 3) << "a print keeps the marks";
}

TEST_F(PrintCommand, TheScreensRules) {
    abre();
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        EXPECT_EQ(f.lbEmpresa->caption(), "( 01) Frigorífico Um");
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        // The check box belongs to the distribution layout alone: choosing it enables the box, and
        // leaving it disables the box again.
        user.choose(*f.RadioGroup1, "Distribuição");
        EXPECT_TRUE(f.CheckBox2->isEnabled());
        user.choose(*f.RadioGroup1, "Venda (Matricial)");
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 2);
        // The refused format must leave the choice where it was, at index 2, after the message is
        // dismissed.
        user.expectMessage(MessageKind::Information,
                           "Opção não permitida para \"Venda (Matricial)\"");
        user.choose(*f.RadioGroup2, "Contínuo");
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 2);
    });
    // Model 'B' takes the decision away from the user: layout 0 and format 1 are set and both
    // groups are locked.
    exec("UPDATE QUARN_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1");
    user.click(*lista->B_Localiza);
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        EXPECT_EQ(f.RadioGroup1->itemIndex(), 0);
        EXPECT_FALSE(f.RadioGroup1->isEnabled());
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 1);
        EXPECT_FALSE(f.RadioGroup2->isEnabled());
    });
}

// The page layouts printed to a PDF file and read back with pdftotext (-layout keeps a row's
// texts on one line; pages are split at form feeds).
TEST_F(PrintCommand, PageLayoutsPrintedToAFile) {
    // The registers give the company no CGC. This one is expected on paper with its punctuation,
    // as 11.222.333/0001-44.
    exec("UPDATE QUARN_FIS.EMPRESA SET CGC = '11222333000144' WHERE CODIGO_EMPRESA = 1");
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'Entregar cedo', OBSERVACAO_NOTA = "
        "'Nota com pedido' WHERE SEQUENCIAL_PEDIDO = 1");
    // An empty modelo is written to the parameters as NULL; every text of textos must be found on
    // the first page.
    struct Caso {
        const char* layout;
        const char* modelo;
        std::vector<const char*> textos;
    };
    const std::vector<Caso> casos{
        {"Venda",
         "",
         {"Pedidos de Venda", "Número Pedido:", "1001", "Ordem de Entrega:", "Frigorífico Um",
          "11.222.333/0001-44", "12.345.678/0001-90", "Val.Unitário", "Valor Total", "50,00",
          "500,00", "10,000", "TOTAL", "PEDIDO: Entregar cedo", "FATURAMENTO: Nota com pedido",
          "VANTORIX Software", "Página 1 de 1", "* Divergência: Favor Verificar !"}},
        {"Distribuição",
         "",
         {"Número Pedido:", "Data Embarque:", "Qtde. Solicitada", "Unid.", "Und", "10,000",
          "Observações:", "Página 1 de 1"}},
        {"Venda",
         "B",
         {"Ordem Entrega:", "Tabela de Preço:", "Total Produto", "ICMS (%)", "Peso Líquido", "01",
          "P3 Linguiça", "10,00", "Usuário:", "TESTER", "Página 1 de 1"}},
    };
    for (const Caso& caso : casos) {
        exec(std::string("UPDATE QUARN_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = ") +
             (*caso.modelo ? "'B'" : "NULL") + " WHERE CODIGO_EMPRESA = 1");
        // The list opens in the first round only, after that round's parameters are written. Later
        // rounds reuse it and depend on the search below.
        if (lista == nullptr) abre();
        user.click(*lista->B_Localiza);
        // With nothing marked, making order 1 current limits the print to that order.
        lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
        // at(0) throws when no page was printed, which fails the test instead of reading past the
        // end.
        const std::string texto = paginas(caso.layout, "Contínuo").at(0);
        for (const char* esperado : caso.textos)
            EXPECT_NE(texto.find(esperado), std::string::npos)
                << caso.layout << caso.modelo << ": " << esperado << " in\n"
                << texto;
        // The distribution layout carries no prices and no divergence label, so their absence is
        // checked as well.
        if (std::string(caso.layout) == "Distribuição") {
            EXPECT_EQ(texto.find("Divergência"), std::string::npos);
            EXPECT_EQ(texto.find("Val.Unitário"), std::string::npos);
        }
    }
}

TEST_F(PrintCommand, PageFormatsPutOneTwoOrAllOrdersOnAPage) {
    abre();
    // Marked once for all six prints below, since printing keeps the marks.
    for (int seq : {1, 2, 3}) marca(seq);
    // Each inner list is one page with the orders on it: three orders at two a page give {1001,
    // 1002} and {1003}.
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> casos{
        {"Contínuo", {{"1001", "1002", "1003"}}},
        {"Um por Página", {{"1001"}, {"1002"}, {"1003"}}},
        {"Dois por Página", {{"1001", "1002"}, {"1003"}}},
    };
    for (const auto& [formato, esperado] : casos) {
        std::vector<std::vector<std::string>> pedidos;
        for (const std::string& pagina : paginas("Venda", formato)) {
            pedidos.emplace_back();
            // Order 1004 was not marked. It is searched for too, so that it would show up in the
            // comparison if it were printed.
            for (const char* numero : {"1001", "1002", "1003", "1004"})
                if (pagina.find(numero) != std::string::npos) pedidos.back().push_back(numero);
        }
        EXPECT_EQ(pedidos, esperado) << formato;
        const auto todas = paginas("Venda", formato);
        // The total on each page must be the number of pages of the whole print: "Página 1 de 2"
        // and "Página 2 de 2" for two orders a page.
        for (std::size_t p = 0; p < todas.size(); ++p)
            EXPECT_NE(todas[p].find("Página " + std::to_string(p + 1) + " de " +
                                    std::to_string(esperado.size())),
                      std::string::npos)
                << formato << ": the page number and count";
    }
}

// IMPRESSO: a print to a printer or a file marks the printed orders, a preview none; the
// distribution layout's "Somente Pedidos não Impressos" leaves the marked ones out.
TEST_F(PrintCommand, PrintedOrdersAreMarkedAndCanBeLeftOut) {
    // Starts with no order printed, so whatever impressos() returns later comes from this test's
    // prints.
    exec("UPDATE QUARN_VEN.PEDIDO SET IMPRESSO = NULL");
    abre();
    marca(1);
    marca(2);
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        user.expectModal("F_Preview", [&](ui::Form& p) {
            user.click(*static_cast<U_Preview::TF_Preview&>(p).B_Sair);
        });
        user.click(*f.B_Visualiza);
    });
    EXPECT_EQ(impressos(), std::vector<int>{}) << "a preview marks nothing";

    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    user.click(*lista->B_Localiza);  // marks cleared: the focused order alone
    // The search may leave another order current, so order 1 is located again before it is printed
    // alone.
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    paginas("Venda", "Contínuo");
    EXPECT_EQ(impressos(), std::vector<int>{1});

    // Order 1 now counts as printed and order 2 doesn't, which is the difference the check box
    // acts on.
    marca(1);
    marca(2);
    std::string distribuicao, venda;
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        user.choose(*f.RadioGroup1, "Distribuição");
        user.click(*f.CheckBox2);
        distribuicao = imprimeEmArquivo(f).at(0);
        // Both prints happen on one open screen. Order 1 must come back although the box is still
        // ticked, because the choice applies to the distribution layout only.
        user.choose(*f.RadioGroup1, "Venda");  // the box stays ticked, but disabled
        venda = imprimeEmArquivo(f).at(0);
    });
    EXPECT_EQ(distribuicao.find("1001"), std::string::npos) << distribuicao;
    EXPECT_NE(distribuicao.find("1002"), std::string::npos) << distribuicao;
    EXPECT_NE(venda.find("1001"), std::string::npos) << "the filter is the distribution's only";
    EXPECT_NE(venda.find("1002"), std::string::npos) << venda;
    EXPECT_EQ(impressos(), (std::vector<int>{1, 2}));
}

// A print that fails while its screen is open leaves the list as it was: the grid's filter off
// MainTable, its controls told of moves again, the same order current.
TEST_F(PrintCommand, AFailingPrintRestoresTheListsFilterAndControls) {
    abre();
    user.filter(coluna("NUMERO_PEDIDO"), {"1001", "1002", "1003"});
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(2));
    user.expectModal<TF_DigitacaoPedidoParametroRelatorio>(
        "F_DigitacaoPedidoParametroRelatorio", [&](TF_DigitacaoPedidoParametroRelatorio&) {
            // Checked inside the script to show that the filter and the disabled controls were
            // really in force, so that their absence after the click means they were undone.
            EXPECT_TRUE(lista->MainTable.isFiltered());
            EXPECT_TRUE(lista->MainTable.controlsDisabled());
            // Leaves the modal screen through an exception, so the list's clean-up has to work on
            // that path as well as after a normal close.
            throw std::runtime_error("ORA-03113: end-of-file on communication channel");
        });
    user.expectMessage(MessageKind::Error, "ORA-03113", ModalResult::OK,
                       ui::testing::Match::Contains);
    user.click(*lista->B_Print);
    EXPECT_FALSE(lista->MainTable.isFiltered());
    EXPECT_FALSE(lista->MainTable.controlsDisabled());
    EXPECT_EQ(lista->MainTable.recordCount(), 4);
    // Being on order 2 shows that the position was restored too, and not reset to the first
    // record.
    EXPECT_EQ(lista->MainTable.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 2);
}

// The dot-matrix print goes to the printer chosen in the print dialog as a PDF (a fake `lp`
// keeps the file it is given); a cancelled dialog prints nothing.
TEST_F(PrintCommand, DotMatrixPrintGoesToThePrinter) {
    namespace fs = std::filesystem;
    // The process id keeps tests running in parallel out of each other's folder.
    const fs::path pasta =
        fs::path(::testing::TempDir()) / ("lp-matricial-" + std::to_string(getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    const fs::path copia = pasta / "impresso.pdf";
    // The loop leaves the last argument in f, taken to be the file to print, and copies it to
    // where the test can read it.
    std::ofstream(pasta / "lp") << "#!/bin/sh\nfor a in \"$@\"; do f=$a; done\ncp \"$f\" '"
                                << copia.string() << "'\n";
    // The shell finds the script as a command only if it is executable.
    fs::permissions(pasta / "lp", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Put in front of the old path so that this lp is found before the system's, while other
    // programs can still be found.
    setenv("PATH", (pasta.string() + ":" + path).c_str(), 1);
    abre();
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    // The cancelled dialog comes first: after a confirmed print the copy would already exist and
    // the check for its absence would mean nothing.
    for (bool confirma : {false, true}) {
        imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
            user.choose(*f.RadioGroup1, "Venda (Matricial)");
            user.expectPrint(confirma);
            user.click(*f.B_Imprime);
        });
        EXPECT_EQ(fs::exists(copia), confirma);
    }
    // The environment belongs to the whole process, so the path is put back before later tests can
    // reach the fake command.
    setenv("PATH", path.c_str(), 1);
    const std::string texto = textoDoPdf(copia.string());
    EXPECT_NE(texto.find("PEDIDO 1001"), std::string::npos) << texto;
    EXPECT_NE(texto.find("NAO ACEITAREMOS RECLAMACOES POSTERIORES"), std::string::npos) << texto;
    EXPECT_EQ(impressos(), std::vector<int>{}) << "only the page reports mark their orders";
}

TEST_F(PrintCommand, DotMatrixOneOrder) {
    // A price with two decimals, so the order keeps two on paper; a third decimal would switch it
    // to four.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.34 WHERE SEQUENCIAL_PEDIDO = 1");
    abre();
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    const auto paginas = matricial("Um por Página");
    ASSERT_EQ(paginas.size(), 1u);
    const auto& p = paginas[0];
    EXPECT_EQ(linha(p, 2), em({{2, "PEDIDO 1001"}, {66, "DATA 15/03/2024"}}));
    EXPECT_EQ(linha(p, 3), std::string(80, '-'));
    // The dot-matrix text has no accents: "Preço" in the register is printed as "Preco". The
    // customer's part ends at column 49 and the agent's label follows.
    EXPECT_EQ(linha(p, 4).substr(0, 49),
              em({{2, "CLIENTE    101 - Mercado Bom Preco Ltda"}, {49, " "}}));
    EXPECT_EQ(linha(p, 4).substr(49), "VENDEDOR") << "the agent has no trade name";
    EXPECT_EQ(
        linha(p, 9),
        em({{2, "PRODUTO"}, {10, "DESCRICAO"}, {52, "UNID."}, {60, "QTDE"}, {73, "UNITARIO"}}));
    // Prices are aligned on the right: "12,34" fills columns 76 to 80, ending under the last
    // letter of "UNITARIO".
    EXPECT_EQ(linha(p, 11),
              em({{2, "P3"}, {10, "Linguica"}, {52, "CX"}, {60, "10,00"}, {76, "12,34"}}))
        << "two decimals: no price of the order has three";
    EXPECT_EQ(linha(p, 12), "");
    EXPECT_EQ(linha(p, 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    EXPECT_EQ(linha(p, 30), "  NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

TEST_F(PrintCommand, DotMatrixThreeOrdersTwoAPageAndFourDecimals) {
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.345 WHERE SEQUENCIAL_PEDIDO = 2");
    abre();
    user.click(*lista->b_SelecionarTodos);
    // If the search kept the marks, the clicks below would take them off orders 1 to 3 and only
    // order 4 would be printed.
    user.click(*lista->B_Localiza);  // marks cleared: select three again
    for (int seq : {1, 2, 3})
        user.act(lista->grd_Pedido, [&] {
            for (int r = 0; r < lista->view_Pedido->rowCount(); ++r)
                if (lista->PedidoDaLinha(r) == seq)
                    lista->view_Pedido->cellClick(r, *lista->view_PedidoSELECIONA);
        });
    const auto paginas = matricial("Dois por Página");
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(linha(paginas[0], 2).substr(0, 12), " PEDIDO 1001");
    EXPECT_EQ(linha(paginas[0], 36).substr(0, 12), " PEDIDO 1002");
    EXPECT_EQ(linha(paginas[1], 2).substr(0, 12), " PEDIDO 1003");
    // Order 2 has a price with three decimals and shows four; order 1, on the same page, stays at
    // two.
    EXPECT_EQ(linha(paginas[0], 45).substr(72), " 12,3450");
    EXPECT_EQ(linha(paginas[0], 11).substr(75), "50,00");
}

TEST_F(PrintCommand, DotMatrixNineteenItemsGoOnAFollowingPage) {
    for (int i = 0; i < 18; ++i) item(1);
    abre();
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    const auto paginas = matricial("Um por Página");
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(linha(paginas[0], 28).substr(0, 3), " P3") << "the 18th item on a+27";
    // 68 blanks and the 12 characters of the notice fill the line's 80 columns. It takes the place
    // of the closing notes, which move to the last page.
    EXPECT_EQ(linha(paginas[0], 29), std::string(68, ' ') + "**Continua**");
    EXPECT_EQ(linha(paginas[1], 12).substr(0, 3), " P3") << "the 19th on a+11";
    EXPECT_EQ(linha(paginas[1], 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
}

}  // namespace

namespace {

// The printout's item columns worked by hand. Order 1 is CIF with 100 of freight; item 1 is 10
// units of P3 at 50 (ICMS group with 12 % for SC under category 1, classification with 10 % of
// IPI), item 2 is 5 units of P1 (2 kg each, average stock weight 2.1) at 30 per kg: its value
// takes the average weight (315), its billed value the product's weight (300). Total 815.
class PrintItems : public PrintCommand {
  protected:
    void SetUp() override {
        // The orders must exist before the statements below change them.
        PrintCommand::SetUp();
        // The ICMS rate is reached in steps: the customer's state SC has region code 4, and the
        // group's rule applies to destination '4' and category 1, the category of the orders.
        exec(
            "INSERT INTO QUARN_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SC', 'Santa "
            "Catarina', 4)");
        // Matches the sales region pedido() gives the orders. Without the match both rates become
        // 0.
        exec("UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE CODIGO_CLIENTE = 101");
        exec(
            "INSERT INTO QUARN_VEN.GRUPO_ICMS (ID_GRUPO_ICMS, CODIGO_GRUPO_ICMS) VALUES (1, 'G1')");
        exec(
            "INSERT INTO QUARN_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, ALIQUOTA) VALUES (1, 1, '4', 1, 12)");
        exec(
            "INSERT INTO QUARN_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
            "ALIQUOTA_IPI) VALUES (1, '02101100', 10)");
        // Only product 3 gets a tax group and a classification, so product 1 serves as the item
        // without rates.
        exec(
            "UPDATE QUARN_VEN.PRODUTO SET ID_GRUPO_ICMS = 1, ID_CLASSIFICACAO_FISCAL = 1, "
            "PESO_BRUTO = 6 WHERE SEQUENCIAL_PRODUTO = 3");
        exec("UPDATE QUARN.CONFIG_QUARN SET RECUPERA_IPI = 1");
        exec("UPDATE QUARN_FIS.EMPRESA SET INCIDE_IPI = 1 WHERE CODIGO_EMPRESA = 1");
        exec(
            "UPDATE QUARN_VEN.PEDIDO SET TIPO_FRETE = 'C', VALOR_FRETE = 100 WHERE "
            "SEQUENCIAL_PEDIDO = 1");
        item(1, {{"SEQUENCIAL_PRODUTO", "1"},
                 {"QUANTIDADE", "5"},
                 {"VALOR_UNITARIO", "30"},
                 {"PESO_MEDIO_ESTOQUE", "2.1"}});
    }
    // The item rows of order 1 as "column=value" texts, in item order.
    std::vector<std::string> itens(const std::vector<std::string>& colunas) {
        data::Query q;
        q.setDatabaseName(U_QUARN::kDataBase);
        // Runs the printout's item query directly, without the list or the print screen.
        q.sql().setText(SqlPedido::ItemPedidoImpressao);
        q.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(1);
        q.open();
        std::vector<std::string> r;
        for (; !q.eof(); q.next()) {
            std::string linha;
            // An empty field leaves nothing after the equals sign, as in "PROBLEMA_CADASTRAL=".
            for (const auto& c : colunas)
                linha += (linha.empty() ? "" : " ") + c + "=" + q.fieldByName(c).asString();
            r.push_back(linha);
        }
        return r;
    }
};

TEST_F(PrintItems, TaxRatesFreightShareAndTotals) {
    // Item 1 adds up to 500 + 61,35 + 56,13 = 617,48. Item 2's share is taken from its billed
    // value, 300 / 815 x 100 = 36,81, while its total starts from 315: 315 + 36,81 = 351,81. Its
    // star goes with the missing ICMS rate.
    const std::vector<std::string> colunas{"VALOR_ITEM", "VALOR_TOTAL", "TOTAL_ITEM_GERAL",
                                           "ALIQ_ICMS",  "ALIQ_IPI",    "RATEIO_FRETE",
                                           "VALOR_IPI",  "TOTAL_ITEM",  "PROBLEMA_CADASTRAL"};
    // Item 1: share 500 / 815 * 100 = 61,35; IPI 50 + 6,13 of the freight's share.
    EXPECT_EQ(itens(colunas),
              (std::vector<std::string>{
                  "VALOR_ITEM=500 VALOR_TOTAL=500 TOTAL_ITEM_GERAL=815 ALIQ_ICMS=12 ALIQ_IPI=10 "
                  "RATEIO_FRETE=61,35 VALOR_IPI=56,13 TOTAL_ITEM=617,48 PROBLEMA_CADASTRAL=",
                  "VALOR_ITEM=315 VALOR_TOTAL=300 TOTAL_ITEM_GERAL=815 ALIQ_ICMS=0 ALIQ_IPI=0 "
                  "RATEIO_FRETE=36,81 VALOR_IPI=0 TOTAL_ITEM=351,81 PROBLEMA_CADASTRAL=*"}));
    // Item 1 weighs 10 x 5 = 50 net and 10 x 6 = 60 gross. Item 2 uses the product's 2 kg and not
    // the average of 2.1, hence 10 and not 10,5; its product has no gross weight, so that field is
    // empty.
    EXPECT_EQ(
        itens({"PESO_LIQUIDO", "PESO_BRUTO", "TIPO_UNIDADE_MEDIDA_PRODUTO"}),
        (std::vector<std::string>{"PESO_LIQUIDO=50 PESO_BRUTO=60 TIPO_UNIDADE_MEDIDA_PRODUTO=CX",
                                  "PESO_LIQUIDO=10 PESO_BRUTO= TIPO_UNIDADE_MEDIDA_PRODUTO=CX"}));
}

// The rates need the customer's sales region to be the order's, the installation to recover IPI
// and the company to be subject to it; a FOB order shares no freight.
TEST_F(PrintItems, WhatTurnsTheRatesAndTheShareOff) {
    const std::vector<std::string> colunas{"ALIQ_ICMS", "ALIQ_IPI", "RATEIO_FRETE",
                                           "PROBLEMA_CADASTRAL"};
    // mudanca switches one condition off and volta restores it, so each case differs from SetUp's
    // state in a single point.
    struct Caso {
        const char* mudanca;
        const char* volta;
        const char* esperado;
    };
    // A FOB order loses only the share, and either IPI switch only the IPI rate. The customer's
    // region takes both rates away and brings the star, but leaves the share at 61,35.
    const std::vector<Caso> casos{
        {"UPDATE QUARN.CONFIG_QUARN SET RECUPERA_IPI = 0",
         "UPDATE QUARN.CONFIG_QUARN SET RECUPERA_IPI = 1",
         "ALIQ_ICMS=12 ALIQ_IPI=0 RATEIO_FRETE=61,35 PROBLEMA_CADASTRAL="},
        {"UPDATE QUARN_FIS.EMPRESA SET INCIDE_IPI = NULL",
         "UPDATE QUARN_FIS.EMPRESA SET INCIDE_IPI = 1",
         "ALIQ_ICMS=12 ALIQ_IPI=0 RATEIO_FRETE=61,35 PROBLEMA_CADASTRAL="},
        {"UPDATE QUARN_VEN.PEDIDO SET TIPO_FRETE = 'F'",
         "UPDATE QUARN_VEN.PEDIDO SET TIPO_FRETE = 'C'",
         "ALIQ_ICMS=12 ALIQ_IPI=10 RATEIO_FRETE=0 PROBLEMA_CADASTRAL="},
        {"UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2",
         "UPDATE QUARN_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1",
         "ALIQ_ICMS=0 ALIQ_IPI=0 RATEIO_FRETE=61,35 PROBLEMA_CADASTRAL=*"},
    };
    for (const Caso& caso : casos) {
        exec(caso.mudanca);
        // The comparison is non-fatal, so the condition is restored even when a case fails and the
        // next one starts clean.
        EXPECT_EQ(itens(colunas).at(0), caso.esperado) << caso.mudanca;
        exec(caso.volta);
    }
}

// Each order decides its own prices' decimals and its own divergence label: order 1 has an item
// priced with three decimals and one without an ICMS rate, order 2 neither.
TEST_F(PrintItems, EachOrderHasItsOwnDecimalsAndDivergenceLabel) {
    // Product 1 is only in order 1, so order 2 keeps its single price of 50 with two decimals.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 30.125 WHERE SEQUENCIAL_PRODUTO = 1");
    abre();
    marca(1);
    marca(2);
    // The continuous format puts both orders on one page, so a label or a format carried over from
    // the first order would be seen in the second.
    const std::string texto = paginas("Venda", "Contínuo").at(0);
    const auto pedido2 = texto.find("1002");
    ASSERT_NE(pedido2, std::string::npos) << texto;
    // Everything before the number 1002 is taken as order 1, the rest as order 2.
    const std::string primeiro = texto.substr(0, pedido2), segundo = texto.substr(pedido2);
    EXPECT_NE(primeiro.find("30,1250"), std::string::npos) << primeiro;
    // One price with three decimals changes the whole order, so the plain price of 50 also shows
    // four.
    EXPECT_NE(primeiro.find("50,0000"), std::string::npos) << primeiro;
    EXPECT_NE(primeiro.find("* Divergência"), std::string::npos) << primeiro;
    // The blank after the number matters: "50,00" alone would also be found within "50,0000".
    EXPECT_NE(segundo.find("50,00 "), std::string::npos) << segundo;
    EXPECT_EQ(segundo.find("50,0000"), std::string::npos) << segundo;
    EXPECT_EQ(segundo.find("Divergência"), std::string::npos) << segundo;
}

}  // namespace
