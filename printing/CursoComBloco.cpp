/*
 * Fits CursoPaginado to layouts whose pages end in a BlocoDados block. A layout builds its profile
 * with PerfilDezessete, may extend the memo with JuntaObservacao, and then calls ImprimeComBloco,
 * which installs the block callback and runs the course.
 */
#include "printing/CursoComBloco.h"

#include "platform/base/Text.h"
#include "printing/PassosImpressao.h"

namespace CursoComBloco {

using BlocoDados::Item;

Perfil PerfilDezessete(const char* impressora, int primeiraLinha, int linhasPagina,
                       std::vector<ColunaProduto> produto) {
    Perfil p;
    p.impressora = impressora;
    p.ajustaImpressora = [](print::TextPrinterSettings& s) { s.pitch = print::Pitch::S17cpp; };
    p.primeiraLinha = primeiraLinha;
    p.linhasPagina = p.limiteAsteriscos = linhasPagina;
    p.produto = std::move(produto);
    p.gravaValoresForm = false;
    return p;
}

// The memo for the print: its trimmed text, a blank and the first row's certificate
// observation, when there is one.
void JuntaObservacao(TF_CertificadoInspecao& f) {
    const std::string observacao =
        base::trimSpacesAndControls(f.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    // The outer trim drops the joining blank when the memo is empty. Each call appends again, so
    // one call per print is enough.
    if (!observacao.empty())
        f.Memo1.SetText(base::trimSpacesAndControls(base::trimSpacesAndControls(f.Memo1.Text()) +
                                                    " " + observacao));
}

void ImprimeComBloco(TF_CertificadoInspecao& f, Perfil& p, BlocoDados::Contexto& contexto,
                     std::function<std::vector<Item>(bool naObservacao)> bloco) {
    // The callback remains in the caller's profile and holds f and contexto by reference, so both
    // must outlive any later use of p.
    p.bloco = [&f, &contexto, bloco](double peso, double quantidade, bool naObservacao) {
        contexto.peso = peso;
        contexto.quantidade = quantidade;
        BlocoDados::Imprime(f, contexto, bloco(naObservacao));
    };
    CursoPaginado::Imprime(f, p);
}

}  // namespace CursoComBloco
