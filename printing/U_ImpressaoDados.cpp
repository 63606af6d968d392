#include "printing/U_ImpressaoDados.h"

#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "platform/ui/Utf8.h"
#include "printing/U_CorpoPaginado.h"
#include "printing/U_DadosCertificado.h"
#include "printing/U_PassosImpressao.h"

namespace U_ImpressaoDados {
namespace {

using namespace U_CorpoPaginado;
using namespace U_PassosImpressao;
using print::comp17;
using print::normal;

using Bloco = void (*)(TF_CertificadoInspecao&);

// Where the first row's consignee, left on the form, comes from.
enum class ConsignatarioInicial {
    Relatorio,        // CONSIGNATARIO of the first report row
    DigitadoAparado,  // edit_consignatario as typed when its trimmed text is not empty
    Aparado,          // edit_consignatario trimmed when not empty
};

enum class Observacao {
    LinhasMemo,     // each memo line under "OBS : "
    FatiasDe126,    // the memo's text in up to three slices of 126
};

struct PerfilDados {
    int primeiraLinha = 0;
    int linhasPagina = 0;       // product, asterisk and observation lines a page
    int limiteAsteriscos = 0;   // the asterisk line prints while fewer lines than this are used
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, larguraQuantidade = 9, colEmbalagem = 0;
    int quantidadeAsteriscos = 73;
    int colAsteriscos = 8;
    print::FontSet fonteAsteriscos = normal;
    Observacao observacao = Observacao::LinhasMemo;
    int colObservacao = 0;       // the certificate's slices
    ConsignatarioInicial consignatario = ConsignatarioInicial::Relatorio;
    const char* etiquetaCarimbo = "";
    Bloco bloco = nullptr;
    bool blocoFenwaldPorParametro = false;  // IMPRIME_DADOS_CERTIFICADO 1 and SOMA_FRETE_NOTA 0
    int colContinua = 0;         // certificate: "CONTINUA..." and "FINALIZADO   " at the last product row
    bool certificado = false;
    bool observacaoNoMemo = false;  // Gantelo: the first order's certificate observation joins the memo
};

class TImpressaoDados : public TCorpoPaginado {
public:
    TImpressaoDados(TF_CertificadoInspecao& f, const PerfilDados& d) : TCorpoPaginado(f, corpo(d)), d_(d) {}

    void Imprime() {
        linha_ = ultimaLinha_ = d_.primeiraLinha;
        pesoPagina_ = quantidadePagina_ = 0;
        auto& relatorio = f_.Q_Relatorio;
        relatorio.First();
        consignatario_ = ConsignatarioDaPrimeiraLinha();
        destino_ = relatorio.FieldByName("DESTINO").AsString();
        if (!d_.observacaoNoMemo) {
            Curso();
            return;
        }
        const std::string memo = f_.Memo1.Text();
        try {
            const std::string observacao =
                Rotinas::TrimAmbos(relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
            if (!observacao.empty()) f_.Memo1.SetText(Rotinas::TrimAmbos(Rotinas::TrimAmbos(memo) + " " + observacao));
            Curso();
        } catch (...) {
            f_.Memo1.SetText(memo);
            throw;
        }
        f_.Memo1.SetText(memo);
    }

private:
    static Perfil corpo(const PerfilDados& d) {
        Perfil p;
        p.primeiraLinha = d.primeiraLinha;
        p.linhasPagina = d.linhasPagina;
        p.colDescricao = d.colDescricao;
        p.colPeso = d.colPeso;
        p.colQuantidade = d.colQuantidade;
        p.larguraQuantidade = d.larguraQuantidade;
        p.colEmbalagem = d.colEmbalagem;
        return p;
    }

    std::string ConsignatarioDaPrimeiraLinha() {
        switch (d_.consignatario) {
            case ConsignatarioInicial::Relatorio: break;
            case ConsignatarioInicial::DigitadoAparado:
                return TextoOuCampo(f_, f_.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
            case ConsignatarioInicial::Aparado: {
                const std::string digitado = Rotinas::TrimAmbos(f_.edit_consignatario.Text());
                if (!digitado.empty()) return digitado;
                break;
            }
        }
        return f_.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    }

    void Curso() {
        const std::string tipo = TipoDocumento(f_);
        if (!f_.Q_Relatorio.IsEmpty())
            CarimbaLotes(f_, Carimbo::PorSelecao, tipo, f_.NumeroDocumento(), d_.etiquetaCarimbo);
        ImprimeProdutos();
        if (d_.certificado && produtos_ >= 10) ImprimeLinha(ultimaLinha_, d_.colContinua, "FINALIZADO   ");
        if (!f_.Memo1.Lines().empty() || linha_ - d_.primeiraLinha < d_.limiteAsteriscos) {
            if (PaginaCheia(false)) QuebraPagina(true);
            if (linha_ != d_.primeiraLinha) {
                ImprimeLinha(linha_, d_.colAsteriscos, std::string(static_cast<std::size_t>(d_.quantidadeAsteriscos), '*'),
                             d_.fonteAsteriscos);
                ++linha_;
            }
        }
        if (d_.observacao == Observacao::LinhasMemo) {
            ImprimeLinhasMemo();
        } else {
            ImprimeFatias();
        }
        ImprimeDados();
    }

    void ImprimeLinhasMemo() {
        const std::vector<std::string> memo = f_.Memo1.Lines();
        for (std::size_t i = 0; i < memo.size(); ++i) {
            if (PaginaCheia(false)) QuebraPagina(true);
            if (i == 0 || linha_ == d_.primeiraLinha) ImprimeLinha(linha_, 6, "OBS : ", normal);
            ImprimeLinha(linha_, 6, "      " + memo[i], normal);
            ++linha_;
        }
    }

    void ImprimeFatias() {
        const std::string texto = f_.Memo1.Text();
        const std::size_t comprimento = ui::utf8::decode(Rotinas::TrimAmbos(texto)).size();
        const std::u32string caracteres = ui::utf8::decode(texto);
        for (std::size_t inicio = 0; inicio < 378 && comprimento > inicio; inicio += 126) {
            if (PaginaCheia(false)) QuebraPagina(true);
            const std::u32string fatia = inicio < caracteres.size() ? caracteres.substr(inicio, 126) : std::u32string();
            ImprimeLinha(linha_, d_.colObservacao,
                         TF_CertificadoInspecao::RemoveQuebraLinha(Rotinas::TrimAmbos(ui::utf8::encode(fatia))));
            ++linha_;
        }
    }

    void AposLinhaProduto() override { ++produtos_; }

    void QuebraPagina(bool) override {
        ImprimeDados();
        if (d_.certificado) {
            linha_ = d_.primeiraLinha;
            ImprimeLinha(ultimaLinha_, d_.colContinua, "CONTINUA...");
        }
        NovaPagina();
    }

    void ImprimeDados() override {
        if (d_.blocoFenwaldPorParametro) {
            auto& parametros = f_.Q_Verifica_Imprime_Dados;
            if (parametros.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1 &&
                parametros.FieldByName("SOMA_FRETE_NOTA").AsFloat() == 0) {
                U_DadosCertificado::ImprimeDadosFenwald(f_);
                return;
            }
        }
        d_.bloco(f_);
    }

    PerfilDados d_;
    int produtos_ = 0;
};

PerfilDados guia(int primeiraLinha, int linhasPagina, int descricao, int peso, int quantidade, int embalagem) {
    PerfilDados d;
    d.primeiraLinha = primeiraLinha;
    d.linhasPagina = d.limiteAsteriscos = linhasPagina;
    d.colDescricao = descricao;
    d.colPeso = peso;
    d.colQuantidade = quantidade;
    d.colEmbalagem = embalagem;
    return d;
}

}  // namespace

void ImprimeGuiaResumidaQuiloma(TF_CertificadoInspecao& f) {
    PerfilDados d = guia(11, 12, 10, 68, 92, 108);
    d.bloco = U_DadosCertificado::ImprimeDadosQuiloma;
    d.blocoFenwaldPorParametro = true;
    TImpressaoDados(f, d).Imprime();
}

void ImprimeGuiaResumidaFenwald(TF_CertificadoInspecao& f) {
    PerfilDados d = guia(13, 9, 10, 71, 92, 108);
    d.consignatario = ConsignatarioInicial::DigitadoAparado;
    d.bloco = U_DadosCertificado::ImprimeDadosGuiaFenwald;
    d.blocoFenwaldPorParametro = true;
    TImpressaoDados(f, d).Imprime();
}

// Gantelo pages like the other guides where a line would reach its data block (row 27): twelve
// lines a page, rows 15 to 26. The asterisk line keeps its own limit of nine.
void ImprimeGuiaResumidaGantelo(TF_CertificadoInspecao& f) {
    PerfilDados d = guia(15, 12, 7, 80, 101, 117);
    d.limiteAsteriscos = 9;
    d.colAsteriscos = 6;
    d.consignatario = ConsignatarioInicial::Aparado;
    d.bloco = U_DadosCertificado::ImprimeDadosGantelo;
    d.observacaoNoMemo = true;
    TImpressaoDados(f, d).Imprime();
}

void ImprimeCertificadoResumidoFenwald(TF_CertificadoInspecao& f) {
    const int desvio = f.MetodoC() ? -10 : 0;
    PerfilDados d;
    d.primeiraLinha = 12;
    d.linhasPagina = d.limiteAsteriscos = 10;
    d.colDescricao = 20 + desvio;
    d.colPeso = 98 + desvio;
    d.colQuantidade = 117 + desvio;
    d.larguraQuantidade = 12;
    d.colEmbalagem = 137 + desvio;
    d.quantidadeAsteriscos = 89;
    d.colAsteriscos = desvio + 15;
    d.observacao = Observacao::FatiasDe126;
    d.colObservacao = desvio + 15;
    d.etiquetaCarimbo = "/*PRG# 6111*/";
    d.bloco = U_DadosCertificado::ImprimeCertificadoFenwald;
    d.colContinua = desvio + 140;
    d.certificado = true;
    TImpressaoDados(f, d).Imprime();
}

}  // namespace U_ImpressaoDados
