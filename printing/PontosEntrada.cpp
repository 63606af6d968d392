/*
 * Runs one layout on a certificate form built for that call and turns its end, by return or by
 * exception, into a print outcome handed to the host.
 */
#include "printing/PontosEntrada.h"

#include <exception>
#include <string>

#include "platform/ui/Error.h"

namespace PontosEntrada {
namespace {

void informa(print::PrintForm& form, print::PrintOutcome outcome,
             const std::string& texto) noexcept {
    try {
        form.finish(outcome, texto);
    } catch (...) {
        // The host's report call failing leaves nothing more to tell it.
    }
}

}  // namespace

void Imprime(print::PrintForm* form, Layout layout, double hoje) noexcept {
    if (form == nullptr) return;
    try {
        FormularioCertificado::TF_CertificadoInspecao f(*form, hoje);
        layout(f);
        informa(*form, print::PrintOutcome::Printed, {});
    } catch (const ui::Abort&) {
        // Stands before the std::exception handler so that a user-level abort is not reported as
        // Failed, whatever ui::Abort derives from.
        informa(*form, print::PrintOutcome::Aborted, {});
    } catch (const std::exception& erro) {
        informa(*form, print::PrintOutcome::Failed, erro.what());
    } catch (...) {
        informa(*form, print::PrintOutcome::Failed, "Erro desconhecido na impressão.");
    }
}

}  // namespace PontosEntrada
