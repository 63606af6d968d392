#pragma once
// The host's stand-alone certificate form ("Certificado Inspeção Avulsa"): a certificate or
// guide typed by hand. Its header items are the edits Edit1 to Edit15 (upper case as typed,
// with the form's defaults), its observation Memo1, its product lines rows of the session's
// QUARN_VEN.TEMP_CERTIFICADO_AVULSA read by Q_Certificado_Avulsa, the issuing company's city
// in Q_Empresa (DESCRICAO_CIDADE), and its own text printer RDprint1 (44 lines, 136 columns,
// 6 lpi, 17 cpi, accents removed). It reaches a plug-in's entry point as a print::PrintForm.
//
//   host::StandaloneCertificateForm form(connection, 2);
//   form.setText("Edit8", "12345");
//   form.addProduct(2, 100.5, 4, "CAIXAS");   // a typed product line
//   form.prepare();                            // opens the queries
//   form.RDprint1().beginJob();
//   exportedFunction(&form);
//   form.RDprint1().endJob();

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/host/CertificateForm.h"
#include "platform/print/PrintForm.h"
#include "platform/ui/Edits.h"

namespace host {

class StandaloneCertificateForm : public HostForm {
  public:
    StandaloneCertificateForm(erpdb::Connection& connection, std::int64_t company);

    // A product line as the user types it into the grid: a row of the session's temporary table.
    void addProduct(std::int64_t product, double weight, double volume, const std::string& kind);
    // Opens Q_Certificado_Avulsa and Q_Empresa.
    void prepare();

    print::TextPrinter& RDprint1() { return rdprint1_.printer(); }

    // print::PrintForm
    print::FormPrinter& printer(std::string_view name) override;
    std::string text(std::string_view control) const override;
    void setText(std::string_view control, std::string_view text) override;
    bool checked(std::string_view control) const override;
    int itemIndex(std::string_view control) const override;
    double dateTime(std::string_view control) const override;
    std::vector<int> selectedRows(std::string_view grid) const override;
    print::FormValue value(std::string_view name) const override;
    void setValue(std::string_view name, const print::FormValue& value) override;

  private:
    erpdb::Connection& connection_;
    HostPrinter rdprint1_;
    std::int64_t nextLine_ = 1;
};

}  // namespace host
