#pragma once
// The pieces the full-page members build their profiles from: a branch from its product area,
// data-block positions and product columns, and the Zandoro certificate's branches, which other
// members take over and adjust.

#include <array>
#include <vector>

#include "printing/LayoutCompleto.h"

namespace RamosCompletos {

using LayoutCompleto::Ajuste;
using LayoutCompleto::ItemDados;
using LayoutCompleto::kItensDados;
using LayoutCompleto::Posicao;
using LayoutCompleto::Ramo;

// A branch: its product area, the twenty data-block positions in print order (invoice numbers,
// series, weight total, quantity total, temperature, boarding point, sender, brand, consignee,
// origin, shipper, plates, destination, seal time, seal number, copies, city, day, month,
// year) and the product columns (description, weight, quantity, packing).
Ramo ramo(int primeira, int linhas, std::array<Posicao, kItensDados> dados, int descricao, int peso,
          int quantidade, int embalagem);
// The Zandoro certificate's branches.
Ramo zandoroComestivel();
Ramo zandoroNaoComestivel();
Ramo comAjustes(Ramo r, std::vector<Ajuste> ajustes);
void posicao(Ramo& r, ItemDados item, Posicao p);

}  // namespace RamosCompletos
