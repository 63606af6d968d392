#include "platform/print/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/base/Days.h"
#include "platform/base/Text.h"

namespace print {
namespace {

constexpr double kPointInMm = 25.4 / 72.0;

// Splits a text into lines that fit `width` (mm) by whole words; explicit line breaks stay.
std::vector<std::string> wrap(const std::string& text, double width, const Font& font) {
    std::vector<std::string> lines;
    std::size_t start = 0;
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
            if (!line.empty() && width > 0 && estimatedTextWidth(candidate, font) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (blank == std::string::npos) break;
            pos = blank + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Lays the bands out page by page.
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
        if (report_.titleBand.visible) place(report_.titleBand, false);
        if (report_.columnHeader.visible) place(report_.columnHeader, false);
        RowSource* rows = report_.rows();
        bool any = rows != nullptr && rows->first();
        std::vector<std::string> keys(report_.groups.size());
        bool firstRow = true;
        while (any) {
            for (std::size_t g = 0; g < report_.groups.size(); ++g) {
                const std::string key = rows->text(report_.groups[g].keyField);
                if (firstRow || key != keys[g]) {
                    if (!firstRow) closeGroups(g);
                    for (std::size_t h = g; h < report_.groups.size(); ++h) {
                        keys[h] = rows->text(report_.groups[h].keyField);
                        placeFlowing(report_.groups[h].header);
                    }
                    break;
                }
            }
            addToSums(*rows);
            placeFlowing(report_.detail);
            firstRow = false;
            any = rows->next();
        }
        if (!firstRow) closeGroups(0);
        placeFlowing(report_.summary);
        finishPage();
        if (firstRow && !report_.printIfEmpty && rows != nullptr) document_.pages.clear();
    }

  private:
    void closeGroups(std::size_t from) {
        for (std::size_t g = report_.groups.size(); g-- > from;) {
            placeFlowing(report_.groups[g].footer);
            std::erase_if(
                totals_, [&](const auto& t) { return t.first.first == &report_.groups[g].footer; });
        }
    }

    void addToSums(const RowSource& rows) {
        auto add = [&](const Band& band) {
            for (const auto& item : band.items) {
                if (item.kind == ItemKind::Sum)
                    totals_[{&band, item.name}] += rows.number(item.field).value_or(0);
            }
        };
        for (const auto& group : report_.groups) add(group.footer);
        add(report_.summary);
    }

    std::string sumText(const Band& band, const ReportItem& item) const {
        const auto it = totals_.find({&band, item.name});
        const double total = it == totals_.end() ? 0 : it->second;
        if (item.format) return item.format(total);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", total);
        return buffer;
    }

    double bottomLimit() const {
        const double footer = report_.pageFooter.visible ? report_.pageFooter.height : 0;
        return height_ - report_.marginBottom - footer;
    }

    void startPage() {
        document_.pages.emplace_back();
        Page& page = document_.pages.back();
        page.width = width_;
        page.height = height_;
        y_ = report_.marginTop;
        if (report_.pageHeader.visible) place(report_.pageHeader, false);
    }

    void finishPage() {
        if (report_.pageFooter.visible) {
            y_ = height_ - report_.marginBottom - report_.pageFooter.height;
            place(report_.pageFooter, false);
        }
    }

    // A band in the flow of the page: starts a new page when it does not fit.
    void placeFlowing(Band& band) {
        if (!band.visible || (band.items.empty() && band.height <= 0)) return;
        if (band.beforePrint) band.beforePrint(band);
        const double height = measure(band);
        if (height > bottomLimit() - report_.marginTop) {
            throw PrintError("a band is taller than the page");
        }
        if (y_ + height > bottomLimit()) {
            finishPage();
            startPage();
            if (report_.columnHeader.visible) place(report_.columnHeader, false);
        }
        draw(band, height);
    }

    void place(Band& band, bool /*flowing*/) {
        if (band.beforePrint) band.beforePrint(band);
        draw(band, measure(band));
    }

    double measure(const Band& band) const {
        double height = band.height;
        for (const auto& item : band.items) {
            if (!item.visible || item.kind != ItemKind::Memo) continue;
            const auto lines = wrap(memoText(item), item.width, item.font);
            height = std::max(height,
                              item.top + static_cast<double>(lines.size()) * lineHeight(item.font));
        }
        return height;
    }

    std::string memoText(const ReportItem& item) const {
        return item.field.empty() ? item.caption : report_.rows()->text(item.field);
    }

    std::string itemText(const ReportItem& item) const {
        switch (item.kind) {
            case ItemKind::Label:
                return item.caption;
            case ItemKind::Field: {
                if (report_.rows() == nullptr)
                    throw PrintError("field " + item.field + " has no rows");
                if (!item.format) return report_.rows()->text(item.field);
                const std::optional<double> number = report_.rows()->number(item.field);
                return number ? item.format(*number) : std::string();
            }
            case ItemKind::SystemField:
                switch (item.system) {
                    case SystemValue::PrintDate:
                        return formatDate(now_);
                    case SystemValue::PrintDateTime:
                        return formatDateTime(now_);
                    case SystemValue::PageNumber:
                        return std::to_string(document_.pages.size());
                }
                return {};
            default:
                return {};
        }
    }

    void draw(const Band& band, double height) {
        Page& page = document_.pages.back();
        const double left = report_.marginLeft;
        for (const auto& item : band.items) {
            if (!item.visible) continue;
            const double top = y_ + item.top;
            switch (item.kind) {
                case ItemKind::Label:
                case ItemKind::Field:
                case ItemKind::SystemField:
                    page.items.push_back(TextItem{left + item.left, top, item.width, item.height,
                                                  itemText(item), item.font, item.alignment});
                    break;
                case ItemKind::Memo: {
                    double lineTop = top;
                    for (auto& line : wrap(memoText(item), item.width, item.font)) {
                        page.items.push_back(TextItem{left + item.left, lineTop, item.width,
                                                      lineHeight(item.font), std::move(line),
                                                      item.font, item.alignment});
                        lineTop += lineHeight(item.font);
                    }
                    break;
                }
                case ItemKind::Image:
                    page.items.push_back(
                        ImageItem{left + item.left, top, item.width, item.height, item.image});
                    break;
                case ItemKind::Line:
                    page.items.push_back(LineItem{left + item.left, top,
                                                  left + item.left + item.width, top + item.height,
                                                  0.2});
                    break;
                case ItemKind::Rectangle:
                    page.items.push_back(
                        RectItem{left + item.left, top, item.width, item.height, item.fill, 0});
                    break;
                case ItemKind::CheckBox: {
                    const double side = std::min(item.width, item.height);
                    const double x = left + item.left;
                    page.items.push_back(RectItem{x, top, side, side, std::nullopt, 0.2});
                    if (item.checked) {
                        page.items.push_back(LineItem{x, top, x + side, top + side, 0.2});
                        page.items.push_back(LineItem{x, top + side, x + side, top, 0.2});
                    }
                    break;
                }
                case ItemKind::Sum:
                    page.items.push_back(TextItem{left + item.left, top, item.width, item.height,
                                                  sumText(band, item), item.font, item.alignment});
                    break;
            }
        }
        y_ += height;
    }

    Report& report_;
    Document& document_;
    // The running sums of the Sum items, by band and item name.
    std::map<std::pair<const Band*, std::string>, double> totals_;
    double now_;
    double width_ = 210;
    double height_ = 297;
    double y_ = 0;
};

}  // namespace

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

void Band::remove(std::string_view name) {
    std::erase_if(items, [&](const ReportItem& i) { return i.name == name; });
}

double Report::bandWidth() const {
    return a4(orientation).width - marginLeft - marginRight;
}

Document Report::generate() {
    if (beforePrint) beforePrint(*this);
    Document document;
    document.title = title;
    Layout(*this, document, clock ? clock() : localNow()).run();
    return document;
}

double lineHeight(const Font& font) {
    return font.size * kPointInMm * 1.15;
}

double estimatedTextWidth(std::string_view text, const Font& font) {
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
