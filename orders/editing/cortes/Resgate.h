#pragma once
// What a recovery brings back of one pending cut: only what stock covers, converted to the unit
// of the item that takes it.

namespace orders::cortes {

enum class Unidade { Peso, Unidade };  // an item's TIPO_UNIDADE_MEDIDA "P" (KG) or other

struct CortePendente {
    Unidade unidade = Unidade::Unidade;
    double quantidadeCorte = 0;      // QUANTIDADE_CORTE, null as 0
    double quantidadeResgatada = 0;  // QUANTIDADE_RESGATADA, null as 0
    double pesoMedioEstoque = 0;     // PESO_MEDIO_ESTOQUE, null as 0
    double disponivelCaixa = 0;
    double disponivelPeso = 0;
};

// Pending amount of the cut, in its own unit.
double Pendente(const CortePendente& c);
// The part of the pending amount stock covers (never below 0), in the cut's unit.
double Coberto(const CortePendente& c);
// `quantidade` in the cut's unit as weight (KG, 3 decimals) and as units (rounded up from
// .501); a zero average weight gives 0 units.
double EmPeso(const CortePendente& c, double quantidade);
double EmUnidades(const CortePendente& c, double quantidade);
// `quantidade` in the cut's unit converted to `destino`.
double NaUnidade(const CortePendente& c, double quantidade, Unidade destino);

}  // namespace orders::cortes
