// The stock query's report: the products the product grid shows, per family and line, with their
// physical stock figures, in the preview window.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/RelatorioDataset.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Preview.h"
#include "platform/data/FormatSettings.h"
#include "stock/SqlEstoque.h"
#include "stock/TextosEstoque.h"
#include "stock/U_ConsultaEstoqueVendas.h"

namespace U_ConsultaEstoqueVendas {

namespace {

// Builds the stock report's layout in code and prints it from the rows the product grid currently
// shows. The layout is put together band by band, in millimetres, from small helpers that make
// texts, rules and shaded boxes; one column table places the figures in the header, the detail
// lines and the group totals alike. Items that depend on the search are created empty and filled
// just before printing, found again by name. Printing collects the product codes from the grid,
// opens the report query, lends its rows to the layout and shows the preview, then takes the rows
// back.
constexpr const char* kCaixas = "000";
// "Volumes" in 9-point Arial is 12.35 mm: wider than the blocked boxes' column (11.4 mm).
constexpr double kLarguraVolumes = 12.4;
// The part after the semicolon formats negative values, so they keep a minus sign with the same
// grouping and three decimals.
constexpr const char* kPesos = "#,0.000;-#,0.000";

print::Font fonte(double tamanho, bool negrito = false, bool italico = false) {
    return print::Font{tamanho, negrito, italico, false};
}

// Positions and widths are in millimetres and the font size in points. The height is the size
// turned into millimetres plus 15 percent for line spacing: 9 points give 9 * 25.4 / 72 * 1.15,
// about 3.65 mm.
print::ReportItem texto(std::string nome, std::string legenda, double esquerda, double topo,
                        double largura, print::Font f,
                        print::Alignment alinhamento = print::Alignment::Left) {
    print::ReportItem item;
    item.name = std::move(nome);
    item.caption = std::move(legenda);
    item.left = esquerda;
    item.top = topo;
    item.width = largura;
    item.height = f.size * 25.4 / 72.0 * 1.15;
    item.font = f;
    item.alignment = alinhamento;
    return item;
}

print::ReportItem linha(double esquerda, double topo, double largura) {
    print::ReportItem item;
    item.kind = print::ItemKind::Line;
    item.left = esquerda;
    item.top = topo;
    item.width = largura;
    item.height = 0;
    return item;
}

// Equal red, green and blue give a grey, lighter as the value rises: the family band at 225 is
// darker than the line band at 240.
print::ReportItem faixa(double esquerda, double largura, double altura, std::uint8_t cinza) {
    print::ReportItem item;
    item.kind = print::ItemKind::Rectangle;
    item.left = esquerda;
    item.width = largura;
    item.height = altura;
    item.fill = print::Rgb{cinza, cinza, cinza};
    return item;
}

std::function<std::string(double)> mascara(const char* m) {
    // The lambda keeps the pointer, not a copy of the text, so the mask must live as long as the
    // report. The string constants used here do.
    return [m](double v) { return data::formatFloat(m, v); };
}

// The ten figures of a product line: field, format, left and width.
struct Coluna {
    // The field name also serves as the item name in the detail band, and as the ending of the
    // item names in the totals.
    const char* campo;
    const char* formato;
    double esquerda;
    double largura;
};
// The order matters: boxes and weight alternate, and the column captions pick their pairs by
// index. Adding or moving an entry means correcting those indexes. Each column must end before the
// next begins, as with 101.0 + 15.9 = 116.9 before 117.4.
constexpr Coluna kColunas[] = {
    // clang-format off
    {"ESTOQUE_CAIXA", kCaixas, 101.0, 15.9},        {"ESTOQUE_PESO", kPesos, 117.4, 19.3},
    {"PEDIDO_CAIXA", kCaixas, 139.9, 15.9},         {"PEDIDO_PESO", kPesos, 156.3, 19.3},
    {"PRODUCAO_DIA_CAIXA", kCaixas, 180.4, 15.9},   {"PRODUCAO_DIA_PESO", kPesos, 197.1, 19.3},
    {"QUANTIDADE_BLOQUEADA", kCaixas, 217.2, 11.4}, {"PESO_BLOQUEADO", kPesos, 229.4, 18.3},
    {"DISPONIVEL_CAIXA", kCaixas, 248.4, 15.9},     {"DISPONIVEL_PESO", kPesos, 264.9, 19.3},
    // clang-format on
};

// The sums of a group footer: its rule, its caption and the ten figures over the group.
void Rodape(print::Band& banda, double altura, const std::string& nome, const std::string& legenda,
            double larguraUtil) {
    banda.height = altura;
    // The rule starts at 49.5 and ends at the right edge of the usable width; a width of 284.3
    // would give a rule of 234.8.
    banda.add(linha(49.5, 0.3, larguraUtil - 49.5));
    banda.add(texto(nome, legenda, 39.0, 1.0, 30.0, fonte(8, true), print::Alignment::Right));
    for (const Coluna& c : kColunas) {
        // The group's name goes before the field so that the family and line totals of the same
        // figure have different names, such as ppTotalFamiliaESTOQUE_CAIXA.
        print::ReportItem soma = texto(nome + c.campo, "", c.esquerda, 1.0, c.largura, fonte(8),
                                       print::Alignment::Right);
        soma.kind = print::ItemKind::Sum;
        soma.field = c.campo;
        soma.format = mascara(c.formato);
        banda.add(std::move(soma));
    }
}

// A group of the report: its key, a shaded header with its caption and the group's name, and a
// footer with its sums. The items are named after `nome` ("ppFamiliaTitulo", "ppFamilia",
// "ppTotalFamilia").
struct Grupo {
    // The key separates one group from the next, while the field is what the header prints, so the
    // two may name different columns.
    const char* chave;
    const char* nome;
    const char* legenda;
    const char* campo;
    double altura;
    double faixaEsquerda;
    double faixaLargura;
    std::uint8_t cinza;
    double tituloEsquerda;
    double topo;
    double campoEsquerda;
    double alturaRodape;
};

// Turns one description into a whole group, so that families and lines differ only in their data.
// The caption appears twice, as "Família :" in the header and "Total Família" in the footer.
void Agrupa(print::Group& g, const Grupo& d, double larguraUtil) {
    const std::string nome = d.nome;
    g.keyField = d.chave;
    g.header.height = d.altura;
    g.header.add(faixa(d.faixaEsquerda, d.faixaLargura, d.altura, d.cinza));
    g.header.add(texto("pp" + nome + "Titulo", std::string(d.legenda) + " :", d.tituloEsquerda,
                       d.topo, 0, fonte(9, true)));
    print::ReportItem campo = texto("pp" + nome, "", d.campoEsquerda, d.topo, 0, fonte(9, true));
    campo.kind = print::ItemKind::Field;
    campo.field = d.campo;
    g.header.add(std::move(campo));
    Rodape(g.footer, d.alturaRodape, "ppTotal" + nome, "Total " + std::string(d.legenda),
           larguraUtil);
}

}  // namespace

// Sets up the page and then fills the bands. The builders add items without clearing what is
// there, so a second call on the same layout would add them again.
void TF_ConsultaEstoqueVendas::MontaRelatorio() {
    print::Report& r = ppLayout;
    r.title = "Relatório de Estoque de Vendas";
    r.orientation = print::Orientation::Landscape;
    r.marginTop = r.marginBottom = r.marginLeft = r.marginRight = 6.35;
    // The width is read only after orientation and margins are set, because it depends on them.
    // The title too must be set before the header, which copies it into its own text.
    const double largura = r.bandWidth();
    MontaCabecalhoRelatorio(largura);
    MontaGruposRelatorio(largura);
    MontaDetalheRelatorio();
    MontaRodapeRelatorio(largura);
    r.clock = [] { return U_QUARN::DataHoraServidor().days; };
    // Both the report's and the header's callbacks hold this form, so the layout must not be
    // printed after the form is gone.
    r.beforePrint = [this](print::Report& rel) { ppLayoutBeforePrint(rel); };
}

// The page header: logo, title, the search's filters and the captions of the figures.
void TF_ConsultaEstoqueVendas::MontaCabecalhoRelatorio(double largura) {
    print::Band& cabecalho = ppLayout.pageHeader;
    cabecalho.height = 47.9;
    print::ReportItem logotipo;
    logotipo.name = "ppLogotipo";
    logotipo.kind = print::ItemKind::Image;
    logotipo.top = 1.3;
    logotipo.width = 40.7;
    logotipo.height = 14.3;
    cabecalho.add(std::move(logotipo));
    // The text is copied from the title here; changing the title later does not change the printed
    // heading.
    cabecalho.add(texto("ppTitulo", ppLayout.title, 201.6, 20.6, 79.6, fonte(14, true),
                        print::Alignment::Right));
    print::ReportItem marca;
    marca.name = "chkDescProdDiaRel";
    marca.kind = print::ItemKind::CheckBox;
    marca.left = 0.5;
    marca.top = 16.7;
    marca.width = 6.3;
    marca.height = 6.1;
    cabecalho.add(std::move(marca));
    cabecalho.add(texto("ppDescontar", "Descontar Produção Dia do Disponível", 5.8, 18.3, 44.5,
                        fonte(7, false, true)));
    cabecalho.add(
        texto("ppAlmoxarifadoTitulo", "Almoxarifado:", 0.8, 25.9, 28.3, fonte(7, false, true)));
    // Left empty on purpose, like the date label below: the caption is filled before printing by
    // looking up this exact name.
    cabecalho.add(texto("ppLabelAlmoxarifado", "", 29.9, 25.9, 0, fonte(7)));
    cabecalho.add(texto("ppEntregaTitulo", "Entrega Programada até:", 0.8, 29.1, 28.3,
                        fonte(7, false, true)));
    cabecalho.add(texto("ppLabelDataProgramada", "", 29.9, 29.1, 0, fonte(7)));
    cabecalho.add(linha(0, 37.8, largura));
    cabecalho.add(texto("ppCodigo", "Código", 10.8, 38.6, 12.7, fonte(9), print::Alignment::Right));
    cabecalho.add(texto("ppProduto", "Produto", 24.9, 38.6, 0, fonte(9)));
    MontaTitulosDasColunas(cabecalho);
    cabecalho.add(linha(0, 46.8, largura));
    cabecalho.beforePrint = [this](print::Band& b) { ppHeaderBand2BeforePrint(b); };
}

// Each pair of figures under its caption, with volumes and weight side by side. "Volumes" ends
// over its column's right edge where the column holds it; where it does not, its box starts at
// the column's left edge and grows into the group, clear of the previous group's "Peso".
void TF_ConsultaEstoqueVendas::MontaTitulosDasColunas(print::Band& cabecalho) {
    // Each entry refers to its two columns in the table, so a column moved there takes its rule
    // and its captions along. Only the position of the group's own caption is given by hand.
    const struct {
        const char* legenda;
        double esquerda;
        const Coluna& caixas;
        const Coluna& peso;
    } grupos[] = {{"Estoque", 113.7, kColunas[0], kColunas[1]},
                  {"Pedido", 154.2, kColunas[2], kColunas[3]},
                  {"Produção Dia", 192.3, kColunas[4], kColunas[5]},
                  {"Bloqueado", 227.0, kColunas[6], kColunas[7]},
                  {"Disponível", 259.8, kColunas[8], kColunas[9]}};
    for (const auto& g : grupos) {
        cabecalho.add(
            texto(std::string("pp") + g.legenda, g.legenda, g.esquerda, 38.6, 0, fonte(9)));
        // The rule spans both columns, from the left of the boxes to the right of the weight: for
        // the stock pair 117.4 + 19.3 - 101.0 = 35.7 mm.
        cabecalho.add(
            linha(g.caixas.esquerda, 42.3, g.peso.esquerda + g.peso.largura - g.caixas.esquerda));
        // Columns of 15.9 mm keep their width; the blocked boxes' 11.4 mm are raised to 12.4.
        cabecalho.add(texto("", "Volumes", g.caixas.esquerda, 42.9,
                            std::max(g.caixas.largura, kLarguraVolumes), fonte(9),
                            print::Alignment::Right));
        cabecalho.add(texto("", "Peso", g.peso.esquerda, 42.9, g.peso.largura, fonte(9),
                            print::Alignment::Right));
    }
}

void TF_ConsultaEstoqueVendas::MontaGruposRelatorio(double largura) {
    // Index 0 is the family and index 1 the line within it, whose header is drawn further to the
    // right to show the nesting.
    ppLayout.groups.resize(2);
    Agrupa(ppLayout.groups[0],
           {.chave = "DESCRICAO_FAMILIA",
            .nome = "Familia",
            .legenda = "Família",
            .campo = "FAMILIA",
            .altura = 6.6,
            .faixaEsquerda = 0,
            .faixaLargura = 282.8,
            .cinza = 225,
            .tituloEsquerda = 1.0,
            .topo = 1.5,
            .campoEsquerda = 18.0,
            .alturaRodape = 6.9},
           largura);
    Agrupa(ppLayout.groups[1],
           {.chave = "DESCRICAO_LINHA",
            .nome = "Linha",
            .legenda = "Linha",
            .campo = "LINHA",
            .altura = 5.0,
            .faixaEsquerda = 6.1,
            .faixaLargura = 277.0,
            .cinza = 240,
            .tituloEsquerda = 7.0,
            .topo = 0.8,
            .campoEsquerda = 20.0,
            .alturaRodape = 6.6},
           largura);
}

// A product per line: its code, its name and its ten figures.
void TF_ConsultaEstoqueVendas::MontaDetalheRelatorio() {
    print::Band& detalhe = ppLayout.detail;
    detalhe.height = 4.2;
    // One name serves as item name and data field. A null format leaves the value without a mask,
    // as the product's code and description need.
    auto campo = [&](const char* nome, double esquerda, double largura_, print::Alignment a,
                     const char* formato) {
        print::ReportItem item = texto(nome, "", esquerda, 0.2, largura_, fonte(8), a);
        item.kind = print::ItemKind::Field;
        item.field = nome;
        if (formato) item.format = mascara(formato);
        detalhe.add(std::move(item));
    };
    campo("CODIGO_PRODUTO", 8.7, 14.8, print::Alignment::Right, nullptr);
    campo("DESCRICAO_PRODUTO", 24.9, 74.6, print::Alignment::Left, nullptr);
    // Uses the same table as the totals, which keeps each figure exactly above its sum.
    for (const Coluna& c : kColunas)
        campo(c.campo, c.esquerda, c.largura, print::Alignment::Right, c.formato);
}

void TF_ConsultaEstoqueVendas::MontaRodapeRelatorio(double largura) {
    print::Band& rodape = ppLayout.pageFooter;
    rodape.height = 5.0;
    rodape.add(linha(0, 0, largura));
    rodape.add(texto("ppSistema", "Quarn - Sistemas Corporativos", 0, 0.8, 0, fonte(9)));
    rodape.add(texto("ppEmissao", "Emissão:", 214.6, 0.8, 0, fonte(9)));
    print::ReportItem emissao = texto("ppDataEmissao", "", 229.0, 0.8, 0, fonte(9));
    // System fields have no caption or data field of their own; the report supplies the value when
    // it prints.
    emissao.kind = print::ItemKind::SystemField;
    emissao.system = print::SystemValue::PrintDateTime;
    rodape.add(std::move(emissao));
    rodape.add(texto("ppPagina", "Pag.:", 262.2, 0.8, 0, fonte(9)));
    print::ReportItem pagina =
        texto("ppNumeroPagina", "", 272.0, 0.8, 8.2, fonte(9), print::Alignment::Right);
    pagina.kind = print::ItemKind::SystemField;
    pagina.system = print::SystemValue::PageNumber;
    rodape.add(std::move(pagina));
}

void TF_ConsultaEstoqueVendas::ppLayoutBeforePrint(print::Report& r) {
    print::ReportItem* logotipo = r.pageHeader.find("ppLogotipo");
    // A hidden logo returns before the flag is set, so it can still be loaded by a later print in
    // which it is visible.
    if (logotipo == nullptr || !logotipo->visible || logotipoCarregado_) return;
    // Set before the attempt, so that success, absence and failure all count as the one lookup.
    logotipoCarregado_ = true;
    try {
        if (std::optional<data::Bytes> bytes = U_QUARN::LogotipoEmpresa())
            logotipo->image.assign(bytes->begin(), bytes->end());
    } catch (const std::exception&) {
        // A logo that cannot be read leaves its box empty; it is not looked up again.
    }
}

// Copies the search's current filters into the header, so the page shows them as they stand when
// it is printed. The lookups are used without a null check: renaming one of these items in the
// header builder means renaming it here too.
void TF_ConsultaEstoqueVendas::ppHeaderBand2BeforePrint(print::Band& b) {
    b.find("chkDescProdDiaRel")->checked = ckbProducao_Disponivel->isChecked();
    std::string almoxarifados;
    bool primeiro = true;
    for (const std::string& l : Memo1->lines()) {
        if (Apara(l).empty()) continue;
        // Blank lines are skipped, so "01", "" and "03" become "01,03". The flag keeps a comma
        // from being put before the first entry.
        almoxarifados = primeiro ? l : Apara(almoxarifados + "," + l);
        primeiro = false;
    }
    b.find("ppLabelAlmoxarifado")->caption = almoxarifados;
    b.find("ppLabelDataProgramada")->caption = cxDataEntrega->text();
}

void TF_ConsultaEstoqueVendas::Q_ConsultaRelAfterOpen(data::Dataset& d) {
    // These display formats belong to the dataset's fields; the report's items carry their own
    // masks. The optional decimal shows boxes as 1,234 or 1,234.5.
    Formata(d, {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO"}, ",0.000");
    Formata(d, {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA"}, ",0.#");
    lbl_ultimaAtualizacaoJob->setCaption(UltimaAtualizacaoJob());
}

void TF_ConsultaEstoqueVendas::B_ImprimirClick(ui::Component*) {
    // The list is emptied first, or codes from an earlier print would stay in it. The same number
    // must be used here and when inserting.
    U_QUARN::LimpaClausulaIn(99);
    // Without a code column in the grid, the list simply stays empty.
    if (const ui::GridColumn* codigo = DBTVConsulta->columnByFieldName("CODIGO_PRODUTO")) {
        ui::GridViewData& dados = *DBTVConsultaDados;
        for (int i = 0; i < dados.rowCount(); ++i) {
            try {
                const ui::ViewRow linhaGrade = dados.row(i);
                // A group row has no record of its own, so the first record it holds stands for
                // it. Going by the view's rows keeps to what the grid shows, filters included.
                const int registro =
                    linhaGrade.group ? dados.groupRecords(i).front() : linhaGrade.recordIndex;
                double numero = 0;
                // The code is taken from the displayed text; a row whose text is not a number is
                // skipped.
                if (!data::textToFloat(Apara(DBTVConsulta->displayText(registro, *codigo)), numero))
                    continue;
                U_QUARN::InsereClausulaIn(99, data::Variant(numero));
            } catch (const std::exception&) {
                // A row whose code cannot be taken is left out of the report.
            }
        }
    }
    // The query is closed, given its parameters and reopened only after the code list is complete.
    // An empty delivery date is passed as null.
    Q_ConsultaRel.close();
    const std::optional<data::DateTime> entrega = cxDataEntrega->date();
    Q_ConsultaRel.paramByName("DATA_ENTREGA")
        .setValue(entrega ? data::Variant(*entrega) : data::Variant::null());
    Q_ConsultaRel.paramByName("DESCONSIDERA_PRODUCAO_DIA")
        .setValue(data::Variant(ckbProducao_Disponivel->isChecked() ? 1 : 0));
    Q_ConsultaRel.open();
    // The adapter is local while the layout belongs to the form, so the layout must not keep
    // pointing at it.
    framework::RelatorioDataset linhas(Q_ConsultaRel);
    ppLayout.setRows(&linhas);
    // Declared after the adapter, so it is destroyed first: the layout lets go of the rows while
    // they still exist, even when the preview throws.
    struct Solta {
        print::Report& r;
        ~Solta() { r.setRows(nullptr); }
    } solta{ppLayout};
    auto& preview = ui::createForm<U_Preview::TF_Preview>(*this, "F_Preview");
    try {
        preview.Execute(ppLayout);
    } catch (...) {
        // The preview is released on failure as well as on the normal path; otherwise it would
        // stay among this form's components after each failed print.
        destroyComponent(preview);
        throw;
    }
    destroyComponent(preview);
}

}  // namespace U_ConsultaEstoqueVendas
