/*
 * Prints a transit guide that follows its products with memo lines and closes each page with a
 * block of its own. ImprimeGuia replaces the inherited Imprime: it captures names and date, stamps
 * the lots, prints the products and then the memo. A page that fills up in the memo goes through
 * QuebraPagina, which prints the block before moving on. ImprimeDados builds the block anew on
 * each call, from MetodoC and CheckBox2.
 */
#include "printing/U_ImpressaoQuilomaAmbrell.h"

#include "printing/CorpoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoQuilomaAmbrell {

using namespace CorpoPaginado;
using print::normal;

namespace {

class TGuiaQuilomaAmbrell : public TCorpoPaginado {
  public:
    using TCorpoPaginado::TCorpoPaginado;

    void ImprimeGuia();

  protected:
    // No "CONTINUA..." on this guide.
    void QuebraPagina(bool) override;
    void ImprimeDados() override;
};

void TGuiaQuilomaAmbrell::ImprimeGuia() {
    linha_ = p_.primeiraLinha;
    pesoPagina_ = quantidadePagina_ = 0;
    auto& relatorio = f_.Q_Relatorio;
    // Comes before the field reads, so that the destination is the first record's.
    relatorio.First();
    destino_ = relatorio.FieldByName("DESTINO").AsString();
    consignatario_ = PassosImpressao::TextoOuCampo(f_, f_.edit_consignatario, "CONSIGNATARIO",
                                                   PassosImpressao::Variante::Aparado);
    remetente_ = PassosImpressao::TextoOuCampo(f_, f_.edit_remetente, "REMETENTE",
                                               PassosImpressao::Variante::Aparado);
    embarcador_ = PassosImpressao::TextoOuCampo(f_, f_.edit_embarcador, "EMBARCADOR",
                                                PassosImpressao::Variante::Aparado);
    capturouRemetente_ = true;
    // An issue date of zero or less counts as empty and gives way to today's date.
    dataLayout_ = f_.edit_data_emissao.Value() > 0 ? f_.edit_data_emissao.Value() : f_.Hoje();
    const std::string tipo = PassosImpressao::TipoDocumento(f_);
    if (!relatorio.IsEmpty())
        PassosImpressao::CarimbaLotes(f_, PassosImpressao::Carimbo::PorSelecao, tipo,
                                      f_.NumeroDocumento());
    ImprimeProdutos();

    const std::vector<std::string> memo = f_.Memo1.Lines();
    // The asterisk line is skipped when the memo is empty and the page is full, as a new page
    // would then be opened for nothing. The row check below also leaves it out at the top of a
    // page.
    if (!memo.empty() || !PaginaCheia(false)) {
        if (PaginaCheia(false)) QuebraPagina(false);
        if (linha_ != p_.primeiraLinha) {
            ImprimeLinha(linha_, 2, std::string(76, '*'), normal);
            ++linha_;
        }
    }
    for (std::size_t i = 0; i < memo.size(); ++i) {
        bool primeiraDaPagina = false;
        if (PaginaCheia(false)) {
            QuebraPagina(false);
            primeiraDaPagina = true;
        }
        // The label and the memo line share row and column. The six blanks before the text keep
        // columns 6 to 11 free for the label, so the text starts at column 12.
        if (i == 0 || primeiraDaPagina) ImprimeLinha(linha_, 6, "OBS : ", normal);
        ImprimeLinha(linha_, 6, "      " + memo[i], normal);
        ++linha_;
    }
    // Closes the last page, which no page break has closed; it runs even without memo lines.
    ImprimeDados();
}

void TGuiaQuilomaAmbrell::QuebraPagina(bool) {
    ImprimeDados();
    NovaPagina();
}

void TGuiaQuilomaAmbrell::ImprimeDados() {
    const bool metodoC = f_.MetodoC();
    // The page totals go to the form before the block is printed, while they still belong to the
    // page being closed.
    if (metodoC) {
        f_.SetNumero("QuantidadeAcumulada", quantidadePagina_);
        f_.SetNumero("PesoAcumulado", pesoPagina_);
    }
    p_.bloco = {
        // clang-format off
        {24, 20, Item::Notas},
        {24, 50, Item::Serie},
        {24, 68, Item::PesoTotal},
        {24, 91, Item::QuantidadeTotalDuasCasas},
        {24, 107, Item::Temperatura},
        {26, 21, Item::PontoEmbarque},
        {26, 84, Item::Remetente},
        {27, 20, Item::Marca},
        {27, 85, Item::Consignatario},
        {28, 84, Item::Embarcador},
        {29, 20, Item::MeioTransporte},
        {29, 79, Item::Destino},
        {30, 83, Item::NumeroLacre},
        {30, 31, Item::HoraLacre, Quando::HoraNaoZero},
        // clang-format on
    };
    // Origin is left out in one case only: MetodoC with CheckBox2 clear.
    if (f_.CheckBox2.Checked() || !metodoC) p_.bloco.push_back({28, 22, Item::Origem});
    if (metodoC) {
        p_.bloco.insert(p_.bloco.end(),
                        {
                            // clang-format off
            {28, 28, Item::Texto, Quando::Sempre, print::comp17, "S.I.F."},
            {31, 55, Item::Vias, Quando::ViasPositivas},
            {34, 20, Item::CidadeRelatorio24, Quando::Sempre, normal},
            {34, 70, Item::Dia, Quando::Sempre, normal},
            {34, 90, Item::Mes, Quando::Sempre, normal},
            {34, 115, Item::AnoCurto, Quando::Sempre, normal},
                            // clang-format on
                        });
    } else {
        p_.bloco.insert(p_.bloco.end(),
                        {
                            // clang-format off
            {31, 59, Item::Vias, Quando::ViasPositivas},
            {35, 40, Item::CidadeRelatorio24, Quando::Sempre, normal},
            {35, 81, Item::Dia, Quando::Sempre, normal},
            {35, 91, Item::Mes, Quando::Sempre, normal},
            {36, 120, Item::AnoLongo, Quando::Sempre, normal},
                            // clang-format on
                        });
    }
    // The list has to be complete by now; the SIF numbers and the observation are printed on top
    // of it afterwards.
    TCorpoPaginado::ImprimeDados();
    if (metodoC) {
        PassosImpressao::ImprimeNumerosSIF(f_, 28, 33, " ");
        const auto linhas = PassosImpressao::ObservacaoDuasLinhas(
            f_.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
        // Rows 32 and 33 lie between the copies on row 31 and the city and date on row 34, so a
        // third line would land on the date.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            ImprimeLinha(32 + static_cast<int>(i), 10, linhas[i]);
    } else {
        PassosImpressao::ImprimeNumerosSIF(f_, 28, 47, ",");
    }
}

}  // namespace

void ImprimeGuiaResumidaQuilomaAmbrell(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComum(11, 12, 2, 68, 92, 108, Observacao::SoMemo, 0, 0);
    TGuiaQuilomaAmbrell(f, std::move(p)).ImprimeGuia();
}

}  // namespace U_ImpressaoQuilomaAmbrell
