#pragma once
// The paged course as the Merovan and Tesmaro layouts print it: the printer's default pitch set
// to 17 characters per inch (and left so), no running values left on the form, and a data block
// (BlocoDados) closing every page with that page's totals.

#include <functional>
#include <vector>

#include "printing/BlocoDados.h"
#include "printing/CursoPaginado.h"

namespace CursoComBloco {

using CursoPaginado::ColunaProduto;
using CursoPaginado::Perfil;
using FormularioCertificado::TF_CertificadoInspecao;

// Product lines on `impressora` from `primeiraLinha`, `linhasPagina` a page (the asterisk line
// under the same limit), in the columns of `produto`.
Perfil PerfilDezessete(const char* impressora, int primeiraLinha, int linhasPagina,
                       std::vector<ColunaProduto> produto);
// The memo for the print: its trimmed text, a blank and the first row's certificate
// observation, when there is one.
void JuntaObservacao(TF_CertificadoInspecao& f);
// Prints the course of `p`, every page closed by `bloco` (the observation's pages asking for
// theirs) with `contexto` holding that page's totals.
void ImprimeComBloco(TF_CertificadoInspecao& f, Perfil& p, BlocoDados::Contexto& contexto,
                     std::function<std::vector<BlocoDados::Item>(bool naObservacao)> bloco);

}  // namespace CursoComBloco
