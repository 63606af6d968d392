// The pallet picker: candidate boxes grouped by pallet, and the reservation of the ticked ones
// up to what the item still lacks.

#include "orders/editing/U_DigitacaoPedidoDetalheReservaPallet.h"

#include <cmath>

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"

namespace U_DigitacaoPedidoDetalheReservaPallet {

TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;

namespace {

// The candidate pallets: what they hold of the product counts boxes, or the batch quantity of a
// product moved by batch.
std::string Pallets() {
    // One row per pallet, product, chamber and address, unticked at first, with the earliest dates
    // among its boxes. The list and the check in ReservaPallet share this text, so both compute
    // QUANTIDADE the same way and can be compared.
    return std::string(
               "SELECT ID_PALLET, 0 SELECIONADO, CODIGO_PRODUTO, CAMARA, ENDERECO, "
               "MIN(DATA_PRODUCAO) DATA_PRODUCAO, MIN(DATA_VALIDADE) DATA_VALIDADE, "
               "SUM(QUANTIDADE_CAIXA) QUANTIDADE FROM (") +
           SqlPedidoDetalhe::CaixasCandidatasReserva +
           ") GROUP BY ID_PALLET, CODIGO_PRODUTO, ID_CAMARA, CAMARA, ID_ENDERECO_ALMOXARIFADO, "
           "ENDERECO";
}

}  // namespace

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item)
    : TF_DigitacaoPedidoDetalheReserva(item) {
    setCaption("Detalhe - Seleção de Pallet");
    B_Pesquisa->setCaption("&Pesquisar Pallet");
    Q_Selecao.sql().setText(Pallets() + " ORDER BY DATA_PRODUCAO, ENDERECO");
    Coluna("ID_PALLET", "Pallet");
    Coluna("CAMARA", "Câmara");
    Coluna("ENDERECO", "Endereço");
    Coluna("DATA_PRODUCAO", "Menor Data Produção");
    Coluna("DATA_VALIDADE", "Menor Data Validade");
    Coluna("QUANTIDADE", "Disponível");
    // Each column wide enough for its caption; the dialog wide enough for all of them.
    static constexpr int kLarguras[] = {100, 64, 110, 110, 140, 140, 80};
    // Seven widths for the column already there plus the six added above; a new Coluna needs a new
    // entry, as the loop goes by columnCount. Column 0 stays editable for the ticks.
    for (int c = 0; c < cxGridSelecaoView->columnCount(); ++c) {
        cxGridSelecaoView->column(c).setWidth(kLarguras[c]);
        if (c > 0) cxGridSelecaoView->column(c).setReadOnly(true);
    }
    setWidth(780);
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheReservaPallet::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheReservaPallet;
}

// Serves the ticked pallets in list order, earliest production first, until nothing is lacking.
// With 100 ordered and 60 reserved, falta is 40: a pallet of 25 is taken whole and leaves 15, the
// next one of 30 is reserved for 15 and brings falta to -15, which ends the loop. Ticked pallets
// after that are neither reserved nor returned as taken.
std::vector<std::string> TF_DigitacaoPedidoDetalheReservaPallet::Reserva() {
    std::vector<std::string> tomados;
    double falta = std::round(Item("QUANTIDADE")) - std::round(item_.TotalReservado());
    for (Q_Selecao.first(); !Q_Selecao.eof() && falta > 0; Q_Selecao.next()) {
        if (Q_Selecao.fieldByName("SELECIONADO").value().toFloatOrZero() != 1) continue;
        const double listada = Q_Selecao.fieldByName("QUANTIDADE").asFloat();
        const data::Variant pallet = Q_Selecao.fieldByName("ID_PALLET").value();
        // A pallet that fails leaves falta as it was, so later ticked ones can fill the gap. As
        // falta is a whole number, truncating a listada above it still brings falta to 0 or less.
        if (ReservaPallet(pallet, listada, listada <= falta ? listada : falta))
            falta -= std::trunc(listada);
        else
            tomados.push_back(Q_Selecao.fieldByName("ID_PALLET").asString());
    }
    return tomados;
}

// The quantity in the condition catches a pallet that changed since it was listed: listed with 40
// and now holding 39, it matches no row, nothing is inserted and the result is false.
bool TF_DigitacaoPedidoDetalheReservaPallet::ReservaPallet(const data::Variant& pallet,
                                                           double listada, double quantidade) {
    data::Query insere;
    insere.setDatabaseName(U_QUARN::kDataBase);
    insere.sql().setText(
        "INSERT INTO QUARN_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, "
        "DATA_RESERVA, USUARIO_RESERVA, QUANTIDADE_RESERVADA) SELECT :ITEM, :PALLET, SYSDATE, "
        "USER, :QUANTIDADE FROM DUAL WHERE EXISTS (SELECT 1 FROM (" +
        Pallets() + ") C WHERE C.ID_PALLET = :PALLET AND C.QUANTIDADE = :LISTADA)");
    insere.paramByName("ITEM").setValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
    insere.paramByName("PALLET").setValue(pallet);
    insere.paramByName("QUANTIDADE").setValue(quantidade);
    insere.paramByName("LISTADA").setValue(listada);
    insere.paramByName("sequencial_produto").setValue(Produto());
    insere.execSql();
    return insere.rowsAffected() > 0;
}

}  // namespace U_DigitacaoPedidoDetalheReservaPallet
