#include "platform/host/PrintCommand.h"

#include <optional>

#include "platform/erpdb/Connection.h"
#include "platform/host/PendingFile.h"
#include "platform/print/PdfWriter.h"

namespace host {
namespace {

constexpr const char* kSavepoint = "HOST_PRINT";

// What a print changes in the database (the lots it stamps), kept or undone as one: a
// transaction of its own when the session has none open, else a savepoint inside the caller's,
// which the caller still commits or rolls back. Undone unless kept.
class PrintChanges {
  public:
    explicit PrintChanges(erpdb::Connection& session)
        : session_(session), ownTransaction_(!session.inTransaction()) {
        if (ownTransaction_) {
            session_.begin();
        } else {
            session_.savepoint(kSavepoint);
        }
    }
    ~PrintChanges() {
        if (settled_) return;
        try {
            undo();
        } catch (...) {
            // A session that can no longer roll back has been closed, which rolled the work back.
        }
    }
    PrintChanges(const PrintChanges&) = delete;
    PrintChanges& operator=(const PrintChanges&) = delete;

    void keep() {
        settled_ = true;
        if (ownTransaction_) {
            session_.commit();
        } else {
            session_.releaseSavepoint(kSavepoint);
        }
    }

  private:
    void undo() {
        settled_ = true;
        if (ownTransaction_) {
            session_.rollback();
        } else {
            session_.rollbackToSavepoint(kSavepoint);
            session_.releaseSavepoint(kSavepoint);
        }
    }

    erpdb::Connection& session_;
    const bool ownTransaction_;
    bool settled_ = false;
};

// The form's job around the export: the form prepared, both printers' jobs open while it runs.
void runExport(Plugin::PrintExport entry, CertificateForm& form, const PrintRequest& request) {
    form.setValue("NumeroDocumento", print::FormValue::ofInteger(request.documentNumber));
    form.prepare();
    form.RDprint1().beginJob();
    form.RDprint2().beginJob();
    entry(static_cast<print::PrintForm*>(&form));
    form.RDprint1().endJob();
    form.RDprint2().endJob();
}

// RDprint1's pages, then RDprint2's when it printed anything.
print::Document printedPages(CertificateForm& form, const PrintRequest& request) {
    print::Document document;
    document.title = request.exportName;
    for (print::TextPrinter* printer : {&form.RDprint1(), &form.RDprint2()}) {
        if (printer->calls().empty()) continue;
        for (auto& page : printer->document().pages) document.pages.push_back(std::move(page));
    }
    return document;
}

// Puts the written output under its name, then keeps the print's changes; when they cannot be
// kept, the output goes again, so that no page stands for lots left unstamped.
void keepWithOutput(PrintChanges& changes, PendingFile& output,
                    const std::filesystem::path& target) {
    output.putInPlace();
    try {
        changes.keep();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        throw;
    }
}

}  // namespace

void selectOrders(erpdb::Connection& session, const std::vector<std::int64_t>& orders) {
    session.execute("DELETE FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0");
    for (const std::int64_t order : orders) {
        session.execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :n)",
                        {{"n", erpdb::Value(order)}});
    }
}

PrintResult printThroughPlugin(const Plugin& plugin, erpdb::Connection& session,
                               CertificateForm& form, const PrintRequest& request) {
    const Plugin::PrintExport entry = plugin.printExport(request.exportName);
    std::optional<PendingFile> output;
    if (!request.pdf.empty()) output.emplace(request.pdf);

    PrintChanges changes(session);
    runExport(entry, form, request);
    PrintResult result;
    result.outcome = form.outcome();
    result.text = form.outcomeText();
    const print::Document document = printedPages(form, request);
    result.pages = static_cast<int>(document.pages.size());
    if (output && result.pages > 0) {
        print::writePdf(document, output->temporary());
        keepWithOutput(changes, *output, request.pdf);
    } else {
        changes.keep();
    }
    return result;
}

std::string describe(const PrintResult& result, const PrintRequest& request) {
    switch (result.outcome) {
        case print::PrintOutcome::Printed:
            if (result.pages == 0) return "printed nothing";
            return "printed " + std::to_string(result.pages) + " page(s)" +
                   (request.pdf.empty() ? std::string() : " to " + request.pdf.string());
        case print::PrintOutcome::Aborted:
            return "print aborted, nothing written";
        case print::PrintOutcome::Failed:
            return "print failed: " + result.text;
    }
    return {};
}

}  // namespace host
