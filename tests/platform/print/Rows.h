#pragma once
// A row source over a table kept in the test.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/Report.h"

namespace printtest {

class TableRows : public print::RowSource {
  public:
    TableRows(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    bool first() override {
        index_ = 0;
        return !rows_.empty();
    }
    bool next() override {
        if (index_ + 1 >= rows_.size()) return false;
        ++index_;
        return true;
    }
    bool prior() override {
        if (index_ == 0) return false;
        --index_;
        return true;
    }
    std::string text(std::string_view field) const override {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c] == field) return rows_.at(index_).at(c);
        }
        throw print::PrintError("no field " + std::string(field));
    }
    // An empty text is null; any other is read as a number ("2.5").
    std::optional<double> number(std::string_view field) const override {
        const std::string t = text(field);
        if (t.empty()) return std::nullopt;
        return std::stod(t);
    }

  private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::size_t index_ = 0;
};

// 15/03/2024 10:30:00 as days since 1899-12-30.
inline constexpr double kPrintMoment = 45366.0 + 10.5 / 24.0;

}  // namespace printtest
