#include <gtest/gtest.h>

#include <stdexcept>

#include "SampleUnit.h"
#include "platform/web/soap/Registries.h"

namespace web::soap {
namespace {

using testing::kArraysNs;
using testing::kOtherNs;
using testing::kTypesNs;

class RegistryTest : public ::testing::Test {
  protected:
    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    Registries registries;
};

TEST_F(RegistryTest, RegistersTheUnitInItsOrderAndCountsEveryEntry) {
    ASSERT_TRUE(registries.registerUnit(*unit));
    EXPECT_EQ(registries.types.classCount(), 8u);
    EXPECT_EQ(registries.types.infoCount(), 5u);
    // The item name given before its class is ignored; the two after it attach.
    EXPECT_EQ(registries.types.externalPropNameCount(), 3u);
    const auto* pedido = registries.types.findByName("Pedido2");
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->xmlName(), "Pedido");
    EXPECT_EQ(pedido->itemNameOf("Codigos"), "string");
    EXPECT_EQ(pedido->externalPropNames[0].externalName, "[ArrayItemName=\"string\"]");
    // An alias inherits its base's item names through the lookup.
    EXPECT_EQ(registries.types.itemName(*unit->findClass("Pedido"), "Itens"), "Item");

    EXPECT_EQ(registries.invoke.interfaceCount(), 2u);
    EXPECT_EQ(registries.invoke.methodCount(), 2u);  // Arvore and Eco have no method info
    EXPECT_EQ(registries.invoke.paramCount(), 5u);   // 2 + 1 registered params, 2 result parts
    const auto* iface = registries.invoke.findByGuid("11111111-2222-3333-4444-555555555555");
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->isDocument());
    EXPECT_EQ(iface->soapActionFor("Enviar"), "http://tempuri.org/ITeste/Enviar");
    const auto* enviar = iface->method("Enviar");
    ASSERT_NE(enviar, nullptr);
    EXPECT_EQ(enviar->returnName, "EnviarResult");
    ASSERT_EQ(enviar->params.size(), 3u);
    EXPECT_EQ(enviar->params[1].internalName, "codigos");
    EXPECT_EQ(enviar->params[1].ns, kArraysNs);
    EXPECT_EQ(enviar->params[1].itemName, "string");
    EXPECT_EQ(enviar->params[2].internalName, "EnviarResult");
    EXPECT_FALSE(registries.invoke.findByName("IRpc")->isDocument());
}

TEST_F(RegistryTest, SecondStartUpAndRepeatedRegistrationsChangeNothing) {
    ASSERT_TRUE(registries.registerUnit(*unit));
    const auto before = registries.types.size();
    EXPECT_FALSE(registries.registerUnit(*unit));
    const ClassDesc& item = *unit->findClass("Item2");
    EXPECT_FALSE(registries.types.registerClass(item, kTypesNs, "Item2", "Item"));
    EXPECT_EQ(registries.types.size(), before);
    // Under another internal name the same class adds an entry, but lookups keep the first.
    EXPECT_TRUE(registries.types.registerClass(item, kOtherNs, "Produto", ""));
    EXPECT_EQ(registries.types.size(), before + 1);
    EXPECT_EQ(registries.types.find(item)->name, "Item2");
}

TEST_F(RegistryTest, ResolvesByNamespaceAndNameWithTheDeclaredClassRule) {
    registries.registerUnit(*unit);
    const ClassDesc& pedido2 = *unit->findClass("Pedido2");
    const ClassDesc& pedido = *unit->findClass("Pedido");
    const ClassDesc& pedido3 = *unit->findClass("Pedido3");
    // Same XML name in two namespaces; in one namespace the field class precedes its alias.
    EXPECT_EQ(registries.types.resolve(kTypesNs, "Pedido")->type, &pedido2);
    EXPECT_EQ(registries.types.resolve(kOtherNs, "Pedido")->type, &pedido3);
    EXPECT_EQ(registries.types.resolve(kTypesNs, "Nada"), nullptr);
    struct Case {
        const char* id;
        const ClassDesc* declared;
        const char* ns;
        const char* name;
        const ClassDesc* expected;
    } cases[] = {
        // clang-format off
      {"declared-1 resolved is the declared class", &pedido2, kTypesNs, "Pedido", &pedido2},
      {"declared-2 alias declared, base resolved: not derived", &pedido, kTypesNs, "Pedido", &pedido},
      {"declared-3 unrelated class resolved", &pedido2, kOtherNs, "Pedido", &pedido2},
      {"declared-4 unknown name", &pedido2, kTypesNs, "Nada", &pedido2},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&registries.types.classForElement(*c.declared, c.ns, c.name), c.expected) << c.id;
    }
}

TEST_F(RegistryTest, TwoRegistriesAreIndependent) {
    Registries other;
    registries.registerUnit(*unit);
    EXPECT_EQ(other.types.size(), 0u);
    EXPECT_TRUE(other.registerUnit(*unit));
    EXPECT_EQ(other.types.size(), registries.types.size());
}

TEST(UnitLinkTest, RejectsDanglingAndMistypedNames) {
    struct Case {
        const char* id;
        void (*breakIt)(UnitDesc&);
    } cases[] = {
        {"link-1 unknown property type",
         [](UnitDesc& u) {
             u.classes[0]->props[0].type = TypeRef{ValueKind::Class, "Nada", nullptr};
         }},
        {"link-2 enum named as class",
         [](UnitDesc& u) {
             u.classes[0]->props[0].type = TypeRef{ValueKind::Class, "TipoPagamento", nullptr};
         }},
        {"link-3 unknown base", [](UnitDesc& u) { u.classes[0]->base = "Nada"; }},
        {"link-4 base cycle", [](UnitDesc& u) { u.classes[0]->base = "Item"; }},
        {"link-5 registration of unknown type",
         [](UnitDesc& u) { u.registrations[0].typeName = "Nada"; }},
        {"link-6 item name for unknown property",
         [](UnitDesc& u) { u.registrations[7].propName = "Nada"; }},
        {"link-7 duplicate type name", [](UnitDesc& u) { u.classes[1]->name = "Item2"; }},
    };
    for (const Case& c : cases) {
        auto unit = testing::makeSampleUnit();
        c.breakIt(*unit);
        EXPECT_THROW(unit->link(), std::invalid_argument) << c.id;
    }
}

TEST(OptionTextTest, ReadsAndWritesTheRegistrationTexts) {
    EXPECT_EQ(optionValue("[ReturnName=\"GerarResult\"]", "ReturnName"), "GerarResult");
    const std::string both = paramOption("urn:x", "PostagemCorreios");
    EXPECT_EQ(both, "[Namespace=\"urn:x\", ArrayItemName=\"PostagemCorreios\"]");
    EXPECT_EQ(optionValue(both, "Namespace"), "urn:x");
    EXPECT_EQ(optionValue(both, "ArrayItemName"), "PostagemCorreios");
    EXPECT_EQ(optionValue(both, "Name"), "");  // not a suffix match of ArrayItemName
    EXPECT_EQ(paramOption("", ""), "");
    EXPECT_EQ(optionValue("[ReturnName=\"open", "ReturnName"), "");
}

// A unit of the size of the largest proxy (about 1000 classes with their item names) registers
// every class and item name; its time is measured by bench/soap, never by a test.
TEST(RegistryCostTest, ThousandClassesRegisterWithTheirExternalNames) {
    UnitDesc u;
    u.name = "Grande";
    auto arr = std::make_unique<ArrayDesc>();
    arr->name = "ArrayOfstring";
    arr->ns = kArraysNs;
    arr->item = TypeRef{ValueKind::String, {}, nullptr};
    u.arrays.push_back(std::move(arr));
    u.registrations.push_back({RegistrationKind::XSInfo, "ArrayOfstring", "", "", 0, nullptr});
    for (int i = 0; i < 1000; ++i) {
        auto c = std::make_unique<ClassDesc>();
        c->name = "Classe" + std::to_string(i);
        c->xmlName = "Tipo" + std::to_string(i / 2);
        c->ns = std::string(kTypesNs) + std::to_string(i % 35);
        for (int p = 0; p < 5; ++p) {
            c->props.push_back(
                {"P" + std::to_string(p), TypeRef{ValueKind::String, {}, nullptr}, kOptional});
        }
        c->props.push_back(
            {"Lista", TypeRef{ValueKind::Array, "ArrayOfstring", nullptr}, kOptional});
        u.registrations.push_back({RegistrationKind::XSClass, c->name, "", "", 0, nullptr});
        u.registrations.push_back(
            {RegistrationKind::ExternalPropName, c->name, "Lista", "string", 0, nullptr});
        u.classes.push_back(std::move(c));
    }
    u.link();
    Registries r;
    r.registerUnit(u);
    EXPECT_EQ(r.types.classCount(), 1000u);
    EXPECT_EQ(r.types.externalPropNameCount(), 1000u);
}

}  // namespace
}  // namespace web::soap
