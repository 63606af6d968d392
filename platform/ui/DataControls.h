#pragma once
// Data-aware controls: each shows one field of its data source's active row and writes the
// user's change back.
//
// When each kind writes (as the platform's kinds do):
//   DBEdit, DBMemo, DBComboBox, DBCheckBox   on exit, and before the dataset posts
//   CxDBCheckBox, DBLookupComboBox           at once, on each change by the user
// Typing or choosing first puts the dataset in edit state; when it cannot be edited (read-only
// control or field, a dataset that refuses edits) the change is refused with a beep. Esc in an
// edit gives the field's value back. An error while writing (a value the field refuses) keeps
// the focus in the control and goes on to the caller (the dispatcher shows it).
//
// Data sources and datasets are not owned; a control detaches when its data source goes away.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Lists.h"

namespace ui {

namespace detail {
void beep();
}

// The data binding shared by the edit kinds: Base is Edit or Memo.
template <class Base>
class DataEdit : public Base {
  public:
    DataEdit() {
        link_.onShow = [this] { showField(); };
        link_.onWrite = [this] { link_.requireField().setText(this->text()); };
    }

    data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    const std::string& dataField() const { return link_.fieldName(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    // The bound field, or nullptr while closed, unlinked or missing.
    data::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    void setReadOnly(bool r) override {
        Base::setReadOnly(r);
        link_.setReadOnly(r);
    }

    // Focus enters: the field shows as text for editing.
    void doEnter() override {
        focused_ = true;
        showField();
        Base::doEnter();
    }
    // Focus leaves: the pending change is written first (an error keeps the focus), then the field
    // shows as display text, then onExit.
    void doExit() override {
        try {
            link_.updateRecord();
        } catch (...) {
            // The focus stays; the whole text is selected so the user can type it again.
            this->selectAll();
            throw;
        }
        focused_ = false;
        showField();
        Base::doExit();
    }
    void defaultKeyDown(Key& key, Shift shift) override {
        if (key == Key::Delete && !link_.edit()) {
            detail::beep();
            key = Key::None;
            return;
        }
        Base::defaultKeyDown(key, shift);
    }
    bool defaultKeyPress(char32_t& ch) override {
        if (ch == 27) {
            link_.reset();
            this->selectAll();
            return true;
        }
        bool changes = ch >= 32 || ch == 8 || ch == 22 || ch == 24;
        if (changes && !link_.edit()) {
            detail::beep();
            return true;
        }
        return Base::defaultKeyPress(ch);
    }

  protected:
    void textChanged() override {
        if (!showing_) link_.modified();
        Base::textChanged();
    }

  private:
    void showField() {
        data::Field* f = link_.field();
        std::string shown;
        if (f != nullptr) shown = focused_ && link_.canModify() ? f->text() : f->displayText();
        if (f != nullptr && f->dataType() == data::FieldType::String) this->setMaxLength(f->size());
        showing_ = true;
        try {
            this->setText(shown);
        } catch (...) {
            showing_ = false;
            throw;
        }
        showing_ = false;
    }

    FieldLink link_;
    bool focused_ = false;
    bool showing_ = false;
};

// TDBEdit and its relatives.
class DBEdit : public DataEdit<Edit> {
  public:
    const ClassInfo& classInfo() const override;
};
using CxDBTextEdit = Kind<DBEdit, kinds::TcxDBTextEdit>;
using CxDBDateEdit = Kind<DBEdit, kinds::TcxDBDateEdit>;

// TDBMemo.
class DBMemo : public DataEdit<Memo> {
  public:
    const ClassInfo& classInfo() const override;
};

// TDBText: a label showing the field's display text.
class DBText : public Label {
  public:
    DBText();
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    data::Field* field() const { return link_.field(); }

  private:
    FieldLink link_;
};

// TDBCheckBox. A Boolean field is read and written as such; any other field compares its text
// with valueChecked / valueUnchecked (';'-separated alternatives, case-insensitive; the first
// alternative is the one written). A null field, or one matching neither, shows grayed.
// Showing a new value fires onClick, as the platform's check box does.
class DBCheckBox : public CheckBox {
  public:
    DBCheckBox();
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    data::Field* field() const { return link_.field(); }
    const std::string& valueChecked() const { return valueChecked_; }
    // Changing the values shows the field again under them.
    void setValueChecked(std::string v);
    const std::string& valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(std::string v);
    void setReadOnly(bool r) override;
    FieldLink& link() { return link_; }

    // The user's toggle: refused (beep) when the field cannot be changed.
    void click() override;
    void doExit() override;

  protected:
    // Write at once after each toggle (the grid pack's check box) instead of on exit.
    void setWriteOnChange(bool w) { writeOnChange_ = w; }

  private:
    void showField();
    void writeField();

    FieldLink link_;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    bool writeOnChange_ = false;
};

// TcxDBCheckBox: writes each toggle at once.
class CxDBCheckBox : public DBCheckBox {
  public:
    CxDBCheckBox() { setWriteOnChange(true); }
    const ClassInfo& classInfo() const override;
};

// TDBComboBox: the field's text among fixed items; writes on exit.
class DBComboBox : public ComboBox {
  public:
    DBComboBox();
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    data::Field* field() const { return link_.field(); }
    void setReadOnly(bool r) override;
    FieldLink& link() { return link_; }

    void doExit() override;

  protected:
    void textChanged() override;
    // The user's choice (ComboBox::choose, whichever way it came) puts the dataset in edit state
    // and is refused with a beep when the field cannot be changed; an accepted choice is the
    // user's change of the field, written on exit or before the dataset posts.
    bool acceptChoice() override;
    void choiceMade() override;

  private:
    FieldLink link_;
    bool showing_ = false;
};

// TDBLookupComboBox: the field holds a key of the list dataset; the control shows the list
// field of the row with that key, and the user chooses among the list rows. Writes at once.
class DBLookupComboBox : public Control {
  public:
    DBLookupComboBox();
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    data::Field* field() const { return link_.field(); }
    // The list: a data source over the rows to choose from (not owned), its key field (';' for
    // several is not supported) and the field shown.
    void setListSource(data::DataSource* source) { listSource_ = source; }
    data::DataSource* listSource() const { return listSource_; }
    void setKeyField(std::string name) { keyField_ = std::move(name); }
    const std::string& keyField() const { return keyField_; }
    void setListField(std::string name) { listField_ = std::move(name); }
    const std::string& listField() const { return listField_; }
    void setReadOnly(bool r) override;

    // The field's value (null when closed). Without a data field the control keeps the key of the
    // row last chosen itself (null before any choice).
    data::Variant keyValue() const;
    // The list rows as (key, shown text), in the list dataset's order. REQUIRES: the list
    // dataset is open. The list dataset's position is kept.
    std::vector<std::pair<data::Variant, std::string>> items() const;
    // The user's choice of the row whose list text is `text`. Returns false (and beeps) when the
    // field cannot be changed; throws ui::Error when no row has that text.
    bool chooseText(const std::string& text);
    // The same by key.
    bool chooseKey(const data::Variant& key);

  private:
    void showField();

    FieldLink link_;
    data::Variant key_;  // without a data field
    data::DataSource* listSource_ = nullptr;
    std::string keyField_;
    std::string listField_;
};

// TDBRadioGroup: the field's value among fixed values, one per item (values()[i] is written
// for item i; without values the item's caption is). A value matching none shows no item.
// The user's choice puts the dataset in edit state and is refused with a beep when the field
// cannot be changed; it is written on exit, and before the dataset posts. Showing the field
// fires no event.
class DBRadioGroup : public RadioGroup {
  public:
    DBRadioGroup();
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source) { link_.setDataSource(source); }
    data::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    data::Field* field() const { return link_.field(); }
    const std::vector<std::string>& values() const { return values_; }
    // Changing the values shows the field again under them.
    void setValues(std::vector<std::string> values);
    // The value of the chosen item; empty when none is chosen.
    std::string value() const;
    void setReadOnly(bool r) override;
    FieldLink& link() { return link_; }

    void doExit() override;

  protected:
    bool acceptChoice() override;
    void choiceMade() override;

  private:
    void showField();
    std::string valueOf(int index) const;

    FieldLink link_;
    std::vector<std::string> values_;
};
using CxDBRadioGroup = Kind<DBRadioGroup, kinds::TcxDBRadioGroup>;

// TcxDateEdit: a date typed as text under the short date format ("dd/mm/yyyy").
class DateEdit : public Edit {
  public:
    const ClassInfo& classInfo() const override;
    // The date read from the text; nullopt when empty or not a date.
    std::optional<data::DateTime> date() const;
    // Writes the date in the short date format; nullopt clears the text.
    void setDate(std::optional<data::DateTime> d);
};

}  // namespace ui
