// The stock balance's page report (the region's and the team's share one layout): the logo and
// title, the region or team and the date, the product rows on alternating stripes, and the
// footer with the user, the date and the page.

#include "framework/U_QUARN.h"
#include "orders/list/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoConsultaSaldo {

namespace {

constexpr double kLargura = 196.85;
constexpr std::uint8_t kCinza = 219;

// Builds a caption item, and is also the base on which campo and sistema set their own kind.
print::ReportItem texto(std::string nome, std::string legenda, double esquerda, double topo,
                        double tamanho, bool negrito = false,
                        print::Alignment alinhamento = print::Alignment::Left,
                        double largura = 30) {
    print::ReportItem item;
    item.name = std::move(nome);
    item.caption = std::move(legenda);
    item.left = esquerda;
    item.top = topo;
    item.width = largura;
    // Turns the font size from points into millimetres, 72 points being 25.4 mm, and adds 15% of
    // room. An 8 point text gets 8 * 25.4 / 72 * 1.15, about 3.25 mm, so a header text at 21.2
    // ends near 24.45, above the line at 25.1.
    item.height = tamanho * 25.4 / 72.0 * 1.15;
    item.font = print::Font{tamanho, negrito, false, false};
    item.alignment = alinhamento;
    return item;
}

print::ReportItem campo(std::string nome, std::string field, double esquerda, double topo,
                        double tamanho, double largura, bool negrito = false,
                        print::Alignment alinhamento = print::Alignment::Left) {
    print::ReportItem item =
        texto(std::move(nome), {}, esquerda, topo, tamanho, negrito, alinhamento, largura);
    item.kind = print::ItemKind::Field;
    item.field = std::move(field);
    return item;
}

// The three quantities share one width and right alignment, so their digits line up: the column
// starting at 111.9 ends at 136.9, before the next one at 141.6.
print::ReportItem quantidade(std::string nome, std::string field, double esquerda) {
    print::ReportItem item = campo(std::move(nome), std::move(field), esquerda, 0.3, 7, 25, false,
                                   print::Alignment::Right);
    item.format = [](double v) { return data::formatFloat(",0.000", v); };
    return item;
}

print::ReportItem linha(double topo) {
    print::ReportItem item;
    item.kind = print::ItemKind::Line;
    item.top = topo;
    item.width = kLargura;
    item.height = 0;
    return item;
}

// The top is fixed at 1, the height at which the footer's other texts stand.
print::ReportItem sistema(std::string nome, print::SystemValue valor, double esquerda,
                          double tamanho) {
    print::ReportItem item = texto(std::move(nome), {}, esquerda, 1, tamanho);
    item.kind = print::ItemKind::SystemField;
    item.system = valor;
    return item;
}

}  // namespace

// Run once for each report by the constructor; only the header's label and field differ. The
// handlers set here capture the dialog, so both reports share its logo and its stripe state.
void TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio(print::Report& relatorio, const char* rotulo,
                                                     const char* campoCabecalho) {
    relatorio.title = "Saldo Estoque";
    for (double* margem : {&relatorio.marginTop, &relatorio.marginBottom, &relatorio.marginLeft,
                           &relatorio.marginRight})
        *margem = 6.35;

    print::Band& cabecalho = relatorio.pageHeader;
    cabecalho.height = 30;
    print::ReportItem imagem;
    // The name is the key by which the handler at the end finds this item and gives it the
    // picture; the two must stay equal.
    imagem.name = "image";
    imagem.kind = print::ItemKind::Image;
    imagem.left = 1.1;
    imagem.top = 0.5;
    imagem.width = 47.9;
    imagem.height = 16.1;
    cabecalho.add(imagem);
    cabecalho.add(
        texto("titulo", "Saldo Estoque", 145.0, 9.3, 20, true, print::Alignment::Left, 60));
    cabecalho.add(texto("rotulo", rotulo, 2.1, 21.2, 8, true));
    // The region or team, the date and the user in the footer are field items, so the query's rows
    // must carry those columns beside the product's.
    cabecalho.add(campo("grupo", campoCabecalho, 30.0, 21.2, 8, 120, true));
    cabecalho.add(texto("rotuloData", "Data:", 170.1, 21.2, 8, true));
    cabecalho.add(campo("data", "DATA", 178.3, 21.2, 8, 20, true));
    cabecalho.add(linha(25.1));
    cabecalho.add(texto("produto", "Produto", 2.1, 25.7, 8, true));
    cabecalho.add(texto("alocado", "Alocado", 127.0, 25.7, 8, true));
    cabecalho.add(texto("vendido", "Vendido", 154.8, 25.7, 8, true));
    cabecalho.add(texto("saldo", "Saldo para Venda", 170.4, 25.7, 8, true));
    cabecalho.add(linha(29.6));

    print::Band& detalhe = relatorio.detail;
    detalhe.height = 3.7;
    // The stripe is added before the texts that lie over it. It is as high as the band, which
    // leaves no white gap between rows.
    print::ReportItem faixa;
    faixa.name = "faixa";
    faixa.kind = print::ItemKind::Rectangle;
    faixa.width = 197.4;
    faixa.height = 3.7;
    detalhe.add(faixa);
    detalhe.add(campo("descricao", "DESCRICAO_PRODUTO", 2.1, 0.3, 7, 108.0));
    detalhe.add(quantidade("estoque", "ESTOQUE", 111.9));
    detalhe.add(quantidade("vendidos", "VENDIDOS", 141.6));
    detalhe.add(quantidade("disponivel", "DISPONIVEL", 170.4));
    // The stripes alternate from one row to the next, and carry on into the next print.
    detalhe.beforePrint = [this](print::Band& banda) {
        // The flag starts false and is flipped before use, so the first row of the first print is
        // grey (219) and the second white (255). After a print of three rows the next one begins
        // with white.
        listraCinza_ = !listraCinza_;
        const std::uint8_t tom = listraCinza_ ? kCinza : 255;
        banda.find("faixa")->fill = print::Rgb{tom, tom, tom};
    };

    print::Band& rodape = relatorio.pageFooter;
    rodape.height = 6;
    rodape.add(linha(0));
    rodape.add(texto("sistema", "Quarn - Sistemas Corporativos - RB", 0, 1, 9, false,
                     print::Alignment::Left, 60));
    rodape.add(sistema("dataSistema", print::SystemValue::PrintDate, 60.1, 9));
    rodape.add(texto("rotuloUsuario", "Usuário:", 83.9, 1, 9));
    rodape.add(campo("usuario", "USUARIO", 98.2, 1, 9, 30));
    rodape.add(texto("rotuloEmissao", "Emissão:", 132.8, 1, 10));
    rodape.add(sistema("emissao", print::SystemValue::PrintDate, 148.2, 10));
    rodape.add(texto("rotuloPagina", "Pag.:", 176.5, 1, 10));
    rodape.add(sistema("pagina", print::SystemValue::PageNumber, 186.0, 10));

    // The logo is read once per showing of the dialog; a missing one leaves the area empty.
    relatorio.beforePrint = [this](print::Report& r) {
        if (!logoLido_) {
            // Set before the read, so that a logo that fails to load is not tried again at the
            // next print.
            logoLido_ = true;
            try {
                logo_ = U_QUARN::LogotipoEmpresa().value_or(data::Bytes{});
            } catch (const std::exception&) {
                // A logo that cannot be read must not stop the print: the exception ends here and
                // the picture stays empty.
                logo_.clear();
            }
        }
        // Done at every print, outside the test above, because the second report needs the logo
        // even when the first one has already read it.
        r.pageHeader.find("image")->image = logo_;
    };
}

}  // namespace U_DigitacaoPedidoConsultaSaldo
