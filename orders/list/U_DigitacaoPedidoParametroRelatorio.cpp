/*
 * Holds the order print's screen and its text-mode output. The constructor prepares the queries
 * and controls; the list then sets modelo, empresa, the query's marker and its parameters before
 * showing the form, because FormShow reads the first two and Imprime opens the query. Both print
 * buttons end in Imprime, which reopens Q_Pedidos, sets its filter and branches to the text
 * printer or to the page reports. AbreItens and QtdeDecimal serve both branches, working on the
 * current row of Q_Pedidos.
 */
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"

#include <cmath>

#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Preview.h"
#include "orders/list/SqlPedido.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoParametroRelatorio {

namespace {

// Columns count from 1, so right-aligned text starts at 80 - length + 1: a price of 5 characters
// takes columns 76 to 80.
constexpr int kColunas = 80;

// The screen's geometry: under the tool bar the company's line, the two choice groups side by side
// and the check box under them.
constexpr int kMargem = 8;
constexpr int kTopoEmpresa = 44;
constexpr int kTopoGrupos = 66;
constexpr int kLarguraGrupo = 196;
constexpr int kAlturaGrupo = 90;
constexpr int kTopoCheck = kTopoGrupos + kAlturaGrupo + kMargem;
// Three margins and two groups: 3 * 8 + 2 * 196 = 416.
constexpr int kLargura = 3 * kMargem + 2 * kLarguraGrupo;
// Items print on lines a+10 to a+27, so that "**Continua**" (a+28 of the page it leaves) and the
// closing lines (a+28, a+29) never print over one.
constexpr int kPrimeiroItem = 10;
constexpr int kUltimoItem = 27;
constexpr int kItemNaContinuacao = 11;

std::string corta(const std::string& texto, std::size_t tamanho) {
    // Cut on a character, not inside one: the texts are UTF-8.
    std::size_t bytes = 0, caracteres = 0;
    // The first byte of a character tells its length: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four. "AÇO" cut to 2 characters therefore keeps 3 bytes.
    while (bytes < texto.size() && caracteres < tamanho) {
        const unsigned char c = static_cast<unsigned char>(texto[bytes]);
        bytes += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++caracteres;
    }
    // A text that ends in the middle of a character makes the count run past its size, hence the
    // limit.
    return texto.substr(0, std::min(bytes, texto.size()));
}

// The order query with IMPRESSO read as 0 when null, so that the filter " IMPRESSO = 0 " keeps
// the orders never printed.
std::string ImpressoNuloComoZero(std::string sql) {
    const std::string coluna = "PEDIDO.IMPRESSO,";
    const std::string lida = "NVL(PEDIDO.IMPRESSO, 0) IMPRESSO,";
    // The replacement itself contains "PEDIDO.IMPRESSO,", so the search has to go on after it;
    // resuming at the same place would find it again without end.
    for (auto at = sql.find(coluna); at != std::string::npos;
         at = sql.find(coluna, at + lida.size()))
        sql.replace(at, coluna.size(), lida);
    return sql;
}

// Counts printed characters by leaving out UTF-8 continuation bytes (10xxxxxx). Right alignment
// needs this: "UNITÁRIO" has 9 bytes but takes 8 columns.
std::size_t caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio() {
    setCaption("Impressão de Pedidos");
    Q_Pedidos.setName("Q_Pedidos");
    Q_Pedidos.setDatabaseName(U_QUARN::kDataBase);
    // The list's own query is wrapped as Q, so its columns keep their names and the print adds
    // address, tax number and remarks. The joins are LEFT so that an order without a matching row
    // still prints. The marker inside the inner text has to survive, since the list replaces it
    // with the key 2 condition after construction.
    Q_Pedidos.sql().setText(
        std::string("SELECT Q.*, C.ENDERECO || ', ' || C.NUMERO CLIENTE_ENDERECO_NUMERO,\n"
                    "       C.BAIRRO CLIENTE_BAIRRO, C.FONE FONE_CLIENTE, EM.CGC CNPJ_EMPRESA,\n"
                    "       PO.OBSERVACAO_PEDIDO OBS_PEDIDO, PO.OBSERVACAO OBS_EXPEDICAO,\n"
                    "       PO.OBSERVACAO_NOTA OBS_FATURAMENTO\n"
                    "  FROM (") +
        ImpressoNuloComoZero(SqlPedido::MainTable) +
        ") Q\n  LEFT JOIN QUARN_FIN.CLIENTE C ON C.CODIGO_CLIENTE = Q.CODIGO_CLIENTE\n"
        "  LEFT JOIN QUARN_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = Q.CODIGO_EMPRESA\n"
        "  LEFT JOIN QUARN_VEN.PEDIDO PO ON PO.SEQUENCIAL_PEDIDO = Q.SEQUENCIAL_PEDIDO\n"
        " ORDER BY Q.SEQUENCIAL_PEDIDO");
    Q_ItemPedido.setName("Q_ItemPedido");
    Q_ItemPedido.setDatabaseName(U_QUARN::kDataBase);
    Q_ItemPedido.sql().setText(SqlPedido::ItemPedidoImpressao);

    setWidth(kLargura);
    setHeight(kTopoCheck + 17 + 2 * kMargem);
    ui::add<ui::Label>(*this, "lbLegendaEmpresa")
        .parent(*this)
        .caption("Empresa")
        .bounds(kMargem, kTopoEmpresa, 60, 15);
    lbEmpresa = ui::add<ui::Label>(*this, "lbEmpresa")
                    .parent(*this)
                    .caption("")
                    .bounds(kMargem + 64, kTopoEmpresa, kLargura - 2 * kMargem - 64, 15);
    lbEmpresa->setAutoSize(false);
    RadioGroup1 = ui::add<ui::RadioGroup>(*this, "RadioGroup1")
                      .parent(*this)
                      .caption("Layout")
                      .bounds(kMargem, kTopoGrupos, kLarguraGrupo, kAlturaGrupo);
    RadioGroup1->setItems({"Venda", "Venda (Matricial)", "Distribuição"});
    // The first choice is made before the handler is bound, so RadioGroup1Click cannot run while
    // CheckBox2 is still null.
    RadioGroup1->setItemIndex(lyVenda);
    RadioGroup1->onClick.bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click);
    RadioGroup2 =
        ui::add<ui::RadioGroup>(*this, "RadioGroup2")
            .parent(*this)
            .caption("Formato Página")
            .bounds(2 * kMargem + kLarguraGrupo, kTopoGrupos, kLarguraGrupo, kAlturaGrupo);
    RadioGroup2->setItems({"Contínuo", "Um por Página", "Dois por Página"});
    RadioGroup2->setItemIndex(fmContinuo);
    RadioGroup2->onClick.bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click);
    CheckBox2 = ui::add<ui::CheckBox>(*this, "CheckBox2")
                    .parent(*this)
                    .caption("Somente Pedidos não Impressos")
                    .bounds(kMargem, kTopoCheck, 2 * kLarguraGrupo, 17);
    // At six lines an inch, 33 lines make a 5.5 inch page; ImprimeMatricial raises this to 66, or
    // 11 inches, when two orders share one.
    Impressora.setSettings({33, kColunas, print::LinesPerInch::Seis, print::Pitch::S10cpp, true});
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow(ui::Component* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Model 'B' fixes both choices, so the groups are set and then locked. PaginaEscolhida also
    // tests modelo first and does not depend on the selection made here.
    if (modelo == "B") {
        RadioGroup1->setItemIndex(lyVenda);
        RadioGroup1->setEnabled(false);
        RadioGroup2->setItemIndex(fmUmPorPagina);
        RadioGroup2->setEnabled(false);
    }
    lbEmpresa->setCaption(empresa);
    // The box belongs to "Distribuição", which is not selected at showing; RadioGroup1Click
    // enables it when that layout is chosen.
    CheckBox2->setEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(ui::Component*) {
    // Leaving "Distribuição" disables the box but keeps its tick, which is why FiltraNaoImpressos
    // tests the layout as well.
    CheckBox2->setEnabled(RadioGroup1->itemIndex() == lyDistribuicao);
    if (RadioGroup1->itemIndex() == lyVendaMatricial) RadioGroup2->setItemIndex(fmDoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(ui::Component*) {
    if (RadioGroup1->itemIndex() != lyVendaMatricial || RadioGroup2->itemIndex() != fmContinuo)
        return;
    ui::messageDlg("Opção não permitida para \"Venda (Matricial)\"", ui::MessageKind::Information,
                   ui::Buttons::OK);
    // If this assignment runs the handler again, the test at its top ends that call, because the
    // format is no longer fmContinuo.
    RadioGroup2->setItemIndex(fmDoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick(ui::Component*) {
    Imprime(true);
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(ui::Component*) {
    Imprime(false);
}

void TF_DigitacaoPedidoParametroRelatorio::Imprime(bool visualiza) {
    // Reopening reads IMPRESSO again, so orders marked by an earlier print from this same screen
    // are seen as printed.
    Q_Pedidos.close();
    Q_Pedidos.open();
    // The filter stays on the query between prints, so it is set before the branch: a text print
    // after a filtered "Distribuição" gets all its orders back.
    FiltraNaoImpressos();
    if (modelo != "B" && RadioGroup1->itemIndex() == lyVendaMatricial) {
        ImprimeMatricial(visualiza);
        return;
    }
    ImprimePaginas(visualiza);
}

void TF_DigitacaoPedidoParametroRelatorio::ImprimeMatricial(bool visualiza) {
    print::TextPrinterSettings ajuste = Impressora.settings();
    ajuste.lines = RadioGroup2->itemIndex() == fmUmPorPagina ? 33 : 66;
    Impressora.setSettings(ajuste);
    Impressora.beginJob();
    int inicio = 1;
    vQtdePedidos = 1;
    for (Q_Pedidos.first(); !Q_Pedidos.eof();) {
        ImprimePedidoMatricial(inicio);
        Q_Pedidos.next();
        // The query has already moved on here, so a page break is made only when another order
        // follows and the document does not end in a blank page.
        const bool outro = !Q_Pedidos.eof();
        if (RadioGroup2->itemIndex() == fmUmPorPagina) {
            if (outro) Impressora.Novapagina();
            inicio = 1;
        } else if (vQtdePedidos < 2) {
            inicio = 35;
        } else {
            if (outro) Impressora.Novapagina();
            vQtdePedidos = 0;
            inicio = 1;
        }
        ++vQtdePedidos;
    }
    Impressora.endJob();
    auto preview = ui::makeForm<U_Preview::TF_Preview>("F_Preview");
    preview->setCaption("Impressão de Pedidos");
    if (visualiza) {
        preview->ExecutePaginas(Impressora.document());
        return;
    }
    // Cancelling the dialog gives no value, and the finished document is dropped.
    if (auto escolha = ui::printDialog({"Impressão de Pedidos", 1}))
        preview->Impressora(Impressora.document(), escolha->printer);
}

// Loads the items of the order Q_Pedidos stands on; the parameter is set while the query is closed
// so that opening runs it for that order.
void TF_DigitacaoPedidoParametroRelatorio::AbreItens() {
    Q_ItemPedido.close();
    Q_ItemPedido.paramByName("SEQUENCIAL_PEDIDO")
        .setAsFloat(Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    Q_ItemPedido.open();
}

// Takes the longest decimal part by writing each price's fraction as text and counting after the
// comma. For 12.345 the fraction is rounded to six places, which removes binary noise, becomes
// "0,345" and counts 3. An order without items gives 0. The query is left on its first row, and
// ImprimePedidoMatricial relies on that to start its loop.
int TF_DigitacaoPedidoParametroRelatorio::QtdeDecimal() {
    int maior = 0;
    for (Q_ItemPedido.first(); !Q_ItemPedido.eof(); Q_ItemPedido.next()) {
        const double preco = Q_ItemPedido.fieldByName("VALOR_UNITARIO").asFloat();
        const std::string fracao =
            data::floatToText(std::round((preco - std::trunc(preco)) * 1e6) / 1e6);
        const std::size_t virgula = fracao.find(',');
        maior = std::max(maior, virgula == std::string::npos
                                    ? 1
                                    : static_cast<int>(fracao.size() - virgula - 1));
    }
    Q_ItemPedido.first();
    return maior;
}

void TF_DigitacaoPedidoParametroRelatorio::CabecalhoMatricial(int a) {
    auto campo = [this](const char* nome) { return Q_Pedidos.fieldByName(nome).asString(); };
    // Puts the text's last character in column 80, counting characters, not bytes.
    auto direita = [this](int linha, const std::string& texto) {
        Impressora.Imp(linha, kColunas - static_cast<int>(caracteres(texto)) + 1, texto);
    };
    const std::string regua(kColunas, '-');
    // The heading fills lines a+1 to a+9, just above the first item at a+10; adding a line here
    // means moving kPrimeiroItem and the limits that go with it.
    Impressora.Imp(a + 1, 2, "PEDIDO " + campo("NUMERO_PEDIDO"));
    direita(a + 1, "DATA " + data::formatDateTime(
                                 "dd/mm/yyyy", Q_Pedidos.fieldByName("DATA_EMISSAO").asDateTime()));
    Impressora.Imp(a + 2, 1, regua);
    Impressora.Imp(
        a + 3, 2,
        corta("CLIENTE    " + campo("CODIGO_CLIENTE") + " - " + campo("NOME_CLIENTE"), 49));
    Impressora.Imp(a + 3, 50, corta("VENDEDOR " + campo("NOME_FANTASIA_REPRESENTANTE"), 40));
    Impressora.Imp(a + 4, 2, "ENDERECO   " + campo("CLIENTE_ENDERECO_NUMERO"));
    Impressora.Imp(a + 4, 50, "BAIRRO   " + campo("CLIENTE_BAIRRO"));
    Impressora.Imp(a + 5, 2, "CIDADE     " + campo("CLIENTE_CIDADE") + "-" + campo("CLIENTE_UF"));
    Impressora.Imp(a + 5, 50, "FONE     " + campo("FONE_CLIENTE"));
    Impressora.Imp(a + 6, 2,
                   "COND PAGTO " + campo("DESCRICAO_CONDICAO_PAGAMENTO") + " - " +
                       campo("DESCRICAO_ESPECIE_COBRANCA"));
    Impressora.Imp(a + 7, 1, regua);
    Impressora.Imp(a + 8, 2, "PRODUTO");
    Impressora.Imp(a + 8, 10, "DESCRIÇÃO");
    Impressora.Imp(a + 8, 52, "UNID.");
    Impressora.Imp(a + 8, 60, "QTDE");
    direita(a + 8, "UNITÁRIO");
    Impressora.Imp(a + 9, 1, regua);
}

void TF_DigitacaoPedidoParametroRelatorio::FechamentoMatricial(int linha) {
    Impressora.Imp(linha, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    Impressora.Imp(linha + 1, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

void TF_DigitacaoPedidoParametroRelatorio::ImprimePedidoMatricial(int a) {
    CabecalhoMatricial(a);
    AbreItens();
    // One price with three or more decimals gives the whole order at least four, so 12.345 prints
    // with 12,3450 and its neighbours in the same form.
    const char* formatoPreco = QtdeDecimal() < 3 ? ",0.00#" : ",0.0000#";
    int linha = a + kPrimeiroItem;
    for (; !Q_ItemPedido.eof(); Q_ItemPedido.next()) {
        if (linha > a + kUltimoItem) {
            const std::string continua = "**Continua**";
            Impressora.Imp(a + kUltimoItem + 1, kColunas - static_cast<int>(continua.size()) + 1,
                           continua);
            Impressora.Novapagina();
            linha = a + kItemNaContinuacao;
        }
        auto campo = [this](const char* nome) -> data::Field& {
            return Q_ItemPedido.fieldByName(nome);
        };
        Impressora.Imp(linha, 2, campo("CODIGO_PRODUTO").asString());
        Impressora.Imp(linha, 10, corta(campo("NOME").asString(), 40));
        Impressora.Imp(linha, 52, campo("TIPO_UNIDADE_MEDIDA_PRODUTO").asString());
        Impressora.Imp(linha, 60, data::formatFloat(",0.00#", campo("QUANTIDADE").asFloat()));
        const std::string preco =
            data::formatFloat(formatoPreco, campo("VALOR_UNITARIO").asFloat());
        // Bytes can stand for columns here because a formatted number has one byte a character.
        Impressora.Imp(linha, kColunas - static_cast<int>(preco.size()) + 1, preco);
        ++linha;
    }
    Q_ItemPedido.close();
    // The closing lines have a fixed place, whatever the number of items, so the next order's
    // starting line does not depend on this one.
    FechamentoMatricial(a + kUltimoItem + 1);
}

}  // namespace U_DigitacaoPedidoParametroRelatorio
