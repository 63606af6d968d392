#pragma once
// A row of texts lined up with a table's columns: the band captions above a grid and its
// footer below it. Each text spans one or more adjacent columns and follows their widths and
// the horizontal scrolling.

#include <QLabel>
#include <QString>
#include <QWidget>
#include <vector>

class QTableView;

namespace ui::qt {

class ColumnStrip final : public QWidget {
  public:
    struct Cell {
        QString text;
        int firstSection = 0;
        int sectionCount = 1;
        Qt::Alignment alignment = Qt::AlignCenter;
    };

    ColumnStrip(QTableView& table, QWidget* parent);

    // Shows `cells` (none: the strip hides).
    void setCells(const std::vector<Cell>& cells);
    // The label of each cell, in order.
    const std::vector<QLabel*>& labels() const { return labels_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    QTableView& table_;
    std::vector<Cell> cells_;
    std::vector<QLabel*> labels_;
};

}  // namespace ui::qt
