#pragma once
// TF_PesquisaGlobal2: the older search dialog, created and freed with the library and opened by
// no screen of this system. The protocol of TF_PesquisaGlobal5 without the first sort, without
// the ROWID handling and without choosing a single found row by itself; its operators start
// with "Contendo" and its search button is B_Pesquisa ("&Pesquisar").

#include <string>

#include "framework/dialogs/PesquisaGlobalBase.h"

namespace C_PesquisaGlobal2 {

using PesquisaGlobal::pgSingle;
using PesquisaGlobal::pgStyle;
using PesquisaGlobal::pgWordSearch;

class TF_PesquisaGlobal2 : public PesquisaGlobal::PesquisaGlobalBase {
  public:
    TF_PesquisaGlobal2();

    // As TF_PesquisaGlobal5::Open; DefaultOperator counts "Contendo", "Iniciado", "Finalizado",
    // "=", "<", "<=", ">", ">=", "<>".
    data::Variant Open(const std::string& SQL, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style);
};

}  // namespace C_PesquisaGlobal2
