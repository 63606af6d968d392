#pragma once
// TF_PesquisaGlobal5: the search dialog behind every code field of the order screens. The
// library creates it once at load time (F_PesquisaGlobal5) and every call reuses it.

#include <string>

#include "framework/dialogs/PesquisaGlobalBase.h"

namespace C_PesquisaGlobal5 {

using PesquisaGlobal::pgSingle;
using PesquisaGlobal::pgStyle;
using PesquisaGlobal::pgWordSearch;

class TF_PesquisaGlobal5 : public PesquisaGlobal::PesquisaGlobalBase {
  public:
    TF_PesquisaGlobal5();

    // Shows the rows of `SQL` (any select, with its own joins, conditions and column aliases) and
    // returns the value of column `ResultField` (from 1) of the row the user chose; null when the
    // user cancels or there is no row. `DefaultField` (from 1, among the columns without ROWID)
    // and `DefaultOperator` (from 1: "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
    // ">=", "<>") preselect the word search of pgWordSearch; `OrderField` (may be empty) is the
    // first sort. A word search that finds exactly one row chooses it.
    // Throws the database's error when `SQL` does not open; the dialog is then not shown.
    // REQUIRES: the library's database "Data_Base" exists; the dialog is hidden.
    data::Variant Open(const std::string& SQL, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style, const std::string& OrderField = {});

    // Its operators, buttons and rules (TF_PesquisaGlobalXE shares them).
    static Variante Variante5();
};

// The library's instance; set by whoever creates it at load time, null before and after.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace C_PesquisaGlobal5
