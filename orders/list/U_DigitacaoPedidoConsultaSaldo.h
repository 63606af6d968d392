#pragma once
// TF_DigitacaoPedidoConsultaSaldo: the stock balance of the list's company and date ("Consulta
// Saldo Estoque"): per product, what was allotted for sale to the region (sales parameter
// FILTRO_DIGITACAO_PEDIDO "R") or the sales team ("E") the list searches, what of it is sold and
// what is left, on screen and as a page report in the preview. It only reads.
// Calling pattern: created owned by the list, showModal, released.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/print/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

namespace U_DigitacaoPedido {
class TF_DigitacaoPedido;
}

namespace U_DigitacaoPedidoConsultaSaldo {

class TF_DigitacaoPedidoConsultaSaldo : public C_Form5::TF_Single_Form5 {
  public:
    explicit TF_DigitacaoPedidoConsultaSaldo(U_DigitacaoPedido::TF_DigitacaoPedido& lista);

    std::string vFiltro_digitacao_pedido;

    void FormShow(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);

    data::Query Q_ConsultaEstoqueR;
    data::DataSource DS_ConsultaEstoqueR{&Q_ConsultaEstoqueR};
    data::Query Q_ConsultaEstoqueE;
    data::DataSource DS_ConsultaEstoqueE{&Q_ConsultaEstoqueE};
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The region's and the team's page reports, built with the dialog.
    print::Report RB_RelatorioR;
    print::Report RB_RelatorioE;

  private:
    void AbreRegiao(double empresa, std::optional<data::DateTime> data);
    void AbreEquipe(double empresa, std::optional<data::DateTime> data);
    // Builds one of the two reports; `rotulo` and `campo` are its header's view and name.
    void MontaRelatorio(print::Report& relatorio, const char* rotulo, const char* campo);

    U_DigitacaoPedido::TF_DigitacaoPedido& lista_;
    // The logo, read once per showing; the stripes' colour, carried from one print to the next.
    bool logoLido_ = false;
    std::vector<std::uint8_t> logo_;
    bool listraCinza_ = false;
};

}  // namespace U_DigitacaoPedidoConsultaSaldo
