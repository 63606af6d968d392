/*
 * Builds a single inheritance tree as compile-time data: each constant holds a class name, a
 * pointer to its parent's constant and, for some, a mask of Property bits. TObject is the root, so
 * following parent pointers from any constant here ends at its null parent. Being inline, each
 * constant is one object with one address across the whole program, so links to it agree in every
 * source file that includes the header. An initialiser takes its parent's address, so a parent
 * must be declared above its children.
 */
#pragma once
// The catalogue of component kinds: the platform's class names and their is-a relations.
// Kinds that system code defines itself (a custom edit, a form class) declare their own
// ClassInfo with one of these as parent.

#include "platform/ui/ClassInfo.h"

namespace ui::kinds {

using enum Property;

// The only constant with a null parent, so a walk up the tree stops here. From TDBEdit the walk
// first passes TCustomMaskEdit, TCustomEdit, TWinControl, TControl, TComponent and TPersistent,
// seven steps in all.
inline constexpr ClassInfo TObject{"TObject", nullptr};
inline constexpr ClassInfo TPersistent{"TPersistent", &TObject};
inline constexpr ClassInfo TComponent{"TComponent", &TPersistent};
inline constexpr ClassInfo TControl{"TControl", &TComponent};
// Below TControl the tree forks: kinds under TGraphicControl do not have TWinControl among their
// ancestors, so an is-a test against TWinControl tells the two branches apart.
inline constexpr ClassInfo TGraphicControl{"TGraphicControl", &TControl};
inline constexpr ClassInfo TWinControl{"TWinControl", &TControl};
inline constexpr ClassInfo TCustomControl{"TCustomControl", &TWinControl};

// Non-visual components.
inline constexpr ClassInfo TApplication{"TApplication", &TComponent};
inline constexpr ClassInfo TMenu{"TMenu", &TComponent};
inline constexpr ClassInfo TPopupMenu{"TPopupMenu", &TMenu};
inline constexpr ClassInfo TMainMenu{"TMainMenu", &TMenu};
inline constexpr ClassInfo TMenuItem{"TMenuItem", &TComponent, static_cast<std::uint32_t>(Checked)};
inline constexpr ClassInfo TTimer{"TTimer", &TComponent};
inline constexpr ClassInfo TsiLang{"TsiLang", &TComponent};

// Graphic (non-windowed) controls: never take the focus.
inline constexpr ClassInfo TSpeedButton{"TSpeedButton", &TGraphicControl};
inline constexpr ClassInfo TCustomLabel{"TCustomLabel", &TGraphicControl};
inline constexpr ClassInfo TLabel{"TLabel", &TCustomLabel};
inline constexpr ClassInfo TDBText{"TDBText", &TCustomLabel};
inline constexpr ClassInfo TBevel{"TBevel", &TGraphicControl};
inline constexpr ClassInfo TImage{"TImage", &TGraphicControl};
inline constexpr ClassInfo TToolButton{"TToolButton", &TGraphicControl};

// Buttons and check boxes.
inline constexpr ClassInfo TButtonControl{"TButtonControl", &TWinControl};
inline constexpr ClassInfo TButton{"TButton", &TButtonControl};
// Checked is listed here, on the common parent of TCheckBox and TDBCheckBox; TDBCheckBox then
// lists only the ReadOnly bit that this branch does not have.
inline constexpr ClassInfo TCustomCheckBox{"TCustomCheckBox", &TButtonControl,
                                           static_cast<std::uint32_t>(Checked)};
inline constexpr ClassInfo TCheckBox{"TCheckBox", &TCustomCheckBox};
inline constexpr ClassInfo TDBCheckBox{"TDBCheckBox", &TCustomCheckBox,
                                       static_cast<std::uint32_t>(ReadOnly)};
// Stands beside TCustomCheckBox under TButtonControl, not below it, so it lists Checked itself and
// an is-a test for TCustomCheckBox does not match it.
inline constexpr ClassInfo TRadioButton{"TRadioButton", &TButtonControl,
                                        static_cast<std::uint32_t>(Checked)};
// Takes both bits in one mask, each cast before the OR. Neither TCustomControl nor any kind above
// it lists a property, so both have to be named here.
inline constexpr ClassInfo TCustomToggleSwitch{
    "TCustomToggleSwitch", &TCustomControl,
    static_cast<std::uint32_t>(Checked) | static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TToggleSwitch{"TToggleSwitch", &TCustomToggleSwitch};
inline constexpr ClassInfo TSplitter{"TSplitter", &TGraphicControl};

// Edits.
inline constexpr ClassInfo TCustomEdit{"TCustomEdit", &TWinControl,
                                       static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TEdit{"TEdit", &TCustomEdit};
inline constexpr ClassInfo TCustomMaskEdit{"TCustomMaskEdit", &TCustomEdit};
inline constexpr ClassInfo TMaskEdit{"TMaskEdit", &TCustomMaskEdit};
inline constexpr ClassInfo TDBEdit{"TDBEdit", &TCustomMaskEdit};
// Memos sit under TCustomEdit, so an is-a test for TCustomEdit matches multi-line edits as well as
// single-line ones.
inline constexpr ClassInfo TCustomMemo{"TCustomMemo", &TCustomEdit};
inline constexpr ClassInfo TMemo{"TMemo", &TCustomMemo};
inline constexpr ClassInfo TDBMemo{"TDBMemo", &TCustomMemo};

// Lists.
inline constexpr ClassInfo TCustomComboBox{"TCustomComboBox", &TWinControl};
inline constexpr ClassInfo TComboBox{"TComboBox", &TCustomComboBox};
inline constexpr ClassInfo TDBComboBox{"TDBComboBox", &TCustomComboBox,
                                       static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TDBLookupControl{"TDBLookupControl", &TCustomControl,
                                            static_cast<std::uint32_t>(ReadOnly)};
// The parent is TDBLookupControl, so code looking for TCustomComboBox does not find this kind and
// has to test for it separately.
inline constexpr ClassInfo TDBLookupComboBox{"TDBLookupComboBox", &TDBLookupControl};

// Containers.
inline constexpr ClassInfo TCustomPanel{"TCustomPanel", &TCustomControl};
inline constexpr ClassInfo TPanel{"TPanel", &TCustomPanel};
inline constexpr ClassInfo TDBNavigator{"TDBNavigator", &TCustomPanel};
inline constexpr ClassInfo TCustomGroupBox{"TCustomGroupBox", &TCustomControl};
inline constexpr ClassInfo TGroupBox{"TGroupBox", &TCustomGroupBox};
// A radio group is also a group box by this chain, so code that branches on kind must test for
// TCustomRadioGroup before TCustomGroupBox.
inline constexpr ClassInfo TCustomRadioGroup{"TCustomRadioGroup", &TCustomGroupBox};
inline constexpr ClassInfo TRadioGroup{"TRadioGroup", &TCustomRadioGroup};
inline constexpr ClassInfo TDBRadioGroup{"TDBRadioGroup", &TCustomRadioGroup,
                                         static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TCustomTabControl{"TCustomTabControl", &TWinControl};
inline constexpr ClassInfo TPageControl{"TPageControl", &TCustomTabControl};
inline constexpr ClassInfo TTabSheet{"TTabSheet", &TWinControl};
inline constexpr ClassInfo TToolWindow{"TToolWindow", &TWinControl};
inline constexpr ClassInfo TToolBar{"TToolBar", &TToolWindow};

// Grids.
inline constexpr ClassInfo TCustomGrid{"TCustomGrid", &TCustomControl};
inline constexpr ClassInfo TCustomDBGrid{"TCustomDBGrid", &TCustomGrid,
                                         static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TDBGrid{"TDBGrid", &TCustomDBGrid};
// Joins the tree at TWinControl, so tests for TCustomGrid or TCustomDBGrid do not match it.
inline constexpr ClassInfo TDBCtrlGrid{"TDBCtrlGrid", &TWinControl};

// Forms.
inline constexpr ClassInfo TScrollingWinControl{"TScrollingWinControl", &TWinControl};
inline constexpr ClassInfo TCustomForm{"TCustomForm", &TScrollingWinControl};
inline constexpr ClassInfo TForm{"TForm", &TCustomForm};

// The grid pack's editors: not descendants of the standard edits and check boxes.
inline constexpr ClassInfo TcxControl{"TcxControl", &TCustomControl};
inline constexpr ClassInfo TcxCustomEdit{"TcxCustomEdit", &TcxControl,
                                         static_cast<std::uint32_t>(ReadOnly)};
// Adds Checked to a branch whose base, TcxCustomEdit, lists ReadOnly. None of this branch descends
// from TCustomCheckBox, so code that handles check boxes by kind has to name both roots.
inline constexpr ClassInfo TcxCustomCheckBox{"TcxCustomCheckBox", &TcxCustomEdit,
                                             static_cast<std::uint32_t>(Checked)};
inline constexpr ClassInfo TcxCheckBox{"TcxCheckBox", &TcxCustomCheckBox};
inline constexpr ClassInfo TcxDBCheckBox{"TcxDBCheckBox", &TcxCustomCheckBox};
inline constexpr ClassInfo TcxCustomRadioGroup{"TcxCustomRadioGroup", &TcxCustomEdit};
inline constexpr ClassInfo TcxRadioGroup{"TcxRadioGroup", &TcxCustomRadioGroup};
inline constexpr ClassInfo TcxDBRadioGroup{"TcxDBRadioGroup", &TcxCustomRadioGroup};
inline constexpr ClassInfo TcxCustomTextEdit{"TcxCustomTextEdit", &TcxCustomEdit};
inline constexpr ClassInfo TcxTextEdit{"TcxTextEdit", &TcxCustomTextEdit};
inline constexpr ClassInfo TcxDBTextEdit{"TcxDBTextEdit", &TcxCustomTextEdit};
inline constexpr ClassInfo TcxCustomDateEdit{"TcxCustomDateEdit", &TcxCustomTextEdit};
inline constexpr ClassInfo TcxDateEdit{"TcxDateEdit", &TcxCustomDateEdit};
inline constexpr ClassInfo TcxDBDateEdit{"TcxDBDateEdit", &TcxCustomDateEdit};

// The grid pack's grid, levels, views and columns.
inline constexpr ClassInfo TcxSpinEdit{"TcxSpinEdit", &TcxCustomTextEdit};
// Descends from the standard TButton and not from TcxControl, so a test for TButton or
// TButtonControl covers it too.
inline constexpr ClassInfo TcxButton{"TcxButton", &TButton};
inline constexpr ClassInfo TProgressBar{"TProgressBar", &TWinControl};
inline constexpr ClassInfo TCustomRichEdit{"TCustomRichEdit", &TCustomMemo,
                                           static_cast<std::uint32_t>(ReadOnly)};
inline constexpr ClassInfo TRichEdit{"TRichEdit", &TCustomRichEdit};

inline constexpr ClassInfo TcxCustomGrid{"TcxCustomGrid", &TcxControl};
inline constexpr ClassInfo TcxGrid{"TcxGrid", &TcxCustomGrid};
// Levels, views and columns reach TComponent through this kind without passing TControl, while
// TcxGrid itself is a TcxControl; a search for controls by kind finds the grid but not its parts.
inline constexpr ClassInfo TcxComponent{"TcxComponent", &TComponent};
inline constexpr ClassInfo TcxGridLevel{"TcxGridLevel", &TcxComponent};
inline constexpr ClassInfo TcxHintStyleController{"TcxHintStyleController", &TcxComponent};
inline constexpr ClassInfo TcxCustomGridView{"TcxCustomGridView", &TcxComponent};
inline constexpr ClassInfo TcxCustomGridTableView{"TcxCustomGridTableView", &TcxCustomGridView};
inline constexpr ClassInfo TcxGridTableView{"TcxGridTableView", &TcxCustomGridTableView};
inline constexpr ClassInfo TcxGridDBTableView{"TcxGridDBTableView", &TcxGridTableView};
inline constexpr ClassInfo TcxGridBandedTableView{"TcxGridBandedTableView", &TcxGridTableView};
// With one parent per kind, the banded side wins: this view descends from TcxGridBandedTableView,
// so a test for TcxGridDBTableView misses it. TcxGridDBBandedColumn follows the same pattern.
inline constexpr ClassInfo TcxGridDBBandedTableView{"TcxGridDBBandedTableView",
                                                    &TcxGridBandedTableView};
inline constexpr ClassInfo TcxCustomGridTableItem{"TcxCustomGridTableItem", &TcxComponent};
inline constexpr ClassInfo TcxGridColumn{"TcxGridColumn", &TcxCustomGridTableItem};
inline constexpr ClassInfo TcxGridDBColumn{"TcxGridDBColumn", &TcxGridColumn};
inline constexpr ClassInfo TcxGridBandedColumn{"TcxGridBandedColumn", &TcxGridColumn};
inline constexpr ClassInfo TcxGridDBBandedColumn{"TcxGridDBBandedColumn", &TcxGridBandedColumn};

}  // namespace ui::kinds
