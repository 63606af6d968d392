#pragma once
// TF_PesquisaGlobalXE (first library only): the protocol and behaviour of TF_PesquisaGlobal5 on
// the connection of a data module that this system never creates. It is created and freed with
// the library; Open fails with the dataset layer's error for a missing database, before any
// dialog shows.

#include <string>

#include "framework/dialogs/PesquisaGlobalBase.h"

namespace C_PesquisaGlobalXE {

using PesquisaGlobal::pgSingle;
using PesquisaGlobal::pgStyle;
using PesquisaGlobal::pgWordSearch;

// The connection its query names.
inline constexpr const char* kConexao = "FDConnection1";

class TF_PesquisaGlobalXE : public PesquisaGlobal::PesquisaGlobalBase {
  public:
    TF_PesquisaGlobalXE();

    // As TF_PesquisaGlobal5::Open, on the connection kConexao.
    data::Variant Open(const std::string& SQL, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style, const std::string& OrderField = {});
};

}  // namespace C_PesquisaGlobalXE
