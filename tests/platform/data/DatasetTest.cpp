// The dataset protocol shared by every dataset kind, shown on the in-memory table: states and
// their errors, the order of events, fields, filters, calculated and lookup fields, locate,
// bookmarks, the cache of changes and the notifications to data sources.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Error.h"
#include "platform/data/EventTrace.h"
#include "platform/data/MemTable.h"

namespace data {
namespace {

// Googletest builds a new fixture for each test, so every test starts with an open, empty table in
// browse state and no handler or filter from another test.
class Table : public ::testing::Test {
  protected:
    void SetUp() override {
        table.setName("Itens");
        // The last argument makes CODIGO required: post() refuses a row without it, so tests that
        // insert and post must set it first.
        table.addFieldDef("CODIGO", FieldType::Integer, 0, true);
        table.addFieldDef("NOME", FieldType::String, 10);
        table.addFieldDef("VALOR", FieldType::Float);
        table.addFieldDef("DATA", FieldType::DateTime);
        table.open();
    }
    // Appends and posts one complete row. The new row stays active in browse state, so a test that
    // needs another starting row must move there itself.
    void add(int code, const char* name, double value) {
        table.append();
        table.fieldByName("CODIGO").setAsInteger(code);
        table.fieldByName("NOME").setAsString(name);
        table.fieldByName("VALOR").setAsFloat(value);
        table.post();
    }
    // Lists the CODIGO of the visible rows in order, such as "1,3,". It moves the cursor and
    // leaves it at the end, so call first() or another move before relying on the active row
    // again.
    std::string codes() {
        std::string out;
        for (table.first(); !table.eof(); table.next())
            out += table.fieldByName("CODIGO").asString() + ",";
        return out;
    }
    MemTable table;
};

TEST_F(Table, StatesMoveOnlyByTheirOperations) {
    EXPECT_EQ(table.state(), DatasetState::Browse);
    table.insert();
    EXPECT_EQ(table.state(), DatasetState::Insert);
    table.fieldByName("CODIGO").setAsInteger(1);
    table.post();
    EXPECT_EQ(table.state(), DatasetState::Browse);
    table.edit();
    EXPECT_EQ(table.state(), DatasetState::Edit);
    table.cancel();
    EXPECT_EQ(table.state(), DatasetState::Browse);
    table.close();
    EXPECT_EQ(table.state(), DatasetState::Inactive);
    // Illegal moves: each a clear error, the state unchanged.
    EXPECT_THROW(table.edit(), Error);
    EXPECT_THROW(table.insert(), Error);
    EXPECT_THROW(table.post(), Error);
    EXPECT_THROW(table.next(), Error);
    // Even reading a field needs an open dataset; a closed one gives an error, not a null value.
    EXPECT_THROW(table.fieldByName("NOME").value(), Error);
    EXPECT_EQ(table.state(), DatasetState::Inactive);
    table.open();
    // close() dropped the row posted above, so the reopened table has nothing to remove.
    EXPECT_THROW(table.remove(), Error);  // empty
    try {
        table.fieldByName("NOME").setAsString("x");  // browse state
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'Itens': not in edit or insert mode (field 'NOME')");
    }
    // edit() on an empty dataset inserts.
    table.edit();
    EXPECT_EQ(table.state(), DatasetState::Insert);
}

TEST_F(Table, EventOrderOfEachOperation) {
    add(1, "um", 1);
    add(2, "dois", 2);
    EventTrace t;
    // take() returns the events since the previous take() and starts again, so each expected
    // string covers just the calls between the two.
    t.watch(table);
    table.insert();
    // NewRecord comes before AfterInsert, so defaults set in onNewRecord are in place when the
    // AfterInsert handlers run.
    EXPECT_EQ(t.take(), "BeforeInsert;BeforeScroll;NewRecord;AfterInsert;AfterScroll;");
    table.fieldByName("CODIGO").setAsInteger(3);
    table.post();
    // The posted row stays the active one, so there are no scroll events.
    EXPECT_EQ(t.take(), "BeforePost;AfterPost;");
    table.edit();
    EXPECT_EQ(t.take(), "BeforeEdit;AfterEdit;");
    table.cancel();
    EXPECT_EQ(t.take(), "BeforeCancel;AfterCancel;");
    table.remove();
    // Deleting makes another row active, which is why the scroll pair is interleaved with the
    // delete pair: AfterDelete already runs on the new active row's side of BeforeScroll.
    EXPECT_EQ(t.take(), "BeforeDelete;BeforeScroll;AfterDelete;AfterScroll;");
    table.first();
    table.next();
    EXPECT_EQ(t.take(), "BeforeScroll;AfterScroll;BeforeScroll;AfterScroll;");
    // A navigation with a pending change posts it first.
    table.edit();
    table.fieldByName("NOME").setAsString("novo");
    table.prior();
    EXPECT_EQ(t.take(), "BeforeEdit;AfterEdit;BeforePost;AfterPost;BeforeScroll;AfterScroll;");
    // ... and an unchanged edit or insert is cancelled.
    table.insert();
    table.next();
    EXPECT_EQ(
        t.take(),
        "BeforeInsert;BeforeScroll;NewRecord;AfterInsert;AfterScroll;BeforeCancel;AfterCancel;"
        "BeforeScroll;AfterScroll;");
    table.close();
    table.open();
    EXPECT_EQ(t.take(), "BeforeClose;AfterClose;BeforeOpen;AfterOpen;");  // empty again: no scroll
}

TEST_F(Table, ThrowingBeforeEventsCancelTheOperation) {
    add(1, "um", 1);
    table.beforePost = [](Dataset&) { throw std::runtime_error("refused"); };
    table.edit();
    table.fieldByName("NOME").setAsString("mudou");
    // The exception reaches the caller and the row stays in edit with the typed text, so the user
    // can correct it and post again.
    EXPECT_THROW(table.post(), std::runtime_error);
    EXPECT_EQ(table.state(), DatasetState::Edit);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "mudou");
    // A handler that cancels the row itself ends the post quietly.
    table.beforePost = [](Dataset& ds) { ds.cancel(); };
    // The handler has already returned the dataset to browse state, so post() must check the state
    // again after BeforePost and save nothing. The name falls back from "mudou" to "um".
    table.post();
    EXPECT_EQ(table.state(), DatasetState::Browse);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "um");
    table.beforePost = nullptr;
    table.edit();
    table.onNewRecord = [](Dataset&) { throw std::runtime_error("no defaults"); };
    table.post();
    // A failure while defaults are being set must undo the whole insert: the state returns to
    // browse and the half-made row is not counted.
    EXPECT_THROW(table.insert(), std::runtime_error);
    EXPECT_EQ(table.state(), DatasetState::Browse);
    EXPECT_EQ(table.recordCount(), 1);
}

TEST_F(Table, BadInputNamesTheFieldAndKeepsTheRowAsTyped) {
    table.insert();
    table.fieldByName("NOME").setAsString("Ana");
    try {
        // Required fields are checked at post(), not while typing, so NOME can be filled before
        // CODIGO. The failed post keeps the insert open with "Ana" in it.
        table.post();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'Itens': field 'CODIGO' must have a value");
    }
    EXPECT_EQ(table.state(), DatasetState::Insert);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "Ana");
    // Gives CODIGO a known value, so the checks after the loop can tell that the rejected
    // assignments left it at 4.
    table.fieldByName("CODIGO").setAsInteger(4);
    struct Case {
        const char* id;
        const char* field;
        Variant value;
        const char* message;
    } cases[] = {
        {"bad-1", "CODIGO", Variant("abc"),
         "Dataset 'Itens': invalid value for field 'CODIGO' (Integer): cannot convert Text 'abc' "
         "to Float"},
        {"bad-2", "CODIGO", Variant(1.5),
         "Dataset 'Itens': invalid value for field 'CODIGO' (Integer): '1,5' is not a valid "
         "integer value"},
        {"bad-3", "DATA", Variant("32/01/2024"),
         "Dataset 'Itens': invalid value for field 'DATA' (DateTime): cannot convert Text "
         "'32/01/2024' to DateTime"},
        {"bad-5", "CODIGO", Variant(1e30),
         "Dataset 'Itens': invalid value for field 'CODIGO' (Integer): value 1E+30 out of range"},
        {"bad-4", "NOME", Variant("onze letras"),
         "Dataset 'Itens': invalid value for field 'NOME' (String): text longer than 10 "
         "characters"},
    };
    // Each value is refused before it is stored. A fraction such as 1.5 is not rounded to fit an
    // integer field, and 1E+30 is a valid double but out of range. "onze letras" has 11 characters
    // against the limit of 10.
    for (const auto& c : cases) {
        try {
            table.fieldByName(c.field).setValue(c.value);
            // ADD_FAILURE() records the miss and goes on, so the remaining cases still run; FAIL()
            // would leave the test.
            ADD_FAILURE() << c.id;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.id;
        }
    }
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 4);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "Ana");
    EXPECT_TRUE(table.fieldByName("DATA").isNull());
    try {
        // An unknown name throws instead of returning null, which is what lets callers chain a
        // setter or getter straight onto fieldByName().
        table.fieldByName("NAO_EXISTE");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'Itens': field 'NAO_EXISTE' not found");
    }
    // Text converts under the format settings; an empty text is null.
    table.fieldByName("VALOR").setAsString("1234,5");
    EXPECT_EQ(table.fieldByName("VALOR").asFloat(), 1234.5);
    table.fieldByName("VALOR").setAsString("");
    EXPECT_TRUE(table.fieldByName("VALOR").isNull());
}

TEST_F(Table, FieldEventsValidateAndFollowChanges) {
    std::string log;
    Field& valor = table.fieldByName("VALOR");
    // onValidate sees the proposed value through the field itself, before it is accepted. Throwing
    // here rejects it: the field returns to its former value and onChange does not run.
    valor.onValidate = [&](Field& f) {
        log += "validate " + f.asString() + ";";
        if (f.asFloat() < 0) throw Error("VALOR must not be negative");
    };
    valor.onChange = [&](Field& f) { log += "change " + f.asString() + ";"; };
    // The flag separates the two readers: displayText() passes true and gets the "R$ " prefix,
    // while text() passes false and gets the bare value for editing.
    valor.onGetText = [](const Field& f, bool display) {
        return (display ? "R$ " : "") + f.asString();
    };
    table.insert();
    valor.setAsFloat(2.5);
    EXPECT_THROW(valor.setAsFloat(-1), Error);
    // The -1 was validated but has no matching change entry, and the field still holds 2.5.
    EXPECT_EQ(log, "validate 2,5;change 2,5;validate -1;");
    EXPECT_EQ(valor.asFloat(), 2.5);
    EXPECT_EQ(valor.displayText(), "R$ 2,5");
    EXPECT_EQ(valor.text(), "2,5");
    valor.onGetText = nullptr;
    // The pattern has fixed symbols, comma for thousands and dot for decimals, while the output
    // uses the format settings: 1234.5 becomes "1.234,50".
    valor.setDisplayFormat("##,###,##0.00");
    valor.setAsFloat(1234.5);
    EXPECT_EQ(valor.displayText(), "1.234,50");
    // A typed text goes through on-set-text when one is set.
    Field& nome = table.fieldByName("NOME");
    nome.setText("ana");
    EXPECT_EQ(nome.asString(), "ana");
    // The handler receives the raw text and decides what to store. It uses setAsString(), because
    // setText() is the call that leads into this handler.
    nome.onSetText = [](Field& f, std::string_view text) {
        f.setAsString("<" + std::string(text) + ">");
    };
    nome.setText("ana");
    EXPECT_EQ(nome.asString(), "<ana>");
    nome.setReadOnly(true);
    try {
        // The dataset is still in insert state here, so the refusal comes from the read-only flag
        // and not from the state check.
        nome.setAsString("x");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'Itens': field 'NOME' is read-only");
    }
}

TEST_F(Table, InsertedDefaultsAreNoUserChangeButOldValuesAreNull) {
    table.onNewRecord = [](Dataset& ds) { ds.fieldByName("VALOR").setAsFloat(1); };
    table.insert();
    // Defaults do not count as a change, so leaving the row right after insert() cancels it
    // instead of posting a row the user never filled in.
    EXPECT_FALSE(table.isModified());
    EXPECT_EQ(table.fieldByName("VALOR").asFloat(), 1.0);
    // VALOR already reads 1, but an inserted row has no earlier version, so its old value is null.
    EXPECT_TRUE(table.fieldByName("VALOR").oldValue().isNull());
    table.fieldByName("CODIGO").setAsInteger(1);
    table.post();
    table.edit();
    table.fieldByName("VALOR").setAsFloat(5);
    // The post made 1 the stored value, so the next edit reports 1 as old and 5 as new.
    EXPECT_EQ(table.fieldByName("VALOR").oldValue(), Variant(1.0));
    EXPECT_EQ(table.fieldByName("VALOR").newValue(), Variant(5.0));
}

TEST_F(Table, NavigationCountsAndBookmarks) {
    for (int i = 1; i <= 5; ++i) add(i, "n", i);
    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recNo(), 1);
    table.next();
    table.next();
    EXPECT_EQ(table.recNo(), 3);
    const Bookmark mark = table.bookmark();
    table.last();
    // last() raises eof at once, but arriving on the last row with next() must not, or the loop in
    // codes() would skip that row.
    EXPECT_TRUE(table.eof());
    // Going past the end is no error; row 5 stays active.
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 5);
    table.gotoBookmark(mark);
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 3);
    // moveBy() returns the distance really covered: from row 3, five steps back reach row 1, which
    // gives -2.
    EXPECT_EQ(table.moveBy(-5), -2);
    EXPECT_TRUE(table.bof());
    table.setRecNo(4);
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 4);
    table.gotoBookmark(mark);
    table.remove();
    // A bookmark belongs to its row, not to a position. Row 4 now stands third, yet the mark is
    // invalid instead of leading there.
    EXPECT_FALSE(table.bookmarkValid(mark));
    EXPECT_THROW(table.gotoBookmark(mark), Error);
    EXPECT_EQ(table.recordCount(), 4);
    EXPECT_EQ(codes(), "1,2,4,5,");
}

// A painter reads rows through the fields without moving: only visible rows, the edited row as
// typed, no event, and the active row where it was.
TEST_F(Table, PeekingAtRowsNeitherMovesNorFires) {
    for (int i = 1; i <= 5; ++i) add(i, "n", i);
    table.setFilter("CODIGO <> 2");
    table.setFiltered(true);
    table.setRecNo(3);  // CODIGO 4
    table.edit();
    table.fieldByName("NOME").setAsString("editado");
    EventTrace t;
    t.watch(table);
    std::string seen;
    // Starts at the second visible row, CODIGO 3, since row 2 is filtered out. Inside the callback
    // the fields read the peeked row. The text grows to 3, 12 and 15 characters, so it stays under
    // 20 and the walk ends for lack of rows.
    table.peekRows(2, [&](const Bookmark&) {
        seen += table.fieldByName("CODIGO").asString() + table.fieldByName("NOME").asString() + ",";
        return seen.size() < 20;
    });
    EXPECT_EQ(seen, "3n,4editado,5n,");
    // The trace was attached after the setup, so an empty string means peekRows() itself fired
    // nothing.
    EXPECT_EQ(t.take(), "");
    EXPECT_EQ(table.state(), DatasetState::Edit);
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 4);
    int read = 0;
    // Four rows are visible, but the second call returns false, so the walk stops at two.
    table.peekRows(1, [&](const Bookmark&) { return ++read < 2; });
    EXPECT_EQ(read, 2) << "reading stops when asked";
}

TEST_F(Table, LocateAndLookup) {
    add(1, "Maçã", 10);
    add(2, "Banana", 20);
    add(3, "banana", 30);
    // Without options the match is exact and case matters, so "Banana" in row 2 is passed over for
    // row 3.
    EXPECT_TRUE(table.locate("NOME", Variant("banana")));
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 3);
    // The search starts from the first row, not from the cursor: with row 3 active, "BAN" fits
    // both rows 2 and 3 and finds row 2.
    EXPECT_TRUE(
        table.locate("NOME", Variant("BAN"), {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 2);
    // Field names are separated by semicolons and matched in any case; values pair with them by
    // position, and all of them must match in the same row.
    EXPECT_TRUE(
        table.locate("nome;valor", {Variant("maçã"), Variant(10)}, {.caseInsensitive = true}));
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 1);
    EXPECT_TRUE(table.locate("CODIGO", Variant("2")));  // the value is taken in the field's type
    EXPECT_FALSE(table.locate("CODIGO", Variant(9)));
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 2);  // position kept
    EXPECT_EQ(table.lookup("CODIGO", {Variant(3)}, "VALOR"), Variant(30));
    // lookup() reports a missing key as null and, unlike locate(), leaves the cursor alone even on
    // a hit.
    EXPECT_TRUE(table.lookup("CODIGO", {Variant(9)}, "VALOR").isNull());
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 2);
    // A wrong field name or a number of values that differs from the number of fields throws,
    // whereas a search that finds nothing returns false.
    EXPECT_THROW(table.locate("NOPE", Variant(1)), Error);
    EXPECT_THROW(table.locate("CODIGO;NOME", {Variant(1)}), Error);
}

TEST_F(Table, FiltersByExpressionAndEvent) {
    add(1, "a", 0);
    add(2, "b", 5);
    add(3, "abc", 0);
    table.setFilter(" VALOR = 0 ");
    table.setFiltered(true);
    EXPECT_EQ(codes(), "1,3,");
    EXPECT_EQ(table.recordCount(), 2);
    // Filtering is still on, so the new expression applies at once. 'a*' matches "a" and "abc" by
    // prefix, and the second condition drops row 1.
    table.setFilter("NOME = 'a*' AND NOT (CODIGO = 1)");
    EXPECT_EQ(codes(), "3,");
    // Clearing the expression leaves filtering on, so the handler alone decides which rows show.
    table.setFilter("");
    table.onFilterRecord = [](Dataset& ds) { return ds.fieldByName("CODIGO").asInteger() != 2; };
    EXPECT_EQ(codes(), "1,3,");
    table.setFiltered(false);
    EXPECT_EQ(codes(), "1,2,3,");
    // The expression is checked when it is set, even with filtering off, so a mistake surfaces
    // here and not at a later move.
    EXPECT_THROW(table.setFilter("VALOR ="), Error);
    EXPECT_THROW(table.setFilter("NOPE = 1"), Error);
}

TEST_F(Table, CalculatedAndLookupFields) {
    MemTable names;
    names.addFieldDef("ID", FieldType::Integer);
    names.addFieldDef("DESCRICAO", FieldType::String, 20);
    names.open();
    for (auto [id, text] : {std::pair{1, "um"}, std::pair{2, "dois"}}) {
        names.append();
        names.fieldByName("ID").setAsInteger(id);
        names.fieldByName("DESCRICAO").setAsString(text);
        names.post();
    }
    table.close();
    table.addCalculatedField("DOBRO", FieldType::Float);
    // CODIGO in this table is matched against ID in names, and the matching row's DESCRICAO is
    // shown: code 1 gives "um".
    table.addLookupField("DESCRICAO", FieldType::String, 20, names, "CODIGO", "ID", "DESCRICAO");
    int calcs = 0;
    table.onCalcFields = [&](Dataset& ds) {
        ++calcs;
        ds.fieldByName("DOBRO").setAsFloat(ds.fieldByName("VALOR").asFloat() * 2);
    };
    table.open();
    add(1, "x", 1.5);
    add(2, "y", 4);
    table.first();
    EXPECT_EQ(table.fieldByName("DOBRO").asFloat(), 3.0);
    EXPECT_EQ(table.fieldByName("DESCRICAO").asString(), "um");
    table.edit();
    table.fieldByName("VALOR").setAsFloat(10);
    EXPECT_EQ(table.fieldByName("DOBRO").asFloat(), 20.0);  // recalculated while editing
    table.fieldByName("CODIGO").setAsInteger(2);
    // The lookup follows its key before the post: CODIGO goes from 1 to 2 and the text from "um"
    // to "dois".
    EXPECT_EQ(table.fieldByName("DESCRICAO").asString(), "dois");
    EXPECT_THROW(table.fieldByName("DOBRO").setAsFloat(1), Error);  // only in onCalcFields
    table.post();
    // Checks that the handler ran, without fixing how often; the number of recalculations may
    // change.
    EXPECT_GT(calcs, 0);
}

TEST_F(Table, CachedChangesStayUntilCommittedOrCancelled) {
    add(1, "um", 1);
    add(2, "dois", 2);
    // The two rows were added before caching was switched on, so they form the original state and
    // nothing is pending yet.
    table.setCachedUpdates(true);
    EXPECT_FALSE(table.updatesPending());
    table.first();
    table.edit();
    table.fieldByName("NOME").setAsString("UM");
    table.post();
    EXPECT_EQ(table.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(table.fieldByName("NOME").oldValue(), Variant("um"));
    table.edit();
    table.fieldByName("NOME").setAsString("Um!");
    table.post();
    // Two posts in a row do not move the old value on to "UM", unlike posts without the cache,
    // where each one sets a new old value.
    EXPECT_EQ(table.fieldByName("NOME").oldValue(), Variant("um"));  // the value as read
    table.next();
    table.remove();
    add(3, "tres", 3);
    EXPECT_TRUE(table.updatesPending());
    EXPECT_EQ(codes(), "1,3,");
    // Undoes all three kinds of change together: the edit of row 1, the delete of row 2 and the
    // insert of row 3.
    table.cancelUpdates();
    EXPECT_FALSE(table.updatesPending());
    EXPECT_EQ(codes(), "1,2,");
    table.first();
    EXPECT_EQ(table.fieldByName("NOME").asString(), "um");
    // Applied and committed: the changes become the new original state.
    table.edit();
    table.fieldByName("NOME").setAsString("UM");
    table.post();
    table.last();
    table.remove();
    table.applyUpdates();
    EXPECT_TRUE(table.updatesPending());  // the cache survives apply
    // Committing is a step of its own after applyUpdates(). It empties the cache, makes the delete
    // of row 2 final and turns "UM" into the old value.
    table.commitUpdates();
    EXPECT_FALSE(table.updatesPending());
    EXPECT_EQ(codes(), "1,");
    table.first();
    EXPECT_EQ(table.fieldByName("NOME").oldValue(), Variant("UM"));
}

TEST_F(Table, DataSourcesHearStateAndDataChanges) {
    add(1, "um", 1);
    add(2, "dois", 2);
    DataSource source(&table);
    std::string log;
    source.onStateChange = [&](DataSource& s) {
        log += std::string("state:") + datasetStateName(s.state()) + ";";
    };
    // A null field means the whole record may have changed; otherwise just the named field did.
    source.onDataChange = [&](DataSource&, Field* f) {
        log += "data:" + (f ? f->fieldName() : std::string("*")) + ";";
    };
    source.onUpdateData = [&](DataSource&) { log += "update;"; };
    table.first();
    table.edit();
    table.fieldByName("NOME").setAsString("x");
    table.post();
    // first() gives one data notice, edit() a state and a data notice, and the assignment names
    // its field. In post(), update comes before the state change, while the row can still be
    // written.
    EXPECT_EQ(log, "data:*;state:Edit;data:*;data:NOME;update;state:Browse;data:*;");
    log.clear();
    table.disableControls();
    table.next();
    table.edit();
    table.cancel();
    table.enableControls();
    // The move, the edit and the cancel give no notices of their own; enableControls() sends one
    // state and one data notice for the final situation.
    EXPECT_EQ(log, "state:Browse;data:*;");
    log.clear();
    table.close();
    EXPECT_EQ(log, "state:Inactive;data:*;");
    EXPECT_EQ(source.state(), DatasetState::Inactive);
}

// What a data-aware control sees through its link.
class RecordingLink : public DataLink {
  public:
    std::string log;
    std::string pendingText;  // a typed text the control writes back before a post

  protected:
    void activeChanged() override { log += isActive() ? "active;" : "inactive;"; }
    void stateChanged() override {
        log += std::string("state ") + datasetStateName(dataset()->state()) + ";";
    }
    void datasetChanged() override { log += "changed;"; }
    void datasetScrolled() override { log += "scrolled;"; }
    void recordChanged(Field* f) override {
        log += "record " + (f ? f->fieldName() : std::string("*")) + ";";
    }
    void updateData() override {
        log += "updateData;";
        // std::exchange empties pendingText before setText() runs, so the text is written once and
        // a later post does not write it again.
        if (!pendingText.empty())
            dataset()->fieldByName("NOME").setText(std::exchange(pendingText, {}));
    }
};

TEST_F(Table, DataLinksFollowTheDatasetAndWriteBackBeforePost) {
    add(1, "um", 1);
    DataSource source;
    RecordingLink link;
    link.setDataSource(&source);
    source.setDataset(&table);
    EXPECT_EQ(link.log, "active;");
    link.log.clear();
    table.edit();
    EXPECT_TRUE(link.isEditing());
    // The edit has no change of its own when post() starts; the text written back in updateData()
    // still becomes part of that same post.
    link.pendingText = "digitado";
    table.post();
    EXPECT_EQ(table.fieldByName("NOME").asString(), "digitado");
    EXPECT_EQ(link.log, "state Edit;record *;updateData;record NOME;state Browse;changed;");
    link.log.clear();
    source.setEnabled(false);
    // A disabled source makes its link inactive, so this move goes unheard; enabling it again
    // reports active.
    table.first();
    source.setEnabled(true);
    EXPECT_EQ(link.log, "inactive;active;");
    link.log.clear();
    {
        DataSource other(&table);
        // Moving from one active source to another logs nothing. The "inactive;" checked below
        // comes from the destruction of other, which also detaches the link, so closing the table
        // later adds no entry.
        link.setDataSource(&other);
    }
    EXPECT_EQ(link.dataSource(), nullptr);  // the data source went away
    EXPECT_EQ(link.log, "inactive;");
    table.close();
    EXPECT_EQ(link.log, "inactive;");
}

// A link that keeps its own copy of the rows hears which row a post or delete saved, and where
// a deleted row stood; the other notices stay as they were.
class RowLink : public DataLink {
  public:
    std::string log;

  protected:
    void datasetChanged() override { log += "changed;"; }
    void rowSaved(const RowChange& change) override {
        // Indexed by the numeric value of RowChange::Kind, so the order of these words must follow
        // the order of the enum.
        static const char* const kinds[] = {"modified", "inserted", "deleted"};
        Dataset& ds = *dataset();
        log += std::string(kinds[static_cast<int>(change.kind)]) + " ";
        // A deleted row can no longer be read, and the active row is not the one deleted; the
        // notice therefore relies on deletedRecNo, and the bookmark checks below are skipped.
        if (change.kind == RowChange::Kind::Deleted) {
            log += "#" + std::to_string(change.deletedRecNo) + ";";
            return;
        }
        // The saved row is the active one, in browse state.
        EXPECT_EQ(change.bookmark, ds.bookmark());
        EXPECT_EQ(ds.state(), DatasetState::Browse);
        log += ds.fieldByName("NOME").asString() + " #" + std::to_string(ds.recNo()) + ";";
    }
};

TEST_F(Table, APostOrDeleteTellsTheRowItSaved) {
    add(1, "um", 1);
    add(2, "dois", 2);
    add(3, "tres", 3);
    std::string dataChanges;
    DataSource source(&table);
    RowLink link;
    link.setDataSource(&source);
    // In the expected string below, edit, post, insert, last and remove each add one "data;", and
    // every assignment adds one "field;".
    source.onDataChange = [&](DataSource&, Field* f) { dataChanges += f ? "field;" : "data;"; };
    table.first();
    table.next();
    link.log.clear();
    dataChanges.clear();
    table.edit();
    table.fieldByName("NOME").setAsString("DOIS");
    table.post();
    // The new row takes position 2 and pushes DOIS to 3 and "tres" to 4, which is where the last
    // row is deleted.
    table.insert();  // before the second row
    table.fieldByName("CODIGO").setAsInteger(4);
    table.fieldByName("NOME").setAsString("quatro");
    table.post();
    table.last();
    table.remove();
    // The single "changed;" comes from insert(). A link that overrides rowSaved() gets that call
    // in place of datasetChanged(), which RecordingLink hears for a post.
    EXPECT_EQ(link.log, "modified DOIS #2;changed;inserted quatro #2;deleted #4;");
    // A data source's own slot hears a saved row as any data change.
    EXPECT_EQ(dataChanges, "data;field;data;data;field;field;data;data;data;");
    EXPECT_EQ(codes(), "1,4,2,");

    // With controls disabled the notice is dropped: the closing datasetChanged covers it.
    link.log.clear();
    table.disableControls();
    table.first();
    table.edit();
    table.fieldByName("NOME").setAsString("UM");
    table.post();
    table.remove();
    table.enableControls();
    EXPECT_EQ(link.log, "changed;");

    // A cached delete hides the row as well: the notice is the same.
    table.setCachedUpdates(true);
    table.first();
    link.log.clear();
    // Rows 4 and 2 are left, so the first one goes from position 1. It is merely marked in the
    // cache, but the link must drop it from its copy all the same.
    table.remove();
    EXPECT_EQ(link.log, "deleted #1;");
}

}  // namespace
}  // namespace data
