#pragma once
// Orders joining and leaving a load list, as both load-list screens assign them.
//
// What stays true:
// - An order joins only with its customer's consent (the order list's overdue-customer check)
//   and only while it is on no list; an order left out keeps no list, its loading order, and
//   uses no number of the sequence being handed out.
// - Taking orders out checks them all first: one invoiced order leaves every order in place.

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Variant.h"

namespace loadlists {

// Who let an order in and when, or a refusal.
struct Consentimento {
    bool aceito = false;
    std::string usuario;
    data::DateTime data;
};
// The order list's overdue-customer check (company, customer).
using ValidaCliente = std::function<Consentimento(double empresa, double cliente)>;

struct PedidoAtribuido {
    double pedido = 0;
    double empresa = 0;
    double cliente = 0;
};

// The loading order the joining orders get.
struct OrdemDoLote {
    enum class Modo {
        Mantem,      // not written (the list is renumbered afterwards)
        Sequencial,  // the joining orders get valor + 1, valor + 2, ...
        Fixa,        // every joining order gets valor
    };
    Modo modo = Modo::Mantem;
    int valor = 0;
};

// Assigns `pedidos` in turn to list `romaneio`; returns the orders that joined.
std::vector<double> AtribuiPedidos(double romaneio, const std::vector<PedidoAtribuido>& pedidos,
                                   OrdemDoLote ordem, const ValidaCliente& validaCliente);

// The first of `pedidos` whose category has another cost object than the list: the error
// "A categoria do pedido (<n>) não possui o mesmo objeto de custo do romaneio!" and ui::Abort,
// before any order is assigned.
void ValidaObjetoCustoRomaneio(double romaneio, const std::vector<double>& pedidos);

// Takes `pedidos` out of their list (no list, loading order 0). An invoiced one: the error
// "Operação não Permitida! O Pedido (<n>), está Faturado!" and ui::Abort, nothing changed.
void RetiraPedidos(const std::vector<double>& pedidos);

}  // namespace loadlists
