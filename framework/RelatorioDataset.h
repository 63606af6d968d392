// RelatorioDataset: the rows of a dataset as a banded report's detail rows, so that a form's
// report prints over the same query that its grid shows.
//
// The report moves the dataset through its rows. While the adapter lives, the dataset's
// data-aware controls are not told of each move, and when it is destroyed the dataset is back
// on the row that was active when the adapter was made: printing never leaves a form's grid on
// another row than the one the user had chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Dataset.h"
#include "platform/print/Report.h"

namespace framework {

class RelatorioDataset : public print::RowSource {
  public:
    // REQUIRES: `dataset` outlives the adapter and is in browse state when open (moving would
    // post a pending edit). A closed dataset is opened by first(), as a report's pipeline does.
    explicit RelatorioDataset(data::Dataset& dataset);
    // Returns the dataset to the row that was active at construction (when it still exists) and
    // gives its controls back their notices.
    ~RelatorioDataset() override;
    RelatorioDataset(const RelatorioDataset&) = delete;
    RelatorioDataset& operator=(const RelatorioDataset&) = delete;

    // Opens the dataset when closed, then moves to its first row; false when it has none.
    bool first() override;
    // Moves to the next row; false past the last one.
    bool next() override;
    // Moves to the previous row; false on the first one.
    bool prior() override;
    // The field's display text on the current row (its display format, "" for null); a memo or
    // long text comes whole. Throws print::PrintError naming the field and the dataset when the
    // dataset has no such field.
    std::string text(std::string_view field) const override;
    // The field's number on the current row (nullopt for null); same error as text().
    std::optional<double> number(std::string_view field) const override;

  private:
    const data::Field& campo(std::string_view field) const;
    data::Dataset& dataset_;
    std::optional<data::Bookmark> inicial_;
};

}  // namespace framework
