#pragma once
// Writes spreadsheet files (XLSX, through libxlsxwriter): sheets of typed cells. Used for the
// export of a report's data and of a grid.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace print {

class SpreadsheetWriter {
  public:
    // Starts a workbook that save() writes to `file` (replacing it). The first sheet is created
    // with the given name (at most 31 characters; longer names are cut).
    SpreadsheetWriter(const std::filesystem::path& file, std::string_view firstSheetName);
    ~SpreadsheetWriter();
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Adds a sheet after the last one; later writes go to it.
    void addSheet(std::string_view name);

    // Cells of the current sheet; row and column are 0-based. Writing past the sheet's limits
    // (1,048,576 rows, 16,384 columns) throws PrintError.
    void writeText(int row, int column, std::string_view text);
    void writeNumber(int row, int column, double value);
    void writeInteger(int row, int column, long long value);
    // A date-time (days since 1899-12-30) shown as "dd/mm/yyyy hh:mm:ss", or "dd/mm/yyyy" when
    // it has no time of day.
    void writeDateTime(int row, int column, double dateTime);
    // Widens a column of the current sheet to `characters`.
    void setColumnWidth(int column, double characters);

    // Writes the file. Throws PrintError naming the file when it cannot be written.
    // REQUIRES: called once; no writes afterwards.
    void save();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace print
