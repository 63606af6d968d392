/*
 * Relays what happens in one dataset to the links and event slots attached to a data source. Link
 * and source know each other by raw pointer, so the setters and destructors on both sides undo the
 * registration before a pointer can dangle. An event enters through notify, which drops it while
 * the source is disabled; deliver then walks the links and fires the slots last. A link counts as
 * active when its source is enabled, has a dataset, and that dataset is open.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

#include "platform/data/Dataset.h"

namespace data {

const char* datasetStateName(DatasetState state) {
    switch (state) {
        case DatasetState::Inactive:
            return "Inactive";
        case DatasetState::Browse:
            return "Browse";
        case DatasetState::Edit:
            return "Edit";
        case DatasetState::Insert:
            return "Insert";
    }
    return "?";
}

DataLink::~DataLink() {
    if (source_) source_->removeLink(this);
}

// Activity is compared before and after the switch, so moving between two sources whose datasets
// are both open calls nothing here.
void DataLink::setDataSource(DataSource* source) {
    if (source == source_) return;
    const bool wasActive = isActive();
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    if (wasActive != isActive()) activeChanged();
}

Dataset* DataLink::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

bool DataLink::isActive() const {
    return source_ && source_->isEnabled() && source_->dataset() && source_->dataset()->isActive();
}

bool DataLink::isEditing() const {
    if (!isActive()) return false;
    const auto s = source_->dataset()->state();
    return s == DatasetState::Edit || s == DatasetState::Insert;
}

// The dataset is unlinked while the links still point here, so they hear activeChanged if it was
// open. Their pointers are then cleared directly, without a second callback.
DataSource::~DataSource() {
    setDataset(nullptr);
    for (DataLink* link : std::vector<DataLink*>(links_)) link->source_ = nullptr;
}

void DataSource::setDataset(Dataset* dataset) {
    if (dataset == dataset_) return;
    const bool wasActive = dataset_ && dataset_->isActive();
    if (dataset_) dataset_->detachSource(this);
    dataset_ = dataset;
    if (dataset_) dataset_->attachSource(this);
    const bool active = dataset_ && dataset_->isActive();
    // While disabled, the links already see an inactive dataset, so a swap changes nothing for
    // them.
    if (wasActive != active && enabled_) notify(Event::Active, nullptr);
}

void DataSource::setEnabled(bool on) {
    if (on == enabled_) return;
    // The event below goes through deliver because notify would swallow it once enabled_ is false.
    enabled_ = on;
    // Links see the dataset go inactive (disabled) or come back (enabled).
    if (dataset_ && dataset_->isActive()) deliver(Event::Active, nullptr, nullptr);
}

DatasetState DataSource::state() const {
    return (dataset_ && enabled_) ? dataset_->state() : DatasetState::Inactive;
}

void DataSource::addLink(DataLink* link) {
    links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    ++linksRemoved_;
}

void DataSource::notify(Event event, Field* field, const RowChange* change) {
    if (enabled_) deliver(event, field, change);
}

void DataSource::deliver(Event event, Field* field, const RowChange* change) {
    // Handlers may attach or detach links while we walk: walk a copy and skip the departed
    // (looked for only once some link went).
    const std::vector<DataLink*> snapshot = links_;
    // Example: with links A, B and C, A's handler destroys B. The counter has moved, B is not
    // found in links_ and is skipped without being touched, and C is still told. A link attached
    // during the walk hears from the next event on.
    const std::uint64_t removedBefore = linksRemoved_;
    for (DataLink* link : snapshot) {
        if (linksRemoved_ != removedBefore &&
            std::find(links_.begin(), links_.end(), link) == links_.end())
            continue;
        switch (event) {
            case Event::Active:
                link->activeChanged();
                break;
            case Event::State:
                link->stateChanged();
                break;
            case Event::DatasetChanged:
                link->datasetChanged();
                break;
            case Event::Scrolled:
                link->datasetScrolled();
                break;
            case Event::RecordChanged:
                link->recordChanged(field);
                break;
            case Event::UpdateData:
                link->updateData();
                break;
            case Event::Layout:
                link->layoutChanged();
                break;
            case Event::RowSaved:
                // RowSaved needs a non-null change, which Dataset::notifyRowSaved supplies.
                link->rowSaved(*change);
                break;
        }
    }
    // Active fires both onStateChange and onDataChange, since the rows come or go with it; Layout
    // has no slot.
    switch (event) {
        case Event::Active:
        case Event::State:
            if (onStateChange) onStateChange(*this);
            if (event == Event::Active && onDataChange) onDataChange(*this, nullptr);
            break;
        case Event::DatasetChanged:
        case Event::RowSaved:
        case Event::Scrolled:
        case Event::RecordChanged:
            if (onDataChange) onDataChange(*this, field);
            break;
        case Event::UpdateData:
            if (onUpdateData) onUpdateData(*this);
            break;
        case Event::Layout:
            break;
    }
}

}  // namespace data
