/*
 * Keeps a list of field definitions while the table is closed and turns them into dataset fields
 * on opening. Fetching supplies no rows.
 */
#include "platform/data/MemTable.h"

#include "platform/data/detail/Text.h"

namespace data {

MemTable::MemTable() = default;
MemTable::~MemTable() = default;

void MemTable::addFieldDef(std::string name, FieldType type, int size, bool required) {
    if (isActive()) fail("cannot add field definition '" + name + "' to an open table");
    // Names that differ only in case count as duplicates.
    for (const Def& d : defs_)
        if (detail::iequals(d.name, name)) fail("field definition '" + name + "' already exists");
    defs_.push_back(Def{std::move(name), type, size, required});
}

void MemTable::clearFieldDefs() {
    if (isActive()) fail("cannot clear the field definitions of an open table");
    defs_.clear();
}

void MemTable::copyStructure(const Dataset& source) {
    // Also enforces that the table is closed, even when the source has no fields.
    clearFieldDefs();
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field& f = source.field(i);
        addFieldDef(f.fieldName(), f.dataType(), f.size(), f.isRequired());
    }
}

void MemTable::emptyTable() {
    if (!isActive()) fail("cannot empty a closed table");
    checkBrowseMode();
    clearRows();
}

void MemTable::openCursor() {
    if (defs_.empty()) fail("no field definitions");
    for (const Def& d : defs_) {
        Field& f = addDataField(d.name, d.type, d.size);
        // Only ever switches the flag on, so a required flag set directly on a field that survives
        // a reopen is kept.
        if (d.required) f.setRequired(true);
    }
}

bool MemTable::fetchRow(std::vector<Variant>&) {
    // Reports the end of the data at once.
    return false;
}

}  // namespace data
