// Owner tree, names and class identity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"

namespace {

// Writes its name into a shared trace when it is destroyed.
class Traced : public ui::Component {
  public:
    // The trace is borrowed, not owned, so each test declares the string ahead of the owner; the
    // components freed with that owner can then still write to it.
    explicit Traced(std::string* trace) : trace_(trace) {}
    // The name is read in the destructor body, while the Component base is still whole. Each entry
    // ends in a semicolon, so one string comparison checks both which components died and in what
    // order.
    ~Traced() override { *trace_ += name() + ";"; }

  private:
    std::string* trace_;
};

TEST(Component, OwnedComponentsAreFreedWithTheOwnerInCreationOrder) {
    // Declared outside the inner block because the destructors that run at the block's end append
    // to it.
    std::string trace;
    {
        ui::Owned<ui::Component> owner(new ui::Component);
        auto& a = owner->create<Traced>("A", &trace);
        // A1 belongs to A and not to the outer owner, so it is freed as part of A's destruction
        // rather than in the outer owner's sequence.
        a.create<Traced>("A1", &trace);
        owner->create<Traced>("B", &trace);
        owner->create<Traced>("C", &trace);
    }
    // A's own components go while A is still whole (before its destructor body), and before B.
    EXPECT_EQ(trace, "A1;A;B;C;");
}

TEST(Component, DestroyingOneComponentLeavesTheOthers) {
    std::string trace;
    ui::Component owner;
    owner.create<Traced>("A", &trace);
    auto& b = owner.create<Traced>("B", &trace);
    // The reference b dangles after this call, which is why the checks below go by count and by
    // name.
    owner.destroyComponent(b);
    // Compared while the owner is still alive. A is freed only when the test ends and would then
    // add its own entry.
    EXPECT_EQ(trace, "B;");
    EXPECT_EQ(owner.componentCount(), 1u);
    EXPECT_EQ(owner.findComponent("b"), nullptr);
}

TEST(Component, FindComponentIgnoresCaseAndChecksTypes) {
    ui::Component owner;
    auto& edit = owner.create<ui::Edit>("E_Codigo");
    EXPECT_EQ(owner.findComponent("e_codigo"), &edit);
    EXPECT_EQ(owner.find<ui::Edit>("E_CODIGO"), &edit);
    // The name matches but the component is an Edit, not a Memo, so the typed search gives null
    // instead of a wrongly cast pointer.
    EXPECT_EQ(owner.find<ui::Memo>("E_Codigo"), nullptr);
    EXPECT_EQ(owner.findComponent(""), nullptr);
    // Where find answers null, get throws, so a caller of get needs no null check.
    EXPECT_THROW(owner.get<ui::Edit>("Missing"), ui::Error);
}

TEST(Component, NamesAreIdentifiersAndUniqueAmongTheOwnersComponents) {
    ui::Component owner;
    owner.create<ui::Edit>("Edit1");
    // Three refusals follow: a name already taken when case is ignored, a name that starts with a
    // digit, and a name that contains a space.
    EXPECT_THROW(owner.create<ui::Edit>("EDIT1"), ui::Error);
    EXPECT_THROW(owner.create<ui::Edit>("1Edit"), ui::Error);
    EXPECT_THROW(owner.create<ui::Edit>("Edit 2"), ui::Error);
    // Unnamed components are allowed side by side.
    owner.create<ui::Edit>("");
    owner.create<ui::Edit>("");
    // Edit1 and the two unnamed edits make three. The three refused creations left no half-made
    // component behind in the owner.
    EXPECT_EQ(owner.componentCount(), 3u);
    auto& e = owner.create<ui::Edit>("Edit2");
    // Renaming obeys the same uniqueness rule as creation: "edit1" collides with Edit1, a
    // component of the same owner.
    EXPECT_THROW(e.setName("edit1"), ui::Error);
    e.setName("Edit3");
    EXPECT_EQ(owner.findComponent("Edit3"), &e);
    // names-1: a component without owner may share a name with one of its own components.
    owner.setName("Edit1");
    EXPECT_EQ(owner.name(), "Edit1");
    // Having no owner lifts only the uniqueness check against its own components; the name must
    // still be an identifier, and the space breaks that.
    EXPECT_THROW(owner.setName("Edit 1"), ui::Error);
}

// One row of the identity table. The kind is held by reference, so the ClassInfo it names has to
// outlive the row; the id only labels a failure.
struct KindCase {
    const char* id;
    const ui::ClassInfo& kind;
    const char* is;
    bool expected;
};

// Identity is answered from a chain of class names, not from C++ inheritance. A row can therefore
// demand that a cx class is unrelated to the standard class that looks like it, or that TDBEdit is
// a TCustomEdit but not a TEdit.
TEST(Component, ClassIdentityFollowsThePlatformsClassNames) {
    using namespace ui::kinds;
    const KindCase cases[] = {
        // clang-format off
      {"dbedit-is-customedit", TDBEdit, "TCustomEdit", true},
      {"dbedit-is-wincontrol", TDBEdit, "TWinControl", true},
      {"dbedit-is-control", TDBEdit, "TControl", true},
      {"dbedit-is-not-edit", TDBEdit, "TEdit", false},
      {"memo-is-customedit", TMemo, "TCustomEdit", true},
      {"cxcheckbox-is-not-checkbox", TcxCheckBox, "TCheckBox", false},
      {"cxcheckbox-is-not-customcheckbox", TcxCheckBox, "TCustomCheckBox", false},
      {"dbcheckbox-is-customcheckbox", TDBCheckBox, "TCustomCheckBox", true},
      {"speedbutton-is-graphic", TSpeedButton, "TGraphicControl", true},
      {"speedbutton-is-not-wincontrol", TSpeedButton, "TWinControl", false},
      {"dbgrid-is-customgrid", TDBGrid, "TCustomGrid", true},
      {"radiogroup-is-customradiogroup", TRadioGroup, "TCustomRadioGroup", true},
      {"cxradiogroup-is-not-customradiogroup", TcxRadioGroup, "TCustomRadioGroup", false},
      {"lookup-is-dblookupcontrol", TDBLookupComboBox, "TDBLookupControl", true},
      {"bandedview-is-tableview", TcxGridDBBandedTableView, "TcxGridTableView", true},
      {"case-insensitive", TDBEdit, "tcustomedit", true},
        // clang-format on
    };
    for (const auto& c : cases) {
        // The chain is printed with the id, so a failing row shows which ancestors the kind really
        // lists.
        EXPECT_EQ(c.kind.inheritsFrom(c.is), c.expected) << c.id << ": " << c.kind.chain();
    }
}

TEST(Component, ControlsReportTheirKindAndItsProperties) {
    ui::Component owner;
    // Both check boxes are held as plain Control references, so the answers below must come from
    // the object's own kind and not from the static type.
    ui::Control& cx = owner.create<ui::CxCheckBox>("cxCheck");
    ui::Control& plain = owner.create<ui::CheckBox>("Check");
    EXPECT_EQ(cx.className(), "TcxCheckBox");
    EXPECT_TRUE(cx.isClass("TCXCHECKBOX"));
    // Both classes are check boxes to the user, yet the cx one does not descend from TCheckBox, so
    // code that tests for that name passes it over.
    EXPECT_FALSE(cx.inheritsFrom("TCheckBox"));
    EXPECT_TRUE(plain.isClass("TCheckBox"));
    // Property table: edits have ReadOnly, buttons do not.
    auto& edit = owner.create<ui::Edit>("Edit1");
    auto& button = owner.create<ui::SpeedButton>("B_Sair");
    EXPECT_TRUE(edit.hasProperty(ui::Property::ReadOnly));
    EXPECT_FALSE(button.hasProperty(ui::Property::ReadOnly));
    edit.setReadOnly(true);
    EXPECT_TRUE(edit.isReadOnly());
    // Setting a property that the kind lacks throws instead of being ignored; hasProperty is the
    // way to ask first.
    EXPECT_THROW(button.setReadOnly(true), ui::Error);
    EXPECT_TRUE(plain.hasProperty(ui::Property::Checked));
    plain.setChecked(true);
    EXPECT_TRUE(plain.isChecked());
}

TEST(Component, PointersToFreedComponentsAreDropped) {
    ui::Component owner;
    auto& panel = owner.create<ui::Panel>("Panel1");
    auto& edit = owner.create<ui::Edit>("Edit1");
    edit.setParent(&panel);
    auto& menu = owner.create<ui::PopupMenu>("PopupMenu1");
    auto& label = owner.create<ui::Label>("Label1");
    edit.setPopupMenu(&menu);
    label.setFocusControl(&edit);
    // The edit refers to the menu without owning it, so destroying the menu has to reset that
    // pointer to null.
    owner.destroyComponent(menu);
    EXPECT_EQ(edit.popupMenu(), nullptr);
    // One destruction tests two links at once: the label's focus target and the panel's list of
    // children both refer to this edit.
    owner.destroyComponent(edit);
    EXPECT_EQ(label.focusControl(), nullptr);
    EXPECT_TRUE(panel.controls().empty());
}

TEST(Component, ParentsMustBeWindowedAndNotDescendants) {
    ui::Component owner;
    auto& panel = owner.create<ui::Panel>("Panel1");
    auto& inner = owner.create<ui::Panel>("Panel2");
    auto& button = owner.create<ui::SpeedButton>("B_Sair");
    auto& edit = owner.create<ui::Edit>("Edit1");
    inner.setParent(&panel);
    // The panel is already the parent of inner, so this would close a cycle in the parent tree.
    EXPECT_THROW(panel.setParent(&inner), ui::Error);
    // A speed button is a graphic control without a window of its own, so it cannot hold children.
    EXPECT_THROW(edit.setParent(&button), ui::Error);
    // Destroying a parent detaches its children; it does not free them (the owner does).
    edit.setParent(&inner);
    // Inner sits between panel and edit, so its destruction must cut the link upwards as well as
    // the one downwards.
    owner.destroyComponent(inner);
    EXPECT_EQ(edit.parent(), nullptr);
    EXPECT_EQ(panel.controls().size(), 0u);
}

TEST(Component, ShortcutsReadAndWriteThePlatformsSpelling) {
    // Text and written are separate because reading accepts more spellings than writing produces:
    // "Insert" comes back as "Ins" and "ctrl+p" as "Ctrl+P".
    struct Case {
        const char* text;
        ui::Key key;
        ui::Shift shift;
        const char* written;
    };
    const Case cases[] = {
        // clang-format off
      {"Ctrl+S", static_cast<ui::Key>('S'), ui::Shift::Ctrl, "Ctrl+S"},
      {"Alt+Enter", ui::Key::Enter, ui::Shift::Alt, "Alt+Enter"},
      {"Ctrl+Del", ui::Key::Delete, ui::Shift::Ctrl, "Ctrl+Del"},
      {"Insert", ui::Key::Insert, ui::Shift::None, "Ins"},
      {"Esc", ui::Key::Escape, ui::Shift::None, "Esc"},
      {"F3", ui::Key::F3, ui::Shift::None, "F3"},
      {"Alt+F4", ui::Key::F4, ui::Shift::Alt, "Alt+F4"},
      {"ctrl+p", static_cast<ui::Key>('P'), ui::Shift::Ctrl, "Ctrl+P"},
        // clang-format on
    };
    for (const auto& c : cases) {
        ui::ShortCut sc = ui::ShortCut::parse(c.text);
        EXPECT_EQ(sc.key, c.key) << c.text;
        EXPECT_EQ(sc.shift, c.shift) << c.text;
        EXPECT_EQ(sc.toText(), c.written) << c.text;
    }
    // Empty text means no shortcut and is not an error, unlike the unknown modifier and the
    // unknown key name below.
    EXPECT_TRUE(ui::ShortCut::parse("").isNone());
    EXPECT_THROW(ui::ShortCut::parse("Hyper+S"), ui::Error);
    EXPECT_THROW(ui::ShortCut::parse("Ctrl+Nothing"), ui::Error);
}

}  // namespace
