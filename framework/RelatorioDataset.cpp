/*
 * Walks a dataset for a report, with the object's lifetime bracketing the work: construction saves
 * the position and silences the controls, destruction undoes both. Field reads look at the current
 * row, so they belong after a first, next or prior that returned true.
 */
#include "framework/RelatorioDataset.h"

#include "platform/print/Page.h"

namespace framework {

RelatorioDataset::RelatorioDataset(data::Dataset& dataset) : dataset_(dataset) {
    // A closed or empty dataset has no row to mark; inicial_ then stays empty and the destructor
    // skips the return.
    if (dataset_.isActive() && !dataset_.isEmpty()) inicial_ = dataset_.bookmark();
    dataset_.disableControls();
}

RelatorioDataset::~RelatorioDataset() {
    try {
        if (inicial_ && dataset_.isActive() && dataset_.bookmarkValid(*inicial_))
            dataset_.gotoBookmark(*inicial_);
    } catch (...) {
        // The row may have gone with a refresh of the dataset; the controls still come back.
    }
    // Outside the try, so the constructor's disableControls is matched even when the move back
    // throws.
    dataset_.enableControls();
}

bool RelatorioDataset::first() {
    if (!dataset_.isActive()) dataset_.open();
    dataset_.first();
    return !dataset_.eof();
}

bool RelatorioDataset::next() {
    dataset_.next();
    return !dataset_.eof();
}

bool RelatorioDataset::prior() {
    dataset_.prior();
    return !dataset_.bof();
}

const data::Field& RelatorioDataset::campo(std::string_view field) const {
    const data::Field* campo = dataset_.findField(field);
    if (campo == nullptr)
        throw print::PrintError("O conjunto de dados " + dataset_.name() + " não tem o campo " +
                                std::string(field) + ".");
    return *campo;
}

std::string RelatorioDataset::text(std::string_view field) const {
    return campo(field).displayText();
}

std::optional<double> RelatorioDataset::number(std::string_view field) const {
    const data::Field& c = campo(field);
    if (c.isNull()) return std::nullopt;
    return c.asFloat();
}

}  // namespace framework
