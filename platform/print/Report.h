#pragma once
// A banded report: title, page header, column header, group headers and footers, detail over a
// row source, summary and page footer. generate() lays the bands out on A4 pages and gives the
// page model that the preview shows and the writers output. Items can be added, moved and
// removed at run time (a listing builds its columns from a grid).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/Page.h"

namespace print {

// The rows a detail band prints. The report moves through them; it never owns them.
class RowSource {
  public:
    virtual ~RowSource() = default;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false when there is no next row (the rows stay on the last one).
    virtual bool next() = 0;
    // Moves back to the previous row; false when there is none. A group's footer prints on the
    // group's last row, which the report finds again through it once the next row has shown
    // that the group ends. By default the rows cannot go back: throws PrintError.
    virtual bool prior();
    // The display text of a field of the current row ("" for null).
    // Throws PrintError for a field the rows do not have.
    virtual std::string text(std::string_view field) const = 0;
    // The number of a field of the current row (nullopt for null), for sums and formatted
    // fields. By default the rows have no numbers: throws PrintError.
    virtual std::optional<double> number(std::string_view field) const;
};

enum class ItemKind {
    Label,        // fixed caption
    Field,        // the text of a field of the current row
    SystemField,  // print date, print date and time, page number
    Memo,         // a text or a field that wraps and makes its band grow
    Image,        // PNG or JPEG bytes stretched into the box
    Line,         // from (left, top) to (left + width, top + height) within the band
    Rectangle,    // the box filled with `fill`
    CheckBox,     // a square box of the item's height, crossed when `checked`
    Sum,          // the sum of a field's numbers over the rows of the band: a group footer's
                  // group, the summary's whole report; printed with `format`
};

// PageCount is the number of pages of the whole document, known once every band is laid out.
enum class SystemValue { PrintDate, PrintDateTime, PageNumber, PageCount };

struct ReportItem {
    std::string name;
    ItemKind kind = ItemKind::Label;
    std::string caption;  // Label, and Memo without a field
    std::string field;    // Field, and Memo bound to a field
    SystemValue system = SystemValue::PageNumber;
    double left = 0, top = 0, width = 0, height = 5;  // mm within the band
    Alignment alignment = Alignment::Left;
    Font font;
    bool visible = true;
    std::vector<std::uint8_t> image;
    Rgb fill{255, 255, 255};  // Rectangle
    bool checked = false;     // CheckBox
    // Field and Sum: the text of a number (a Field with a format prints its number through it;
    // null prints ""). A Sum without one prints the shortest form of the number.
    std::function<std::string(double)> format;
};

struct SubReport;

struct Band {
    double height = 0;  // mm; a memo may make one printing of the band taller
    bool visible = true;
    std::vector<ReportItem> items;
    // Runs before each printing of the band (labels filled from the form's fields and the like).
    std::function<void(Band&)> beforePrint;
    // Runs after each printing of the band (a group header that decides, order by order, whether
    // the next group starts a page).
    std::function<void(Band&)> afterPrint;
    // Printed in the flow after each printing of the band (the items of an order under its
    // header). Shared so that a band stays copyable.
    std::shared_ptr<SubReport> subReport;

    // Adds an item and returns it. The reference is valid until the next add or remove.
    ReportItem& add(ReportItem item);
    // The item of that name, or nullptr.
    ReportItem* find(std::string_view name);
    // Removes the item of that name; no error when there is none.
    void remove(std::string_view name);
};

// A group breaks when the text of its key field changes between two rows.
struct Group {
    std::string keyField;
    Band header;
    Band footer;
    // The group's header starts a new page unless nothing of the body is on the page yet. Read
    // as each header prints, so a band's handler may change it while printing.
    bool newPage = false;
    // A group that does not fit on the rest of the page, but fits on an empty one, starts a new
    // page; a group taller than a page flows on from where it is.
    bool keepTogether = false;
};

class Report {
  public:
    std::string title;
    Orientation orientation = Orientation::Portrait;
    double marginTop = 10, marginBottom = 10, marginLeft = 10, marginRight = 10;
    bool printIfEmpty = true;  // an empty source still gives one page with its headers

    Band titleBand;     // once, on the first page, under the page header
    Band pageHeader;    // on every page
    Band columnHeader;  // on every page, under the page header (and the title)
    std::vector<Group> groups;
    Band detail;      // once per row
    Band summary;     // once, after the last row
    Band pageFooter;  // at the bottom of every page

    // Runs once at the start of generate() (labels filled before printing).
    std::function<void(Report&)> beforePrint;
    // The print date and time, days since 1899-12-30; the system clock when not set.
    std::function<double()> clock;

    // The rows of the detail band; nullptr prints no detail. Not owned.
    void setRows(RowSource* rows) { rows_ = rows; }
    RowSource* rows() const { return rows_; }

    // The printable width of a band in the current orientation (mm).
    double bandWidth() const;

    // Lays out every band on pages. Throws PrintError when a band is taller than a page, and
    // whatever the row source throws.
    Document generate();

  private:
    RowSource* rows_ = nullptr;
};

// Line height and an estimate of the width of a text in a font (mm), used to wrap memos.
double lineHeight(const Font& font);
double estimatedTextWidth(std::string_view text, const Font& font);

// The current local date and time as days since 1899-12-30.
double localNow();

// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss" of a date-time (days since 1899-12-30).
std::string formatDate(double dateTime);
std::string formatDateTime(double dateTime);

}  // namespace print
