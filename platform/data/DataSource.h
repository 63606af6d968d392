#pragma once
// A data source links one dataset to the things that show or follow it: data-aware controls
// and grids (through DataLink objects) and detail queries (master-detail). The dataset tells
// every data source attached to it what happened; the data source passes it to its links and
// to its own event slots.
//
// Notifications, in the words of the links:
// - activeChanged: the dataset opened or closed;
// - stateChanged: the dataset's state changed (browse, edit, insert, inactive);
// - datasetChanged: the rows changed as a whole (open, cancel, refresh, filter, cancelUpdates,
//   enableControls after disableControls);
// - rowSaved(change): one row was posted (modified or inserted; it is the active row) or deleted,
//   and the other rows are as they were. A link that keeps no copy of the rows need not tell it
//   apart: by default it is a datasetChanged;
// - datasetScrolled: the active row moved to another row;
// - recordChanged(field): one field of the active row changed (field set), or the whole active
//   row (nullptr: edit began, row reloaded);
// - updateData: the dataset is about to post; a control holding a typed text writes it now;
// - layoutChanged: the field list changed (the SQL changed, or an open brought other columns);
//   a Field* taken before may be gone: look fields up again by name.
// While the dataset's controls are disabled (Dataset::disableControls) links get nothing except
// updateData; enableControls then sends one datasetChanged (and stateChanged if the state
// moved in between).
//
// Lifetime: neither side owns the other. A data source detaches from its dataset when either
// is destroyed; a link detaches from its data source when either is destroyed.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/data/DatasetState.h"

namespace data {

class Dataset;
class DataSource;
class Field;
struct RowChange;

class DataLink {
  public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    DataSource* dataSource() const { return source_; }
    // Attaches to `source` (nullptr detaches). Calls activeChanged() when the dataset's activity
    // differs from before.
    void setDataSource(DataSource* source);
    // The linked dataset, or nullptr.
    Dataset* dataset() const;
    // The dataset is linked and open.
    bool isActive() const;
    // The dataset is linked and in edit or insert state.
    bool isEditing() const;

  protected:
    friend class DataSource;
    virtual void activeChanged() {}
    virtual void stateChanged() {}
    virtual void datasetChanged() {}
    virtual void datasetScrolled() {}
    virtual void recordChanged(Field* field) { (void)field; }
    virtual void rowSaved(const RowChange& change) {
        (void)change;
        datasetChanged();
    }
    virtual void updateData() {}
    virtual void layoutChanged() {}

  private:
    DataSource* source_ = nullptr;
};

class DataSource {
  public:
    DataSource() = default;
    explicit DataSource(Dataset* dataset) { setDataset(dataset); }
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    ~DataSource();

    Dataset* dataset() const { return dataset_; }
    // Links to `dataset` (nullptr unlinks); links see activeChanged when the activity differs.
    void setDataset(Dataset* dataset);
    // A disabled data source passes nothing on (links see an inactive dataset).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // The dataset's state; Inactive when unlinked or disabled.
    DatasetState state() const;

    // Event slots (replaceable), fired after the links were told:
    // state changes (stateChanged and activeChanged);
    std::function<void(DataSource&)> onStateChange;
    // data changes: field set for a field change, nullptr for scroll, dataset, row-saved and
    // record changes;
    std::function<void(DataSource&, Field*)> onDataChange;
    // before a post (updateData).
    std::function<void(DataSource&)> onUpdateData;

    // The links attached, in the order they attached.
    const std::vector<DataLink*>& links() const { return links_; }

    // What a dataset tells its data sources (see the header comment); sent by Dataset only.
    enum class Event {
        Active,
        State,
        DatasetChanged,
        Scrolled,
        RecordChanged,
        UpdateData,
        Layout,
        RowSaved
    };

  private:
    friend class DataLink;
    friend class Dataset;
    void notify(Event event, Field* field, const RowChange* change = nullptr);
    void deliver(Event event, Field* field, const RowChange* change);
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    Dataset* dataset_ = nullptr;
    bool enabled_ = true;
    std::vector<DataLink*> links_;
    std::uint64_t linksRemoved_ = 0;  // counts removeLink calls
};

}  // namespace data
