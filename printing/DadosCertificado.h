#pragma once
// The data blocks of the certificate form: the part of a guide or certificate page below the
// product lines (invoices, series, the page's totals, temperature, loading place, sender, brand,
// consignee, origin, plant numbers, shipper, transport, destination, seal, copies, observation,
// place and date). Each prints on RDprint1 at fixed rows and at ColunaInicial plus its columns;
// the blocks are tables of items, each with its source rule, condition and font.
//
// Under the billing method "METODO_C" the Quiloma, guide-Fenwald and Fenwald certificate blocks
// first copy the running totals (QuantidadeAcumulada, PesoAcumulado) into the printed totals
// (QuantidadeTotal, PesoTotal). Every block re-opens Q_SIF when it prints plant numbers.

#include "printing/FormularioCertificado.h"

namespace DadosCertificado {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeDadosQuiloma(TF_CertificadoInspecao& f);
void ImprimeDadosGuiaFenwald(TF_CertificadoInspecao& f);
void ImprimeDadosFenwald(TF_CertificadoInspecao& f);
void ImprimeDadosGantelo(TF_CertificadoInspecao& f);
void ImprimeCertificadoFenwald(TF_CertificadoInspecao& f);

}  // namespace DadosCertificado
