#pragma once
// What every print entry point does: runs its layout on the host's certificate form and tells
// the host, through the form, how the print ended. No exception leaves: the silent abort after
// "Não há produtos para imprimir!" is reported as Aborted, any other error as Failed with its own
// text. A null form prints nothing. The host opens no transaction for a print, so lots stamped
// before a failure stay stamped.

#include "platform/print/PrintForm.h"
#include "printing/FormularioCertificado.h"

namespace PontosEntrada {

using Layout = void (*)(FormularioCertificado::TF_CertificadoInspecao&);

// `hoje`: the day of the print (the frame's local clock).
void Imprime(print::PrintForm* form, Layout layout, double hoje) noexcept;

}  // namespace PontosEntrada
