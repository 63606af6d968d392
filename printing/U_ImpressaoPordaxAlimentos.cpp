/*
 * Lays out the two PordaxAlimentos documents on the plain paged body, with no subclass. Each
 * function takes a common profile, replaces its block, appends the date items and moves the
 * profile into the body. That order matters, since assigning the block after the date would drop
 * the date.
 */
#include "printing/U_ImpressaoPordaxAlimentos.h"

#include "printing/CorpoPaginado.h"

namespace U_ImpressaoPordaxAlimentos {

using namespace CorpoPaginado;
using print::normal;

void ImprimeCertificadoResumidoPordaxAlimentos(TF_CertificadoInspecao& f) {
    // Columns 75, 95 and 120 return on row 24 of the block for the totals and the temperature, so
    // a column moved here has to move there too.
    Perfil p = PerfilComum(12, 11, 7, 75, 95, 120, Observacao::TresPartesComBranco, 130, 25);
    p.etiquetaComestivel = "/*PRG#8992*/";
    p.captura = Captura::Corte34;
    p.bloco = {
        // clang-format off
        {24, 25, Item::Notas},         {24, 55, Item::Serie},
        {24, 75, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 120, Item::Temperatura},  {26, 25, Item::PontoEmbarque},
        {26, 87, Item::Remetente},     {27, 23, Item::Marca},
        {27, 89, Item::ConsignatarioCorte34}, {28, 32, Item::Origem},
        {28, 88, Item::Embarcador},    {29, 25, Item::Placas},
        {29, 84, Item::Destino},       {30, 32, Item::HoraLacre, Quando::HoraNaoZero},
        {30, 87, Item::NumeroLacre},   {31, 64, Item::Vias, Quando::ViasPositivas},
        // clang-format on
    };
    Junta(p.bloco, DatasEm(34, 87, 95, 132));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaPordaxAlimentos(TF_CertificadoInspecao& f) {
    Perfil p = PerfilComum(12, 12, 13, 75, 95, 119, Observacao::TresPartes, 125, 24);
    // The two brand items on row 26 carry opposite CheckBox2 conditions, so only one prints: at
    // column 30 when the box is ticked, at 34 when it is not.
    p.bloco = {
        // clang-format off
        {24, 33, Item::Notas},         {24, 64, Item::Serie},
        {24, 75, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 119, Item::Temperatura},  {25, 36, Item::PontoEmbarque},
        {25, 100, Item::Remetente},
        {26, 30, Item::MarcaDigitada, Quando::ComCheckBox2},
        {26, 34, Item::MarcaRelatorio, Quando::SemCheckBox2},
        {26, 104, Item::ConsignatarioDigitadoCorte34},
        {27, 44, Item::Origem},        {27, 102, Item::Embarcador},
        {28, 36, Item::Placas},        {28, 97, Item::Destino},
        {29, 45, Item::HoraLacre, Quando::HoraNaoZero},
        {29, 101, Item::NumeroLacre},  {30, 87, Item::Vias, Quando::ViasPositivas},
        {33, 38, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
        // clang-format on
    };
    // Row 33 is shared with the city at column 38; the date starts at column 84.
    Junta(p.bloco, DatasEm(33, 84, 95, 132));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

}  // namespace U_ImpressaoPordaxAlimentos
