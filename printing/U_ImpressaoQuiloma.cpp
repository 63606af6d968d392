/*
 * Prints the Quiloma short guide by joining a column profile to a data block routine and running
 * the shared course over both.
 */
#include "printing/U_ImpressaoQuiloma.h"

#include "printing/CursoComDados.h"
#include "printing/DadosCertificado.h"

namespace U_ImpressaoQuiloma {

using namespace CursoPaginado;
using namespace CursoComDados;

void ImprimeGuiaResumidaQuiloma(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComDados(f, 11, 12, LinhaProduto(10, 68, 92, 9, 108));
    p.bloco = BlocoDaGuia(f, DadosCertificado::ImprimeDadosQuiloma);
    Imprime(f, p);
}

}  // namespace U_ImpressaoQuiloma
