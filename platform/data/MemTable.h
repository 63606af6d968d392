#pragma once
// An in-memory dataset with field definitions given by the caller (criteria lists, selection
// marks, address lists). Opening makes it empty; rows live until close() or emptyTable().
// It is always modifiable; with cached updates on, applyUpdates accepts the rows (there is no
// database to write to).

#include <string>
#include <vector>

#include "platform/data/Dataset.h"

namespace data {

class MemTable : public Dataset {
  public:
    MemTable();
    ~MemTable() override;

    // REQUIRES: closed (throws data::Error otherwise). Names must be distinct.
    void addFieldDef(std::string name, FieldType type, int size = 0, bool required = false);
    void clearFieldDefs();
    int fieldDefCount() const { return static_cast<int>(defs_.size()); }

    // Takes field definitions from another dataset's fields (data, calculated and lookup fields
    // all become plain fields). REQUIRES: closed.
    void copyStructure(const Dataset& source);

    // Removes every row. REQUIRES: open; browse state.
    void emptyTable();

  protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>& values) override;
    void closeCursor() noexcept override {}
    void writeRow(UpdateKind, const RowImage&) override {}
    bool isModifiable() const override { return true; }

  private:
    struct Def {
        std::string name;
        FieldType type;
        int size;
        bool required;
    };
    std::vector<Def> defs_;
};

}  // namespace data
