#include "platform/ui/qt/GridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "platform/ui/Application.h"
#include "platform/ui/qt/Convert.h"

namespace ui::qt {

GridModel::GridModel(Control& grid) : dbGrid_(dynamic_cast<DBGrid*>(&grid)), grid_(dynamic_cast<Grid*>(&grid)) {
  collectColumns();
}

GridTableView* GridModel::view() const { return grid_ != nullptr ? grid_->focusedView() : nullptr; }

void GridModel::collectColumns() {
  columns_.clear();
  dbRows_.clear();
  if (GridTableView* v = view()) {
    for (int i = 0; i < v->columnCount(); ++i) {
      if (v->column(i).isVisible()) columns_.push_back(&v->column(i));
    }
  } else if (dbGrid_ != nullptr) {
    data::Dataset* ds = dbGrid_->dataset();
    if (ds != nullptr && ds->isActive() && ds->state() == data::DatasetState::Browse) dbRows_ = dbGrid_->rowTexts();
  }
}

void GridModel::reload() {
  beginResetModel();
  collectColumns();
  endResetModel();
}

void GridModel::detach() {
  beginResetModel();
  grid_ = nullptr;
  dbGrid_ = nullptr;
  collectColumns();
  endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (GridTableView* v = view()) return v->rowCount();
  return static_cast<int>(dbRows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (view() != nullptr) return static_cast<int>(columns_.size());
  if (dbGrid_ == nullptr) return 0;
  int visible = 0;
  for (int i = 0; i < dbGrid_->columnCount(); ++i) visible += dbGrid_->column(i).isVisible() ? 1 : 0;
  return visible;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const auto col = static_cast<std::size_t>(index.column());
  GridTableView* v = view();
  if (v != nullptr && (row >= v->rowCount() || col >= columns_.size())) return {};
  if (v == nullptr && (static_cast<std::size_t>(row) >= dbRows_.size() || col >= dbRows_[0].size())) return {};
  if (role == Qt::DisplayRole) {
    ++cellReads_;
    if (v != nullptr) return toQt(v->displayText(row, *columns_[col]));
    return toQt(dbRows_[static_cast<std::size_t>(row)][col]);
  }
  if (v == nullptr || (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)) return {};
  const CellStyle style = v->contentStyle(row, *columns_[col]);
  if (role == Qt::BackgroundRole && style.color) return QBrush(toQColor(*style.color));
  if (role == Qt::ForegroundRole && style.fontColor) return QBrush(toQColor(*style.fontColor));
  if (role == Qt::FontRole && style.bold) {
    QFont font;
    font.setBold(*style.bold);
    return font;
  }
  return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0) return {};
  if (view() != nullptr) {
    if (static_cast<std::size_t>(section) >= columns_.size()) return {};
    return toQt(columns_[static_cast<std::size_t>(section)]->caption());
  }
  int visible = -1;
  for (int i = 0; dbGrid_ != nullptr && i < dbGrid_->columnCount(); ++i) {
    if (dbGrid_->column(i).isVisible() && ++visible == section) return toQt(dbGrid_->column(i).title());
  }
  return {};
}

int GridModel::focusedRow() const {
  if (GridTableView* v = view()) return v->focusedRowIndex();
  if (dbGrid_ == nullptr) return -1;
  data::Dataset* ds = dbGrid_->dataset();
  if (ds == nullptr || !ds->isActive() || ds->isEmpty()) return -1;
  return ds->recNo() - 1;
}

void GridModel::focusRow(int row) {
  Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
    if (GridTableView* v = view()) {
      if (row >= 0 && row < v->rowCount() && row != v->focusedRowIndex()) v->setFocusedRowIndex(row);
    } else if (dbGrid_ != nullptr && dbGrid_->dataset() != nullptr) {
      dbGrid_->dataset()->setRecNo(row + 1);
    }
  });
}

void GridModel::headerClicked(int section) {
  Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
    if (GridTableView* v = view()) {
      if (static_cast<std::size_t>(section) < columns_.size())
        v->columnHeaderClick(*columns_[static_cast<std::size_t>(section)]);
    } else if (dbGrid_ != nullptr) {
      int visible = -1;
      for (int i = 0; i < dbGrid_->columnCount(); ++i) {
        if (dbGrid_->column(i).isVisible() && ++visible == section) dbGrid_->titleClick(i);
      }
    }
  });
}

void GridModel::doubleClicked(int row, int section) {
  Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
    if (GridTableView* v = view()) {
      if (row >= 0 && row < v->rowCount() && static_cast<std::size_t>(section) < columns_.size())
        v->cellDblClick(row, *columns_[static_cast<std::size_t>(section)]);
    } else if (dbGrid_ != nullptr) {
      if (dbGrid_->dataset() != nullptr) dbGrid_->dataset()->setRecNo(row + 1);
      dbGrid_->dblClick();
    }
  });
}

int GridModel::columnWidth(int section) const {
  if (view() != nullptr) return columns_.at(static_cast<std::size_t>(section))->width();
  int visible = -1;
  for (int i = 0; dbGrid_ != nullptr && i < dbGrid_->columnCount(); ++i) {
    if (dbGrid_->column(i).isVisible() && ++visible == section) return dbGrid_->column(i).width();
  }
  return 64;
}

std::vector<QString> GridModel::footerTexts() const {
  std::vector<QString> texts;
  GridTableView* v = view();
  if (v == nullptr || !v->footerVisible()) return texts;
  for (GridColumn* c : columns_) texts.push_back(toQt(v->footerText(*c)));
  return texts;
}

}  // namespace ui::qt
