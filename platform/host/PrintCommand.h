#pragma once
// The host's print of a guide or certificate through a plug-in's entry point, as the ERP does
// it: key 0 of the key table filled with the chosen orders, the certificate form prepared, a
// job opened on its printers, the export called with the form, the job closed; then the pages
// written as a PDF.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/CertificateForm.h"
#include "platform/host/PluginHost.h"

namespace host {

struct PrintRequest {
    std::string exportName;            // e.g. "ex_ImpressaoGuiaTransitoPelquin"
    std::vector<std::int64_t> orders;  // SEQUENCIAL_PEDIDO of each order, in order
    std::int64_t documentNumber = 1;   // NumeroDocumento, stamped on the lots
    std::filesystem::path pdf;         // where the pages go; empty: nowhere
};

struct PrintResult {
    print::PrintOutcome outcome = print::PrintOutcome::Printed;
    std::string text;  // the error's text when Failed
    int pages = 0;
};

// Fills key 0 with the request's orders on `session` (the plug-in's adopted connection).
void selectOrders(erpdb::Connection& session, const std::vector<std::int64_t>& orders);

// Runs one print on `form` (already set up by the caller, on `session`) through the export. The
// PDF holds RDprint1's pages, then RDprint2's when it printed anything; it appears whole or not
// at all, and what the print changed in the database (the stamped lots) stays only once the
// pages stand under its name. A print that ends Aborted or Failed keeps what it changed: the
// layout's own error keeps the lots it stamped before it.
//
// Throws HostError, before the export runs, when the name is not a print export of the library
// or when no file can be created beside the PDF's path; and, with the database as it was
// before the print, when the written pages cannot take the PDF's name (or the PDF writer's
// error when they cannot be written).
PrintResult printThroughPlugin(const Plugin& plugin, erpdb::Connection& session,
                               CertificateForm& form, const PrintRequest& request);

// "printed 2 page(s) to FILE", "print aborted, nothing written" or "print failed: TEXT".
std::string describe(const PrintResult& result, const PrintRequest& request);

}  // namespace host
