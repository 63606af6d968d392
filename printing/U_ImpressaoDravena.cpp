/*
 * Prints the certificate and the guide with one subclass of the paged body, told apart by a flag
 * and by the profile from perfilDravena. The base class drives the run and calls the overrides:
 * one adds a line after a product, one closes a page, one prints the block with its own column
 * offset. The overrides share the base's current row and colunaInicial, so each must leave them
 * consistent for the next step.
 */
#include "printing/U_ImpressaoDravena.h"

#include "platform/base/Text.h"
#include "platform/ui/Utf8.h"
#include "printing/CorpoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoDravena {

using namespace CorpoPaginado;
using print::normal;

namespace {

// Each entry gives row, column and item, then optionally a condition and a character pitch. The
// columns are written before the offset of -5, so the day at 115 prints at 110.
std::vector<ItemBloco> blocoDravena() {
    return {
        // clang-format off
        {38, 20, Item::Notas},
        {38, 78, Item::Serie},
        {38, 93, Item::PesoTotal},
        {38, 130, Item::Temperatura},
        {41, 29, Item::PontoEmbarque},
        {41, 96, Item::Remetente},
        {42, 28, Item::Marca},
        {42, 98, Item::Consignatario},
        {43, 35, Item::Origem, Quando::OrigemPorMetodo},
        {43, 95, Item::Embarcador},
        {44, 28, Item::MeioTransporte},
        {44, 93, Item::Destino},
        {45, 43, Item::HoraLacre, Quando::HoraNaoZero},
        {46, 25, Item::NumeroLacre},
        {47, 94, Item::Vias, Quando::ViasPositivas},
        {51, 67, Item::CidadeRelatorio24, Quando::Sempre, normal},
        {51, 115, Item::Dia, Quando::Sempre, normal},
        {51, 124, Item::Mes, Quando::Sempre, normal},
        {51, 152, Item::AnoLongo, Quando::Sempre, normal},
        // clang-format on
    };
}

class TDravena : public TCorpoPaginado {
  public:
    TDravena(TF_CertificadoInspecao& f, Perfil perfil, bool guia)
        : TCorpoPaginado(f, std::move(perfil)), guia_(guia) {}

  protected:
    // Prints the production and validity text on a row of its own below the product, when the
    // check box is on and the text is not blank. The row counter moves first, so the extra line
    // takes up room on the page.
    void AposLinhaProduto() override {
        if (!f_.CheckBox1.Checked()) return;
        const std::string texto = base::trimSpacesAndControls(
            f_.Q_Relatorio.FieldByName("producao_validade_produto").AsString());
        if (texto.empty()) return;
        ++linha_;
        std::string linha = texto;
        // Counts characters, not bytes, because an accented letter takes several bytes in UTF-8
        // and would shorten the padding. A text of 40 characters gets 110 asterisks; one of 150 or
        // more gets none.
        const auto comprimento = ui::utf8::decode(texto).size();
        if (comprimento < 150) linha += std::string(150 - comprimento, '*');
        ImprimeLinha(linha_, p_.colDescricao + p_.colunaInicial, linha);
        ultimaLinha_ = linha_;
    }

    // The block sits at fixed rows; "CONTINUA..." goes beside the last line printed (the
    // certificate's product loop) or at the current row.
    void QuebraPagina(bool naObservacao) override {
        // The block and the continuation mark belong to the page being closed, so both come before
        // NovaPagina.
        ImprimeDados();
        const int linhaContinua = guia_ || naObservacao ? linha_ : ultimaLinha_;
        // The block's columns carry the certificate's offset; "CONTINUA..." too.
        f_.RDprint1.ImpF(linhaContinua, 135 + colunaBloco_, "CONTINUA...", print::comp17);
        NovaPagina();
    }

    void ImprimeDados() override {
        // The base reads the offset from the profile, so it is swapped for this call and put back
        // for the product lines. For the guide that means 0, then -5, then 0; for the certificate
        // the value does not change.
        const int salva = p_.colunaInicial;
        p_.colunaInicial = colunaBloco_;
        TCorpoPaginado::ImprimeDados();
        p_.colunaInicial = salva;
    }

  private:
    bool guia_;
    // The certificate's column offset, which the guide's block keeps too.
    static constexpr int colunaBloco_ = -5;
};

// Twenty-two lines from row 15 end at row 36, which leaves row 37 free above the block at 38.
// Raising primeiraLinha or linhasPagina means checking that gap again.
Perfil perfilDravena(bool guia) {
    Perfil p;
    p.etiquetaCarimbo = guia ? "" : "/*PRG# 6111*/";
    p.primeiraLinha = 15;
    p.linhasPagina = 22;
    p.linhasProdutos = guia ? 21 : 22;
    p.colunaInicial = guia ? 0 : -5;  // the guide's product columns already carry the offset
    p.colDescricao = 7;
    p.colPeso = 93;
    p.colQuantidade = 113;
    p.larguraQuantidade = guia ? 9 : 12;
    p.colEmbalagem = 130;
    p.observacao = Observacao::SoMemo;
    p.larguraObservacao = 150;
    p.colContinua = 135;
    p.captura = Captura::Completa;
    p.bloco = blocoDravena();
    return p;
}

}  // namespace

void ImprimeCertificadoResumidoDravena(TF_CertificadoInspecao& f) {
    TDravena(f, perfilDravena(false), false).Imprime();
}

void ImprimeGuiaResumidaDravena(TF_CertificadoInspecao& f) {
    TDravena(f, perfilDravena(true), true).Imprime();
}

}  // namespace U_ImpressaoDravena
