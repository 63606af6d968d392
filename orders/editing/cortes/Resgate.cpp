/*
 * Computes on a CortePendente without changing it: Coberto caps Pendente by stock, and NaUnidade
 * picks EmPeso or EmUnidades by destination.
 */
#include "orders/editing/cortes/Resgate.h"

#include <algorithm>
#include <cmath>

namespace orders::cortes {

namespace {

double Arredonda(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    return std::round(valor * escala) / escala;
}

}  // namespace

double Pendente(const CortePendente& c) {
    return c.quantidadeCorte - c.quantidadeResgatada;
}

double Coberto(const CortePendente& c) {
    const double estoque = c.unidade == Unidade::Peso ? c.disponivelPeso : c.disponivelCaixa;
    return std::max(0.0, std::min(Pendente(c), estoque));
}

double EmPeso(const CortePendente& c, double quantidade) {
    return c.unidade == Unidade::Peso ? quantidade : Arredonda(quantidade * c.pesoMedioEstoque, 3);
}

double EmUnidades(const CortePendente& c, double quantidade) {
    if (c.unidade == Unidade::Unidade) return quantidade;
    if (c.pesoMedioEstoque == 0) return 0;
    // Adding 0.499 lifts small fractions to the next unit but keeps whole counts: 8.2 kg at 4 kg
    // gives 2.05, then 2.549, so 3; 8 kg gives 2.499, so 2.
    return std::round(quantidade / c.pesoMedioEstoque + 0.499);
}

double NaUnidade(const CortePendente& c, double quantidade, Unidade destino) {
    return destino == Unidade::Peso ? EmPeso(c, quantidade) : EmUnidades(c, quantidade);
}

}  // namespace orders::cortes
