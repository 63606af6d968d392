#include "platform/ui/qt/WidgetKind.h"

#include <string_view>
#include <unordered_map>

#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

struct Entry {
    std::string_view kind;
    const WidgetKind* widget;
};

// The kinds the desktop shows in their own way. Their order here does not matter: the nearest
// kind in a control's chain wins ("TcxSpinEdit" over "TcxCustomTextEdit").
constexpr Entry kEntries[] = {
    // clang-format off
    {"TCustomEdit", &widgets::kEdit},
    {"TcxCustomTextEdit", &widgets::kEdit},
    {"TcxSpinEdit", &widgets::kSpinEdit},
    {"TcxCustomDateEdit", &widgets::kDateEdit},
    {"TCustomMemo", &widgets::kMemo},
    {"TCustomRichEdit", &widgets::kRichEdit},
    {"TDBLookupControl", &widgets::kLookupEdit},
    // clang-format on

    // clang-format off
    {"TButton", &widgets::kButton},
    {"TSpeedButton", &widgets::kToolButton},
    {"TToolButton", &widgets::kToolButton},
    {"TCustomCheckBox", &widgets::kCheckBox},
    {"TcxCustomCheckBox", &widgets::kCheckBox},
    {"TCustomToggleSwitch", &widgets::kToggleSwitch},
    {"TRadioButton", &widgets::kRadioButton},
    // clang-format on

    // clang-format off
    {"TCustomComboBox", &widgets::kComboBox},
    {"TCustomRadioGroup", &widgets::kRadioGroup},
    {"TcxCustomRadioGroup", &widgets::kRadioGroup},
    // clang-format on

    {"TcxCustomGrid", &widgets::kGrid},
    {"TCustomDBGrid", &widgets::kGrid},

    // clang-format off
    {"TCustomPanel", &widgets::kPanel},
    {"TCustomGroupBox", &widgets::kGroupBox},
    {"TPageControl", &widgets::kPageControl},
    {"TWinControl", &widgets::kFrame},
    // clang-format on

    // clang-format off
    {"TCustomLabel", &widgets::kLabel},
    {"TImage", &widgets::kImage},
    {"TBevel", &widgets::kBevel},
    {"TProgressBar", &widgets::kProgressBar},
    {"TSplitter", &widgets::kSplitter},
    {"TPreviewBox", &widgets::kPreviewBox},
    {"TControl", &widgets::kCaption},
    // clang-format on
};

const WidgetKind* ownEntry(const ClassInfo& info) {
    for (const Entry& entry : kEntries) {
        if (info.is(entry.kind)) return entry.widget;
    }
    return nullptr;
}

}  // namespace

const WidgetKind& widgetKind(const ClassInfo& info) {
    // The kinds are static tables: what a kind resolves to is looked up once (windows are built
    // and kept in step on the GUI thread only).
    static std::unordered_map<const ClassInfo*, const WidgetKind*> resolved;
    auto [it, added] = resolved.try_emplace(&info, &widgets::kCaption);
    if (added) {
        for (const ClassInfo* kind = &info; kind != nullptr; kind = kind->parent) {
            if (const WidgetKind* own = ownEntry(*kind)) {
                it->second = own;
                break;
            }
        }
    }
    return *it->second;
}

}  // namespace ui::qt
