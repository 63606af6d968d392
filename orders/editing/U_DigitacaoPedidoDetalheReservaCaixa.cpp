// The box picker: candidate boxes one by one, each ticked box reserved for the item.

#include "orders/editing/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalheReservaCaixa {

TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;

// The six Coluna calls follow one column the form already has, so the grid counts seven. The
// candidates' SQL is wrapped in an outer SELECT so that the sort stays outside the shared text,
// which Reserva embeds again.
TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item)
    : TF_DigitacaoPedidoDetalheReserva(item) {
    setCaption("Detalhe - Seleção de Caixas");
    B_Pesquisa->setCaption("&Pesquisar Caixa");
    Q_Selecao.sql().setText(std::string("SELECT * FROM (") +
                            SqlPedidoDetalhe::CaixasCandidatasReserva +
                            ") ORDER BY DATA_PRODUCAO, ENDERECO");
    Coluna("NUMERO_CAIXA", "Caixa");
    Coluna("ID_PALLET", "Pallet");
    Coluna("CAMARA", "Câmara");
    Coluna("ENDERECO", "Endereço");
    Coluna("DATA_PRODUCAO", "Data Produção");
    Coluna("DATA_VALIDADE", " Data Validade");
    // Each column wide enough for its caption; the dialog wide enough for all of them.
    static constexpr int kLarguras[] = {100, 64, 64, 110, 110, 100, 100};
    // The loop runs to columnCount, so a Coluna added above needs its own width in kLarguras at
    // the same position. Column 0 is skipped by setReadOnly because the rows are ticked there.
    for (int c = 0; c < cxGridSelecaoView->columnCount(); ++c) {
        cxGridSelecaoView->column(c).setWidth(kLarguras[c]);
        if (c > 0) cxGridSelecaoView->column(c).setReadOnly(true);
    }
    setWidth(690);
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheReservaCaixa::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheReservaCaixa;
}

// Tries each ticked box, with no limit taken from the item's quantity. One prepared insert serves
// all rows, and only its parameters change from box to box.
std::vector<std::string> TF_DigitacaoPedidoDetalheReservaCaixa::Reserva() {
    data::Query insere;
    insere.setDatabaseName(U_QUARN::kDataBase);
    insere.sql().setText(
        std::string("INSERT INTO QUARN_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, "
                    "ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA) SELECT :ITEM, :CAIXA, "
                    "SYSDATE, USER FROM DUAL WHERE EXISTS (SELECT 1 FROM (") +
        SqlPedidoDetalhe::CaixasCandidatasReserva + ") C WHERE C.ID_LOTE_ENTRADA = :CAIXA)");
    std::vector<std::string> tomados;
    for (Q_Selecao.first(); !Q_Selecao.eof(); Q_Selecao.next()) {
        if (Q_Selecao.fieldByName("SELECIONADO").value().toFloatOrZero() != 1) continue;
        insere.paramByName("ITEM").setValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
        insere.paramByName("CAIXA").setValue(Q_Selecao.fieldByName("ID_LOTE_ENTRADA").value());
        // This parameter belongs to the embedded candidates' text, not to the literals above;
        // without it the EXISTS would not look at the item's product.
        insere.paramByName("sequencial_produto").setValue(Produto());
        insere.execSql();
        // No row written means the EXISTS found the box gone from the candidates. The box number
        // is returned, not the key, since the user reads it.
        if (insere.rowsAffected() == 0)
            tomados.push_back(Q_Selecao.fieldByName("NUMERO_CAIXA").asString());
    }
    return tomados;
}

}  // namespace U_DigitacaoPedidoDetalheReservaCaixa
