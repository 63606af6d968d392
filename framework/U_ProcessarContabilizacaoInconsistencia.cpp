/*
 * Lists the recorded inconsistencies in a grid and prints the same rows as a report. The
 * constructor sets up the query, the grid and the report layout once, leaving two header captions
 * empty; FormCreate opens the query and obtains the texts for them. Printing lays the report out
 * over the query's rows, fills the captions through the beforePrint callback, writes a temporary
 * PDF and passes it to the printer. The layout and the callback are tied together only by item
 * names.
 */
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include <filesystem>

#include "framework/RelatorioDataset.h"
#include "framework/U_QUARN.h"
#include "platform/data/FormatSettings.h"
#include "platform/print/Desktop.h"
#include "platform/print/PdfWriter.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_ProcessarContabilizacaoInconsistencia {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Builds a fixed text. Only the horizontal place is set here; callers set the top and the height
// where the defaults of ReportItem do not fit.
print::ReportItem rotulo(std::string nome, std::string texto, double esquerda, double largura,
                         bool negrito = false) {
    print::ReportItem item;
    item.name = std::move(nome);
    item.caption = std::move(texto);
    item.left = esquerda;
    item.width = largura;
    item.font.bold = negrito;
    return item;
}

// Builds an item bound to a query column. Memo instead of the default Field is for texts that may
// need more than one line.
print::ReportItem campo(std::string nome, std::string coluna, double esquerda, double largura,
                        print::ItemKind tipo = print::ItemKind::Field) {
    print::ReportItem item;
    item.name = std::move(nome);
    item.kind = tipo;
    item.field = std::move(coluna);
    item.left = esquerda;
    item.width = largura;
    item.font.size = 8;
    return item;
}

print::ReportItem sistema(std::string nome, print::SystemValue valor, double esquerda,
                          double largura) {
    print::ReportItem item;
    item.name = std::move(nome);
    item.kind = print::ItemKind::SystemField;
    item.system = valor;
    item.left = esquerda;
    item.width = largura;
    item.font.size = 8;
    return item;
}

print::ReportItem linha(double topo, double largura) {
    print::ReportItem item;
    item.kind = print::ItemKind::Line;
    item.top = topo;
    item.width = largura;
    item.height = 0;
    return item;
}

// Column places (mm from the left margin) shared by the heads and the detail line.
struct ColunaRelatorio {
    const char* cabecalho;
    const char* campo;
    double esquerda;
    double largura;
};
// Each column starts 1 mm after the previous one ends: 0 + 17 gives 17, so the next starts at 18.
// The last ends at 157 + 33 = 190 mm, so widening one column means moving the ones to its right.
constexpr ColunaRelatorio kEmpresa{"Empresa", "CODIGO_EMPRESA", 0, 17};
constexpr ColunaRelatorio kEspecie{"Espécie", "ESPECIE", 18, 14};
constexpr ColunaRelatorio kDocumento{"Documento", "DOCUMENTO", 33, 24};
constexpr ColunaRelatorio kDescricao{"Descrição", "DESCRICAO_ERRO", 58, 78};
constexpr ColunaRelatorio kData{"Data", "DATA", 137, 19};
constexpr ColunaRelatorio kChave{"Chave", "CHAVE", 157, 33};

void montaRelatorio(print::Report& r) {
    r.title = "Relação Inconsistências Contabilização";
    const double largura = r.bandWidth();

    r.pageHeader.height = 24;
    print::ReportItem titulo = rotulo("pplbTitulo", r.title, 0, largura, true);
    titulo.font.size = 14;
    titulo.height = 7;
    titulo.alignment = print::Alignment::Center;
    r.pageHeader.add(titulo);
    print::ReportItem empresa = rotulo("pplbEmpresaTitulo", "Empresa:", 0, 18, true);
    empresa.top = 10;
    r.pageHeader.add(empresa);
    // Stays empty until RelatorioBeforePrint looks it up by this name, as does pplbPeriodo below.
    print::ReportItem pplbEmpresa = rotulo("pplbEmpresa", "", 19, 120);
    pplbEmpresa.top = 10;
    r.pageHeader.add(pplbEmpresa);
    print::ReportItem periodo = rotulo("pplbPeriodoTitulo", "Período:", 0, 18, true);
    periodo.top = 15;
    r.pageHeader.add(periodo);
    print::ReportItem pplbPeriodo = rotulo("pplbPeriodo", "", 19, 120);
    pplbPeriodo.top = 15;
    r.pageHeader.add(pplbPeriodo);
    r.pageHeader.add(linha(22, largura));

    r.columnHeader.height = 6;
    for (const ColunaRelatorio& c : {kEmpresa, kEspecie, kDocumento, kDescricao, kData, kChave})
        r.columnHeader.add(
            rotulo(std::string("pplb") + c.campo, c.cabecalho, c.esquerda, c.largura, true));
    r.columnHeader.add(linha(5.5, largura));

    r.detail.height = 5;
    // DESCRICAO_ERRO is left out of this list because it is added below as a memo. Its place
    // between DOCUMENTO and DATA comes from its left position, not from the order of adding.
    for (const ColunaRelatorio& c : {kEmpresa, kEspecie, kDocumento, kData, kChave})
        r.detail.add(campo(std::string("ppDB") + c.campo, c.campo, c.esquerda, c.largura));
    // The whole error text: the grid shows only its first 250 characters.
    r.detail.add(campo("ppDBMemoDESCRICAO_ERRO", kDescricao.campo, kDescricao.esquerda,
                       kDescricao.largura, print::ItemKind::Memo));

    r.pageFooter.height = 8;
    r.pageFooter.add(linha(0.5, largura));
    print::ReportItem produto = rotulo("pplbProduto", "QUARN ERP", 0, 40);
    produto.top = 2;
    produto.font.size = 8;
    r.pageFooter.add(produto);
    print::ReportItem emissao = rotulo("pplbEmissao", "Emissão:", 70, 15);
    emissao.top = 2;
    emissao.font.size = 8;
    r.pageFooter.add(emissao);
    print::ReportItem data = sistema("ppSysDataEmissao", print::SystemValue::PrintDate, 86, 25);
    data.top = 2;
    r.pageFooter.add(data);
    // The label ends at largura - 15; the number starts at largura - 14 and runs to the right
    // edge. With a width of 190 mm that is 165 to 175 for the label and 176 to 190 for the number.
    print::ReportItem pagina = rotulo("pplbPagina", "Pag.:", largura - 25, 10);
    pagina.top = 2;
    pagina.font.size = 8;
    r.pageFooter.add(pagina);
    print::ReportItem numero =
        sistema("ppSysPagina", print::SystemValue::PageNumber, largura - 14, 14);
    numero.top = 2;
    numero.alignment = print::Alignment::Right;
    r.pageFooter.add(numero);
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia() {
    setCaption("Inconsistências Contábeis");
    Q_Inconsistencia.setName("Q_Inconsistencia");
    Q_Inconsistencia.setDatabaseName(U_QUARN::kDataBase);
    // Oracle accepts further columns beside a star only when the star is qualified, hence the
    // alias I. DESCRICAO serves the grid, while the report takes the full DESCRICAO_ERRO from the
    // same rows.
    Q_Inconsistencia.sql().setLines({"SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO",
                                     "  FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO I",
                                     " ORDER BY I.DATA, I.ESPECIE"});
    cxGrid1 = ui::addGrid(*this, {"cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1"},
                          DS_Inconsistencia, cxGrid1DBTableView1, cxGrid1Level1)
                  .parent(*this)
                  .align(ui::Align::Client);
    cxGrid1DBTableView1->setFooterVisible(true);
    struct Coluna {
        const char* nome;
        const char* titulo;
        const char* campo;
        int largura;
    };
    // The widths add up to 703, which fits into the form width of 760 set below.
    static constexpr Coluna kColunas[] = {
        // clang-format off
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 64},
        {"cxGrid1DBTableView1DATA", "Data", "DATA", 75},
        {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 90},
        {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 64},
        {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 90},
        {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 320},
        // clang-format on
    };
    for (const Coluna& c : kColunas) {
        ui::GridColumn& coluna = cxGrid1DBTableView1->createColumn(c.nome, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
    }
    // Wide enough for every column.
    setWidth(760);
    // Column 0 is CODIGO_EMPRESA, the first one created above; a column put before it would take
    // over the total.
    cxGrid1DBTableView1->column(0).setSummary(ui::SummaryKind::Count, "Total:,0");
    B_Imprime = ui::add<ui::SpeedButton>(*this, "B_Imprime")
                    .parent(*ToolBar1)
                    .caption("&Imprime")
                    .hint("Imprimir o relatório")
                    .onClick(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    montaRelatorio(Relatorio);
    Relatorio.beforePrint = [this](print::Report& r) { RelatorioBeforePrint(r); };
    onCreate.bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    onShow.bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The error window empties the variable before destroying the form; the comparison covers
    // other ways of destruction and leaves another instance's registration alone.
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* sender) {
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia.open();
    const data::Variant empresa = U_QUARN::EmpresaAtual();
    // A null company becomes 0, for which BuscaRazaoSocialEmpresa returns "<Todas>".
    sEmpresaContabil = U_QUARN::BuscaRazaoSocialEmpresa(empresa.toFloatOrZero());
    const std::string hoje =
        data::formatDateTime(data::formatSettings().shortDateFormat, U_QUARN::DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component* sender) {
    TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*) {
    ImprimeRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(print::Report& sender) {
    // montaRelatorio has to keep items with exactly these names, because the result of find is
    // used directly.
    sender.pageHeader.find("pplbEmpresa")->caption = sEmpresaContabil;
    sender.pageHeader.find("pplbPeriodo")->caption = sPeriodoContabil;
}

print::Document TF_ProcessarContabilizacaoInconsistencia::GeraRelatorio() {
    framework::RelatorioDataset linhas(Q_Inconsistencia);
    Relatorio.setRows(&linhas);
    // Relatorio outlives the local linhas, so its pointer must be withdrawn on return and on error
    // alike. Being declared after linhas, desliga is destroyed first, which detaches the report
    // while the rows still exist.
    struct Desliga {
        print::Report& r;
        ~Desliga() { r.setRows(nullptr); }
    } desliga{Relatorio};
    return Relatorio.generate();
}

void TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio() {
    const print::Document documento = GeraRelatorio();
    // Created after the document, so a failing query leaves no file to remove. The file is deleted
    // when the method ends, so printFile has to be done with it by the time it returns.
    const U_QUARN::ArquivoTemporario arquivo("Relatorio", ".pdf");
    print::writePdf(documento, arquivo.caminho());
    print::printFile(arquivo.caminho());
}

}  // namespace U_ProcessarContabilizacaoInconsistencia
