#pragma once
// The desktop's entries for the control kinds, by family of controls; WidgetKind.cpp maps the
// kinds' class names to them.

#include <QTabWidget>

#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/WidgetKind.h"

namespace ui::qt::widgets {

// Edits (EditWidgets.cpp): line edits, the spin edit's arrows, the date edit's calendar, memos,
// rich edits, and the lookup box shown as the text it looks up.
extern const WidgetKind kEdit;
extern const WidgetKind kSpinEdit;
extern const WidgetKind kDateEdit;
extern const WidgetKind kMemo;
extern const WidgetKind kRichEdit;
extern const WidgetKind kLookupEdit;

// Buttons (ButtonWidgets.cpp): push buttons, speed and tool buttons, check boxes, toggle switches
// (shown as check boxes) and radio buttons.
extern const WidgetKind kButton;
extern const WidgetKind kToolButton;
extern const WidgetKind kCheckBox;
extern const WidgetKind kToggleSwitch;
extern const WidgetKind kRadioButton;

// Lists (ListWidgets.cpp): combo boxes and radio groups.
extern const WidgetKind kComboBox;
extern const WidgetKind kRadioGroup;

// Grids (GridWidgets.cpp): the grid pack's grid and the data grid, a table view over a GridModel
// with a banded view's band captions above and the footer summaries below.
extern const WidgetKind kGrid;
// Shows the grid's rows again (`rows`), else only the focus, marks and cells that changed.
void syncGridParts(FormView::GridParts& parts, bool rows);

// Containers (ContainerWidgets.cpp): panels, group boxes, page controls and any other windowed
// control, shown as a frame.
extern const WidgetKind kPanel;
extern const WidgetKind kGroupBox;
extern const WidgetKind kPageControl;
extern const WidgetKind kFrame;
// Adds the widget of a page control's child as a tab (the current one when it is the active page).
void addPage(QTabWidget& tabs, Control& page, QWidget& widget);
// A page of a tab widget: the tab widget shows its current page only; the model's visible page
// is it.
void syncPage(QTabWidget& tabs, Control& page, QWidget& widget);

// Displays (DisplayWidgets.cpp): labels, images, bevels, progress bars, splitters, preview boxes,
// and any other control without a window, shown as a label with its caption.
extern const WidgetKind kLabel;
extern const WidgetKind kImage;
extern const WidgetKind kBevel;
extern const WidgetKind kProgressBar;
extern const WidgetKind kSplitter;
extern const WidgetKind kPreviewBox;
extern const WidgetKind kCaption;

}  // namespace ui::qt::widgets
