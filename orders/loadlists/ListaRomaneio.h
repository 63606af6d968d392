#pragma once
// What the load-list screens read of the order list that opens them, and the list's checks they
// ask. The order list gives itself through an adapter (orders/list/AbreTelaRomaneio.cpp).

#include <string>

#include "orders/loadlists/AtribuicaoRomaneio.h"
#include "platform/data/Variant.h"

namespace loadlists {

class ListaRomaneio {
  public:
    virtual ~ListaRomaneio() = default;
    // The company chosen in the list.
    virtual double Empresa() const = 0;
    // The emission period the list's own search last ran with.
    virtual data::DateTime DataPesquisada() const = 0;
    virtual data::DateTime DataFinalPesquisada() const = 0;
    // The list's two period date fields as they stand.
    virtual data::DateTime DataCampo() const = 0;
    virtual data::DateTime DataFinalCampo() const = 0;
    // The team ("0" when the list is not searching by team) and region ("0") searched.
    virtual std::string EqpVenda() = 0;
    virtual std::string RegVenda() = 0;
    // The user's permission row, read again: ALTERAR_PEDIDOS and VISUALIZA_PEDIDOS_USUARIO.
    virtual int AlterarPedidos() = 0;
    virtual int VisualizaPedidosUsuario() = 0;
    // The overdue-customer check of an order joining a list (validaClienteInadimplenteRomaneio).
    virtual Consentimento ValidaCliente(double empresa, double cliente) = 0;
    // The release's freight gate (ValidaTipoFretePedidoRomaneio).
    virtual bool ValidaTipoFrete(double romaneio) = 0;
};

}  // namespace loadlists
