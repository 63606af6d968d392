#pragma once
// What the item rules of the order form read of the item form while one is open. The order
// form holds a pointer to it (null while no item form is open); the steps that read it do not
// run without one.

#include <string>

namespace U_DigitacaoPedidoDetalhe {

class IFormularioItem {
  public:
    virtual ~IFormularioItem() = default;
    // Whether the item form is on screen (the focus moves of a refusal need it).
    virtual bool Visivel() const = 0;
    // Caption of lbMedia: the average weight or quantity as the user saw it.
    virtual std::string LegendaMedia() const = 0;
    virtual double MediaQuantidade() const = 0;
    virtual double MediaPeso() const = 0;
    // The quantity when the item form opened.
    virtual double Quantidade() const = 0;
    virtual double xPeso() const = 0;
    virtual int vVisualizaCriterioFat() const = 0;
    virtual std::string vUnidadeMedida() const = 0;
    virtual void validaTabelaPrecoItem() = 0;
    virtual void VerificaExpedicao() = 0;
    virtual bool ValidaPermissaoUsuario(double comissao) = 0;
    virtual void FocaEditAposMensagem() = 0;
    // Focuses the named edit of the item form when it can take the focus.
    virtual void FocaControle(const std::string& nome) = 0;
    // The commercial stock the item form shows: boxes for unit items, weight otherwise; 0 when
    // it shows none.
    virtual double EstoqueComercial(bool unidade) const = 0;
};

}  // namespace U_DigitacaoPedidoDetalhe
