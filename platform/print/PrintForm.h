#pragma once
// The certificate form a host hands to a print entry point of a plug-in, as a pure interface:
// the host owns the form, its datasets (on the host's database session), its controls, its
// text printers and its public values; the plug-in reaches them by component name and reads or
// writes plain values only, so no object of one module's copy of a library is used by the
// other's code.
//
// Error rule: a call naming a component the form lacks, or a dataset call the database refuses,
// throws std::runtime_error with the text to report (the plug-in catches it; nothing of it
// crosses back into the host). Every other call succeeds.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/TextPrinter.h"

namespace print {

// One value of a field or a public value.
struct FormValue {
    enum class Kind { Null, Integer, Float, Text, DateTime, Boolean };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;  // Integer, Boolean (0 or 1)
    double number = 0;         // Float; DateTime as days since 1899-12-30
    std::string text;          // Text

    static FormValue ofInteger(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
    static FormValue ofFloat(double v) { return {Kind::Float, 0, v, {}}; }
    static FormValue ofText(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
    static FormValue ofDateTime(double v) { return {Kind::DateTime, 0, v, {}}; }
    static FormValue ofBoolean(bool v) { return {Kind::Boolean, v ? 1 : 0, 0, {}}; }
    bool isNull() const { return kind == Kind::Null; }
};

// A dataset of the form, open on the host's session.
class FormDataset {
  public:
    virtual ~FormDataset() = default;
    virtual void open() = 0;  // runs the SQL with the parameters set; stands on the first row
    virtual void close() = 0;
    virtual bool active() const = 0;
    virtual std::string sql() const = 0;
    virtual void setSql(std::string_view sql) = 0;  // closes the dataset, clears its parameters
    virtual void setParameter(std::string_view name, const FormValue& value) = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    virtual int recordCount() const = 0;
    virtual int recordNumber() const = 0;  // the current row, from 0
    virtual void moveTo(int recordNumber) = 0;
    virtual bool hasField(std::string_view name) const = 0;
    // The current row's value; throws naming the field when the dataset has no such field.
    virtual FormValue field(std::string_view name) const = 0;
};

// A text printer of the form.
class FormPrinter {
  public:
    virtual ~FormPrinter() = default;
    virtual TextPrinterSettings settings() const = 0;
    virtual void setSettings(const TextPrinterSettings& settings) = 0;
    virtual void Imp(int row, int column, std::string_view text) = 0;
    virtual void ImpF(int row, int column, std::string_view text, FontSet fonts, int colour) = 0;
    virtual void Novapagina() = 0;
};

// How a print ended, reported by the plug-in before its entry point returns.
enum class PrintOutcome { Printed, Aborted, Failed };

class PrintForm {
  public:
    virtual ~PrintForm() = default;

    virtual FormDataset& dataset(std::string_view name) = 0;
    virtual FormPrinter& printer(std::string_view name) = 0;

    // Controls. text: edits, memos, date edits as typed; checked: check boxes; itemIndex: radio
    // groups (-1 for none); dateTime: date and time edits (0 when empty); lines: a memo's lines as
    // it wraps them; deleteLine: removes a memo line.
    virtual std::string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, std::string_view text) = 0;
    virtual bool checked(std::string_view control) const = 0;
    virtual int itemIndex(std::string_view control) const = 0;
    virtual double dateTime(std::string_view control) const = 0;
    virtual std::vector<std::string> lines(std::string_view control) const = 0;
    virtual void deleteLine(std::string_view control, int index) = 0;
    // The rows of a multi-select grid that are selected, as record numbers of its dataset.
    virtual std::vector<int> selectedRows(std::string_view grid) const = 0;

    // Public values (ColunaInicial, Diversos, NumeroDocumento, ...).
    virtual FormValue value(std::string_view name) const = 0;
    virtual void setValue(std::string_view name, const FormValue& value) = 0;

    // Called once by the entry point before it returns: Printed, Aborted (the silent abort after
    // a message the user saw; `text` empty) or Failed (`text` the error's own text).
    virtual void finish(PrintOutcome outcome, std::string_view text) = 0;
};

}  // namespace print
