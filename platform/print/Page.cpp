/*
 * Lists a page's texts in reading order and gives the A4 sheet size for an orientation.
 */
#include "platform/print/Page.h"

#include <algorithm>

namespace print {

std::vector<std::string> Page::texts() const {
    std::vector<const TextItem*> ordered;
    for (const auto& item : items) {
        if (const auto* text = std::get_if<TextItem>(&item)) ordered.push_back(text);
    }
    // Tops are compared exactly: a text at 10.1 follows those at 10, whatever its left. Texts at
    // the same position keep their item order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TextItem* a, const TextItem* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    std::vector<std::string> out;
    out.reserve(ordered.size());
    for (const auto* text : ordered) out.push_back(text->text);
    return out;
}

PaperSize a4(Orientation orientation) {
    return orientation == Orientation::Portrait ? PaperSize{210, 297} : PaperSize{297, 210};
}

}  // namespace print
