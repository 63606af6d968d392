/*
 * Builds an XLSX workbook through libxlsxwriter and turns the library's error codes into
 * PrintError. The constructor starts the workbook, makes the two date formats and adds the first
 * sheet; cell writes then go to the sheet added last. save() closes the workbook and ends the use
 * of the object, while the destructor frees one that was not saved. The library owns the sheets
 * and formats, so the State just points to them.
 */
#include "platform/print/SpreadsheetWriter.h"

#include <xlsxwriter.h>

#include <cmath>
#include <string>

#include "platform/print/Page.h"

namespace print {

struct SpreadsheetWriter::State {
    std::filesystem::path file;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    // Tells the destructor that the workbook has been handed to workbook_close and must not be
    // freed again.
    bool saved = false;
};

namespace {

void check(lxw_error error, const std::string& what) {
    if (error != LXW_NO_ERROR) throw PrintError(what + ": " + lxw_strerror(error));
}

std::string sheetName(std::string_view name) {
    return std::string(name.substr(0, 31));
}

}  // namespace

SpreadsheetWriter::SpreadsheetWriter(const std::filesystem::path& file,
                                     std::string_view firstSheetName)
    : state_(std::make_unique<State>()) {
    state_->file = file;
    state_->workbook = workbook_new(file.c_str());
    if (state_->workbook == nullptr)
        throw PrintError("cannot start the spreadsheet " + file.string());
    state_->dateFormat = workbook_add_format(state_->workbook);
    format_set_num_format(state_->dateFormat, "dd/mm/yyyy");
    state_->dateTimeFormat = workbook_add_format(state_->workbook);
    format_set_num_format(state_->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    addSheet(firstSheetName);
}

SpreadsheetWriter::~SpreadsheetWriter() {
    // A workbook that was never saved is thrown away without writing a file.
    if (!state_->saved && state_->workbook != nullptr) {
        lxw_workbook_free(state_->workbook);
    }
}

void SpreadsheetWriter::addSheet(std::string_view name) {
    const std::string title = sheetName(name);
    // A null name lets the library choose its own default. The library returns null for a name it
    // refuses, such as one already used in the workbook.
    state_->sheet =
        workbook_add_worksheet(state_->workbook, title.empty() ? nullptr : title.c_str());
    if (state_->sheet == nullptr)
        throw PrintError("cannot add the sheet " + title + " to " + state_->file.string());
}

void SpreadsheetWriter::writeText(int row, int column, std::string_view text) {
    // The library needs a null-terminated string, which a string_view does not promise.
    const std::string value(text);
    check(worksheet_write_string(state_->sheet, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), value.c_str(), nullptr),
          "cannot write a cell of " + state_->file.string());
}

void SpreadsheetWriter::writeNumber(int row, int column, double value) {
    check(worksheet_write_number(state_->sheet, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), value, nullptr),
          "cannot write a cell of " + state_->file.string());
}

void SpreadsheetWriter::writeInteger(int row, int column, long long value) {
    // Cells hold doubles, so whole numbers are exact up to 2^53 and may be rounded beyond that.
    writeNumber(row, column, static_cast<double>(value));
}

// The fraction is the time of day: 45000.5 gets the format with a time, 45000 the plain date. A
// value at exactly midnight therefore shows no time.
void SpreadsheetWriter::writeDateTime(int row, int column, double dateTime) {
    // Spreadsheet serial dates count days from the same 1899-12-30 origin.
    const bool hasTime = dateTime != std::floor(dateTime);
    check(worksheet_write_number(state_->sheet, static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), dateTime,
                                 hasTime ? state_->dateTimeFormat : state_->dateFormat),
          "cannot write a cell of " + state_->file.string());
}

void SpreadsheetWriter::setColumnWidth(int column, double characters) {
    check(worksheet_set_column(state_->sheet, static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), characters, nullptr),
          "cannot size a column of " + state_->file.string());
}

void SpreadsheetWriter::save() {
    // Set before closing because workbook_close frees the workbook even when it fails; if the
    // check then throws, the destructor must not free it a second time.
    state_->saved = true;
    check(workbook_close(state_->workbook),
          "cannot write the spreadsheet " + state_->file.string());
}

}  // namespace print
