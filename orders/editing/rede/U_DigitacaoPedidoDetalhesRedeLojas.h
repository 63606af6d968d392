#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas: the store picker of a store-chain order ("Redes Lojas").
// It lists the stores of the order customer's chain, ticked when they hold a store column of
// the order, and on "&Confirmar" writes the ticks into the order's distribution rows. Calling
// pattern: created and shown modally by the order form's "Destinos", which rebuilds its
// distribution grid afterwards.
//
// What stays true:
// - Ticks stay in the picker's rows until "&Confirmar": the query's cache is never applied.
// - A blocked store cannot be ticked, nor a 51st store.
// - Each chosen store holds one store column, the same in every distribution row of the order:
//   a new store takes the lowest column no row of the order uses, with empty quantities; an
//   unticked store frees its column and leaves its quantities, which still count until another
//   store takes the column. Stores are freed before new ones are placed, so one confirmation
//   can give a freed column to a new store.
// - Every statement commits on its own: an error in the middle leaves what was written so far.

#include "framework/C_Form5.h"
#include "framework/Consultas.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

namespace U_DigitacaoPedidoDetalhe {
class TF_DigitacaoPedidoDetalhe;
}

namespace U_DigitacaoPedidoDetalhesRedeLojas {

// How many store columns a distribution row has: no more stores can be chosen for one order.
inline constexpr int kColunasLojas = 50;

class TF_DigitacaoPedidoDetalhesRedeLojas : public C_Form5::TF_Single_Form5 {
  public:
    // `pedido` is the order form being edited; it outlives the picker.
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(
        U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido);

    void FormShow(ui::Component* Sender);
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ui::Component* Sender,
                                                         ui::GridColumn& coluna);
    void B_AdicionarClick(ui::Component* Sender);
    ui::CellStyle cxGridRedesLojasDBTVCustomDrawCell(int linha);
    void GravaDistribuicaoRedeLojas();

    // ---- Datasets ----
    data::Query Q_RedesLojas;
    data::DataSource DS_RedesLojas{&Q_RedesLojas};

    // ---- Controls ----
    ui::Bevel* ToolButton1 = nullptr;  // the separator before the commands
    ui::SpeedButton* B_Adicionar = nullptr;
    ui::Grid* cxGridRedesLojas = nullptr;
    ui::GridLevel* cxGridRedesLojasLevel1 = nullptr;
    ui::GridTableView* cxGridRedesLojasDBTV = nullptr;

  private:
    struct Loja {
        data::Variant codigo;
        bool marcada;
        bool marcadaAntes;
    };

    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido_;
    framework::Consultas consultas_;
    int qtdeAdicionada = 0;

    void MontaComandos();
    void MontaGrade();
    data::Variant Pedido() const;
    // Puts the tick being changed back to 0 after telling the user why.
    void RecusaMarca(const char* texto);
    std::vector<Loja> Lojas();
    void RetiraLoja(const data::Variant& loja);
    void ColocaLoja(const data::Variant& loja);
    // The lowest store column that no distribution row of the order uses.
    int ColunaLivre();
};

}  // namespace U_DigitacaoPedidoDetalhesRedeLojas
