/*
 * Describes the two Pelquin documents as data, a Perfil of rows and columns plus a block of
 * positioned items, and hands each one to a paged body whose Imprime runs the print. The guide's
 * geometry is complete before its body is built. The certificate's is finished later, in
 * TCertificadoPelquin::Configura, because it depends on the mark.
 */
#include "printing/U_ImpressaoPelquin.h"

#include "printing/CorpoPaginado.h"

namespace U_ImpressaoPelquin {

using namespace CorpoPaginado;
using print::normal;

namespace {

class TCertificadoPelquin : public TCorpoPaginado {
  public:
    using TCorpoPaginado::TCorpoPaginado;

  protected:
    // Supplies what the certificate's profile leaves out: first row, lines per page, shifts and
    // block. Mark 1 gives 15 + 10 = 25, the block's first row; any other mark gives 12 + 12 = 24,
    // which still leaves room for the block when it is moved up one row.
    void Configura(int marca) override {
        const bool comestivel = marca == 1;
        p_.primeiraLinha = comestivel ? 15 : 12;
        p_.linhasPagina = comestivel ? 10 : 12;
        p_.desvio = comestivel ? -4 : 0;
        // The block's rows are written for row 25; any mark but 0 and 1 prints it a row higher.
        p_.desvioBloco = marca == 0 || marca == 1 ? 0 : -1;
        // Only weight, quantity and temperature follow this shift: mark 1 puts them at columns 72,
        // 92 and 109, other marks at 76, 96 and 113.
        const int s = p_.desvio;
        p_.bloco = {
            // clang-format off
            {25, 22, Item::Notas},
            {25, 55, Item::Serie},
            {25, 76 + s, Item::PesoTotal},
            {25, 96 + s, Item::QuantidadeTotal},
            {25, 113 + s, Item::Temperatura},
            {31, 33, Item::HoraLacre, Quando::HoraNaoZero},
            {31, 89, Item::NumeroLacre},
            {27, 89, Item::Remetente},
            {28, 89, Item::Consignatario},
            {29, 89, Item::Embarcador},
            {30, 89, Item::Destino},
            // clang-format on
        };
        if (comestivel) {
            p_.bloco.insert(p_.bloco.end(),
                            {
                                // clang-format off
                {27, 33, Item::PontoEmbarque},
                {28, 33, Item::Marca},
                {29, 33, Item::Origem},
                {30, 33, Item::Placas},
                {33, 71, Item::Vias},
                {35, 62, Item::CidadeEmpresa30, Quando::Sempre, normal},
                {35, 94, Item::Dia, Quando::Sempre, normal},
                {35, 107, Item::Mes, Quando::Sempre, normal},
                {35, 130, Item::AnoCurto, Quando::Sempre, normal},
                                // clang-format on
                            });
        } else {
            // The date stands at other columns than for mark 1, so it cannot join the shared items
            // above.
            p_.bloco.insert(p_.bloco.end(), {
                                                // clang-format off
                {35, 75, Item::Dia, Quando::Sempre, normal},
                {35, 103, Item::Mes, Quando::Sempre, normal},
                {35, 121, Item::AnoCurto, Quando::Sempre, normal},
                                                // clang-format on
                                            });
        }
    }
};

}  // namespace

// First row, lines per page and block are not set here because Configura assigns them; 76, 96 and
// 113 must stay equal to the unshifted columns it uses.
void ImprimeCertificadoResumidoPelquin(TF_CertificadoInspecao& f) {
    Perfil p;
    p.etiquetaComestivel = "/*PRG#8641*/";
    p.colunaInicial = -1;
    p.colDescricao = 4;
    p.colPeso = 76;
    p.colQuantidade = 96;
    p.larguraQuantidade = 9;
    p.colEmbalagem = 113;
    p.observacao = Observacao::TresPartes;
    p.larguraObservacao = 132;
    p.linhaContinua = 25;
    p.colContinua = 124;
    p.captura = Captura::Pelquin;
    TCertificadoPelquin(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaPelquin(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComum(15, 10, 5, 77, 97, 114, Observacao::TresPartes, 132, 26);
    p.etiquetaComestivel = "/*PRG#8637*/";
    p.captura = Captura::Pelquin;
    p.bloco = {
        // clang-format off
        {26, 20, Item::Notas},         {26, 53, Item::Serie},
        {26, 77, Item::PesoTotal},     {26, 97, Item::QuantidadeTotal},
        {26, 114, Item::Temperatura},  {28, 34, Item::PontoEmbarque},
        {28, 90, Item::Remetente},     {29, 34, Item::Marca},
        {29, 90, Item::Consignatario}, {30, 34, Item::Origem},
        {30, 90, Item::Embarcador},    {31, 34, Item::Placas},
        {31, 90, Item::Destino},       {32, 34, Item::HoraLacre, Quando::HoraNaoZero},
        {32, 90, Item::NumeroLacre},   {34, 70, Item::Vias},
        // clang-format on
    };
    // Appended after the assignment of the block, which would otherwise discard the date.
    Junta(p.bloco, DatasEm(36, 95, 108, 131));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

}  // namespace U_ImpressaoPelquin
