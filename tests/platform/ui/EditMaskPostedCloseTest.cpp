// Field edit masks and posted closes.
#include <gtest/gtest.h>

#include "platform/data/MemTable.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Form.h"
#include "tests/support/ui/UiTest.h"

namespace {

TEST(EditMask, TheStoredTextIsLaidIntoThePicture) {
    struct Case {
        const char* mask;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"999.999.999-99;0;_", "12345678901", "123.456.789-01"},
        {"99.999.999/9999-99;0;_", "12345678000190", "12.345.678/0001-90"},
        {"999.999.999-99;0;_", "1234", "123.4__.___-__"},             // unfilled slots: the blank
        {"999.999.999-99;0;*", "123456789012345", "123.456.789-01"},  // the rest is dropped
        {"\\(99\\) 9999", "481234", "(48) 1234"},  // escaped literals, no blank given
        {"LL-9;0;_", "ção1", "çã-o"},              // characters, not bytes
    };
    // Each stored character fills the next open slot while the literals are copied from the
    // picture. With "1234", three digits go before the first dot and the 4 after it, and the seven
    // slots left over show the blank character.
    for (const Case& c : cases) EXPECT_EQ(ui::applyEditMask(c.mask, c.stored), c.shown) << c.mask;
}

TEST(EditMask, AFieldShowsItsValueThroughTheMaskAndNullAsNothing) {
    data::MemTable t;
    t.addFieldDef("CGC", data::FieldType::String, 20);
    t.open();
    t.append();
    t.fieldByName("CGC").setAsString("12345678000190");
    // The mask is attached to the field and changes its display text alone; the stored value keeps
    // its plain digits.
    ui::setFieldEditMask(t.fieldByName("CGC"), "99.999.999/9999-99;0;_");
    EXPECT_EQ(t.fieldByName("CGC").displayText(), "12.345.678/0001-90");
    EXPECT_EQ(t.fieldByName("CGC").value().toText(), "12345678000190");  // stored as typed
    t.fieldByName("CGC").clear();
    // A null value shows as nothing, not as a picture full of blanks.
    EXPECT_EQ(t.fieldByName("CGC").displayText(), "");
    t.fieldByName("CGC").setAsString("1");
    // An empty mask takes the formatting off again, so the single digit is shown bare.
    ui::setFieldEditMask(t.fieldByName("CGC"), "");
    EXPECT_EQ(t.fieldByName("CGC").displayText(), "1");
}

class PostedClose : public ui::testing::UiTest {};

TEST_F(PostedClose, AFormClosesWhenTheActionThatShowedItEnds) {
    auto& f = ui::createForm<ui::Form>(app, "F");
    bool visivelAoFimDoShow = false;
    f.onShow.set([&](ui::Component*) {
        // Posted from inside the show event, when closing at once would pull the form away from
        // the code that is still showing it.
        app.postClose(f);
        visivelAoFimDoShow = true;
    });
    int fechou = 0;
    f.onClose.set([&](ui::Component*, ui::CloseAction&) { ++fechou; });
    // The whole lambda counts as one user action; the posted close runs after it returns and
    // before act does.
    user.act(&f, [&] {
        f.show();
        EXPECT_TRUE(f.isVisible());  // still shown while the action runs
        EXPECT_EQ(fechou, 0);
    });
    EXPECT_TRUE(visivelAoFimDoShow);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(fechou, 1);
}

TEST_F(PostedClose, AFormDestroyedBeforeItsCloseIsForgotten) {
    auto& f = ui::createForm<ui::Form>(app, "F");
    user.act(&f, [&] {
        f.show();
        app.postClose(f);
        // The close is still pending when the form dies, so it has to be dropped from the queue,
        // or the end of the action would reach a freed form.
        app.destroyComponent(f);
    });
    // Getting here without a crash is the whole check.
    SUCCEED();
}

}  // namespace
