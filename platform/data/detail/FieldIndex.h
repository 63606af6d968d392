#pragma once
// The fields of a dataset by name, for look-ups by name on datasets of many fields (an order
// header has some two hundred: every control showing the row and every check looks its field up
// by name). Names compare without regard to ASCII case; the first field of a name wins, as a walk
// of the fields in order would find it. Built on the first look-up after the fields changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace data {
class Field;
}

namespace data::detail {

class FieldIndex {
  public:
    FieldIndex() : stamp_(nextStamp()) {}

    // The fields changed (added, removed or reordered): the next look-up builds the index again.
    void invalidate() noexcept {
        built_ = false;
        slots_.clear();
        stamp_ = nextStamp();
    }
    // Unique to this index and its fields as they are: a new one after each invalidate().
    std::uint64_t stamp() const { return stamp_; }
    // The field of that name among `fields`, or nullptr. `name` is already trimmed.
    Field* find(const std::vector<std::unique_ptr<Field>>& fields, std::string_view name) const;

  private:
    // An open-addressed table, at most half full: each slot holds a field and its name's hash.
    struct Slot {
        std::size_t hash = 0;
        Field* field = nullptr;
    };
    void build(const std::vector<std::unique_ptr<Field>>& fields) const;
    static std::uint64_t nextStamp() noexcept;

    mutable std::vector<Slot> slots_;
    mutable bool built_ = false;
    std::uint64_t stamp_;
};

}  // namespace data::detail
