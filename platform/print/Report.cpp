/*
 * Lays a report's bands out on pages and returns the finished page model. Layout::run walks the
 * rows once, opening and closing groups as their keys change. Body bands pass through emit,
 * produce, deliver and flow to draw; page headers and footers, the title and the column header
 * skip the flow and go through place. The stages share y_, the next free height on the last page,
 * and bodyStarted_, which keeps requested breaks from leaving an empty body. Page counts are
 * filled in last, when the number of pages is settled.
 */
#include "platform/print/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <type_traits>
#include <utility>

#include "platform/base/Days.h"
#include "platform/base/Text.h"
#include "platform/print/SubReport.h"

namespace print {
namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a 10-point font is about 3.53 mm high.
constexpr double kPointInMm = 25.4 / 72.0;

// Splits a text into lines that fit `width` (mm) by whole words; explicit line breaks stay.
std::vector<std::string> wrap(const std::string& text, double width, const Font& font) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets an empty text through once, giving one empty line; a text that ends in a line
    // break likewise gives a last empty line.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            const auto blank = paragraph.find(' ', pos);
            const std::string word =
                paragraph.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The first word of a line is taken whatever its width, so a word wider than the box
            // stands alone on a line and is not split. A width of 0 or less turns wrapping off.
            if (!line.empty() && width > 0 && estimatedTextWidth(candidate, font) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (blank == std::string::npos) break;
            // Two blanks in a row give an empty word, which keeps the second blank inside a line
            // but drops blanks at its start.
            pos = blank + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// One printing of a band: its items placed relative to the band's top, with the texts that
// depend on the page (page number and count) filled when it is drawn.
struct Printing {
    double height = 0;
    std::vector<PageItem> items;
    std::vector<std::size_t> pageNumbers;  // indexes of the items showing the page number
    std::vector<std::size_t> pageCounts;   // indexes of the items showing the page count
    bool breakBefore = false;              // a group header that starts a new page
};

// Lays the bands out page by page. A kept-together group is collected whole before it is
// placed, so that it can move to a new page when it does not fit.
class Layout {
  public:
    Layout(Report& report, Document& document, double now)
        : report_(report), document_(document), now_(now) {
        const PaperSize paper = a4(report.orientation);
        width_ = paper.width;
        height_ = paper.height;
    }

    void run() {
        startPage();
        if (report_.titleBand.visible) place(report_.titleBand);
        if (report_.columnHeader.visible) place(report_.columnHeader);
        // Noted after the first page's fixed bands are drawn; placeKeptGroup measures from here
        // whether a group would fit on an empty page.
        bodyTop_ = y_;
        RowSource* rows = report_.rows();
        bool any = rows != nullptr && rows->first();
        std::vector<std::string> keys(report_.groups.size());
        bool firstRow = true;
        while (any) {
            for (std::size_t g = 0; g < report_.groups.size(); ++g) {
                // A change at level g also ends the levels inside it, even if their own key text
                // is the same. With keys A/1 followed by B/1, both groups close and both open
                // again. The first row opens all levels from 0.
                if (firstRow || rows->text(report_.groups[g].keyField) != keys[g]) {
                    // The old groups close before the new keys are stored and the new headers
                    // printed, and the call leaves the source on the new row again.
                    if (!firstRow) closeGroupsOnTheirLastRow(*rows, g);
                    for (std::size_t h = g; h < report_.groups.size(); ++h) {
                        keys[h] = rows->text(report_.groups[h].keyField);
                        openGroup(report_.groups[h]);
                    }
                    break;
                }
            }
            // Added after the old groups have closed, so the row counts in the group it belongs to
            // and not in the one that just ended.
            addToSums(*rows);
            emit(report_.detail, rows);
            firstRow = false;
            any = rows->next();
        }
        // No step back is needed here: after a failed next() the rows still stand on the last one.
        // With no rows, no group was opened and none is closed.
        if (!firstRow) closeGroups(0);
        emit(report_.summary, rows);
        finishPage();
        // Must follow finishPage, because the last page footer may itself show the page count.
        fillPageCounts();
        // A report with no row source at all keeps its page; the pages are dropped just for a
        // source that turned out empty.
        if (firstRow && !report_.printIfEmpty && rows != nullptr) document_.pages.clear();
    }

  private:
    // The break is noticed one row too late, so the source steps back for the footers to read
    // their own last row, then forward again. A source that keeps the default prior() throws here,
    // at the first key change.
    void closeGroupsOnTheirLastRow(RowSource& rows, std::size_t from) {
        rows.prior();
        closeGroups(from);
        rows.next();
    }

    void openGroup(Group& group) {
        // Set before the header is emitted so that the header is collected too. A kept group
        // inside another kept group joins the outer one's collection.
        if (group.keepTogether && keptGroup_ == nullptr) keptGroup_ = &group;
        // newPage is copied at this call, before the header's handlers run, so a change they make
        // acts on the next header of the group.
        emit(group.header, report_.rows(), group.newPage);
    }

    void closeGroups(std::size_t from) {
        // Runs from the innermost group outwards and includes `from`: with three groups and from =
        // 1 it closes 2, then 1. The decrement inside the test keeps the unsigned index from
        // wrapping when from is 0.
        for (std::size_t g = report_.groups.size(); g-- > from;) {
            Group& group = report_.groups[g];
            emit(group.footer, report_.rows());
            // Cleared once the footer has been produced, so the next group of this level starts
            // from zero while outer groups and the summary go on adding.
            std::erase_if(totals_, [&](const auto& t) { return t.first.first == &group.footer; });
            // Placed after the footer is emitted, so the footer is measured and moved with its
            // group.
            if (keptGroup_ == &group) placeKeptGroup();
        }
    }

    void addToSums(const RowSource& rows, const Band& band) {
        for (const auto& item : band.items) {
            if (item.kind == ItemKind::Sum)
                totals_[{&band, item.name}] += rows.number(item.field).value_or(0);
        }
    }

    void addToSums(const RowSource& rows) {
        // One row feeds the footers of all group levels and the summary together. Rows of 10 and 5
        // in one group and 7 in the next give footers of 15 and 7 and a summary of 22.
        for (const auto& group : report_.groups) addToSums(rows, group.footer);
        addToSums(rows, report_.summary);
    }

    std::string sumText(const Band& band, const ReportItem& item) const {
        const auto it = totals_.find({&band, item.name});
        // A band that had no rows has no entry and prints a sum of 0.
        const double total = it == totals_.end() ? 0 : it->second;
        if (item.format) return item.format(total);
        char buffer[64];
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        std::snprintf(buffer, sizeof buffer, "%.15g", total);
        return buffer;
    }

    // The lowest point a body band may reach. A 297 mm page with a 10 mm margin and an 8 mm footer
    // gives 279.
    double bottomLimit() const {
        const double footer = report_.pageFooter.visible ? report_.pageFooter.height : 0;
        return height_ - report_.marginBottom - footer;
    }

    void startPage() {
        // The page is added first because draw writes to the last page of the document. The column
        // header is left to the callers, since on the first page the title comes before it.
        document_.pages.emplace_back();
        Page& page = document_.pages.back();
        page.width = width_;
        page.height = height_;
        y_ = report_.marginTop;
        bodyStarted_ = false;
        if (report_.pageHeader.visible) place(report_.pageHeader);
    }

    void finishPage() {
        if (report_.pageFooter.visible) {
            // Jumps to the space that bottomLimit keeps free. y_ is of no use to the body after
            // this until startPage resets it.
            y_ = height_ - report_.marginBottom - report_.pageFooter.height;
            place(report_.pageFooter);
        }
    }

    void newPage() {
        finishPage();
        startPage();
        if (report_.columnHeader.visible) place(report_.columnHeader);
    }

    // A band of the body: printed, then its sub-report, each kept for its group or flowed.
    void emit(Band& band, RowSource* rows, bool breakBefore = false) {
        // A band skipped here runs neither its handlers nor its sub-report. Visibility is tested
        // before beforePrint, so a handler that hides its own band affects the next printing, not
        // this one.
        if (!band.visible || (band.items.empty() && band.height <= 0 && !band.subReport)) return;
        if (band.beforePrint) band.beforePrint(band);
        // Texts and sums are fixed now, while the source is on the right row; a kept printing may
        // be drawn many rows later.
        Printing printing = produce(band, rows);
        printing.breakBefore = breakBefore;
        deliver(std::move(printing));
        if (band.afterPrint) band.afterPrint(band);
        // The sub-report's bands come back through emit, so they are collected with a kept group
        // and may hold sub-reports of their own.
        if (band.subReport) runSubReport(*band.subReport);
    }

    void runSubReport(SubReport& sub) {
        if (sub.beforePrint) sub.beforePrint();
        // The same sub-report prints again for later parent rows, and its total is still stored
        // under the summary's address; without this the sums would run on from the previous
        // printing.
        std::erase_if(totals_, [&](const auto& t) { return t.first.first == &sub.summary; });
        emit(sub.header, sub.rows);
        for (bool any = sub.rows != nullptr && sub.rows->first(); any; any = sub.rows->next()) {
            addToSums(*sub.rows, sub.summary);
            emit(sub.detail, sub.rows);
        }
        emit(sub.summary, sub.rows);
    }

    void deliver(Printing printing) {
        if (keptGroup_ != nullptr)
            kept_.push_back(std::move(printing));
        else
            flow(std::move(printing));
    }

    void placeKeptGroup() {
        keptGroup_ = nullptr;
        std::vector<Printing> kept = std::move(kept_);
        kept_.clear();
        if (kept.empty()) return;
        // A requested break comes first, so the fit below is measured from the new page's
        // position.
        if (kept.front().breakBefore && bodyStarted_) newPage();
        // Clears the first flag alone; the header of an inner group further down the list keeps
        // its own request, which flow carries out.
        kept.front().breakBefore = false;
        double total = 0;
        for (const auto& printing : kept) total += printing.height;
        const bool fitsOnAnEmptyPage = bodyTop_ + total <= bottomLimit();
        // With a limit of 279, bodyTop_ 30 and y_ 200, a group of 100 mm moves to a new page, as
        // 300 is too low and 130 fits. One of 260 mm fits nowhere whole, so it starts at 200 and
        // flow breaks it between bands.
        if (bodyStarted_ && y_ + total > bottomLimit() && fitsOnAnEmptyPage) newPage();
        for (auto& printing : kept) flow(std::move(printing));
    }

    // Places a printing in the flow of the page: a new page when it does not fit.
    void flow(Printing printing) {
        // The height already includes memo growth. Tested before any page change, since no new
        // page would make room for such a band.
        if (printing.height > bottomLimit() - report_.marginTop) {
            throw PrintError("a band is taller than the page");
        }
        // A requested break is ignored while the body is empty, so the first group does not leave
        // a blank page behind; a band that does not fit breaks in either case.
        if ((printing.breakBefore && bodyStarted_) || y_ + printing.height > bottomLimit()) {
            newPage();
        }
        draw(std::move(printing));
        bodyStarted_ = true;
    }

    // A band outside the flow (page header and footer, title, column header).
    void place(Band& band) {
        if (band.beforePrint) band.beforePrint(band);
        // Drawn at y_ with no fit test and without setting bodyStarted_. Fields read the row the
        // report's source is on when the page is made.
        draw(produce(band, report_.rows()));
        if (band.afterPrint) band.afterPrint(band);
    }

    // A band grows for its memos but never shrinks below its own height. Three lines of a 10-point
    // memo at top 2 need 2 + 3 * 4.06, about 14.2 mm, so a 10 mm band becomes that high. It must
    // wrap exactly as produce does, or text would overrun the next band.
    double measure(const Band& band, RowSource* rows) const {
        double height = band.height;
        for (const auto& item : band.items) {
            if (!item.visible || item.kind != ItemKind::Memo) continue;
            const auto lines = wrap(memoText(item, rows), item.width, item.font);
            height = std::max(height,
                              item.top + static_cast<double>(lines.size()) * lineHeight(item.font));
        }
        return height;
    }

    static std::string memoText(const ReportItem& item, RowSource* rows) {
        if (item.field.empty()) return item.caption;
        if (rows == nullptr) throw PrintError("memo " + item.name + " has no rows");
        return rows->text(item.field);
    }

    std::string itemText(const ReportItem& item, RowSource* rows) const {
        switch (item.kind) {
            case ItemKind::Label:
                return item.caption;
            case ItemKind::Field: {
                if (rows == nullptr) throw PrintError("field " + item.field + " has no rows");
                // A formatted field needs a number from the source; an unformatted one takes the
                // display text, which works for sources without numbers.
                if (!item.format) return rows->text(item.field);
                const std::optional<double> number = rows->number(item.field);
                return number ? item.format(*number) : std::string();
            }
            case ItemKind::SystemField:
                switch (item.system) {
                    case SystemValue::PrintDate:
                        return formatDate(now_);
                    case SystemValue::PrintDateTime:
                        return formatDateTime(now_);
                    case SystemValue::PageNumber:
                    case SystemValue::PageCount:
                        return {};  // filled when drawn, or once every page is known
                }
                return {};
            default:
                return {};
        }
    }

    // The band's items as page items, placed relative to the band's top.
    Printing produce(const Band& band, RowSource* rows) const {
        Printing printing;
        printing.height = measure(band, rows);
        const double left = report_.marginLeft;
        auto& out = printing.items;
        for (const auto& item : band.items) {
            if (!item.visible) continue;
            const double top = item.top;
            switch (item.kind) {
                case ItemKind::Label:
                case ItemKind::Field:
                case ItemKind::SystemField:
                    // The index is taken before the push, so it names the item about to be added.
                    // It can differ from the position in the band, as hidden items add nothing and
                    // a memo adds one item per line.
                    if (item.kind == ItemKind::SystemField &&
                        item.system == SystemValue::PageNumber)
                        printing.pageNumbers.push_back(out.size());
                    if (item.kind == ItemKind::SystemField && item.system == SystemValue::PageCount)
                        printing.pageCounts.push_back(out.size());
                    out.push_back(TextItem{left + item.left, top, item.width, item.height,
                                           itemText(item, rows), item.font, item.alignment});
                    break;
                case ItemKind::Memo: {
                    double lineTop = top;
                    for (auto& line : wrap(memoText(item, rows), item.width, item.font)) {
                        out.push_back(TextItem{left + item.left, lineTop, item.width,
                                               lineHeight(item.font), std::move(line), item.font,
                                               item.alignment});
                        lineTop += lineHeight(item.font);
                    }
                    break;
                }
                case ItemKind::Image:
                    out.push_back(
                        ImageItem{left + item.left, top, item.width, item.height, item.image});
                    break;
                case ItemKind::Line:
                    out.push_back(LineItem{left + item.left, top, left + item.left + item.width,
                                           top + item.height, 0.2});
                    break;
                case ItemKind::Rectangle:
                    out.push_back(
                        RectItem{left + item.left, top, item.width, item.height, item.fill, 0});
                    break;
                case ItemKind::CheckBox: {
                    // The shorter side rules: an 8 by 5 mm item gives a 5 mm square at its top
                    // left corner.
                    const double side = std::min(item.width, item.height);
                    const double x = left + item.left;
                    out.push_back(RectItem{x, top, side, side, std::nullopt, 0.2});
                    if (item.checked) {
                        out.push_back(LineItem{x, top, x + side, top + side, 0.2});
                        out.push_back(LineItem{x, top + side, x + side, top, 0.2});
                    }
                    break;
                }
                case ItemKind::Sum:
                    // Needs the original band, not a copy, because its address is part of the key
                    // of the total.
                    out.push_back(TextItem{left + item.left, top, item.width, item.height,
                                           sumText(band, item), item.font, item.alignment});
                    break;
            }
        }
        return printing;
    }

    // Moves a printing down to the current position of the current page.
    void draw(Printing printing) {
        Page& page = document_.pages.back();
        // Pages are only appended while laying out, so the number of pages so far is the current
        // page's number.
        for (std::size_t i : printing.pageNumbers)
            std::get<TextItem>(printing.items[i]).text = std::to_string(document_.pages.size());
        // Recorded before the items are added: with 12 items on the page, index 3 of the printing
        // becomes slot 15. Indexes are kept rather than pointers, which would break when the
        // vectors grow.
        for (std::size_t i : printing.pageCounts)
            pageCountSlots_.push_back({document_.pages.size() - 1, page.items.size() + i});
        for (auto& item : printing.items) {
            std::visit(
                [&](auto& placed) {
                    using T = std::decay_t<decltype(placed)>;
                    // A line has two heights to shift, the other items one. The left margin was
                    // already added in produce.
                    if constexpr (std::is_same_v<T, LineItem>) {
                        placed.y1 += y_;
                        placed.y2 += y_;
                    } else {
                        placed.top += y_;
                    }
                },
                item);
            page.items.push_back(std::move(item));
        }
        y_ += printing.height;
    }

    void fillPageCounts() {
        const std::string count = std::to_string(document_.pages.size());
        for (const auto& [page, item] : pageCountSlots_)
            std::get<TextItem>(document_.pages[page].items[item]).text = count;
    }

    Report& report_;
    Document& document_;
    // The running sums of the Sum items, by band and item name.
    std::map<std::pair<const Band*, std::string>, double> totals_;
    // Taken once for the whole print, so the date and time agree on all pages.
    double now_;
    double width_ = 210;
    double height_ = 297;
    double y_ = 0;
    double bodyTop_ = 0;        // where the body starts on a page (under the column header)
    bool bodyStarted_ = false;  // a band of the body is on the current page
    // The group being collected into kept_; while it is null, printings go straight to the page.
    Group* keptGroup_ = nullptr;
    std::vector<Printing> kept_;
    std::vector<std::pair<std::size_t, std::size_t>> pageCountSlots_;  // page, item
};

}  // namespace

bool RowSource::prior() {
    throw PrintError("the rows of a grouped report cannot go back to the group's last row");
}

std::optional<double> RowSource::number(std::string_view field) const {
    throw PrintError("the rows give no number for the field " + std::string(field));
}

ReportItem& Band::add(ReportItem item) {
    items.push_back(std::move(item));
    return items.back();
}

ReportItem* Band::find(std::string_view name) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const ReportItem& i) { return i.name == name; });
    return it == items.end() ? nullptr : &*it;
}

// Erases all items with this name, whereas find returns the first.
void Band::remove(std::string_view name) {
    std::erase_if(items, [&](const ReportItem& i) { return i.name == name; });
}

double Report::bandWidth() const {
    return a4(orientation).width - marginLeft - marginRight;
}

Document Report::generate() {
    // Runs before the title, paper and groups are read, so it may change them. Once the layout
    // runs, groups must not be added or removed: the keys are sized once, and totals_ and
    // keptGroup_ hold addresses into them.
    if (beforePrint) beforePrint(*this);
    Document document;
    document.title = title;
    Layout(*this, document, clock ? clock() : localNow()).run();
    return document;
}

// The 1.15 adds space between lines: 12 points give about 4.87 mm.
double lineHeight(const Font& font) {
    return font.size * kPointInMm * 1.15;
}

double estimatedTextWidth(std::string_view text, const Font& font) {
    // An average character width as a share of the font size, with monospaced taking precedence
    // over bold. Ten characters of regular 12-point text count as about 21.2 mm.
    const double em = font.monospaced ? 0.6 : (font.bold ? 0.56 : 0.5);
    return static_cast<double>(base::utf8::length(text)) * font.size * kPointInMm * em;
}

double localNow() {
    return base::toDays(base::localNow());
}

std::string formatDate(double dateTime) {
    const auto c = base::fromDays(dateTime);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", c.day, c.month, c.year);
    return buffer;
}

std::string formatDateTime(double dateTime) {
    const auto c = base::fromDays(dateTime);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year,
                  c.hour, c.minute, c.second);
    return buffer;
}

}  // namespace print
