/*
 * Checks the value types that the SOAP layer stores: decimals and date-times that keep their
 * written text, and objects that check each value against its property and remember whether it was
 * set. The two text types are driven by tables of inputs, while the object tests build on class
 * descriptors from the sample unit. Ownership runs through the object tests: values can only be
 * moved, so setting, replacing and taking a property hands nested objects over instead of sharing
 * them.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "SampleUnit.h"
#include "platform/web/soap/Values.h"

namespace web::soap {
namespace {

static_assert(!std::is_copy_constructible_v<Value>);
static_assert(!std::is_copy_constructible_v<RemotableObject>);
// std::vector can keep its strong guarantee on growth only if elements can be copied or moved
// without throwing, and Value cannot be copied.
static_assert(std::is_nothrow_move_constructible_v<Value>);

TEST(DecimalTest, KeepsTheExactTextAndRejectsOthers) {
    // kept is the text expected after parsing. Only the surrounding white space goes: "  7 "
    // becomes "7", while "-0.500" keeps its sign and its zeros.
    struct Case {
        const char* id;
        const char* text;
        const char* kept;  // nullptr: rejected
    } cases[] = {
        // clang-format off
      {"dec-1 thirty digits", "123456789012345678901234567890.123456", "123456789012345678901234567890.123456"},
      {"dec-2 sign and trailing zeros", "-0.500", "-0.500"},
      {"dec-3 leading dot", ".5", ".5"},
      {"dec-4 white space trimmed", "  7 ", "7"},
      {"dec-5 exponent", "1e5", nullptr},
      {"dec-6 empty", "", nullptr},
      {"dec-7 lone sign", "-", nullptr},
      {"dec-8 two dots", "1.2.3", nullptr},
      {"dec-9 comma", "1,5", nullptr},
        // clang-format on
    };
    for (const Case& c : cases) {
        auto d = Decimal::parse(c.text);
        if (c.kept == nullptr) {
            EXPECT_FALSE(d.has_value()) << c.id;
        } else {
            // d is dereferenced next, so an empty result has to stop the test here; the remaining
            // rows then go unchecked.
            ASSERT_TRUE(d.has_value()) << c.id;
            EXPECT_EQ(d->text(), c.kept) << c.id;
        }
    }
    // parse reports bad text with an empty optional, the constructor with an exception.
    EXPECT_THROW(Decimal("abc"), std::invalid_argument);
}

TEST(DateTimeTest, ParsesAndWritesXmlDateTimes) {
    struct Case {
        const char* id;
        const char* text;
        bool valid;
    } cases[] = {
        // clang-format off
      {"dt-1 local", "2024-05-01T13:45:00", true},
      {"dt-2 fraction and offset", "2024-05-01T13:45:00.1234567-03:00", true},
      {"dt-3 utc", "1999-12-31T23:59:59Z", true},
      {"dt-4 leap day", "2024-02-29T00:00:00", true},
      {"dt-5 end of day", "2024-02-28T24:00:00", true},
      {"dt-6 no leap day", "2023-02-29T00:00:00", false},
      {"dt-7 month 13", "2024-13-01T00:00:00", false},
      {"dt-8 date only", "2024-05-01", false},
      {"dt-9 bad offset", "2024-05-01T00:00:00+3:00", false},
      {"dt-10 trailing text", "2024-05-01T00:00:00Zx", false},
      {"dt-11 hour 25", "2024-05-01T25:00:00", false},
        // clang-format on
    };
    for (const Case& c : cases) {
        auto d = DateTime::parse(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.id;
        if (d) {
            // The text comes back exactly as read: dt-5 stays at 24:00:00 on the 28th and does not
            // turn into 00:00:00 on the 29th.
            EXPECT_EQ(d->text(), c.text) << c.id;
        }
    }
    auto d = DateTime::parse("2024-05-01T13:45:00.5-03:00");
    ASSERT_TRUE(d);
    // Three hours behind UTC: -3 * 60 = -180.
    EXPECT_EQ(d->offsetMinutes, -180);
    EXPECT_EQ(d->fraction, "5");
}

class ObjectTest : public ::testing::Test {
  protected:
    // Must stay above the two references, which are initialised from it and point at its
    // descriptors.
    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    const ClassDesc& pedido = *unit->findClass("Pedido2");
    const ClassDesc& item = *unit->findClass("Item2");
};

TEST_F(ObjectTest, OptionalElementsAreSpecifiedOnlyBySetting) {
    RemotableObject o(pedido);
    EXPECT_FALSE(o.isSpecified("Ativo"));
    EXPECT_TRUE(o.isSpecified("Numero"));  // required: always written
    // Setting false counts as setting: the element is then specified, which differs from leaving
    // it out.
    o.set("Ativo", false);
    o.set("Total", Value());  // absent, but set: written as nil
    EXPECT_TRUE(o.isSpecified("Ativo"));
    EXPECT_TRUE(o.isSpecified("Total"));
    EXPECT_FALSE(*o.get("Ativo").as<bool>());
    o.unset("Ativo");
    EXPECT_FALSE(o.isSpecified("Ativo"));
    // An unknown property name throws out_of_range; a value of the wrong kind throws
    // invalid_argument, as the next test shows.
    EXPECT_THROW(o.get("Nada"), std::out_of_range);
}

TEST_F(ObjectTest, RefusesValuesThatDoNotFitTheProperty) {
    RemotableObject o(pedido);
    // The cast is not checked at run time, so TipoPagamento has to remain an enum in the sample
    // unit.
    const EnumDesc* pagamento = unit->findType("TipoPagamento") == nullptr
                                    ? nullptr
                                    : static_cast<const EnumDesc*>(unit->findType("TipoPagamento"));
    // Nothing is converted: the text "1" is refused although it reads as a number.
    EXPECT_THROW(o.set("Sequencia", std::string("1")), std::invalid_argument);
    EXPECT_THROW(o.set("Principal", RemotableObject::make(pedido)), std::invalid_argument);
    // 4 is no member of the enum, while 1 is accepted further down as A_Pagar.
    EXPECT_THROW(o.set("Pagamento", EnumValue{pagamento, 4}), std::invalid_argument);
    Array strings;
    // The array check goes down to the elements: one integer among the codes is enough to refuse
    // the whole array.
    strings.items.emplace_back(std::int32_t{1});
    EXPECT_THROW(o.set("Codigos", std::move(strings)), std::invalid_argument);
    // A refused value leaves the property as it was, here still unspecified.
    EXPECT_FALSE(o.isSpecified("Codigos"));
    // A class derived from the declared one fits.
    o.set("Principal", RemotableObject::make(*unit->findClass("Item")));
    o.set("Pagamento", EnumValue{pagamento, 1});
    EXPECT_EQ(o.get("Pagamento").get<EnumValue>().name(), "A_Pagar");
}

TEST_F(ObjectTest, ReplacingAndFreeingReleaseEveryObjectOnce) {
    // Run under the address sanitizer: a leak or double free fails the build's test run.
    auto root = RemotableObject::make(pedido);
    root->set("Principal", RemotableObject::make(item));
    root->set("Principal", RemotableObject::make(item));  // frees the first
    Array items;
    for (int i = 0; i < 3; ++i) {
        auto it = RemotableObject::make(item);
        it->set("Codigo", std::int32_t{i});
        items.items.emplace_back(std::move(it));
    }
    root->set("Itens", std::move(items));
    // take moves the object out and leaves null behind, but the property stays specified; unset is
    // what clears that flag.
    Value taken = root->take("Principal");
    EXPECT_TRUE(root->get("Principal").isNull());
    EXPECT_TRUE(root->isSpecified("Principal"));
    EXPECT_NE(taken.get<ObjectPtr>(), nullptr);
    // taken now owns its object alone, so freeing the root must not touch it. It is released at
    // the end of the test.
    root.reset();
    // An object with empty arrays and absent members frees nothing else.
    RemotableObject empty(pedido);
    empty.set("Itens", Array{});
}

TEST_F(ObjectTest, EqualityComparesFlagsAndNestedValues) {
    RemotableObject a(item);
    RemotableObject b(item);
    EXPECT_TRUE(a.equals(b));
    a.set("Valor", Decimal("1.10"));
    EXPECT_FALSE(a.equals(b));
    b.set("Valor", Decimal("1.1"));
    EXPECT_FALSE(a.equals(b));  // decimals compare as written
    b.set("Valor", Decimal("1.10"));
    EXPECT_TRUE(a.equals(b));
}

}  // namespace
}  // namespace web::soap
