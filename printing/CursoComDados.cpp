#include "printing/CursoComDados.h"

#include "printing/DadosCertificado.h"

namespace CursoComDados {

// The Quiloma and Fenwald guides close their pages with the Fenwald block when the company
// prints its certificate data and does not add the freight to the invoice.
std::function<void(double, double, bool)> BlocoDaGuia(TF_CertificadoInspecao& f, Bloco proprio) {
    return [&f, proprio](double, double, bool) {
        auto& parametros = f.Q_Verifica_Imprime_Dados;
        if (parametros.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
            parametros.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0) {
            DadosCertificado::ImprimeDadosFenwald(f);
        } else {
            proprio(f);
        }
    };
}

Perfil PerfilComDados(TF_CertificadoInspecao& f, int primeiraLinha, int linhasPagina,
                      std::vector<ColunaProduto> produto) {
    Perfil p;
    p.primeiraLinha = primeiraLinha;
    p.linhasPagina = p.limiteAsteriscos = linhasPagina;
    p.produto = std::move(produto);
    p.carimbo = "";
    f.Q_Relatorio.First();
    p.consignatario = f.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    p.destino = f.Q_Relatorio.FieldByName("DESTINO").AsString();
    return p;
}

}  // namespace CursoComDados
