// The stock report driven as a user: printed from the product grid as it shows its rows (a
// collapsed group prints its first product only), in the preview, written as PDF and read back
// with pdftotext.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "framework/dialogs/U_Preview.h"
#include "platform/print/PdfWriter.h"
#include "stock/U_ConsultaEstoqueVendas.h"
#include "tests/stock/EstoqueFixture.h"

namespace {

using U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas;

// The text pdftotext reads from the file: with "-layout" one line per printed line (the layout
// kept), with "-bbox-layout" each word with its box (points from the page's top left corner).
std::string pdfTexto(const std::filesystem::path& arquivo, const char* modo = "-layout") {
    std::string saida;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen(("pdftotext " + std::string(modo) + " '" + arquivo.string() + "' -").c_str(), "r"),
        pclose);
    if (!pipe) return saida;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) saida += buffer;
    return saida;
}

// The text with each line's runs of blanks folded into one, without blanks at either end.
std::string dobra(const std::string& texto) {
    std::string dobrado;
    for (char c : texto) {
        if (c == '\n')
            while (!dobrado.empty() && dobrado.back() == ' ') dobrado.pop_back();
        if (c == ' ' && (dobrado.empty() || dobrado.back() == ' ' || dobrado.back() == '\n'))
            continue;
        dobrado += c;
    }
    return dobrado;
}

// The first line of the folded text holding `inicio`; empty when none.
std::string linhaCom(const std::string& texto, const std::string& inicio) {
    const std::string dobrado = dobra(texto);
    const std::size_t pos = dobrado.find(inicio);
    if (pos == std::string::npos) return {};
    const std::size_t comeco =
        dobrado.rfind('\n', pos) == std::string::npos ? 0 : dobrado.rfind('\n', pos) + 1;
    return dobrado.substr(comeco, dobrado.find('\n', pos) - comeco);
}

struct Palavra {
    std::string texto;
    double esquerda, topo, direita;
};

// The words of the first page that pdftotext -bbox-layout found, in reading order.
std::vector<Palavra> palavras(const std::string& caixas) {
    static const std::regex kPalavra(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="[-\d.]+">([^<]*)</word>)re");
    std::vector<Palavra> lidas;
    const std::string primeira = caixas.substr(0, caixas.find("</page>"));
    for (std::sregex_iterator i(primeira.begin(), primeira.end(), kPalavra), fim; i != fim; ++i)
        lidas.push_back({(*i)[4], std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3])});
    return lidas;
}

class RelatorioTest : public stock::testing::EstoqueTest {
  protected:
    TF_ConsultaEstoqueVendas& abre() {
        auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
        user.act(nullptr, [&] { f.show(); });
        return f;
    }
    // Prints through `clique` and returns the PDF's text read in `modo`; checks the header's check
    // box on the way.
    std::string imprime(TF_ConsultaEstoqueVendas& f, const std::function<void()>& clique,
                        bool marcado, const char* modo = "-layout") {
        std::string texto;
        user.expectModal("F_Preview", [&](ui::Form& form) {
            auto& preview = static_cast<U_Preview::TF_Preview&>(form);
            EXPECT_EQ(f.ppLayout.pageHeader.find("chkDescProdDiaRel")->checked, marcado);
            const std::filesystem::path pdf = std::filesystem::path(db.folder()) / "relatorio.pdf";
            print::writePdf(preview.ppViewer1.document(), pdf);
            texto = pdfTexto(pdf, modo);
            user.click(*preview.B_Sair);
        });
        clique();
        return texto;
    }
};

TEST_F(RelatorioTest, PrintsTheProductsTheGridShowsPerFamilyAndLine) {
    TF_ConsultaEstoqueVendas& f = abre();
    // Family Bovinos collapsed: only its first product (1001) is printed, not 1002.
    ui::GridViewData& dados = *f.DBTVConsultaDados;
    dados.collapse(0);
    user.click(*f.ckbProducao_Disponivel);
    const std::string texto = imprime(
        f, [&] { user.click(*f.B_Imprimir); }, true);
    EXPECT_EQ(linhaCom(texto, "Relatório de Estoque"), "Relatório de Estoque de Vendas");
    EXPECT_EQ(linhaCom(texto, "Almoxarifado:"), "Almoxarifado: 901,902,903");
    EXPECT_EQ(linhaCom(texto, "Entrega Programada"), "Entrega Programada até: 14/04/2024");
    EXPECT_EQ(linhaCom(texto, "Família :"), "Família : 901 - Bovinos");
    EXPECT_EQ(linhaCom(texto, "Linha :"), "Linha : 901 - Resfriados");
    // Available without the day's production (250 boxes; 360 - 24 reserved - 12 blocked - 24 of the
    // day).
    EXPECT_EQ(
        linhaCom(texto, "1001"),
        "1001 Picanha Bovina Resfriada 300 360,000 020 24,000 020 24,000 010 12,000 250 300,000");
    EXPECT_EQ(linhaCom(texto, "1002"), "");
    EXPECT_EQ(linhaCom(texto, "2001"),
              "2001 Linguiça Toscana 5 kg 003 15,000 004 20,000 001 5,000 000 0,000 -002 -10,000");
    EXPECT_EQ(linhaCom(texto, "Total Família"),
              "Total Família 300 360,000 020 24,000 020 24,000 010 12,000 250 300,000");
    EXPECT_EQ(linhaCom(texto, "Quarn - Sistemas"),
              "Quarn - Sistemas Corporativos Emissão: 15/03/2024 10:30:00 Pag.: 1");
    EXPECT_EQ(f.lbl_ultimaAtualizacaoJob->caption(), "") << "the job never ran";
}

TEST_F(RelatorioTest, AProductInTwoCompaniesPrintsTwoLinesFromTheMenu) {
    TF_ConsultaEstoqueVendas& f = abre();
    f.Memo1->setLines({"901", "", "904 "});
    user.click(*f.B_Localiza);
    const std::string texto = imprime(
        f, [&] { user.click(*f.Imprimir1); }, false);
    EXPECT_EQ(linhaCom(texto, "Almoxarifado:"), "Almoxarifado: 901,904");
    // Available counting the day's production: 270 boxes in company 1.
    EXPECT_NE(dobra(texto).find("1001 Picanha Bovina Resfriada 300 360,000 020 24,000 020 24,000 "
                                "010 12,000 270 324,000\n"
                                "1001 Picanha Bovina Resfriada 100 120,000 000 0,000 000 0,000 000 "
                                "0,000 100 120,000\n"),
              std::string::npos)
        << texto;
    EXPECT_EQ(linhaCom(texto, "Total Linha"),
              "Total Linha 480 1.300,500 020 24,000 020 24,000 010 12,000 450 1.264,500");
}

// Under each group heading its two sub-headings, read back from the paper: "Volumes" and "Peso" by
// turns, each whole (one word) and clear of the next one, "Volumes" of "Bloqueado" included,
// which is wider than its column of figures.
TEST_F(RelatorioTest, TheSubHeadingsStandWholeAndApart) {
    TF_ConsultaEstoqueVendas& f = abre();
    const std::vector<Palavra> lidas = palavras(imprime(
        f, [&] { user.click(*f.B_Imprimir); }, false, "-bbox-layout"));
    const auto volumes = std::find_if(lidas.begin(), lidas.end(),
                                      [](const Palavra& p) { return p.texto == "Volumes"; });
    ASSERT_NE(volumes, lidas.end());
    std::vector<Palavra> linha;
    for (const Palavra& p : lidas)
        if (std::abs(p.topo - volumes->topo) < 2) linha.push_back(p);
    std::sort(linha.begin(), linha.end(),
              [](const Palavra& a, const Palavra& b) { return a.esquerda < b.esquerda; });
    ASSERT_EQ(linha.size(), 10u);
    constexpr double kFolga = 1.0;  // points
    for (std::size_t i = 0; i < linha.size(); ++i) {
        EXPECT_EQ(linha[i].texto, i % 2 == 0 ? "Volumes" : "Peso") << i;
        if (i > 0) {
            EXPECT_GE(linha[i].esquerda - linha[i - 1].direita, kFolga)
                << linha[i - 1].texto << " then " << linha[i].texto << " at " << linha[i].esquerda;
        }
    }
}

}  // namespace
