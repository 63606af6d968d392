#pragma once
// TF_DigitacaoPedidoDetalheReservaCaixa ("Detalhe - Seleção de Caixas"): reserves single boxes of
// the item's product for the item, one unit each, as many as the user ticks.

#include "orders/editing/U_DigitacaoPedidoDetalheReserva.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedidoDetalheReservaCaixa{
    "TF_DigitacaoPedidoDetalheReservaCaixa", &bases::kinds::TF_DetailGrid5};
}

namespace U_DigitacaoPedidoDetalheReservaCaixa {

class TF_DigitacaoPedidoDetalheReservaCaixa
    : public U_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva {
  public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(
        U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item);
    const ui::ClassInfo& classInfo() const override;

  protected:
    const char* CampoChave() const override { return "ID_LOTE_ENTRADA"; }
    const char* CampoPesquisa() const override { return "NUMERO_CAIXA"; }
    const char* Pergunta() const override {
        return "Deseja incluir as Caixas selecionados na reserva?";
    }
    std::vector<std::string> Reserva() override;
    bool FechaAposFalha() const override { return false; }
};

extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;

}  // namespace U_DigitacaoPedidoDetalheReservaCaixa
