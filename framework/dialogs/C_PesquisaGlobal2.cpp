/*
 * Sets up the shared search dialog with its own operator list and search button, and passes Open
 * on to Abre with an empty first sort.
 */
#include "framework/dialogs/C_PesquisaGlobal2.h"

namespace C_PesquisaGlobal2 {

namespace {

using PesquisaGlobal::PesquisaGlobalBase;

PesquisaGlobalBase::Variante Variante2() {
    using C = PesquisaGlobalBase::Condicao;
    PesquisaGlobalBase::Variante v;
    // The order is part of the interface: DefaultOperator counts from 1 in this list, so 1 is
    // "Contendo" and 4 is "=".
    v.operadores = {
        {"Contendo", C::Contendo}, {"Iniciado", C::Iniciado}, {"Finalizado", C::Finalizado},
        {"=", C::Igual},           {"<", C::Menor},           {"<=", C::MenorIgual},
        {">", C::Maior},           {">=", C::MaiorIgual},     {"<>", C::Diferente}};
    v.botaoPesquisa = "B_Pesquisa";
    v.legendaPesquisa = "&Pesquisar";
    v.ocultaRowId = false;
    // A search with one result leaves the dialog open for the user to confirm.
    v.escolheUnico = false;
    return v;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2() : PesquisaGlobalBase(Variante2()) {}

data::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

}  // namespace C_PesquisaGlobal2
