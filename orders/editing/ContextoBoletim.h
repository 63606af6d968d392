#pragma once
// IContextoBoletim: what the screen that opens the order list to re-invoice a return bulletin
// ("BO") hands to the re-invoicing routines: the order header, the vehicle of the bulletin's
// return, the bulletin itself and whether undoing keeps the bulletin pending. No screen of this
// library opens the list so; the opener sets the list's context, and without one every
// re-invoicing action refuses before it writes anything.
//
// The routines' temporary queries are their own, released when each routine ends.

#include "platform/data/Dataset.h"

namespace U_DigitacaoPedidoDetalhe {

class IContextoBoletim {
  public:
    virtual ~IContextoBoletim() = default;
    // The re-invoicing order's header (Codigo_Empresa, Data_Emissao, Sequencial_regiao_venda);
    // the order form's actions point it at their header before they call the routines.
    virtual data::Dataset& CabecalhoPedido() = 0;
    virtual void DefineCabecalhoPedido(data::Dataset& cabecalho) = 0;
    // The vehicle data of the bulletin's return: uf_placa, codigo_veiculo, placa_veiculo,
    // placa_carreta, placa_carreta2, numero_lacre, sequencial_transportadora.
    virtual data::Dataset& Transporte() = 0;
    // The bulletin (id_boletim_ocorrencia_dev, PENDENTE_REFATURAMENTO, DESC_RAFATURAMENTO).
    virtual data::Dataset& Boletim() = 0;
    // True: undoing a re-invoicing leaves the bulletin's pending flag as it is.
    virtual bool MantemPendente() const = 0;
};

}  // namespace U_DigitacaoPedidoDetalhe
