/*
 * Numbers a grid's display rows when lines of detail stand between its master rows, and supplies
 * what those lines show. read() builds one block per expanded row that has details; place() and
 * displayRowOf() then convert between display and master rows by binary search over the blocks. A
 * Place is valid only until the next read() or clear(), because it holds indexes into those
 * blocks. Rows are kept as snapshots, while columns, captions and widths are taken from the views
 * when asked for.
 */
#include "platform/ui/qt/DetailLines.h"

#include <algorithm>

#include "platform/ui/qt/CellAlignment.h"
#include "platform/ui/qt/Convert.h"

namespace ui::qt {

std::vector<GridTableView*> DetailLines::detailViews(const GridTableView& master) {
    std::vector<GridTableView*> views;
    if (master.level() == nullptr) return views;
    for (GridLevel* child : master.level()->levels())
        if (GridTableView* detail = child->gridView(); detail != nullptr) views.push_back(detail);
    return views;
}

bool DetailLines::hasDetails(const GridTableView& master) {
    return !detailViews(master).empty();
}

std::vector<GridColumn*> DetailLines::shownColumns(const GridTableView& detail) {
    const auto* banded = dynamic_cast<const BandedGridTableView*>(&detail);
    std::vector<GridColumn*> columns;
    for (int i = 0; i < detail.columnCount(); ++i) {
        GridColumn& c = detail.column(i);
        // A banded view decides through isColumnShown, which is asked in place of the column's own
        // flag.
        if (banded != nullptr ? banded->isColumnShown(c) : c.isVisible()) columns.push_back(&c);
    }
    return columns;
}

// Works in two steps: first the rows are fetched per detail view for all expanded masters
// together, then they are regrouped per master row. The expanded rows must come in ascending
// order, since the searches below rely on blocks_ and empty_ being sorted.
void DetailLines::read(GridTableView& master) {
    clear();
    const std::vector<int> expanded = master.expandedRows();
    if (expanded.empty()) return;
    const std::vector<GridTableView*> details = detailViews(master);
    // Per detail view, the rows of each expanded master row.
    std::vector<std::vector<std::vector<RowSnapshot>>> read;
    for (GridTableView* detail : details) {
        const data::Dataset* ds = detail->dataset();
        if (ds == nullptr || !ds->isActive() || ds->state() != data::DatasetState::Browse) {
            // A dataset that is closed or not browsing is not read. It still gets one empty list
            // per expanded row, so that read[d][i] below stays a valid index.
            read.emplace_back(expanded.size());
            continue;
        }
        std::vector<data::Variant> keys;
        // The keys follow the order of the expanded rows, and the lists that come back are matched
        // to them by position.
        for (int row : expanded) keys.push_back(master.masterKeyOf(row, *detail));
        read.push_back(detail->rowsOfMasters(keys));
    }
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        Block block;
        block.masterRow = expanded[i];
        // Display row of the master: its own number plus the detail lines already placed above it.
        // If rows 2 and 5 are expanded and row 2 has 4 lines, the blocks start at 2 and 5 + 4 = 9.
        block.first = expanded[i] + lineCount_;
        for (std::size_t d = 0; d < details.size(); ++d) {
            std::vector<RowSnapshot>& rows = read[d][i];
            const int detail = static_cast<int>(d);
            if (!rows.empty()) {
                block.lines.push_back({detail, Kind::Captions});
                for (std::size_t r = 0; r < rows.size(); ++r)
                    block.lines.push_back({detail, Kind::Row, static_cast<int>(r)});
                if (details[d]->footerVisible()) block.lines.push_back({detail, Kind::Footer});
            }
            // Pushed even when empty, because Line::detail indexes this list by detail view.
            block.rows.push_back(std::move(rows));
        }
        // An expanded row with no details shows nothing under it.
        if (block.lines.empty()) {
            empty_.push_back(block.masterRow);
            continue;
        }
        lineCount_ += static_cast<int>(block.lines.size());
        blocks_.push_back(std::move(block));
    }
}

DetailLines::Place DetailLines::place(int displayRow) const {
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), displayRow,
                                  [](int row, const Block& b) { return row < b.first; });
    if (after == blocks_.begin()) return {displayRow};
    const Block& b = *std::prev(after);
    const int offset = displayRow - b.first;
    const int lines = static_cast<int>(b.lines.size());
    if (offset == 0) return {b.masterRow};
    if (offset > lines) return {b.masterRow + offset - lines};
    return {b.masterRow, b.lines[static_cast<std::size_t>(offset - 1)].kind,
            static_cast<int>(std::prev(after) - blocks_.begin()), offset - 1};
}

const DetailLines::Block* DetailLines::blockAtOrAbove(int masterRow) const {
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), masterRow,
                                  [](int row, const Block& b) { return row < b.masterRow; });
    return after == blocks_.begin() ? nullptr : &*std::prev(after);
}

// The inverse of place() for master rows: with that same block, master row 3 is at display row 2 +
// 4 + 3 - 2 = 7. Rows above the first block keep their number.
int DetailLines::displayRowOf(int masterRow) const {
    const Block* b = blockAtOrAbove(masterRow);
    if (b == nullptr) return masterRow;
    if (b->masterRow == masterRow) return b->first;
    return b->first + static_cast<int>(b->lines.size()) + masterRow - b->masterRow;
}

QString DetailLines::button(int masterRow) const {
    if (const Block* b = blockAtOrAbove(masterRow); b != nullptr && b->masterRow == masterRow)
        return "-";
    // An expanded row without details has no block, so it has to be looked up in empty_ to tell it
    // from a collapsed one.
    return std::binary_search(empty_.begin(), empty_.end(), masterRow) ? QString() : "+";
}

std::vector<int> DetailLines::lineRows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(lineCount_));
    // A block at display row 2 with 4 lines gives 3, 4, 5 and 6.
    for (const Block& b : blocks_)
        for (std::size_t i = 0; i < b.lines.size(); ++i)
            rows.push_back(b.first + 1 + static_cast<int>(i));
    return rows;
}

std::vector<QString> DetailLines::texts(const GridTableView& master, const Place& place) const {
    std::vector<QString> texts;
    if (place.kind == Kind::Master) return texts;
    const Block& b = blocks_.at(static_cast<std::size_t>(place.block));
    const Line& line = b.lines.at(static_cast<std::size_t>(place.line));
    const std::vector<GridTableView*> details = detailViews(master);
    // The views are listed afresh here, so there may be fewer than when the line was read; such a
    // line has no texts.
    if (static_cast<std::size_t>(line.detail) >= details.size()) return texts;
    const GridTableView& detail = *details[static_cast<std::size_t>(line.detail)];
    const std::vector<RowSnapshot>& rows = b.rows[static_cast<std::size_t>(line.detail)];
    for (GridColumn* c : shownColumns(detail)) {
        if (line.kind == Kind::Captions)
            texts.push_back(toQt(c->caption()));
        else if (line.kind == Kind::Footer)
            texts.push_back(toQt(detail.footerText(*c, rows)));
        else
            texts.push_back(
                toQt(detail.displayText(rows.at(static_cast<std::size_t>(line.row)), *c)));
    }
    return texts;
}

std::vector<GridColumn*> DetailLines::lineColumns(const GridTableView& master,
                                                  const Place& place) const {
    if (place.kind == Kind::Master) return {};
    const Line& line = blocks_.at(static_cast<std::size_t>(place.block))
                           .lines.at(static_cast<std::size_t>(place.line));
    const std::vector<GridTableView*> details = detailViews(master);
    if (static_cast<std::size_t>(line.detail) >= details.size()) return {};
    return shownColumns(*details[static_cast<std::size_t>(line.detail)]);
}

// Goes through the same shownColumns list as texts(), so the entries of both match by position.
std::vector<int> DetailLines::widths(const GridTableView& master, const Place& place) const {
    std::vector<int> widths;
    for (GridColumn* c : lineColumns(master, place)) widths.push_back(c->width());
    return widths;
}

// The captions line stands as the master's header does, centred.
std::vector<Qt::Alignment> DetailLines::alignments(const GridTableView& master,
                                                   const Place& place) const {
    std::vector<Qt::Alignment> alignments;
    for (GridColumn* c : lineColumns(master, place))
        alignments.push_back(place.kind == Kind::Captions ? Qt::AlignCenter : cellAlignment(*c));
    return alignments;
}

}  // namespace ui::qt
