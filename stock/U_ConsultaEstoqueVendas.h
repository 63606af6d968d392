#pragma once
// TF_ConsultaEstoqueVendas: the stock query for sales, the one screen of the second library.

#include "framework/bases/C_Consult_Form5.h"

namespace U_ConsultaEstoqueVendas {

inline constexpr ui::ClassInfo kClasse{"TF_ConsultaEstoqueVendas", &bases::kinds::TF_Consult_Form5};

class TF_ConsultaEstoqueVendas : public C_Consult_Form5::TF_Consult_Form5 {
 public:
  // Stores itself in F_ConsultaEstoqueVendas before its creation handlers run.
  TF_ConsultaEstoqueVendas();
  ~TF_ConsultaEstoqueVendas() override;
  const ui::ClassInfo& classInfo() const override { return kClasse; }

  // The screen is not part of this version of the library: its creation handler raises
  // "A consulta de estoque não está disponível nesta versão da biblioteca.".
  void FormCreate(ui::Component* sender);
};

// The newest instance; null when none lives.
extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;

}  // namespace U_ConsultaEstoqueVendas
