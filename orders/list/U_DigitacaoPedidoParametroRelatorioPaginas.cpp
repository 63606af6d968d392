// The page reports of the order print: "Venda", "Distribuição" and the model 'B' a company may
// impose. Each order is a group kept on one page when it fits, its items a sub-report reopened
// for the order, its remarks in the group's footer; "Um por Página" and "Dois por Página" decide
// as each order's header prints whether the next order starts a page.

#include <algorithm>
#include <memory>

#include "framework/RelatorioDataset.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Preview.h"
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/data/FormatSettings.h"
#include "platform/print/Desktop.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/SubReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoParametroRelatorio {

namespace {

// Height of one text row in the bands; rows are placed at 1 + n * 4.2, so the third row starts at
// 9.4.
constexpr double kLinha = 4.2;
constexpr double kFonte = 8;

// Base of the text items below. The caption is also the item's name, and the bands' find looks
// items up by that name, so changing the caption of an item that is looked up breaks the lookup.
print::ReportItem rotulo(std::string legenda, double esquerda, double topo, double largura = 30,
                         bool negrito = true) {
    print::ReportItem item;
    item.name = legenda;
    item.caption = std::move(legenda);
    item.left = esquerda;
    item.top = topo;
    item.width = largura;
    item.height = kLinha;
    item.font = print::Font{kFonte, negrito, false, false};
    return item;
}

print::ReportItem campo(std::string field, double esquerda, double topo, double largura) {
    print::ReportItem item = rotulo({}, esquerda, topo, largura, false);
    item.kind = print::ItemKind::Field;
    // The name is copied before field is moved from; the other order would leave it without its
    // text. Items built here can be found by their field's name, as the unit price is.
    item.name = field;
    item.field = std::move(field);
    return item;
}

print::ReportItem numero(std::string field, double esquerda, double topo, double largura,
                         std::string mascara) {
    print::ReportItem item = campo(std::move(field), esquerda, topo, largura);
    item.alignment = print::Alignment::Right;
    // The mask is moved into the function, which outlives this call and is used when the value
    // prints.
    item.format = [mascara = std::move(mascara)](double v) {
        return data::formatFloat(mascara, v);
    };
    return item;
}

print::ReportItem soma(std::string field, double esquerda, double largura, std::string mascara) {
    // Starts as a number on the summary row and becomes a total. The prefix in its name keeps it
    // apart from the column of the same field.
    print::ReportItem item = numero(std::move(field), esquerda, 0.5, largura, std::move(mascara));
    item.kind = print::ItemKind::Sum;
    item.name = "SOMA_" + item.field;
    item.font.bold = true;
    return item;
}

print::ReportItem traco(double topo, double largura) {
    print::ReportItem item;
    item.kind = print::ItemKind::Line;
    item.top = topo;
    item.width = largura;
    item.height = 0;
    return item;
}

print::ReportItem sistema(std::string nome, print::SystemValue valor, double esquerda,
                          double largura) {
    print::ReportItem item = rotulo(std::move(nome), esquerda, 1, largura, false);
    item.kind = print::ItemKind::SystemField;
    item.system = valor;
    return item;
}

// The part after the semicolon formats negative numbers: -2.5 prints in parentheses with three
// decimals.
const char* const kQuantidade = "#,0.000;(#,0.000)";
const char* const kValor = "#,0.00;(#,0.00)";
// The 0 in the middle says the value comes without the mask's punctuation, so digitos has to strip
// it first.
const char* const kCnpj = "99.999.999/9999-99;0;_";
// Serves as both caption and name of the warning item; MontaRelatorio and the footer's step find
// it by this exact text.
const char* const kDivergencia =
    "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)";

// Keeps the digits 0 to 9 in their order; a text without digits gives an empty result.
std::string digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// One item column: its title in the sub-report's header and its field in the item row.
struct Coluna {
    const char* titulo;
    // An empty field stands for the running item number, which MontaItens prints through a label.
    const char* field;
    double esquerda;
    double largura;
    // A column with a mask is also right-aligned. The unit price has none here because its format
    // is chosen again for each order.
    const char* mascara;  // nullptr: the text as it stands
};

}  // namespace

TF_DigitacaoPedidoParametroRelatorio::Pagina TF_DigitacaoPedidoParametroRelatorio::PaginaEscolhida()
    const {
    // The imposed model wins over the screen's choice. "Venda (Matricial)" falls to Pagina::Venda
    // below, which matters to FiltraNaoImpressos, called before the text print branches off.
    if (modelo == "B") return Pagina::ModeloB;
    return RadioGroup1->itemIndex() == lyDistribuicao ? Pagina::Distribuicao : Pagina::Venda;
}

// Builds the report for the present choices and sends it to preview or printer. The report keeps
// pointers to the two row adapters, so they have to live until it has been generated, which is why
// all three are locals of this method.
void TF_DigitacaoPedidoParametroRelatorio::ImprimePaginas(bool visualiza) {
    const Pagina pagina = PaginaEscolhida();
    // The items start closed; the sub-report opens them for each order as it prints.
    Q_ItemPedido.close();
    print::Report relatorio;
    // The adapters bring both queries back to their rows and their controls once printed.
    framework::RelatorioDataset pedidos(Q_Pedidos);
    framework::RelatorioDataset itens(Q_ItemPedido);
    relatorio.setRows(&pedidos);
    MontaRelatorio(relatorio, pagina, itens);
    if (visualiza) {
        // A preview does not mark orders by being shown: Visualiza ties the marking to its print
        // command. In the other branch a cancelled dialog gives false and an exception leaves the
        // method, so neither marks anything.
        Visualiza(relatorio);
    } else if (ImprimeNaImpressora(relatorio)) {
        MarcaImpressos();
    }
}

// The box is read at each print: a later print of another layout, or with the box cleared,
// shows the printed orders again.
void TF_DigitacaoPedidoParametroRelatorio::FiltraNaoImpressos() {
    // The layout is tested with the box, because a tick given under "Distribuição" remains when
    // another layout is chosen.
    const bool somenteNaoImpressos =
        PaginaEscolhida() == Pagina::Distribuicao && CheckBox2->isChecked();
    Q_Pedidos.setFilter(somenteNaoImpressos ? " IMPRESSO = 0 " : "");
    Q_Pedidos.setFiltered(somenteNaoImpressos);
}

void TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio(print::Report& relatorio, Pagina pagina,
                                                          print::RowSource& itens) {
    relatorio.title = "Pedidos de Venda";
    for (double* margem : {&relatorio.marginTop, &relatorio.marginBottom, &relatorio.marginLeft,
                           &relatorio.marginRight})
        *margem = 8;
    // MontaGrupo has to come before MontaObservacoes, since it creates groups[0], whose footer
    // receives the remarks. The page header's step also uses groups[0], but only when printing
    // starts.
    MontaCabecalhoPagina(relatorio, pagina);
    MontaGrupo(relatorio, pagina);
    MontaItens(relatorio, pagina, itens);
    MontaObservacoes(relatorio);
    // This is the starting state; the footer's own step decides again for each order from
    // divergencia_.
    relatorio.groups[0].footer.find(kDivergencia)->visible = pagina != Pagina::Distribuicao;
}

void TF_DigitacaoPedidoParametroRelatorio::MontaCabecalhoPagina(print::Report& relatorio,
                                                                Pagina pagina) {
    const double largura = relatorio.bandWidth();
    print::Band& cabecalho = relatorio.pageHeader;
    cabecalho.height = 20;
    print::ReportItem imagem;
    // The name is what beforePrint uses to find the item and give it the logo.
    imagem.name = "image";
    imagem.kind = print::ItemKind::Image;
    imagem.width = 45;
    imagem.height = 15;
    cabecalho.add(imagem);
    print::ReportItem titulo = rotulo("Pedidos de Venda", 70, 5, 80);
    titulo.font.size = 16;
    titulo.height = 8;
    cabecalho.add(titulo);
    cabecalho.add(traco(18, largura));

    print::Band& rodape = relatorio.pageFooter;
    rodape.height = 6;
    rodape.add(traco(0, largura));
    rodape.add(rotulo("VANTORIX Software", 0, 1, 40, false));
    rodape.add(sistema("emissao", print::SystemValue::PrintDateTime, 45, 35));
    // The user takes the space from 85 to 139, which stays empty in the other layouts, so the page
    // numbers from 150 on need not move.
    if (pagina == Pagina::ModeloB) {
        rodape.add(rotulo("Usuário: ", 85, 1, 14, false));
        rodape.add(campo("USUARIO_DIGITACAO", 99, 1, 40));
    }
    rodape.add(rotulo("Página", 150, 1, 12, false));
    rodape.add(sistema("pagina", print::SystemValue::PageNumber, 162, 8));
    rodape.add(rotulo("de", 170, 1, 5, false));
    rodape.add(sistema("paginas", print::SystemValue::PageCount, 175, 8));

    // The logo is read once per showing of the screen; a missing one leaves the image empty.
    relatorio.beforePrint = [this, pagina](print::Report& r) {
        if (!logoLido_) {
            // Set before the read, so a read that throws is not tried again at the next print.
            logoLido_ = true;
            try {
                logo_ = U_QUARN::LogotipoEmpresa().value_or(data::Bytes{});
            } catch (const std::exception&) {
                logo_.clear();
            }
        }
        r.pageHeader.find("image")->image = logo_;
        // Each run counts from 1 again, because the run before may have ended on an odd order or
        // in another format.
        vQtdePedidos = 1;
        // Sets the break before each order for the whole run, except in "Dois por Página", where
        // it starts false and the group header's afterPrint changes it from order to order.
        r.groups[0].newPage =
            pagina == Pagina::ModeloB || RadioGroup2->itemIndex() == fmUmPorPagina;
    };
}

void TF_DigitacaoPedidoParametroRelatorio::MontaGrupo(print::Report& relatorio, Pagina pagina) {
    // The group is added before the reference to its header is taken, as growing the list could
    // move its elements. The break follows NUMERO_PEDIDO, while the query delivers the rows by
    // SEQUENCIAL_PEDIDO.
    relatorio.groups.push_back({"NUMERO_PEDIDO", {}, {}, false, true});
    print::Band& grupo = relatorio.groups[0].header;
    const double l = kLinha;
    grupo.add(traco(0.5, relatorio.bandWidth()));
    grupo.add(rotulo("Número Pedido:", 0, 1));
    grupo.add(campo("NUMERO_PEDIDO", 30, 1, 30));
    if (pagina == Pagina::Distribuicao) {
        grupo.add(rotulo("Cliente:", 0, 1 + l));
        grupo.add(campo("NOME_CLIENTE", 30, 1 + l, 150));
        grupo.add(rotulo("Cidade:", 0, 1 + 2 * l));
        grupo.add(campo("CLIENTE_CIDADE", 30, 1 + 2 * l, 60));
        grupo.add(rotulo("UF:", 95, 1 + 2 * l, 10));
        grupo.add(campo("CLIENTE_UF", 105, 1 + 2 * l, 10));
        grupo.add(rotulo("CEP:", 120, 1 + 2 * l, 10));
        grupo.add(campo("CLIENTE_CEP", 130, 1 + 2 * l, 25));
        grupo.add(rotulo("Data Emissão:", 0, 1 + 3 * l));
        grupo.add(campo("DATA_EMISSAO", 30, 1 + 3 * l, 25));
        grupo.add(rotulo("Data Entrega:", 60, 1 + 3 * l, 25));
        grupo.add(campo("DATA_ENTREGA", 85, 1 + 3 * l, 25));
        grupo.add(rotulo("Data Embarque:", 115, 1 + 3 * l, 25));
        grupo.add(campo("DATA_FATURAMENTO", 140, 1 + 3 * l, 25));
        // Four rows of 4.2 and 2 of spacing: 18.8. A row added above needs its share here.
        grupo.height = 2 + 4 * l;
    } else {
        // Model 'B' has the same fields in the same places as "Venda" in this header; just three
        // captions differ.
        const bool b = pagina == Pagina::ModeloB;
        grupo.add(rotulo("Romaneio:", 62, 1, 18));
        grupo.add(campo("SEQUENCIAL_ROMANEIO", 80, 1, 20));
        grupo.add(rotulo(b ? "Ordem Entrega:" : "Ordem de Entrega:", 100, 1, 28));
        grupo.add(campo("ORDEM_CARREGAMENTO", 128, 1, 12));
        grupo.add(rotulo("Situação:", 142, 1, 16));
        grupo.add(campo("SITUACAO_PED", 158, 1, 36));
        grupo.add(rotulo("Empresa:", 0, 1 + l));
        grupo.add(campo("RAZAO_SOCIAL_EMPRESA", 30, 1 + l, 100));
        grupo.add(rotulo("CNPJ:", 135, 1 + l, 12));
        // A label and not a field, because its text has to pass through the mask: the caption is a
        // placeholder, and the name, equal to the query's column, lets beforePrint find it and
        // read the value with one string. CGC_CLIENTE below works the same way.
        grupo.add(rotulo("CNPJ_EMPRESA", 147, 1 + l, 45, false));
        grupo.add(rotulo("Agente:", 0, 1 + 2 * l));
        grupo.add(campo("RAZAO_SOCIAL_REPRESENTANTE", 30, 1 + 2 * l, 100));
        grupo.add(rotulo(b ? "Emissão:" : "Data Emissão:", 0, 1 + 3 * l));
        grupo.add(campo("DATA_EMISSAO", 30, 1 + 3 * l, 25));
        grupo.add(rotulo("Data Entrega:", 60, 1 + 3 * l, 25));
        grupo.add(campo("DATA_ENTREGA", 85, 1 + 3 * l, 25));
        grupo.add(rotulo("Cliente:", 0, 1 + 4 * l));
        grupo.add(campo("CODIGO_CLIENTE", 30, 1 + 4 * l, 15));
        grupo.add(campo("NOME_CLIENTE", 45, 1 + 4 * l, 88));
        grupo.add(rotulo("CNPJ: ", 135, 1 + 4 * l, 12));
        grupo.add(rotulo("CGC_CLIENTE", 147, 1 + 4 * l, 45, false));
        grupo.add(rotulo("Endereço:", 0, 1 + 5 * l));
        grupo.add(campo("CLIENTE_ENDERECO_NUMERO", 30, 1 + 5 * l, 160));
        grupo.add(rotulo("Cidade:", 0, 1 + 6 * l));
        grupo.add(campo("CLIENTE_CIDADE", 30, 1 + 6 * l, 60));
        grupo.add(rotulo("UF:", 95, 1 + 6 * l, 10));
        grupo.add(campo("CLIENTE_UF", 105, 1 + 6 * l, 10));
        grupo.add(rotulo("CEP:", 120, 1 + 6 * l, 10));
        grupo.add(campo("CLIENTE_CEP", 130, 1 + 6 * l, 25));
        grupo.add(rotulo("Categoria:", 0, 1 + 7 * l));
        grupo.add(campo("DESCRICAO_CATEGORIA", 30, 1 + 7 * l, 160));
        grupo.add(rotulo(b ? "Tabela de Preço:" : "Tabela Preço:", 0, 1 + 8 * l));
        grupo.add(campo("DESCRICAO_TABELA_PRECO", 30, 1 + 8 * l, 45));
        grupo.add(rotulo("Condição Pgto:", 78, 1 + 8 * l, 25));
        grupo.add(campo("DESCRICAO_CONDICAO_PAGAMENTO", 103, 1 + 8 * l, 35));
        grupo.add(rotulo("Espécie Pgto:", 140, 1 + 8 * l, 22));
        grupo.add(campo("DESCRICAO_ESPECIE_COBRANCA", 162, 1 + 8 * l, 32));
        // Nine rows, numbered 0 to 8 in the positions above: 2 + 9 * 4.2 = 39.8.
        grupo.height = 2 + 9 * l;
        // The tax numbers print through their mask, whatever punctuation they were stored with;
        // a missing one prints nothing.
        grupo.beforePrint = [this](print::Band& banda) {
            for (const char* cnpj : {"CNPJ_EMPRESA", "CGC_CLIENTE"})
                banda.find(cnpj)->caption =
                    ui::applyEditMask(kCnpj, digitos(Q_Pedidos.fieldByName(cnpj).asString()));
        };
    }
    // "Dois por Página": every second order's header makes the next order start a page.
    grupo.afterPrint = [this, &relatorio](print::Band&) {
        // The count starts at 1, so the first header makes it 2 and the second makes it 3.
        ++vQtdePedidos;
        // In the other formats, and in model 'B', newPage keeps what the report's beforePrint gave
        // it.
        if (RadioGroup2->itemIndex() != fmDoisPorPagina || PaginaEscolhida() == Pagina::ModeloB)
            return;
        // At 3 the flag is set and the count returns to 1, so order 3 opens a page; its header
        // brings the count to 2 and clears the flag, and order 4 follows on the same page.
        relatorio.groups[0].newPage = vQtdePedidos >= 3;
        if (vQtdePedidos >= 3) vQtdePedidos = 1;
    };
}

// Builds the sub-report from two tables: colunas gives each column's title and value, somas the
// totals. A total has to repeat the left edge and width of its column to fall under it.
void TF_DigitacaoPedidoParametroRelatorio::MontaItens(print::Report& relatorio, Pagina pagina,
                                                      print::RowSource& itens) {
    std::vector<Coluna> colunas;
    std::vector<Coluna> somas;
    switch (pagina) {
        case Pagina::Venda:
            colunas = {{"Produto", "CODIGO_PRODUTO", 0, 18, nullptr},
                       {"Descrição", "NOME", 19, 70, nullptr},
                       {"Quantidade", "QUANTIDADE", 90, 20, kQuantidade},
                       {"Peso", "PESO_LIQUIDO", 111, 20, kQuantidade},
                       {"Un.", "TIPO_UNIDADE", 133, 10, nullptr},
                       {"Val.Unitário", "VALOR_UNITARIO", 143, 20, nullptr},
                       {"Valor Total", "VALOR_ITEM", 164, 20, kValor},
                       {"Div", "PROBLEMA_CADASTRAL", 186, 6, nullptr}};
            // The titles are empty because the summary uses the field, place and mask alone.
            somas = {{"", "QUANTIDADE", 90, 20, kQuantidade},
                     {"", "PESO_LIQUIDO", 111, 20, kQuantidade},
                     {"", "VALOR_ITEM", 164, 20, kValor}};
            break;
        case Pagina::Distribuicao:
            colunas = {{"Produto", "CODIGO_PRODUTO", 0, 18, nullptr},
                       {"Descrição", "NOME", 19, 110, nullptr},
                       {"Qtde. Solicitada", "QUANTIDADE", 130, 28, kQuantidade},
                       {"Unid.", "TIPO_UNIDADE", 160, 12, nullptr}};
            somas = {{"", "QUANTIDADE", 130, 28, kQuantidade}};
            break;
        case Pagina::ModeloB:
            // The first column has no field, which turns it into the item counter. Columns follow
            // each other closely here, so widening one means moving those to its right.
            colunas = {{"Item", "", 0, 6, nullptr},
                       {"Produto", "COD_NOME_PRODUTO", 7, 47, nullptr},
                       {"Quantidade", "QUANTIDADE", 54, 14, "#,0.00;(#,0.00)"},
                       {"", "TIPO_UNIDADE", 69, 7, nullptr},
                       {"Valor Un.", "VALOR_UNITARIO", 76, 13, nullptr},
                       {"Total Produto", "VALOR_TOTAL", 89, 16, kValor},
                       {"ICMS (%)", "ALIQ_ICMS", 105, 10, kValor},
                       {"IPI (%)", "ALIQ_IPI", 115, 9, kValor},
                       {"Valor IPI", "VALOR_IPI", 124, 13, kValor},
                       {"Total Item", "TOTAL_ITEM", 137, 15, kValor},
                       {"Peso Bruto", "PESO_BRUTO", 152, 15, kQuantidade},
                       {"Peso Líquido", "PESO_LIQUIDO", 167, 16, kQuantidade},
                       {"Div", "PROBLEMA_CADASTRAL", 186, 6, nullptr}};
            somas = {{"", "VALOR_TOTAL", 89, 16, kValor},
                     {"", "VALOR_IPI", 124, 13, kValor},
                     {"", "TOTAL_ITEM", 137, 15, kValor},
                     {"", "PESO_BRUTO", 152, 15, kQuantidade},
                     {"", "PESO_LIQUIDO", 167, 16, kQuantidade}};
            break;
    }
    // Shared so that the report keeps it after this method returns. Its own beforePrint captures
    // the plain pointer instead: holding the shared one would make the sub-report own itself and
    // not be released.
    auto sub = std::make_shared<print::SubReport>();
    // A plain pointer to the adapter that ImprimePaginas owns.
    sub->rows = &itens;
    sub->header.height = kLinha + 1.5;
    sub->detail.height = kLinha;
    sub->summary.height = kLinha + 1.5;
    const double largura = relatorio.bandWidth();
    for (const Coluna& c : colunas) {
        print::ReportItem titulo = rotulo(c.titulo, c.esquerda, 0.5, c.largura);
        print::ReportItem valor = c.mascara ? numero(c.field, c.esquerda, 0, c.largura, c.mascara)
                                            : campo(c.field, c.esquerda, 0, c.largura);
        // The unit price is named here because, having no mask, it would otherwise be left-aligned
        // like text.
        if (c.mascara || std::string_view(c.field) == "VALOR_UNITARIO")
            titulo.alignment = valor.alignment = print::Alignment::Right;
        // Replaces the value built above, so it has to come before the type size is set;
        // afterwards the label would keep the larger one.
        if (std::string_view(c.field).empty())
            valor = rotulo("ITEM", c.esquerda, 0, c.largura, false);
        if (pagina == Pagina::ModeloB) {
            // Thirteen columns share the width: smaller type than the other layouts.
            titulo.font.size = 6;
            valor.font.size = 7;
        }
        sub->header.add(titulo);
        sub->detail.add(valor);
    }
    sub->header.add(traco(kLinha + 1, largura));
    sub->summary.add(traco(0.2, largura));
    sub->summary.add(rotulo("TOTAL", 0, 0.5, 20));
    for (const Coluna& c : somas) {
        print::ReportItem total = soma(c.field, c.esquerda, c.largura, c.mascara);
        if (pagina == Pagina::ModeloB) total.font.size = 7;
        sub->summary.add(total);
    }

    // The items are read for the order of the group; the order's widest price decides the
    // prices' decimals, and an item of incomplete registration shows the divergence label.
    sub->beforePrint = [this, sub = sub.get()] {
        // Q_Pedidos stands on the group's order at this point, and AbreItens reads its key from
        // there.
        AbreItens();
        // Prices of 10.5 and 3.125 give 3 decimals, so both print with four, as 10,5000 and
        // 3,1250; with at most two decimals all print with two.
        const bool quatroCasas = QtdeDecimal() >= 3;
        if (auto* preco = sub->detail.find("VALOR_UNITARIO")) {
            const std::string mascara = quatroCasas ? "#,0.0000" : "#,0.00";
            // The format replaces the one the previous order left, since the same item prints the
            // prices of each order.
            preco->format = [mascara](double v) { return data::formatFloat(mascara, v); };
        }
        // Cleared for each order; otherwise one flagged item would show the warning on the orders
        // after it too. The footer prints after the items and reads the result.
        divergencia_ = false;
        for (Q_ItemPedido.first(); !Q_ItemPedido.eof(); Q_ItemPedido.next())
            divergencia_ =
                divergencia_ || Q_ItemPedido.fieldByName("PROBLEMA_CADASTRAL").asString() == "*";
        // The pass above ends past the last item, so the query returns to the first for the rows
        // to print.
        Q_ItemPedido.first();
        // Numbering starts over with each order: the first row increments it and prints "01".
        itemNumero_ = 0;
    };
    sub->detail.beforePrint = [this](print::Band& banda) {
        // Without the counter column find gives null, so the other two layouts pass through here
        // unchanged.
        if (auto* item = banda.find("ITEM"))
            item->caption = data::formatFloat("00", static_cast<double>(++itemNumero_));
    };
    relatorio.detail.subReport = sub;
}

// Adds the remarks and the warning to the group's footer. Texts and visibility are settled in
// beforePrint, when Q_Pedidos is on the order and its items have been examined.
void TF_DigitacaoPedidoParametroRelatorio::MontaObservacoes(print::Report& relatorio) {
    print::Band& rodape = relatorio.groups[0].footer;
    rodape.height = 2 * kLinha + 2;
    rodape.add(
        rotulo(PaginaEscolhida() == Pagina::Distribuicao ? "Observações:" : "Observações", 0, 1));
    print::ReportItem observacoes = rotulo("observacoes", 30, 1, relatorio.bandWidth() - 30, false);
    observacoes.kind = print::ItemKind::Memo;
    // rotulo made the name the caption as well; it is cleared so that the name remains for find
    // without being printed.
    observacoes.caption.clear();
    rodape.add(observacoes);
    print::ReportItem divergencia = rotulo(kDivergencia, 0, 1 + kLinha, 180);
    rodape.add(divergencia);
    rodape.beforePrint = [this](print::Band& banda) {
        std::string texto;
        auto parte = [&](const char* titulo, const char* field) {
            const std::string obs = Q_Pedidos.fieldByName(field).asString();
            // A remark of blanks or line breaks alone counts as missing and gets no title.
            if (obs.find_first_not_of(" \t\r\n") == std::string::npos) return;
            // The blank line goes before a part and not after it, so leaving out any of the three
            // leaves no stray space at the start or end.
            if (!texto.empty()) texto += "\n\n";
            texto += titulo + obs;
        };
        parte("PEDIDO: ", "OBS_PEDIDO");
        parte("EXPEDIÇÃO: ", "OBS_EXPEDICAO");
        parte("FATURAMENTO: ", "OBS_FATURAMENTO");
        banda.find("observacoes")->caption = texto;
        print::ReportItem* aviso = banda.find(kDivergencia);
        // Both conditions are needed: the items are examined in "Distribuição" too, which shows no
        // warning.
        const bool mostra = divergencia_ && PaginaEscolhida() != Pagina::Distribuicao;
        aviso->visible = mostra;
        // The label goes under the remarks, however many lines they take.
        const auto linhas = static_cast<double>(std::count(texto.begin(), texto.end(), '\n') + 1);
        // Line breaks plus one give the lines: two one-line remarks with the blank line between
        // them have two breaks, so the label goes three lines down. An empty text counts as one
        // line.
        aviso->top = 1 + linhas * print::lineHeight(aviso->font) + 1;
    };
}

void TF_DigitacaoPedidoParametroRelatorio::Visualiza(print::Report& relatorio) {
    ui::Application& app = ui::Application::current();
    auto& preview = ui::createForm<U_Preview::TF_Preview>(app, "F_Preview");
    preview.setCaption("Impressão de Pedidos");
    // Pages printed from the preview mark their orders as a print from the screen does.
    preview.Impressora = [this, imprime = preview.Impressora](const print::Document& paginas,
                                                              const std::string& impressora) {
        // This is the preview's earlier print function, captured before being replaced. The orders
        // are marked after it returns, so a print that throws leaves them unmarked.
        imprime(paginas, impressora);
        MarcaImpressos();
    };
    // The application owns the form, so leaving this method does not release it: it is destroyed
    // on both ways out, and the error goes on to the caller. It also has to go before this screen
    // does, because its print function holds this.
    try {
        preview.Execute(relatorio);
    } catch (...) {
        app.destroyComponent(preview);
        throw;
    }
    app.destroyComponent(preview);
}

// The user chooses first and the pages are generated afterwards, so cancelling costs no work. True
// means the document was written or handed to the printer, and the caller then marks the orders.
bool TF_DigitacaoPedidoParametroRelatorio::ImprimeNaImpressora(print::Report& relatorio) {
    const std::optional<ui::PrintSettings> escolha =
        ui::printDialog({"Impressão de Pedidos", 1, true});
    if (!escolha) return false;
    const print::Document paginas = relatorio.generate();
    // A file name takes precedence over the printer: the PDF is written there and nothing is sent
    // to print.
    if (!escolha->file.empty()) {
        print::writePdf(paginas, escolha->file);
        return true;
    }
    // The job goes to the printer as a PDF in the user's private folder, removed afterwards.
    const U_QUARN::ArquivoTemporario arquivo("pedidos", ".pdf");
    print::writePdf(paginas, arquivo.caminho());
    // The temporary file lasts until arquivo goes out of scope, so the print call has to come
    // before the return.
    print::printFile(arquivo.caminho(), escolha->printer);
    return true;
}

// The printed orders are the ones the list handed over under key 2 (those the filter of orders
// not printed left out are marked already). One statement, committed on its own: nothing else
// of the session is pending while the screen is open.
void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos() {
    // A query of its own, so that Q_Pedidos keeps its rows and position. Marking an order twice
    // gives the same result.
    data::Query marca;
    marca.setDatabaseName(U_QUARN::kDataBase);
    marca.sql().setText(
        "UPDATE QUARN_VEN.PEDIDO SET IMPRESSO = 1\n"
        " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = :CHAVE)");
    // The same key the list fills before creating the screen and uses in its filter. Its rows have
    // to stay in place while the screen is open, or the update finds nothing to mark.
    marca.paramByName("CHAVE").setAsInteger(2);
    marca.execSql();
}

}  // namespace U_DigitacaoPedidoParametroRelatorio
