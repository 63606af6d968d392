#include "printing/U_ImpressaoGantelo.h"

#include "platform/base/Text.h"
#include "printing/CursoComDados.h"
#include "printing/DadosCertificado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoGantelo {

using namespace CursoPaginado;
using namespace CursoComDados;

// Gantelo pages like the other guides where a line would reach its data block (row 27): twelve
// lines a page, rows 15 to 26. The asterisk line keeps its own limit of nine.
void ImprimeGuiaResumidaGantelo(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComDados(f, 15, 12, LinhaProduto(7, 80, 101, 9, 117));
    p.limiteAsteriscos = 9;
    p.colAsteriscos = 6;
    const std::string digitado = base::trimSpacesAndControls(f.edit_consignatario.Text());
    if (!digitado.empty()) p.consignatario = digitado;
    p.bloco = [&f](double, double, bool) { DadosCertificado::ImprimeDadosGantelo(f); };

    const std::string memo = f.Memo1.Text();
    TRestauraMemo restaura(f, memo);
    const std::string observacao =
        base::trimSpacesAndControls(f.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    if (!observacao.empty())
        f.Memo1.SetText(
            base::trimSpacesAndControls(base::trimSpacesAndControls(memo) + " " + observacao));
    Imprime(f, p);
}

}  // namespace U_ImpressaoGantelo
