#pragma once
// What the order list's header events (the insert defaults, the checks before a post, the work
// after it) read and set of the order form while one is open. The list reaches it through
// F_DigitacaoPedidoDetalhe (null while no order form is open); the steps that need it do not run
// without one.

#include <string>

#include "platform/data/Variant.h"

namespace U_DigitacaoPedidoDetalhe {

class IFormularioPedido {
  public:
    virtual ~IFormularioPedido() = default;

    // Whether the invoice number reserved for the order can be typed.
    virtual bool NumeroReservadoVisivel() const = 0;
    // Whether the price table can still be chosen (not once the header is saved).
    virtual bool TabelaPrecoEditavel() const = 0;
    // The customer's own collection species (0: none, the agent's rule applies).
    virtual int EspeciePagamentoCliente() const = 0;
    virtual bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) = 0;
    virtual bool UltrapassouLimitePedido(double valorPendente) = 0;
    // The largest discounts the user may give (0: no limit).
    virtual double DescontoPromocionalMaximo() const = 0;
    virtual double DescontoEspecialMaximo() const = 0;
    virtual double DescontoFinanceiroMaximo() const = 0;
    // The delivery place chosen in the form; null when none.
    virtual data::Variant LocalEntregaEscolhido() const = 0;
    // The category refused: the form checks it again before the next save.
    virtual void InvalidaCategoria() = 0;
    // Whether the header is saved by a change of an item.
    virtual bool ModificandoItem() const = 0;
    // Whether the export tab is shown and the order has items.
    virtual bool ExportacaoComItens() const = 0;
    virtual bool ativaConsultaSEFAZ(double categoriaPedido) = 0;
    // Shows the customer's taxpayer status ("H", "B", "F" or "N"); only "N" lets the user enable
    // the order by hand.
    virtual void MostraSituacaoSefaz(const std::string& situacao) = 0;
    // Shows or hides the warning that the shipment's receiver is blocked by the taxpayer registry.
    virtual void MostraRemessaBloqueadaSefaz(bool bloqueada) = 0;
    // Whether the category asks for the return note.
    virtual bool NotaDevolucaoVisivel() const = 0;
    // Whether the user ticked the delivery date.
    virtual bool DataEntregaMarcada() const = 0;

    // Where a refusal leaves the user: on the field to mend.
    virtual void FocaCategoria() = 0;
    virtual void FocaEquipeVenda() = 0;
    // The agent when it can take the focus, else the tabs.
    virtual void FocaRepresentante() = 0;
    // The collection species, enabled for the user to choose another.
    virtual void LiberaEspecieCobranca() = 0;
    // The export tab, on its port of origin.
    virtual void FocaPortoExportacao() = 0;
    virtual void FocaNotaDevolucao() = 0;
    // The delivery date ticked and focused.
    virtual void PedeDataEntrega() = 0;

    // A new header lets the agent be typed.
    virtual void LiberaRepresentante() = 0;
    // A saved header keeps its price table.
    virtual void FixaTabelaPreco() = 0;
    // The focus to the first of the agent, the sales team, the agent-customer panel and the tabs
    // that can take it.
    virtual void FocaInicioDoPedido() = 0;
};

}  // namespace U_DigitacaoPedidoDetalhe
