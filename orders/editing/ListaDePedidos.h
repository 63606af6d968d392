#pragma once
// What the order form needs of the order list that creates it: the order header row it edits,
// the data sources its header controls are bound to, the list's company and parameters, and the
// settings the list keeps for every order screen. The list hands itself over when it creates the
// form; the form keeps the reference for its whole life, so this library needs nothing of the
// list's.

#include <string>

#include "orders/editing/ContextoBoletim.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace U_DigitacaoPedidoDetalhe {

class IListaDePedidos {
  public:
    virtual ~IListaDePedidos() = default;

    // The order header (the list's current row is the order the form edits) and its source.
    virtual data::Query& ConsultaPedidos() = 0;
    virtual data::DataSource& FontePedidos() = 0;
    // The company chosen in the list, and its source.
    virtual data::Query& ConsultaEmpresa() = 0;
    virtual data::DataSource& FonteEmpresa() = 0;
    // The sales parameters of that company.
    virtual data::Query& ConsultaParametros() = 0;
    // The current order's notes, and their source.
    virtual data::Query& ConsultaObservacoes() = 0;
    virtual data::DataSource& FonteObservacoes() = 0;

    // Who opened the list: "CA" the order entry, "BO" re-invoicing, "CO" consultation.
    virtual const std::string& Origem() const = 0;
    // The return-bulletin context the opener gave for "BO"; null when there is none.
    virtual IContextoBoletim* ContextoBoletim() const = 0;
    // Whether the company builds a load list per order (0: it does not).
    virtual int GerarRomaneioPedido() const = 0;
    // Whether the company ships by the simplified manual process.
    virtual bool ProcessoSimplificadoExpedicao() const = 0;

    // How the negotiated quantity is typed: per product mix, or per item. The order form sets it
    // when it shows an order's category; the list clears it for each new header.
    virtual bool QtdeNegociadaMixProduto() const = 0;
    virtual bool QtdeNegociadaPorItem() const = 0;
    virtual void DefineQtdeNegociada(bool mixProduto, bool porItem) = 0;

    // What the list's commands remember of the order in hand: a new order, or a change.
    virtual void MarcaNovo(bool novo) = 0;
    virtual void MarcaAlteracao(bool altera) = 0;

    // Records the remittance customer's taxpayer status where its category asks for the consult,
    // and shows its block panel on the form.
    virtual void ConsultaClienteNotaRemessaSituacaoSEFAZ() = 0;

    // Whether the user may see the orders of every region (the user's VISUALIZAR_PEDIDOS, as the
    // list's rights query holds it): the header's agent checks and searches widen to all regions.
    virtual bool VisualizaTodasAsRegioes() = 0;
};

}  // namespace U_DigitacaoPedidoDetalhe
