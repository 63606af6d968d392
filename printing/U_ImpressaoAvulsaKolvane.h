#pragma once
// The stand-alone certificate and guide of the Kolvane plant, printed from the host's
// stand-alone certificate form (TF_CertificadoInspecaoAvulsa): its typed header edits Edit1 to
// Edit15, its product lines in Q_Certificado_Avulsa, its memo and its own RDprint1. The
// observation prints in slices of 126 characters filled with "X" down to the last body line.
// When the products and the asterisk line leave no observation row, the observation goes to a
// new page; a "CONTINUA..." with no product line printed yet stands on the last body row.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoAvulsaKolvane {

// The entry points hand over the form as the other layouts get theirs; these layouts read the
// stand-alone form's components through it.
void ImprimeGuiaAvulsaKolvane(FormularioCertificado::TF_CertificadoInspecao& f);
void ImprimeCertificadoAvulsoKolvane(FormularioCertificado::TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoAvulsaKolvane
