/*
 * Prints a certificate and a guide by describing each as a profile plus a list of block items,
 * which TCorpoPaginado then runs. PerfilComum supplies the paging and product columns, the list
 * places the fixed fields, and DatasEm adds the date. The profile is moved into the body, so it
 * must be complete before that line.
 */
#include "printing/U_ImpressaoHadrelBeef.h"

#include "printing/CorpoPaginado.h"

namespace U_ImpressaoHadrelBeef {

using namespace CorpoPaginado;
using print::normal;

void ImprimeCertificadoResumidoHadrelBeef(TF_CertificadoInspecao& f) {
    // The columns 78, 95 and 111 return in the block as those of PesoTotal, QuantidadeTotal and
    // Temperatura, which keeps the totals under the product columns. Change both places together.
    Perfil p = PerfilComum(14, 10, 5, 78, 95, 111, Observacao::TresPartesComBranco, 132, 25);
    p.etiquetaComestivel = "/*PRG#8936*/";
    p.bloco = {
        // clang-format off
        {24, 20, Item::Notas},         {24, 54, Item::Serie},
        {24, 78, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 111, Item::Temperatura},  {26, 25, Item::PontoEmbarque},
        {26, 93, Item::Remetente},     {27, 24, Item::Marca},
        {27, 94, Item::Consignatario}, {28, 28, Item::Origem},
        {28, 93, Item::Embarcador},    {29, 25, Item::Placas},
        {29, 92, Item::Destino},       {30, 29, Item::HoraLacre, Quando::HoraNaoZero},
        {30, 93, Item::NumeroLacre},   {31, 61, Item::Vias, Quando::ViasPositivas},
        // clang-format on
    };
    // Appends the date entries to the list, on row 33 at columns 95, 105 and 134. Assigning
    // p.bloco after this would lose them.
    Junta(p.bloco, DatasEm(33, 95, 105, 134));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaHadrelBeef(TF_CertificadoInspecao& f) {
    // Option 0 selects this layout; any other value falls through to the second one.
    if (f.OpcaoLayout() == 0) {
        // Here the matching columns are 70, 90 and 110. This layout prints the fixed word
        // RODOVIARIO where the other prints Placas, and it takes the shipper from two captured or
        // per-line items.
        Perfil p = PerfilComum(15, 9, 8, 70, 90, 110, Observacao::TresPartes, 128, 26);
        p.bloco = {
            // clang-format off
            {25, 25, Item::Notas},         {25, 57, Item::Serie},
            {25, 70, Item::PesoTotal},     {25, 90, Item::QuantidadeTotal},
            {25, 110, Item::Temperatura},  {27, 32, Item::PontoEmbarque},
            {27, 92, Item::Remetente},     {28, 30, Item::Marca},
            {28, 97, Item::Consignatario}, {29, 37, Item::Origem},
            {29, 95, Item::EmbarcadorDaLinha},
            {30, 30, Item::Texto, Quando::Sempre, print::comp17, "RODOVIARIO"},
            {30, 55, Item::EmbarcadorCapturado},
            {30, 90, Item::Destino},       {31, 39, Item::HoraLacre, Quando::HoraNaoZero},
            {31, 92, Item::NumeroLacre},   {33, 78, Item::Vias, Quando::ViasPositivas},
            {35, 50, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
            // clang-format on
        };
        // Shares row 35 with the city entry above, so the two must move together.
        Junta(p.bloco, DatasEm(35, 95, 108, 134));
        TCorpoPaginado(f, std::move(p)).Imprime();
        // Without this return the second layout would print as well.
        return;
    }
    // The temperature column is 114 here, in the call and in the block, and the block starts at
    // row 29 instead of 25.
    Perfil p = PerfilComum(16, 12, 8, 70, 90, 114, Observacao::TresPartes, 128, 30);
    p.bloco = {
        // clang-format off
        {29, 32, Item::Notas},         {29, 63, Item::Serie},
        {29, 70, Item::PesoTotal},     {29, 90, Item::QuantidadeTotal},
        {29, 114, Item::Temperatura},  {31, 27, Item::PontoEmbarque},
        {31, 98, Item::Remetente},     {33, 26, Item::Marca},
        {33, 103, Item::Consignatario}, {35, 35, Item::Origem},
        {35, 102, Item::Embarcador},   {37, 28, Item::Placas},
        {37, 97, Item::Destino},       {39, 36, Item::HoraLacre, Quando::HoraNaoZero},
        {39, 100, Item::NumeroLacre},  {41, 75, Item::Vias, Quando::ViasPositivas},
        {49, 50, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
        // clang-format on
    };
    Junta(p.bloco, DatasEm(49, 92, 103, 134));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

}  // namespace U_ImpressaoHadrelBeef
