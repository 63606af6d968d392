#pragma once
// The lines a grid shows under its expanded master rows, between them: for each expanded row and
// each detail view (the views on the child levels of the master's level), a line of the view's
// column captions, a line per detail row and, when the view shows a footer, a line of its footer
// over that row's details. Display rows number the master rows with these lines among them.
//
// The details are read when the rows are read again (an expansion or collapse is one such
// change): only the expanded rows', in one pass over each detail view's dataset. Their texts are
// formatted when asked for (the lines being painted).

#include <QString>
#include <vector>

#include "platform/ui/GridView.h"

namespace ui::qt {

class DetailLines {
  public:
    enum class Kind { Master, Captions, Row, Footer };
    // Where a display row falls: a master row (line -1) or a line of a master row's details.
    struct Place {
        int masterRow = -1;
        Kind kind = Kind::Master;
        int block = -1;
        int line = -1;
    };

    // Whether `master`'s level has a child level with a view (its rows then get expand buttons).
    static bool hasDetails(const GridTableView& master);
    // Reads the details of `master`'s expanded rows again.
    void read(GridTableView& master);
    void clear() { blocks_.clear(), empty_.clear(), lineCount_ = 0; }
    // All the detail lines shown.
    int lineCount() const { return lineCount_; }
    // REQUIRES: 0 <= displayRow < the master's rows + lineCount().
    Place place(int displayRow) const;
    int displayRowOf(int masterRow) const;
    // The display rows that are detail lines, in order.
    std::vector<int> lineRows() const;
    // The expand button of a master row: "+" (collapsed), "-" (expanded) or none (expanded with
    // no details: it has nothing to show).
    QString button(int masterRow) const;
    // The texts of a detail line (captions, cells or footers), one per shown column of its view,
    // and the widths of those columns.
    std::vector<QString> texts(const GridTableView& master, const Place& place) const;
    std::vector<int> widths(const GridTableView& master, const Place& place) const;
    std::vector<Qt::Alignment> alignments(const GridTableView& master, const Place& place) const;

  private:
    struct Line {
        int detail = 0;  // the index of its view among the master's detail views
        Kind kind = Kind::Row;
        int row = -1;  // Kind::Row: the detail row among the block's rows of that view
    };
    struct Block {
        int masterRow = 0;
        int first = 0;  // the display row of the master row
        std::vector<Line> lines;
        std::vector<std::vector<RowSnapshot>> rows;  // per detail view
    };
    static std::vector<GridTableView*> detailViews(const GridTableView& master);
    static std::vector<GridColumn*> shownColumns(const GridTableView& detail);
    // The shown columns of the detail view a line belongs to.
    std::vector<GridColumn*> lineColumns(const GridTableView& master, const Place& place) const;
    // The block of the last expanded row at or above `masterRow`'s place, or nullptr.
    const Block* blockAtOrAbove(int masterRow) const;

    std::vector<Block> blocks_;  // by master row
    std::vector<int> empty_;     // the expanded rows with no details, in order
    int lineCount_ = 0;
};

}  // namespace ui::qt
