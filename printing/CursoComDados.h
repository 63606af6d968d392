#pragma once
// The paged course of the guides and the certificate that close every page with a data block
// of the certificate form (DadosCertificado): product lines on RDprint1, a line of asterisks,
// the observation, the final block. Each layout is a profile of it (first row, lines a page,
// columns, asterisks, observation, block choice).

#include <functional>
#include <vector>

#include "printing/CursoPaginado.h"

namespace CursoComDados {

using CursoPaginado::ColunaProduto;
using CursoPaginado::Perfil;
using FormularioCertificado::TF_CertificadoInspecao;
using Bloco = void (*)(TF_CertificadoInspecao&);

// The block of a guide: the layout's own, or the Fenwald block where the company's parameters
// ask for it.
std::function<void(double, double, bool)> BlocoDaGuia(TF_CertificadoInspecao& f, Bloco proprio);
// Products from `primeiraLinha`, `linhasPagina` a page, stamping the print's lots; the first
// report row's consignee and destination.
Perfil PerfilComDados(TF_CertificadoInspecao& f, int primeiraLinha, int linhasPagina,
                      std::vector<ColunaProduto> produto);

}  // namespace CursoComDados
