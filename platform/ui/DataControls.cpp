/*
 * Binds edit controls to dataset fields through a link_ member. The link's onShow callback copies
 * the field into the control, and onWrite, where a control sets it, copies the control back. A
 * user change first asks link_.edit() for permission, beeping on refusal, then alters the control
 * and calls link_.modified(); leaving the control calls link_.updateRecord(). The lookup combo box
 * differs: it writes the chosen key straight to the field, or keeps it in key_ when no field name
 * is set. DateEdit has no link and converts between its text and a date.
 */
#include "platform/ui/DataControls.h"

#include "platform/data/FormatSettings.h"

namespace ui {

namespace detail {
void beep() {
    // Controls may exist without an application object, in which case there is no sound.
    if (Application* app = Application::currentOrNull()) app->beep();
}
}  // namespace detail

namespace {

// True when `text` equals one of the ';'-separated `alternatives` (case-insensitive).
bool matchesOne(const std::string& alternatives, const std::string& text) {
    std::size_t start = 0;
    // For "Y;S" the pieces are 0 to 1 and 2 to 3; start then becomes 4, past the size of 3, and
    // the loop ends. Using <= lets an empty piece after a trailing separator be compared too.
    while (start <= alternatives.size()) {
        std::size_t end = alternatives.find(';', start);
        if (end == std::string::npos) end = alternatives.size();
        if (sameName(alternatives.substr(start, end - start), text)) return true;
        start = end + 1;
    }
    return false;
}

std::string firstOf(const std::string& alternatives) {
    // Without a separator find() gives npos, and substr() then returns the whole text.
    return alternatives.substr(0, alternatives.find(';'));
}

}  // namespace

const ClassInfo& DBEdit::classInfo() const {
    return kinds::TDBEdit;
}
const ClassInfo& DBMemo::classInfo() const {
    return kinds::TDBMemo;
}

DBText::DBText() {
    link_.onShow = [this] {
        data::Field* f = link_.field();
        setCaption(f == nullptr ? std::string() : f->displayText());
    };
}

const ClassInfo& DBText::classInfo() const {
    return kinds::TDBText;
}

DBCheckBox::DBCheckBox() {
    link_.onShow = [this] { showField(); };
    link_.onWrite = [this] { writeField(); };
}

const ClassInfo& DBCheckBox::classInfo() const {
    return kinds::TDBCheckBox;
}

void DBCheckBox::setValueChecked(std::string v) {
    valueChecked_ = std::move(v);
    // Another list can turn the same field text into another state, so the link is reset after the
    // new value is stored.
    link_.reset();
}

void DBCheckBox::setValueUnchecked(std::string v) {
    valueUnchecked_ = std::move(v);
    link_.reset();
}

void DBCheckBox::setReadOnly(bool r) {
    CheckBox::setReadOnly(r);
    // The link has its own read-only flag, and both must agree because click() asks the link
    // rather than the control.
    link_.setReadOnly(r);
}

void DBCheckBox::showField() {
    data::Field* f = link_.field();
    // Without a field the box is unchecked; a null field shows as grayed instead.
    CheckState s = CheckState::Unchecked;
    if (f != nullptr) {
        if (f->isNull()) {
            s = CheckState::Grayed;
        } else if (f->dataType() == data::FieldType::Boolean) {
            s = f->asBoolean() ? CheckState::Checked : CheckState::Unchecked;
        } else {
            std::string text = f->asString();
            // The checked list is tried first, so a text present in both lists shows as checked. A
            // text in neither is grayed.
            s = matchesOne(valueChecked_, text)     ? CheckState::Checked
                : matchesOne(valueUnchecked_, text) ? CheckState::Unchecked
                                                    : CheckState::Grayed;
        }
    }
    setState(s);
}

void DBCheckBox::writeField() {
    data::Field& f = link_.requireField();
    if (state() == CheckState::Grayed) {
        // Grayed is stored as null, the mirror of how showField() displays a null field.
        f.clear();
    } else if (f.dataType() == data::FieldType::Boolean) {
        f.setAsBoolean(isChecked());
    } else {
        // Several texts may read as checked, but one is written: with "Y;S" a checked box stores
        // "Y".
        f.setAsString(firstOf(isChecked() ? valueChecked_ : valueUnchecked_));
    }
}

void DBCheckBox::click() {
    // Permission comes before the toggle, so a refused edit leaves the box showing what it showed.
    if (!link_.edit()) {
        detail::beep();
        return;
    }
    CheckBox::click();
    link_.modified();
    // With writeOnChange_ the field is updated at once; otherwise the change waits for doExit() or
    // another update of the link.
    if (writeOnChange_) link_.updateRecord();
}

void DBCheckBox::doExit() {
    // The field is updated before the base class handles the exit, so code run there finds the new
    // value.
    link_.updateRecord();
    CheckBox::doExit();
}

const ClassInfo& CxDBCheckBox::classInfo() const {
    return kinds::TcxDBCheckBox;
}

DBRadioGroup::DBRadioGroup() {
    link_.onShow = [this] { showField(); };
    link_.onWrite = [this] { link_.requireField().setAsString(value()); };
}

const ClassInfo& DBRadioGroup::classInfo() const {
    return kinds::TDBRadioGroup;
}

void DBRadioGroup::setValues(std::vector<std::string> values) {
    values_ = std::move(values);
    link_.reset();
}

std::string DBRadioGroup::valueOf(int index) const {
    if (index < 0 || index >= static_cast<int>(items().size())) return {};
    const auto i = static_cast<std::size_t>(index);
    // Items beyond the end of values_ stand for themselves: with items A, B, C and values 1, 2,
    // index 2 gives "C". An index outside the items, such as -1 for no choice, gives an empty
    // text.
    return i < values_.size() ? values_[i] : items()[i];
}

std::string DBRadioGroup::value() const {
    return valueOf(itemIndex());
}

void DBRadioGroup::setReadOnly(bool r) {
    RadioGroup::setReadOnly(r);
    link_.setReadOnly(r);
}

void DBRadioGroup::showField() {
    data::Field* f = link_.field();
    int index = -1;
    // A null field selects nothing, even if some item's value is empty.
    if (f != nullptr && !f->isNull()) {
        const std::string text = f->asString();
        for (int i = 0; i < static_cast<int>(items().size()); ++i)
            if (valueOf(i) == text) {
                index = i;
                break;
            }
    }
    showIndex(index);
}

bool DBRadioGroup::acceptChoice() {
    if (link_.edit()) return true;
    detail::beep();
    return false;
}

void DBRadioGroup::choiceMade() {
    // Only marks the change; the field itself is written later through onWrite.
    link_.modified();
}

void DBRadioGroup::doExit() {
    link_.updateRecord();
    RadioGroup::doExit();
}

DBComboBox::DBComboBox() {
    setStyle(ComboStyle::DropDownList);
    link_.onShow = [this] {
        data::Field* f = link_.field();
        // While showing_ is set, textChanged() does not call modified(), so loading a field's text
        // is not mistaken for an edit by the user.
        showing_ = true;
        setText(f == nullptr ? std::string() : f->text());
        showing_ = false;
    };
    link_.onWrite = [this] { link_.requireField().setText(text()); };
}

const ClassInfo& DBComboBox::classInfo() const {
    return kinds::TDBComboBox;
}

void DBComboBox::setReadOnly(bool r) {
    ComboBox::setReadOnly(r);
    link_.setReadOnly(r);
}

bool DBComboBox::acceptChoice() {
    if (link_.edit()) return true;
    detail::beep();
    return false;
}

void DBComboBox::choiceMade() {
    link_.modified();
}

void DBComboBox::textChanged() {
    if (!showing_) link_.modified();
    ComboBox::textChanged();
}

void DBComboBox::doExit() {
    link_.updateRecord();
    ComboBox::doExit();
}

DBLookupComboBox::DBLookupComboBox() {
    setTabStop(true);
    setColor(colors::Window);
    // There is no onWrite, because chooseKey() has already put the key in the field.
    link_.onShow = [this] { showField(); };
}

const ClassInfo& DBLookupComboBox::classInfo() const {
    return kinds::TDBLookupComboBox;
}

void DBLookupComboBox::setReadOnly(bool r) {
    Control::setReadOnly(r);
    link_.setReadOnly(r);
}

data::Variant DBLookupComboBox::keyValue() const {
    // An empty field name selects the unbound mode, where key_ is the value. In bound mode key_ is
    // ignored and the field decides.
    if (link_.fieldName().empty()) return key_;
    data::Field* f = link_.field();
    return f == nullptr ? data::Variant::null() : f->value();
}

void DBLookupComboBox::showField() {
    data::Field* f = link_.field();
    data::Dataset* list = listSource_ != nullptr ? listSource_->dataset() : nullptr;
    std::string shown;
    if (f != nullptr && !f->isNull() && list != nullptr && list->isActive()) {
        // The field holds a key, so the visible text comes from the list row with that key. The
        // text is blank when the field is null or the list is closed.
        shown = list->lookup(keyField_, {f->value()}, listField_).toText();
    }
    setText(shown);
}

std::vector<std::pair<data::Variant, std::string>> DBLookupComboBox::items() const {
    data::Dataset* list = listSource_ != nullptr ? listSource_->dataset() : nullptr;
    if (list == nullptr || !list->isActive()) throw Error("The list of " + name() + " is not open");
    std::vector<std::pair<data::Variant, std::string>> out;
    data::Field& key = list->fieldByName(keyField_);
    data::Field& shown = list->fieldByName(listField_);
    // The walk below moves the list's own cursor, so its place is remembered. This and the field
    // lookups come before disableControls(), so a throw from them leaves nothing to re-enable.
    data::Bookmark mark = list->bookmark();
    list->disableControls();
    try {
        // The two field references follow the cursor, giving each row's key and text without
        // another search.
        for (list->first(); !list->eof(); list->next())
            out.emplace_back(key.value(), shown.displayText());
        if (mark.valid) list->gotoBookmark(mark);
    } catch (...) {
        // Each disableControls() needs its enableControls(), so the failure path makes the call
        // before passing the exception on.
        list->enableControls();
        throw;
    }
    list->enableControls();
    return out;
}

bool DBLookupComboBox::chooseKey(const data::Variant& key) {
    if (link_.fieldName().empty()) {
        key_ = key;
        data::Dataset* list = listSource_ != nullptr ? listSource_->dataset() : nullptr;
        setText(list != nullptr && list->isActive()
                    ? list->lookup(keyField_, {key}, listField_).toText()
                    : std::string());
        // Fires after both the key and the text are in place, so a handler reads matching values.
        onChange(this);
        return true;
    }
    if (!link_.edit()) {
        detail::beep();
        return false;
    }
    link_.requireField().setValue(key);
    // The text is looked up again from the stored field value, before onChange runs.
    showField();
    onChange(this);
    return true;
}

bool DBLookupComboBox::chooseText(const std::string& text) {
    // The loop keeps the returned vector alive, so key stays valid during chooseKey(). The match
    // is exact and the first of equal texts wins; a closed list makes items() throw.
    for (const auto& [key, shown] : items()) {
        if (shown == text) return chooseKey(key);
    }
    throw Error("'" + text + "' is not in the list of " + name());
}

const ClassInfo& DateEdit::classInfo() const {
    return kinds::TcxDateEdit;
}

std::optional<data::DateTime> DateEdit::date() const {
    data::DateTime d;
    // The text is the only stored value, so an empty box and an unreadable date both give nullopt.
    if (text().empty() || !data::textToDateTime(text(), d)) return std::nullopt;
    return d;
}

void DateEdit::setDate(std::optional<data::DateTime> d) {
    setText(d ? data::formatDateTime(data::formatSettings().shortDateFormat, *d) : std::string());
}

}  // namespace ui
