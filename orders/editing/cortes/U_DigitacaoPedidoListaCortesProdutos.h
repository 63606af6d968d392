#pragma once
// TF_DigitacaoPedidoListaCortesProdutos: the customer's product cuts ("Lista de Cortes de
// Produtos"), pending and discarded, of all the customer's orders or of the order being edited.
// Ticked pending cuts are discarded (they leave the list for good) or recovered into the order
// being edited as far as stock covers them. Calling pattern: created and shown modally by the
// order form, which reloads its items and credit afterwards.
//
// The class spans U_DigitacaoPedidoListaCortesProdutos.cpp (the components, show, the lists and
// their selection) and U_DigitacaoPedidoListaCortesProdutosRecupera.cpp (discard and recovery).
// The unit's other routines live in files of their own beside them.

#include "framework/C_Form5.h"
#include "framework/Consultas.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"

namespace U_DigitacaoPedidoDetalhe {
class TF_DigitacaoPedidoDetalhe;
}

namespace U_DigitacaoPedidoListaCortesProdutos {

// The key of QUARN.CLAUSULA_IN that holds the items chosen for one discard or recovery.
inline constexpr int kChaveItensEscolhidos = 19;

class TF_DigitacaoPedidoListaCortesProdutos : public C_Form5::TF_Single_Form5 {
  public:
    // `pedido` is the order form being edited; it outlives the list.
    explicit TF_DigitacaoPedidoListaCortesProdutos(
        U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido);

    void FormShow(ui::Component* Sender);
    void Q_PendentesBeforeOpen(data::Dataset& DataSet);
    void Q_PendentesAfterOpen(data::Dataset& DataSet);
    void Q_DescartadosBeforeOpen(data::Dataset& DataSet);
    void Q_DescartadosAfterOpen(data::Dataset& DataSet);
    void rdgTipoFiltroClick(ui::Component* Sender);
    void btnSelecionarTodosClick(ui::Component* Sender);
    void btnDesmarcarTodosClick(ui::Component* Sender);
    void btnInverterSelecaoClick(ui::Component* Sender);
    void btnDescartarClick(ui::Component* Sender);
    void btnRecuperarClick(ui::Component* Sender);

    // ---- Datasets ----
    data::Query Q_Pendentes;
    data::DataSource DSQ_Pendentes{&Q_Pendentes};
    data::Query Q_Descartados;
    data::DataSource DSQ_Descartados{&Q_Descartados};

    // ---- Controls ----
    ui::Bevel* ToolButton1 = nullptr;  // the separator before the commands
    ui::SpeedButton* btnRecuperar = nullptr;
    ui::SpeedButton* btnDescartar = nullptr;
    ui::MenuItem* Recuperar1 = nullptr;
    ui::MenuItem* Descartar1 = nullptr;
    ui::RadioGroup* rdgTipoFiltro = nullptr;
    ui::PageControl* pgCtlListaCortesProdutos = nullptr;
    ui::TabSheet* tsPendentes = nullptr;
    ui::TabSheet* tsDescartados = nullptr;
    ui::Panel* pnlBotoes = nullptr;
    ui::SpeedButton* btnSelecionarTodos = nullptr;
    ui::SpeedButton* btnDesmarcarTodos = nullptr;
    ui::SpeedButton* btnInverterSelecao = nullptr;
    ui::Grid* cxGridPendentes = nullptr;
    ui::GridLevel* cxGridPendentesLevel1 = nullptr;
    ui::BandedGridTableView* cxGridPendentesDBBandedTableView1 = nullptr;
    ui::Grid* cxGridDescartados = nullptr;
    ui::GridLevel* cxGridDescartadosLevel1 = nullptr;
    ui::BandedGridTableView* cxGridDescartadosDBBandedTableView1 = nullptr;

  private:
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido_;
    framework::Consultas consultas_;

    void MontaComandos();
    void MontaFiltro();
    void MontaPendentes();
    void MontaDescartados();
    void ParametrosDaLista(data::Dataset& lista);
    void ReabreListas();
    // Sets FLAG of every row the pending grid shows: to `marca`, or flipped when `inverte`.
    void MarcaLinhasVisiveis(int marca, bool inverte);
    // The ticked rows' items under key 19; returns how many rows were ticked. With
    // `somenteComEstoque`, only the rows with stock go under the key and their value is added to
    // `valorPendente`.
    int EscolheItensMarcados(bool somenteComEstoque, double& valorPendente);
    void RecusaCreditoExcedido(double valorPendente);
    void RecuperaItensEscolhidos();
};

}  // namespace U_DigitacaoPedidoListaCortesProdutos
