#pragma once
// The host's certificate form: what the ERP's main program fills in and hands to a print entry
// point of a plug-in (as print::PrintForm). Its datasets run on the host's own connection; its
// controls are plain values the host (or a test) sets; its text printers are the host's.
//
//   host::CertificateForm form(connection);
//   form.setText("edSerie", "1");                       // controls, as the user left them
//   form.prepare();                                      // opens the queries, clears the flags
//   form.RDprint1().beginJob();
//   exportedFunction(&form);                             // the plug-in prints
//   form.RDprint1().endJob();
//   form.outcome();                                      // how the print ended
//
// Components: datasets Q_Relatorio, Q_Empresa, Q_Verifica_Imprime_Dados, Q_SIF, Q_Pedidos
// (grid DBGrid2); printers RDprint1 (44 lines, 136 columns, 6 lpi, 17 cpi) and RDprint2 (66,
// 92, 6, 10); edits, check boxes, the radio group AdrockRadioGroup1, date and time edits, the
// memos Memo1 (wrapped at 72 characters), edObsGeral and DBMemo1 (the current order's
// OBSERVACAO_CERTIFICADO); and the public values. A name the form lacks throws
// std::runtime_error naming it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/print/PrintForm.h"
#include "platform/ui/Edits.h"

namespace host {

// A dataset of the form: an Oracle query run on the host's connection, rows read at open.
class FormQuery : public print::FormDataset {
  public:
    FormQuery(erpdb::Connection& connection, std::string name, std::string sql);

    void open() override;
    void close() override;
    bool active() const override { return active_; }
    std::string sql() const override { return sql_; }
    void setSql(std::string_view sql) override;
    void setParameter(std::string_view name, const print::FormValue& value) override;
    void first() override { position_ = 0; }
    void next() override;
    bool eof() const override;
    bool isEmpty() const override { return rows_.count == 0; }
    int recordCount() const override { return static_cast<int>(rows_.count); }
    int recordNumber() const override { return position_; }
    void moveTo(int recordNumber) override;
    bool hasField(std::string_view name) const override;
    print::FormValue field(std::string_view name) const override;

  private:
    // The rows read by an open; the storage of rows and texts past `count` is kept to be filled
    // again.
    struct Rows {
        std::vector<std::vector<erpdb::Value>> rows;
        std::size_t count = 0;
    };

    const std::size_t* column(std::string_view name) const;
    static std::vector<erpdb::ResultColumn> resultColumnsOf(const erpdb::Statement& statement);
    // Reads every row of `statement` into `into`, over the texts it held.
    static void readRows(erpdb::Statement& statement, Rows& into);

    erpdb::Connection& connection_;
    std::string name_;
    std::string sql_;
    erpdb::Binds parameters_;
    std::vector<erpdb::ResultColumn> resultColumns_;
    // The rows of the last open and those of the one before, whose storage the next open fills:
    // a failing open leaves the dataset as it stood.
    Rows rows_;
    Rows spare_;
    // Column names compared without case, as a dataset finds its fields (hashed: a print reads
    // fields by name for every row).
    struct NoCaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> columns_;
    int position_ = 0;
    bool active_ = false;
};

class HostPrinter : public print::FormPrinter {
  public:
    explicit HostPrinter(const print::TextPrinterSettings& settings) : printer_(settings) {}
    print::TextPrinterSettings settings() const override { return printer_.settings(); }
    void setSettings(const print::TextPrinterSettings& settings) override {
        printer_.setSettings(settings);
    }
    void Imp(int row, int column, std::string_view text) override {
        printer_.Imp(row, column, text);
    }
    void ImpF(int row, int column, std::string_view text, print::FontSet fonts,
              int colour) override {
        printer_.ImpF(row, column, text, fonts, colour);
    }
    void Novapagina() override { printer_.Novapagina(); }
    print::TextPrinter& printer() { return printer_; }

  private:
    print::TextPrinter printer_;
};

// What the host's forms share: their datasets, edits and Memo1, and how the last print ended.
// A component a form lacks throws std::runtime_error naming the form and the component.
class HostForm : public print::PrintForm {
  public:
    // What the last print reported; Printed before any.
    print::PrintOutcome outcome() const { return outcome_; }
    const std::string& outcomeText() const { return outcomeText_; }

    // print::PrintForm
    print::FormDataset& dataset(std::string_view name) override;
    std::vector<std::string> lines(std::string_view control) const override;
    void deleteLine(std::string_view control, int index) override;
    void finish(print::PrintOutcome outcome, std::string_view text) override;

  protected:
    explicit HostForm(std::string formName) : formName_(std::move(formName)) {}

    [[noreturn]] void missing(std::string_view name) const;
    // Before a print: no outcome reported yet.
    void clearOutcome();

    std::map<std::string, std::unique_ptr<FormQuery>, std::less<>> datasets_;
    std::map<std::string, std::string, std::less<>> edits_;
    ui::Memo memo1_;

  private:
    std::string formName_;
    print::PrintOutcome outcome_ = print::PrintOutcome::Printed;
    std::string outcomeText_;
};

class CertificateForm : public HostForm {
  public:
    explicit CertificateForm(erpdb::Connection& connection);

    // The host's part before a print: opens the queries (Q_Relatorio on the orders under key 0,
    // or on the query an earlier print set there), counts the orders, takes the report's values
    // (takeReportValues), selects every order in DBGrid2 unless the host selected some, and
    // clears Diversos and DiversosAvaliado.
    void prepare();
    void setChecked(std::string_view control, bool checked);
    void setItemIndex(std::string_view control, int index);
    void setDateTime(std::string_view control, double value);
    void selectRows(std::string_view grid, std::vector<int> rows);

    print::TextPrinter& RDprint1() { return rdprint1_.printer(); }
    print::TextPrinter& RDprint2() { return rdprint2_.printer(); }

    bool finished() const { return finished_; }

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
    void finish(print::PrintOutcome outcome, std::string_view text) override;

  private:
    // From the rows the print will print: the first row's pair as the DIVERSOS reference (both
    // the reference pair and the second pair PrimeiroConsignatario/PrimeiroDestino), and the sums
    // of PESO and QUANTIDADE as the totals the data blocks print (PesoTotal, QuantidadeTotal).
    void takeReportValues();

    HostPrinter rdprint1_;
    HostPrinter rdprint2_;
    std::map<std::string, bool, std::less<>> checks_;
    std::map<std::string, int, std::less<>> radioGroups_;
    std::map<std::string, double, std::less<>> dateTimes_;
    std::vector<int> selected_;
    std::map<std::string, print::FormValue, std::less<>> values_;
    bool finished_ = false;
};

}  // namespace host
