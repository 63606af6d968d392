/*
 * Prints three guides and a certificate through one paging routine, Imprime, driven by a Perfil.
 * The helper guia fills the part the layouts share and leaves the report on its first row; each
 * print function then overrides fields and supplies the callback that prints the data block. The
 * callbacks hold the form by reference, so they are valid only while the form lives.
 */
#include "printing/U_ImpressaoDados.h"

#include "printing/CursoPaginado.h"
#include "printing/DadosCertificado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoDados {
namespace {

using namespace CursoPaginado;
using PassosImpressao::Apara;
using Bloco = void (*)(TF_CertificadoInspecao&);

// The Quiloma and Fenwald guides close their pages with the Fenwald block when the company
// prints its certificate data and does not add the freight to the invoice.
std::function<void(double, double, bool)> blocoGuia(TF_CertificadoInspecao& f, Bloco proprio) {
    // The parameters are read when a page closes, not when the callback is built. Flags 1 and 0
    // choose the Fenwald block; 1 and 1, or 0 and 0, choose the layout's own.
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

// First() has to precede the two field reads, because both parties come from the first row. Both
// line limits start equal, and a caller that needs another asterisk limit changes it afterwards.
Perfil guia(TF_CertificadoInspecao& f, int primeiraLinha, int linhasPagina, std::vector<ColunaProduto> produto) {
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

}  // namespace

void ImprimeGuiaResumidaQuiloma(TF_CertificadoInspecao& f) {
    Perfil p = guia(f, 11, 12, LinhaProduto(10, 68, 92, 9, 108));
    p.bloco = blocoGuia(f, DadosCertificado::ImprimeDadosQuiloma);
    Imprime(f, p);
}

void ImprimeGuiaResumidaFenwald(TF_CertificadoInspecao& f) {
    Perfil p = guia(f, 13, 9, LinhaProduto(10, 71, 92, 9, 108));
    // Replaces the consignee guia took from the report, so this must stay after that call.
    p.consignatario = PassosImpressao::TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO",
                                                      PassosImpressao::Variante::Aparado);
    p.bloco = blocoGuia(f, DadosCertificado::ImprimeDadosGuiaFenwald);
    Imprime(f, p);
}

// Gantelo pages like the other guides where a line would reach its data block (row 27): twelve
// lines a page, rows 15 to 26. The asterisk line keeps its own limit of nine.
void ImprimeGuiaResumidaGantelo(TF_CertificadoInspecao& f) {
    Perfil p = guia(f, 15, 12, LinhaProduto(7, 80, 101, 9, 117));
    p.limiteAsteriscos = 9;
    p.colAsteriscos = 6;
    const std::string digitado = Apara(f.edit_consignatario.Text());
    if (!digitado.empty()) p.consignatario = digitado;
    p.bloco = [&f](double, double, bool) { DadosCertificado::ImprimeDadosGantelo(f); };

    const std::string memo = f.Memo1.Text();
    // Declared before SetText so that its destructor runs on a normal return and on an exception
    // alike.
    TRestauraMemo restaura(f, memo);
    const std::string observacao = Apara(f.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    // The outer trim removes the leading blank when the memo is empty: "" and "B" give "B", while
    // "A" and "B" give "A B".
    if (!observacao.empty()) f.Memo1.SetText(Apara(Apara(memo) + " " + observacao));
    Imprime(f, p);
}

void ImprimeCertificadoResumidoFenwald(TF_CertificadoInspecao& f) {
    // Method C moves the printout ten columns left: the description goes from 20 to 10, the
    // asterisks from 15 to 5 and the closing words from 140 to 130. The 12 passed to LinhaProduto
    // is not a column and stays put.
    const int desvio = f.MetodoC() ? -10 : 0;
    Perfil p = guia(f, 12, 10, LinhaProduto(20 + desvio, 98 + desvio, 117 + desvio, 12, 137 + desvio));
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

}  // namespace U_ImpressaoDados
