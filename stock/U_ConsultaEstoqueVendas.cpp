#include "stock/U_ConsultaEstoqueVendas.h"

#include "orders/list/Indisponivel.h"

namespace U_ConsultaEstoqueVendas {

TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas() {
  F_ConsultaEstoqueVendas = this;
  setCaption("Consulta de Estoque");
  onCreate.bind(this, &TF_ConsultaEstoqueVendas::FormCreate);
}

TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() {
  if (F_ConsultaEstoqueVendas == this) F_ConsultaEstoqueVendas = nullptr;
}

void TF_ConsultaEstoqueVendas::FormCreate(ui::Component* sender) {
  TF_Consult_Form5::FormCreate(sender);
  orders::Indisponivel("A consulta de estoque");
}

}  // namespace U_ConsultaEstoqueVendas
