/*
 * Answers class-name questions by walking ClassInfo records from a kind through its parent
 * pointers until nullptr, so a parent chain must not loop. The name tests go through sameName,
 * which ignores case.
 */
#include "platform/ui/ClassInfo.h"

#include <cctype>

namespace ui {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in the range of unsigned char, so a negative char has to be cast
        // first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool ClassInfo::is(std::string_view className) const {
    return sameName(name, className);
}

bool ClassInfo::inheritsFrom(std::string_view className) const {
    for (const ClassInfo* k = this; k != nullptr; k = k->parent) {
        if (k->is(className)) return true;
    }
    return false;
}

bool ClassInfo::hasProperty(Property p) const {
    for (const ClassInfo* k = this; k != nullptr; k = k->parent) {
        if (k->properties & static_cast<std::uint32_t>(p)) return true;
    }
    return false;
}

std::string ClassInfo::chain() const {
    std::string out;
    for (const ClassInfo* k = this; k != nullptr; k = k->parent) {
        if (!out.empty()) out += " < ";
        out += k->name;
    }
    return out;
}

}  // namespace ui
