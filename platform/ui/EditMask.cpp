/*
 * Shapes a field's stored text for display by walking a mask's picture and filling its slots from
 * left to right. setFieldEditMask installs this as the field's text handler, so the mask is split
 * and applied afresh each time the field's text is asked for.
 */
#include "platform/ui/EditMask.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

// The picture is a view into the caller's mask, so it must not outlive that string.
struct Picture {
    std::string_view picture;
    std::string blank = "_";
};

// "99-99;0;*" gives picture "99-99" and blank "*". Without a second ';', or with nothing after it,
// the blank stays "_".
Picture split(std::string_view mask) {
    Picture p;
    const std::size_t first = mask.find(';');
    p.picture = mask.substr(0, first);
    if (first == std::string_view::npos) return p;
    const std::size_t second = mask.find(';', first + 1);
    if (second != std::string_view::npos && second + 1 < mask.size())
        p.blank = std::string(mask.substr(second + 1, 1));
    return p;
}

bool isSlot(char c) {
    switch (c) {
        case '9':
        case '0':
        case 'L':
        case 'l':
        case 'A':
        case 'a':
        case 'C':
        case 'c':
        case '#':
            return true;
        default:
            return false;
    }
}

}  // namespace

// "99-99" with "123" gives "12-3_". Slots take whatever character comes next, without checking it
// against the slot's kind.
std::string applyEditMask(std::string_view mask, std::string_view stored) {
    const Picture p = split(mask);
    const std::u32string chars = utf8::decode(stored);
    std::size_t next = 0;
    std::string out;
    for (std::size_t i = 0; i < p.picture.size(); ++i) {
        const char c = p.picture[i];
        // A backslash that ends the picture has nothing to escape and is output as a literal.
        if (c == '\\' && i + 1 < p.picture.size()) {
            out += p.picture[++i];
        } else if (isSlot(c)) {
            out += next < chars.size() ? utf8::encode(chars[next++]) : p.blank;
        } else {
            out += c;
        }
    }
    return out;
}

void setFieldEditMask(data::Field& field, const std::string& mask) {
    if (mask.empty()) {
        field.onGetText = nullptr;
    } else {
        // The mask is captured by value because the handler outlives this call. The ignored flag
        // makes both kinds of text come out the same.
        field.onGetText = [mask](const data::Field& f, bool) {
            if (f.isNull()) return std::string();
            return applyEditMask(mask, f.value().toText());
        };
    }
    // The controls on the field show its text again, now through the mask.
    if (!field.dataset().isActive()) return;
    field.dataset().disableControls();
    field.dataset().enableControls();
}

}  // namespace ui
