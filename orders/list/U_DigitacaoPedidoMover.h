#pragma once
// TF_DigitacaoPedidoMover: moves the list's current order to another of the user's companies
// ("Mover Pedido"). It shows the order and offers the other companies; confirming runs the
// database's move (the order is cancelled in its company and copied to the other) and commits.
// Calling pattern: created owned by the list, showModal, released.

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace U_DigitacaoPedido {
class TF_DigitacaoPedido;
}

namespace U_DigitacaoPedidoMover {

class TF_DigitacaoPedidoMover : public C_Form5::TF_Single_Form5 {
  public:
    explicit TF_DigitacaoPedidoMover(U_DigitacaoPedido::TF_DigitacaoPedido& lista);

    void FormShow(ui::Component* Sender);
    void B_ConfirmarClick(ui::Component* Sender);

    data::Query Q_Empresa;
    data::DataSource DS_Empresa{&Q_Empresa};
    ui::Bevel* ToolButton1 = nullptr;
    ui::SpeedButton* B_Confirmar = nullptr;
    ui::GroupBox* gbOrigem = nullptr;
    ui::Label* txtEmpresa = nullptr;
    ui::Label* txtPedido = nullptr;
    ui::Label* txtAgente = nullptr;
    ui::Label* txtCliente = nullptr;
    ui::Label* txtCategoria = nullptr;
    ui::Label* txtTotalPedido = nullptr;
    ui::GroupBox* gbDestino = nullptr;
    ui::DBLookupComboBox* ComboEmpresa = nullptr;

  private:
    void MontaOrigem();
    void MostraPedido();
    std::string Pedido(const char* campo) const;

    U_DigitacaoPedido::TF_DigitacaoPedido& lista_;
};

}  // namespace U_DigitacaoPedidoMover
