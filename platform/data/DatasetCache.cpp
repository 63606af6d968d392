// Cached updates: the rules are the numbered invariants at the top of Dataset.cpp.

#include <algorithm>

#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/detail/DatasetInternals.h"

namespace data {

using detail::Ev;
using detail::fire;
using detail::kInsertedIdBase;
using detail::Restore;

// --- Cached updates --------------------------------------------------------------------------

void Dataset::setCachedUpdates(bool on) {
    // Setting the same value again returns first, so it drops no changes and is accepted even
    // during an edit.
    if (on == cachedUpdates_) return;
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        fail("cannot switch cached updates while editing");
    // Switching off discards the pending changes, it does not write them. It runs before the flag
    // changes, so cancelUpdates still works under cached updates.
    if (!on && isActive()) cancelUpdates();
    cachedUpdates_ = on;
}

// Looks at the whole cache, so deleted rows count as pending although navigation hides them.
bool Dataset::updatesPending() const {
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Dataset::updateStatus() const {
    if (!isActive() || cursor_ < 0) return UpdateStatus::Unmodified;
    return rows_[static_cast<std::size_t>(cursor_)].status;
}

// Writes the pending rows but leaves every status as it is. Only commitUpdates settles them, so
// after a failed apply or a rollback the same rows can be applied again.
void Dataset::applyUpdates() {
    checkActive("apply updates of");
    if (!cachedUpdates_) fail("cached updates are not enabled");
    checkBrowseMode();
    // Rows already written in this open transaction and not changed since are not written again.
    const std::optional<std::uint64_t> transacao = openTransaction();
    // The test for an open transaction comes first because two empty optionals compare equal:
    // without it, rows never written would count as applied whenever no transaction is open.
    auto jaAplicada = [&](const Row& r) { return transacao && r.appliedIn == transacao; };
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (r.status == UpdateStatus::Unmodified) continue;
        if (jaAplicada(r) && (!r.changedSinceApply || r.status == UpdateStatus::Deleted)) continue;
        pending.push_back(i);
    }
    if (pending.empty()) return;
    // Rows are written in the order they were changed, not the order they are shown: with row 0 at
    // changeSeq 7 and row 3 at changeSeq 2, row 3 goes first. Equal numbers keep row order.
    std::stable_sort(pending.begin(), pending.end(), [this](std::size_t a, std::size_t b) {
        return rows_[a].changeSeq < rows_[b].changeSeq;
    });
    // Inserted rows have no old values: they write against nulls, made only when one is pending.
    std::vector<Variant> nulls;
    std::vector<std::size_t> escritas;  // written by this apply (skipped rows stay pending)
    beginApply();
    try {
        for (std::size_t i : pending) {
            const Row& row = rows_[i];
            // A row changed again after this transaction wrote it: a modify of what was written.
            const bool reescrita = jaAplicada(row);
            const UpdateKind kind = reescrita                              ? UpdateKind::Modify
                                    : row.status == UpdateStatus::Inserted ? UpdateKind::Insert
                                    : row.status == UpdateStatus::Deleted  ? UpdateKind::Delete
                                                                           : UpdateKind::Modify;
            // The nulls.empty() test fills the vector once, at the first row that needs it; later
            // rows share it.
            if (!reescrita && !row.original && nulls.empty())
                nulls.assign(fields_.size(), Variant::null());
            // The old values must match what the database holds now. After a write in this
            // transaction that is appliedValues, no longer the values first read.
            const std::vector<Variant>& original = reescrita      ? *row.appliedValues
                                                   : row.original ? *row.original
                                                                  : nulls;
            try {
                writeRow(kind, RowImage{row.values, original});
                escritas.push_back(i);
            } catch (const std::exception& e) {
                UpdateErrorAction action = UpdateErrorAction::Fail;
                if (onUpdateError) {
                    // The failing row need not be the one under the cursor, so calcRow_ points at
                    // its values while the handler runs.
                    Restore<const std::vector<Variant>*> r(calcRow_);
                    calcRow_ = &row.values;
                    action = onUpdateError(*this, e, kind);
                }
                // Without a handler the action is still Fail. The bare throw passes on the
                // original exception with its own type.
                if (action == UpdateErrorAction::Fail) throw;
                // Any action other than Fail goes on with the next row. Only Applied counts the
                // row as written; otherwise it stays out of escritas and a later apply tries it
                // again.
                if (action == UpdateErrorAction::Applied) escritas.push_back(i);
            }
        }
    } catch (...) {
        endApply(false);  // (6)
        checkInvariants();
        throw;
    }
    endApply(true);
    // Marks are kept only if the transaction open at the start is still open. If this apply began
    // without one, nothing is marked, since no later apply could share it.
    if (transacao && openTransaction() == transacao) {
        // Only the leading data fields are kept: with 5 fields of which 3 are data, appliedValues
        // gets 3 values.
        const auto data = static_cast<long>(dataFieldCount_);
        for (std::size_t i : escritas) {
            Row& r = rows_[i];
            r.appliedIn = transacao;
            r.appliedValues =
                std::make_unique<std::vector<Variant>>(r.values.begin(), r.values.begin() + data);
            r.changedSinceApply = false;
        }
    }
    checkInvariants();  // (1) nothing in the cache changed
}

// Makes the cached values the new baseline: deleted rows leave the cache for good and the others
// become unmodified.
void Dataset::commitUpdates() {
    checkActive("commit updates of");
    if (state_ != DatasetState::Browse) fail("cannot commit updates while editing");
    const std::uint64_t current = cursor_ >= 0 ? rows_[static_cast<std::size_t>(cursor_)].id : 0;
    long position = cursor_;
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        if (r.status == UpdateStatus::Deleted) {
            // Each dropped row before the cursor moves its place up by one: with the cursor at 3
            // and row 1 deleted, position becomes 2.
            if (static_cast<long>(i) < cursor_) --position;
            continue;
        }
        r.markUnmodified();
        kept.push_back(std::move(r));
    }
    // The rows were moved out one by one, so rows_ holds only emptied rows until this assignment.
    // Indexes taken before it no longer apply, hence the search by id below.
    rows_ = std::move(kept);
    cursor_ = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == current) cursor_ = static_cast<long>(i);
    // nextVisible starts one past its argument, so position - 1 makes the search include position
    // itself. If nothing visible follows, the next line takes the last visible row.
    if (cursor_ < 0 && position >= 0) cursor_ = nextVisible(position - 1, 1);
    if (cursor_ < 0) cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
    eof_ = bof_ = cursor_ < 0;
    checkInvariants();
    // The rows shown and their values are as they were (deleted rows were hidden already): data
    // sources are told nothing, and a grid keeps its rows instead of reading them all again.
}

// Inserted rows vanish, deleted ones come back and modified ones regain their old values.
void Dataset::cancelUpdates() {
    checkActive("cancel updates of");
    if (state_ != DatasetState::Browse) cancel();
    const std::uint64_t current = cursor_ >= 0 ? rows_[static_cast<std::size_t>(cursor_)].id : 0;
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted) continue;
        if (r.original) std::copy(r.original->begin(), r.original->end(), r.values.begin());
        // Calculated values were worked out from the discarded data, so they are computed again.
        // This needs the old status and must come before markUnmodified.
        if (r.status != UpdateStatus::Unmodified) calculateFields(r.values);
        r.markUnmodified();
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    cursor_ = -1;
    // Restored values may no longer pass the filter; then the cursor goes to the first visible row
    // instead.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == current && isVisible(i)) cursor_ = static_cast<long>(i);
    if (cursor_ < 0) cursor_ = nextVisible(-1, 1);
    bof_ = eof_ = cursor_ < 0;
    checkInvariants();
    notify(static_cast<int>(Ev::DatasetChanged));
}

// Undoes the pending change of the current row only. An unmodified row keeps its values, but
// DatasetChanged is still sent.
void Dataset::revertRecord() {
    checkActive("revert a row of");
    if (state_ != DatasetState::Browse) cancel();
    if (cursor_ < 0) return;
    Row& r = rows_[static_cast<std::size_t>(cursor_)];
    if (r.status == UpdateStatus::Inserted) {
        const long at = cursor_;
        // The following row slides into index at, so the search from at - 1 finds it first. The
        // reference r must not be used after the erase.
        rows_.erase(rows_.begin() + at);
        cursor_ = nextVisible(at - 1, 1);
        if (cursor_ < 0) cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
    } else if (r.original) {
        std::copy(r.original->begin(), r.original->end(), r.values.begin());
        calculateFields(r.values);
        r.markUnmodified();
    }
    bof_ = eof_ = cursor_ < 0;
    checkInvariants();
    notify(static_cast<int>(Ev::DatasetChanged));
}

}  // namespace data
