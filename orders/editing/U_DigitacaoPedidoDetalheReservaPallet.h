#pragma once
// TF_DigitacaoPedidoDetalheReservaPallet ("Detalhe - Seleção de Pallet"): reserves whole pallets
// of the item's product for the item, each for what the item still lacks at most.

#include "orders/editing/U_DigitacaoPedidoDetalheReserva.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedidoDetalheReservaPallet{
    "TF_DigitacaoPedidoDetalheReservaPallet", &bases::kinds::TF_DetailGrid5};
}

namespace U_DigitacaoPedidoDetalheReservaPallet {

class TF_DigitacaoPedidoDetalheReservaPallet
    : public U_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva {
  public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(
        U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item);
    const ui::ClassInfo& classInfo() const override;

  protected:
    const char* CampoChave() const override { return "ID_PALLET"; }
    const char* CampoPesquisa() const override { return "ID_PALLET"; }
    const char* Pergunta() const override {
        return "Deseja incluir os Pallet's selecionados na reserva?";
    }
    std::vector<std::string> Reserva() override;
    bool FechaAposFalha() const override { return true; }

  private:
    // Reserves `quantidade` of the pallet when it is still free with `listada`; false otherwise.
    bool ReservaPallet(const data::Variant& pallet, double listada, double quantidade);
};

extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;

}  // namespace U_DigitacaoPedidoDetalheReservaPallet
