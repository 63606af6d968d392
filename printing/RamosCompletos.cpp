/*
 * Builds branch profiles as plain values: ramo fills a fresh one, the two zandoro functions call
 * it with fixed positions, and comAjustes and posicao change a branch a caller already has.
 */
#include "printing/RamosCompletos.h"

namespace RamosCompletos {

Ramo ramo(int primeira, int linhas, std::array<Posicao, kItensDados> dados, int descricao, int peso,
          int quantidade, int embalagem) {
    Ramo r;
    r.primeiraLinha = primeira;
    r.linhasPorPagina = linhas;
    r.dados = dados;
    r.colDescricao = descricao;
    r.colPeso = peso;
    r.colQuantidade = quantidade;
    r.colEmbalagem = embalagem;
    // Observation and risk text start under the description unless the caller moves them
    // afterwards; zandoroComestivel gets column 8 for the three.
    r.colObservacao = descricao;
    r.colRisco = descricao;
    return r;
}

Ramo zandoroComestivel() {
    return ramo(16, 18,
                // clang-format off
                {{{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
                  {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
                  {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
                // clang-format on
                8, 80, 103, 122);
}

Ramo zandoroNaoComestivel() {
    return ramo(19, 14,
                // clang-format off
                {{{34, 30},  {34, 60},  {34, 78}, {34, 100}, {34, 120}, {36, 37},  {36, 106},
                  {38, 37},  {38, 106}, {40, 49}, {40, 106}, {42, 36},  {42, 106}, {45, 49},
                  {45, 106}, {47, 95},  {49, 62}, {49, 101}, {49, 115}, {49, 150}}},
                // clang-format on
                8, 78, 100, 119);
}

Ramo comAjustes(Ramo r, std::vector<Ajuste> ajustes) {
    // Replaces the whole list of adjustments rather than adding to it.
    r.ajustes = std::move(ajustes);
    return r;
}

void posicao(Ramo& r, ItemDados item, Posicao p) {
    // The enumerator's value is the index, so ItemDados and the position lists must keep the same
    // order.
    r.dados[static_cast<std::size_t>(item)] = p;
}

}  // namespace RamosCompletos
