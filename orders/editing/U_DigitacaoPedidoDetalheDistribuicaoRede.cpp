// The order form's store-chain distribution: the check box that switches it on, the tab
// "Distribuição Rede" with one quantity column per chosen store, "Destinos" (the store picker),
// the rows kept for every item, and the checks that keep each row's total within its item's
// quantity. Both checks compare at the editors' 3 decimals, so 0.1 + 0.2 fits in 0.3.

#include <cmath>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/rede/SqlRede.h"
#include "orders/editing/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Utf8.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using U_DigitacaoPedidoDetalhesRedeLojas::kColunasLojas;

constexpr ui::Color kQuantidadeLoja = 8454143;  // light yellow
// Sum of the six product column widths set below: 61 + 205 + 74 + 78 + 29 + 84 = 531. Adding or
// resizing a product column means changing this figure too, or band and columns no longer match.
constexpr int kLarguraProdutos = 531;
constexpr int kLarguraColunaLoja = 80;
constexpr const char* kTotalExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade "
    "do pedido. Por favor verifique.";

std::string Numerado(const char* campo, int n) {
    return campo + std::to_string(n);
}

// In thousandths, as the quantity editors keep them.
long long Milesimos(double valor) {
    // Rounding to the nearest whole drops what the editors cannot show: 1.0004 becomes 1000 and
    // equals 1.000, while 1.0006 becomes 1001. Comparing the raw doubles could refuse an exact fit
    // because of the binary residue in a sum.
    return std::llround(valor * 1000.0);
}

// Cuts by characters, not bytes, so an accented letter is not split inside its UTF-8 sequence.
// "São João Centro" cut at 11 gives "São João Ce"; a shorter text comes back whole.
std::string Inicio(const std::string& texto, std::size_t caracteres) {
    std::u32string t = ui::utf8::decode(texto);
    if (t.size() > caracteres) t.resize(caracteres);
    return ui::utf8::encode(t);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaDistribuicaoRede() {
    // With cached updates a post only keeps the row in memory; the after-post handler is what
    // sends it to the database. Just a modify statement is set here, as the rows are inserted by
    // GeraLinhasDistribuicaoRede.
    Q_ItemDistribuicaoRede.setCachedUpdates(true);
    UPD_ItemDistribuicaoRede.modifySql().setText(SqlPedidoDetalhe::UPD_ItemDistribuicaoRede_Modify);
    Q_ItemDistribuicaoRede.setUpdateObject(&UPD_ItemDistribuicaoRede);
    Q_ItemDistribuicaoRede.beforePost = [this](data::Dataset& d) {
        Q_ItemDistribuicaoRedeBeforePost(d);
    };
    Q_ItemDistribuicaoRede.afterPost = [this](data::Dataset& d) {
        Q_ItemDistribuicaoRedeAfterPost(d);
    };
    Q_ItemDistribuicaoRede.afterOpen = [this](data::Dataset& d) {
        Q_ItemDistribuicaoRedeAfterOpen(d);
    };
    Q_LocalizaColuna.setName("Q_LocalizaColuna");
    Q_LocalizaColuna.setDatabaseName(U_QUARN::kDataBase);
    Q_LocalizaColuna.sql().setText(SqlRede::Q_LocalizaColuna);
    chkDistribuicaoRede->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick);
    btnDestinos = ui::add<ui::SpeedButton>(*this, "btnDestinos")
                      .parent(*tabDistribuicaoRede)
                      .caption("Destinos")
                      .hint("Adicionar Clientes Distribuição")
                      .size(90, 26)
                      .onClick(this, &TF_DigitacaoPedidoDetalhe::btnDestinosClick);
    cxGridDistribuicaoRede = ui::addGrid(*this,
                                         {"cxGridDistribuicaoRede", "cxGridDistribuicaoRedeDBBTV",
                                          "cxGridDistribuicaoRedeLevel1"},
                                         DS_ItemDistribuicaoRede, cxGridDistribuicaoRedeDBBTV,
                                         cxGridDistribuicaoRedeLevel1)
                                 .parent(*tabDistribuicaoRede)
                                 .align(ui::Align::Client);
    cxGridDistribuicaoRede->onExit.bind(this,
                                        &TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit);
    ui::BandedGridTableView& view = *cxGridDistribuicaoRedeDBBTV;
    view.setEditing(true);
    view.setGoToNextCellOnEnter(true);
    view.setColumnAutoWidth(true);
    view.addBand("", kLarguraProdutos);
    view.addBand("Distribuição");
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    const Coluna produtos[] = {
        {"CODIGO_PRODUTO", "Produto", 61},   {"DESCRICAO", "Descrição", 205},
        {"QUANTIDADE_ITEM", "Qtde", 74},     {"PESO_ITEM", "Peso", 78},
        {"TIPO_UNIDADE_MEDIDA", "Und.", 29}, {"TOTAL_DISTRIBUIDO", "Total   Distribuido", 84},
    };
    for (const Coluna& c : produtos) {
        ui::GridColumn& coluna =
            view.createColumn(std::string("cxGridDistribuicaoRedeDBBTV") + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        coluna.setReadOnly(true);
    }
    ui::GridColumn& chave = view.createColumn(
        "cxGridDistribuicaoRedeDBBTVID_PEDIDO_DISTRIBUICAO_REDE", "ID_PEDIDO_DISTRIBUICAO_REDE");
    chave.setBandIndex(1);
    chave.setVisible(false);
    chave.setReadOnly(true);
    // The store columns are all created up front and hidden; ConfiguraGradeDistribuicaoRede later
    // shows those whose number holds a store. The editor's three decimals have to agree with the
    // thousandths of Milesimos.
    for (int n = 1; n <= kColunasLojas; ++n) {
        ui::GridColumn& loja = view.createColumn(
            Numerado("cxGridDistribuicaoRedeDBBTVQUANTIDADE_", n), Numerado("QUANTIDADE_", n));
        loja.setBandIndex(1);
        loja.setWidth(100);
        loja.setNumberEditor(3);
        loja.setImmediatePost(true);
        loja.setVisible(false);
        // The number is captured by value, so each column's handler keeps its own; a reference
        // would outlive the loop variable.
        loja.onValidate = [this, n](ui::GridColumn&, std::string& texto, bool& erro,
                                    std::string& textoErro) {
            cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(n, texto, erro, textoErro);
        };
    }
    view.onGetContentStyle = [](ui::GridTableView&, int, ui::GridColumn& coluna) {
        ui::CellStyle estilo;
        if (coluna.bandIndex() == 1) estilo.color = kQuantidadeLoja;
        return estilo;
    };
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(ui::Component*) {
    if (!chkDistribuicaoRede->isEnabled()) return;
    const bool marcada = chkDistribuicaoRede->isChecked();
    // The flag is written only while the header is in edit; otherwise the click just shows or
    // hides the tab and its rows.
    if (EditandoCabecalho()) Campo("DISTRIBUICAO_REDE").setAsInteger(marcada ? 1 : 0);
    if (marcada) {
        tabDistribuicaoRede->setTabVisible(true);
        Q_ItemDistribuicaoRede.close();
        Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO")
            .setValue(Campo("SEQUENCIAL_PEDIDO").value());
        Q_ItemDistribuicaoRede.open();
    } else {
        Q_ItemDistribuicaoRede.close();
        tabDistribuicaoRede->setTabVisible(false);
    }
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(ui::Component*) {
    if (EditandoCabecalho()) {
        // The stores are chosen for the order's stored items: a new order is written first.
        Grava();
        Altera();
    }
    // The picker is destroyed by hand on both ways out. The result of showModal is not consulted:
    // the grid is rebuilt however the picker was left, even before an exception is passed on.
    auto& lojas =
        ui::createForm<U_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas>(
            *this, "F_DigitacaoPedidoDetalhesRedeLojas", *this);
    try {
        lojas.showModal();
    } catch (...) {
        destroyComponent(lojas);
        ConfiguraGradeDistribuicaoRede();
        throw;
    }
    destroyComponent(lojas);
    ConfiguraGradeDistribuicaoRede();
}

// Rebuilds the tab in a fixed order: rows and their stores are written first, then the query reads
// them, and only then can the columns be chosen from what was read.
void TF_DigitacaoPedidoDetalhe::ConfiguraGradeDistribuicaoRede() {
    GeraLinhasDistribuicaoRede();
    Q_ItemDistribuicaoRede.close();
    Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO")
        .setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemDistribuicaoRede.open();
    ui::BandedGridTableView& view = *cxGridDistribuicaoRedeDBBTV;
    // Hiding all store columns before showing any keeps a store that is no longer chosen from
    // staying on screen with its old caption.
    for (int n = 1; n <= kColunasLojas; ++n)
        view.columnByFieldName(Numerado("QUANTIDADE_", n))->setVisible(false);
    view.setBandWidth(0, kLarguraProdutos);
    view.setBandVisible(1, false);
    int mostradas = 0;
    if (!Q_ItemDistribuicaoRede.isEmpty()) {
        // The loop reads the current row and never moves on, so the captions hold for the whole
        // grid only if every row of the order has the same store under the same number.
        // LojaNaColuna is given an order, a column and a store, but no item.
        for (int n = 1; n <= kColunasLojas; ++n) {
            data::Field& loja = Q_ItemDistribuicaoRede.fieldByName(Numerado("CODIGO_CLIENTE_", n));
            // Numbers may have gaps: with stores at 1 and 3, just those two columns appear,
            // mostradas is 2 and the band is 80 * 2 = 160 wide.
            if (loja.isNull()) continue;
            ui::GridColumn& coluna = *view.columnByFieldName(Numerado("QUANTIDADE_", n));
            coluna.setCaption(
                loja.asString() + "\r" +
                Inicio(Q_ItemDistribuicaoRede.fieldByName(Numerado("NOME_FANTASIA_", n)).asString(),
                       11));
            coluna.setVisible(true);
            ++mostradas;
        }
    }
    if (mostradas > 0) {
        view.setBandVisible(1, true);
        view.setColumnAutoWidth(false);
        view.setBandWidth(1, kLarguraColunaLoja * mostradas);
    }
}

void TF_DigitacaoPedidoDetalhe::GeraLinhasDistribuicaoRede() {
    const data::Variant pedido = Campo("SEQUENCIAL_PEDIDO").value();
    // Runs on every rebuild of the grid, so it also meets orders that already have rows. When
    // SITUACAO is "C" the method ends right after it and assigns no store to a column.
    framework::ExecutaSql(SqlRede::InsereLinhasDistribuicao, {{"SEQUENCIAL_PEDIDO", pedido}});
    if (Campo("SITUACAO").asString() == "C") return;
    Q_LocalizaColuna.close();
    Q_LocalizaColuna.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    Q_LocalizaColuna.open();
    for (Q_LocalizaColuna.first(); !Q_LocalizaColuna.eof(); Q_LocalizaColuna.next()) {
        framework::ExecutaSql(
            SqlRede::LojaNaColuna,
            {{"SEQUENCIAL_PEDIDO", pedido},
             {"COLUNA", Q_LocalizaColuna.fieldByName("COLUNA").value()},
             {"CODIGO_CLIENTE", Q_LocalizaColuna.fieldByName("CODIGO_CLIENTE").value()}});
    }
    Q_LocalizaColuna.close();
}

// Adds up the current row as it would be with the typed value in place: with 2, 3 and 1 stored and
// 5 typed in column 2, the total is 2 + 5 + 1 = 8. Null cells and an empty typed text count as 0.
// Without an open query or a row the result is 0.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const data::Variant& novoValor,
                                                          int coluna) {
    double novo = 0;
    if (novoValor.isNumeric()) {
        novo = novoValor.toFloat();
    } else if (!novoValor.toText().empty()) {
        data::textToFloat(novoValor.toText(), novo);
    }
    if (!Q_ItemDistribuicaoRede.isActive() || Q_ItemDistribuicaoRede.isEmpty()) return 0;
    double total = 0;
    for (int n = 1; n <= kColunasLojas; ++n) {
        total += n == coluna ? novo
                             : Q_ItemDistribuicaoRede.fieldByName(Numerado("QUANTIDADE_", n))
                                   .value()
                                   .toFloatOrZero();
    }
    return total;
}

// Checks a cell before its value reaches the row. A total equal to the quantity passes: for a
// quantity of 10, stores with 4 and 6 give 10000 against 10000, while 4 and 6.001 give 10001 and
// are refused.
void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(
    int coluna, std::string& DisplayValue, bool& Error, std::string& ErrorText) {
    if (Error) return;  // not a number: the editor's own refusal stands
    const double total = calculaTotalDistribuido(data::Variant(DisplayValue), coluna);
    // The limit is QUANTIDADE, not the QUANTIDADE_ITEM shown in the grid. The before-post check
    // reads the same field; keep the two alike, or one would accept what the other refuses.
    const double quantidade =
        Q_ItemDistribuicaoRede.fieldByName("QUANTIDADE").value().toFloatOrZero();
    if (Milesimos(total) > Milesimos(quantidade)) {
        Error = true;
        ErrorText = kTotalExcedido;
    }
}

// Checks the whole row again from its fields, whatever led to the post, such as leaving the grid
// or closing the order. The abort comes before the total is set, so a refused row keeps its old
// TOTAL_DISTRIBUIDO.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(data::Dataset& DataSet) {
    double soma = 0;
    for (int n = 1; n <= kColunasLojas; ++n)
        soma += DataSet.fieldByName(Numerado("QUANTIDADE_", n)).value().toFloatOrZero();
    if (Milesimos(DataSet.fieldByName("QUANTIDADE").value().toFloatOrZero()) < Milesimos(soma)) {
        ui::messageDlg(kTotalExcedido, ui::MessageKind::Error, ui::Buttons::OK);
        // The grid posts before it moves on: its focus is still on the cell typed.
        ui::abort();
    }
    DataSet.fieldByName("TOTAL_DISTRIBUIDO").setAsFloat(soma);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(data::Dataset& DataSet) {
    // Applying sends the cached row and committing then clears the pending changes. If applying
    // throws, the commit is not reached.
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(data::Dataset& DataSet) {
    DataSet.fieldByName("TOTAL_DISTRIBUIDO").setDisplayFormat("###,###0.000");
    DataSet.fieldByName("PESO_ITEM").setDisplayFormat("###,###0.000");
    DataSet.fieldByName("QUANTIDADE_ITEM").setDisplayFormat("###,##0.#");
    cxGridDistribuicaoRedeDBBTV->refresh();  // the rows were read when the query opened
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(ui::Component*) {
    // Sends the last row typed through the before-post and after-post handlers; without this, a
    // row left in edit would wait for a later post to reach the database.
    if (Q_ItemDistribuicaoRede.state() == data::DatasetState::Edit) Q_ItemDistribuicaoRede.post();
}

void TF_DigitacaoPedidoDetalhe::HabilitaQuantidadesLojas(bool editaveis) {
    // Hidden columns are switched too, since ConfiguraGradeDistribuicaoRede shows columns without
    // touching their read-only state.
    for (int n = 1; n <= kColunasLojas; ++n)
        cxGridDistribuicaoRedeDBBTV->columnByFieldName(Numerado("QUANTIDADE_", n))
            ->setReadOnly(!editaveis);
}

}  // namespace U_DigitacaoPedidoDetalhe
