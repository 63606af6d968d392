/*
 * Configures the shared search dialog with its operators and search button, and passes Open on to
 * Abre together with the caller's first sort.
 */
#include "framework/dialogs/C_PesquisaGlobal5.h"

namespace C_PesquisaGlobal5 {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using PesquisaGlobal::PesquisaGlobalBase;

PesquisaGlobalBase::Variante TF_PesquisaGlobal5::Variante5() {
    using C = PesquisaGlobalBase::Condicao;
    PesquisaGlobalBase::Variante v;
    // DefaultOperator is a position in this list, counted from 1: 1 is "Iniciado", 3 is
    // "Contendo". Reordering would change what existing callers preselect. Fields of Variante not
    // set here keep their defaults.
    v.operadores = {{"Iniciado", C::Iniciado}, {"Finalizado", C::Finalizado},
                    {"Contendo", C::Contendo}, {"=", C::Igual},
                    {"<", C::Menor},           {"<=", C::MenorIgual},
                    {">", C::Maior},           {">=", C::MaiorIgual},
                    {"<>", C::Diferente}};
    v.botaoPesquisa = "B_Localiza";
    v.legendaPesquisa = "&Localizar";
    return v;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5() : PesquisaGlobalBase(Variante5()) {}

data::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style,
                                       const std::string& OrderField) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

}  // namespace C_PesquisaGlobal5
