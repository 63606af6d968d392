/*
 * Prints the Fenwald guide and certificate by adjusting the profile from PerfilComDados and
 * passing it to Imprime. The profile's callback prints the data block, through BlocoDaGuia for the
 * guide and directly for the certificate.
 */
#include "printing/U_ImpressaoFenwald.h"

#include "printing/CursoComDados.h"
#include "printing/DadosCertificado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoFenwald {

using namespace CursoPaginado;
using namespace CursoComDados;

void ImprimeGuiaResumidaFenwald(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComDados(f, 13, 9, LinhaProduto(10, 71, 92, 9, 108));
    // Overrides the consignee of the profile, so it must follow PerfilComDados.
    p.consignatario = PassosImpressao::TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO",
                                                    PassosImpressao::Variante::Aparado);
    p.bloco = BlocoDaGuia(f, DadosCertificado::ImprimeDadosGuiaFenwald);
    Imprime(f, p);
}

void ImprimeCertificadoResumidoFenwald(TF_CertificadoInspecao& f) {
    // With method C each column moves ten to the left, for example 98 to 88 and 140 to 130; the 12
    // below is not shifted.
    const int desvio = f.MetodoC() ? -10 : 0;
    Perfil p = PerfilComDados(
        f, 12, 10, LinhaProduto(20 + desvio, 98 + desvio, 117 + desvio, 12, 137 + desvio));
    p.carimbo = "/*PRG# 6111*/";
    p.asteriscos = 89;
    p.colAsteriscos = desvio + 15;
    p.observacao = Observacao::Fatias;
    p.fatias.coluna = desvio + 15;
    p.continua = Continua::NaUltimaLinha;
    p.colContinua = p.colFinalizado = desvio + 140;
    p.bloco = [&f](double, double, bool) { DadosCertificado::ImprimeCertificadoFenwald(f); };
    Imprime(f, p);
}

}  // namespace U_ImpressaoFenwald
