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
    {"TCustomEdit", &widgets::kEdit},
    {"TcxCustomTextEdit", &widgets::kEdit},
    {"TcxSpinEdit", &widgets::kSpinEdit},
    {"TcxCustomDateEdit", &widgets::kDateEdit},
    {"TCustomMemo", &widgets::kMemo},
    {"TCustomRichEdit", &widgets::kRichEdit},
    {"TDBLookupControl", &widgets::kLookupEdit},

    {"TButton", &widgets::kButton},
    {"TSpeedButton", &widgets::kToolButton},
    {"TToolButton", &widgets::kToolButton},
    {"TCustomCheckBox", &widgets::kCheckBox},
    {"TcxCustomCheckBox", &widgets::kCheckBox},
    {"TCustomToggleSwitch", &widgets::kToggleSwitch},
    {"TRadioButton", &widgets::kRadioButton},

    {"TCustomComboBox", &widgets::kComboBox},
    {"TCustomRadioGroup", &widgets::kRadioGroup},
    {"TcxCustomRadioGroup", &widgets::kRadioGroup},

    {"TcxCustomGrid", &widgets::kGrid},
    {"TCustomDBGrid", &widgets::kGrid},

    {"TCustomPanel", &widgets::kPanel},
    {"TCustomGroupBox", &widgets::kGroupBox},
    {"TPageControl", &widgets::kPageControl},
    {"TWinControl", &widgets::kFrame},

    {"TCustomLabel", &widgets::kLabel},
    {"TImage", &widgets::kImage},
    {"TBevel", &widgets::kBevel},
    {"TProgressBar", &widgets::kProgressBar},
    {"TSplitter", &widgets::kSplitter},
    {"TPreviewBox", &widgets::kPreviewBox},
    {"TControl", &widgets::kCaption},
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
