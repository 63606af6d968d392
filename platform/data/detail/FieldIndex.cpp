/*
 * Finds a field by name, by walking short lists and through a hash table on long ones. find() is
 * const but builds the mutable table on first need, so a look-up can write. The table keeps plain
 * pointers to the caller's fields and does not notice changes, so invalidate() must follow each
 * change of the list before the next look-up.
 */
#include "platform/data/detail/FieldIndex.h"

#include <atomic>

#include "platform/data/Field.h"
#include "platform/data/detail/Text.h"

namespace data::detail {

namespace {

// A walk of a few fields costs less than hashing the name.
constexpr std::size_t kFieldsWorthAnIndex = 16;

// Must fold the same letters as iequals(), or equal names could hash apart and be missed.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::size_t nameHash(std::string_view name) {
    std::size_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(upper(c));
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::uint64_t FieldIndex::nextStamp() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void FieldIndex::build(const std::vector<std::unique_ptr<Field>>& fields) const {
    // A power of two lets the mask replace a division, and twice the room guarantees the empty
    // slot that ends a probe: 17 fields get 64 slots.
    std::size_t size = 1;
    while (size < 2 * fields.size()) size *= 2;
    slots_.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (const auto& f : fields) {
        const std::size_t hash = nameHash(f->fieldName());
        std::size_t i = hash & mask;
        bool taken = false;
        // Walks the whole run of used slots, so an earlier field of the same name is met and kept.
        for (; slots_[i].field != nullptr; i = (i + 1) & mask)
            taken = taken || (slots_[i].hash == hash &&
                              iequals(slots_[i].field->fieldName(), f->fieldName()));
        if (!taken) slots_[i] = Slot{hash, f.get()};
    }
    built_ = true;
}

Field* FieldIndex::find(const std::vector<std::unique_ptr<Field>>& fields,
                        std::string_view name) const {
    if (fields.size() < kFieldsWorthAnIndex) {
        for (const auto& f : fields) {
            const std::string& own = f->fieldName();
            if (own.size() == name.size() && iequals(own, name)) return f.get();
        }
        return nullptr;
    }
    if (!built_) build(fields);
    const std::size_t hash = nameHash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask; slots_[i].field != nullptr; i = (i + 1) & mask)
        if (slots_[i].hash == hash && iequals(slots_[i].field->fieldName(), name))
            return slots_[i].field;
    return nullptr;
}

}  // namespace data::detail
