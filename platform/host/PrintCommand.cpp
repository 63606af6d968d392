#include "platform/host/PrintCommand.h"

#include "platform/print/PdfWriter.h"

namespace host {

void selectOrders(erpdb::Connection& session, const std::vector<std::int64_t>& orders) {
    session.execute("DELETE FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0");
    for (const std::int64_t order : orders) {
        session.execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :n)", {{"n", erpdb::Value(order)}});
    }
}

PrintResult printThroughPlugin(const Plugin& plugin, CertificateForm& form, const PrintRequest& request) {
    using Export = void (*)(void*);
    auto* entry = reinterpret_cast<Export>(plugin.symbol(request.exportName));
    if (entry == nullptr) {
        throw HostError(plugin.file().filename().string() + " has no export " + request.exportName);
    }
    form.setValue("NumeroDocumento", print::FormValue::ofInteger(request.documentNumber));
    form.prepare();
    form.RDprint1().beginJob();
    form.RDprint2().beginJob();
    entry(static_cast<print::PrintForm*>(&form));
    form.RDprint1().endJob();
    form.RDprint2().endJob();

    PrintResult result;
    result.outcome = form.outcome();
    result.text = form.outcomeText();
    print::Document document;
    for (print::TextPrinter* printer : {&form.RDprint1(), &form.RDprint2()}) {
        if (printer->calls().empty()) continue;
        for (auto& page : printer->document().pages) document.pages.push_back(std::move(page));
    }
    result.pages = static_cast<int>(document.pages.size());
    if (!request.pdf.empty() && result.pages > 0) {
        document.title = request.exportName;
        print::writePdf(document, request.pdf);
    }
    return result;
}

std::string describe(const PrintResult& result, const PrintRequest& request) {
    switch (result.outcome) {
        case print::PrintOutcome::Printed:
            if (result.pages == 0) return "printed nothing";
            return "printed " + std::to_string(result.pages) + " page(s)" +
                   (request.pdf.empty() ? std::string() : " to " + request.pdf.string());
        case print::PrintOutcome::Aborted: return "print aborted, nothing written";
        case print::PrintOutcome::Failed: return "print failed: " + result.text;
    }
    return {};
}

}  // namespace host
