#pragma once
// The short sanitary certificates and transit guides: each prints on RDprint1 of the host's
// certificate form, into the job the host has open, through the paged body (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoResumida {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoResumidoPelquin(TF_CertificadoInspecao& f);
void ImprimeCertificadoResumidoDravena(TF_CertificadoInspecao& f);
void ImprimeCertificadoResumidoHadrelBeef(TF_CertificadoInspecao& f);
void ImprimeCertificadoResumidoPordaxAlimentos(TF_CertificadoInspecao& f);

void ImprimeGuiaResumidaPelquin(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaDravena(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaHadrelBeef(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaPordaxAlimentos(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaQuilomaAmbrell(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoResumida
