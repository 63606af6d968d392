/*
 * Gives the shared search dialog the settings of TF_PesquisaGlobal5 on another connection, and
 * passes Open on to Abre.
 */
#include "framework/dialogs/C_PesquisaGlobalXE.h"

#include "framework/dialogs/C_PesquisaGlobal5.h"

namespace C_PesquisaGlobalXE {

namespace {

PesquisaGlobal::PesquisaGlobalBase::Variante VarianteXE() {
    PesquisaGlobal::PesquisaGlobalBase::Variante v =
        C_PesquisaGlobal5::TF_PesquisaGlobal5::Variante5();
    // Has to be in the variant before the base constructor runs, because that is where the query
    // gets its database name.
    v.banco = kConexao;
    return v;
}

}  // namespace

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE() : PesquisaGlobalBase(VarianteXE()) {}

data::Variant TF_PesquisaGlobalXE::Open(const std::string& SQL, int ResultField, int DefaultField,
                                        int DefaultOperator, pgStyle Style,
                                        const std::string& OrderField) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

}  // namespace C_PesquisaGlobalXE
