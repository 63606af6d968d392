// The cargo unit after start-up: what the registries hold, checked against the unit's own
// published figures (interfaces, operations, classes, enumerations, arrays, item names, batches,
// namespaces) and its named lookup cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/web/soap/Namespaces.h"
#include "platform/web/soap/Registries.h"
#include "soap/Units.h"

namespace {

using namespace web::soap;

// These full namespace URIs are built once from CLR names, because registry entries carry the URI
// in ns and are compared with it as plain text.
const std::string kCarga = ns::dataContract("Dominio.ObjetosDeValor.WebService.Carga");
const std::string kEnumeradores = ns::dataContract("Dominio.Enumeradores");
const std::string kEnvelopes = ns::dataContract("VUV.WebService");

// Googletest builds a new fixture for each test, so every test starts from empty registries and
// the repeated start-up further down cannot disturb the other counts. A fatal failure in SetUp
// also keeps the test body from running on a half-filled registry.
class WSCargasRegistry : public ::testing::Test {
  protected:
    // The cargo unit alone, so that the registries' counts are its own.
    void SetUp() override { ASSERT_TRUE(registries.registerUnit(unit)); }

    // The description is only referenced, while the registries belong to the fixture. Tests
    // compare descriptor addresses between the two, so both sides have to refer to this same unit
    // object.
    const UnitDesc& unit = soap::describedUnit("WSCargas");
    Registries registries;
};

// The totals are tied together: 468 classes, 91 enumerations and 89 arrays give the 648 types. A
// type added to the unit therefore has to change its own count, the total, and the batch and
// namespace tables below.
TEST_F(WSCargasRegistry, HoldsTheUnitsCounts) {
    EXPECT_EQ(unit.startupOrder, 4);
    EXPECT_EQ(registries.invoke.interfaceCount(), 1u);
    EXPECT_EQ(registries.invoke.methodCount(), 101u);
    // Each of the 101 operations registers its result as one more parameter, so the expected
    // figure is 86 + 101 = 187.
    EXPECT_EQ(registries.invoke.paramCount(), 86u + 101u);  // parameters + result parts

    EXPECT_EQ(registries.types.size(), 648u);
    EXPECT_EQ(registries.types.classCount(), 468u);
    // Enumerations and arrays are counted together here, 91 + 89 = 180, apart from the classes.
    EXPECT_EQ(registries.types.infoCount(), 91u + 89u);
    // This is also the sum of the items column in the batch table: 0 + 16 + 22 + 9 + 30 + 33 + 7 =
    // 117.
    EXPECT_EQ(registries.types.externalPropNameCount(), 117u);
    EXPECT_EQ(unit.enums.size(), 91u);
    EXPECT_EQ(unit.arrays.size(), 89u);

    // These figures come from walking the unit's description instead of asking the registries, so
    // they pin the declared data itself.
    std::size_t aliases = 0, fieldClasses = 0, withXmlName = 0, required = 0, envelopeProps = 0;
    for (const auto& c : unit.classes) {
        (c->base.empty() ? fieldClasses : aliases) += 1;
        if (!c->xmlName.empty()) ++withXmlName;
        for (const PropDesc& p : c->props) {
            // An element is required when its optional bit is clear; other flags, such as
            // nillable, do not matter for this count.
            if ((p.flags & kOptional) == 0) ++required;
            // Aliases in this namespace are visited too, but they carry no elements of their own,
            // so they add nothing to the sum.
            if (c->ns == kEnvelopes) ++envelopeProps;
        }
    }
    EXPECT_EQ(fieldClasses, 234u);
    EXPECT_EQ(aliases, 234u);
    EXPECT_EQ(withXmlName, 234u + 19u);  // every field class, and the numbered aliases
    EXPECT_EQ(required, 56u);            // the ten booking records' elements
    EXPECT_EQ(envelopeProps, 163u);      // the 38 envelopes' setters

    // Enumerations and arrays have an external name only when the registered name differs from the
    // one on the wire, as with UnidadeMedida2 for UnidadeMedida.
    std::size_t numbered = 0;
    for (const auto& e : unit.enums) numbered += e->xmlName.empty() ? 0 : 1;
    for (const auto& a : unit.arrays) numbered += a->xmlName.empty() ? 0 : 1;
    EXPECT_EQ(numbered, 14u);
}

// The table is a second view of the same totals: batches 1 to 6 hold 100 types each and batch 7
// holds 48, which gives 648. Moving a type between batches leaves the totals alone but fails here.
TEST_F(WSCargasRegistry, SplitsTheTypesIntoSevenBatches) {
    struct Batch {
        std::size_t classes = 0, enums = 0, arrays = 0, items = 0;
        std::string first, last;
    };
    // Keyed by batch number; a batch comes into being with zero counts at its first registration.
    std::map<int, Batch> batches;
    for (const Registration& r : unit.registrations) {
        Batch& b = batches[r.batch];
        // Item names are counted and then skipped, so they never become the first or last name of
        // a batch, and the switch on the descriptor is reached only by type registrations.
        if (r.kind == RegistrationKind::ExternalPropName) {
            ++b.items;
            continue;
        }
        switch (r.desc->category) {
            case TypeCategory::Class:
                ++b.classes;
                break;
            case TypeCategory::Enum:
                ++b.enums;
                break;
            case TypeCategory::Array:
                ++b.arrays;
                break;
            case TypeCategory::Text:
                break;
        }
        // The registrations are walked in order: first is kept from the earliest type, while last
        // is overwritten by each later one. Both names together pin where a batch begins and ends,
        // which the counts alone would not show.
        if (b.first.empty()) b.first = r.typeName;
        b.last = r.typeName;
    }
    struct Expected {
        int batch;
        std::size_t classes, enums, arrays, items;
        const char* first;
        const char* last;
    };
    const Expected expected[] = {
        {1, 10, 48, 42, 0, "ArrayOfDocumentacao", "Proprietario"},
        {2, 97, 0, 3, 16, "TipoComunicacaoRastreador2", "AlteracaoPedido"},
        {3, 100, 0, 0, 22, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
         "BookingPortageRoutingInformation"},
        // clang-format off
      {4, 56, 42, 2, 9, "BookingPortageFreight2", "StatusPedidoEmbarcador"},
      {5, 74, 1, 25, 30, "StatusEXP", "ModalAereoManuseio"},
      {6, 88, 0, 12, 33, "NotaFiscal6", "FreteValor"},
      {7, 43, 0, 5, 7, "ISS2", "Carregamento2"},
        // clang-format on
    };
    // This has to be fatal and come before the loop, because indexing the map below would silently
    // create an empty batch for a missing number.
    ASSERT_EQ(batches.size(), 7u);
    for (const Expected& e : expected) {
        SCOPED_TRACE("RegistraTiposWSCargas" + std::to_string(e.batch));
        const Batch& b = batches[e.batch];
        EXPECT_EQ(b.classes, e.classes);
        EXPECT_EQ(b.enums, e.enums);
        EXPECT_EQ(b.arrays, e.arrays);
        EXPECT_EQ(b.items, e.items);
        // The left side is a std::string, so the comparison is by text and not by pointer.
        EXPECT_EQ(b.first, e.first);
        EXPECT_EQ(b.last, e.last);
    }
}

// Counts are taken from the registered entries, not from the unit, so a type registered under the
// wrong URI shows up as one too few in one row and one too many in another.
TEST_F(WSCargasRegistry, PlacesTheTypesInTheirNamespaces) {
    struct Count {
        std::size_t classes = 0, enums = 0, arrays = 0;
        // The defaulted comparison covers all three counts, so a field added to Count is compared
        // without further work.
        bool operator==(const Count&) const = default;
    };
    std::map<std::string, Count> byNs;
    for (const TypeRegistry::Entry* e : registries.types.entries()) {
        Count& c = byNs[e->ns];
        switch (e->type->category) {
            case TypeCategory::Class:
                ++c.classes;
                break;
            case TypeCategory::Enum:
                ++c.enums;
                break;
            case TypeCategory::Array:
                ++c.arrays;
                break;
            case TypeCategory::Text:
                break;
        }
    }
    // The rows hold CLR names and are turned into URIs below. Their columns add up to the unit's
    // totals once the three serialization arrays are included; for enumerations, 20 + 70 + 1 = 91.
    const std::pair<const char*, Count> expected[] = {
        // clang-format off
      {"Dominio.Enumeradores", {0, 20, 0}},
      {"Dominio.ObjetosDeValor", {10, 0, 1}},
      {"Dominio.ObjetosDeValor.CTe", {2, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.CTe", {60, 0, 17}},
      {"Dominio.ObjetosDeValor.Embarcador.Carga", {66, 0, 16}},
      {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", {2, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", {4, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Documentos", {4, 0, 2}},
      {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", {0, 70, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Filial", {2, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Financeiro", {6, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Frete", {8, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Frota", {16, 0, 2}},
      {"Dominio.ObjetosDeValor.Embarcador.ICMS", {2, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.ISS", {2, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Localidade", {8, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Logistica", {4, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.NFe", {10, 0, 3}},
      {"Dominio.ObjetosDeValor.Embarcador.Pedido", {24, 0, 5}},
      {"Dominio.ObjetosDeValor.Embarcador.Pessoas", {12, 0, 1}},
      {"Dominio.ObjetosDeValor.Embarcador.Produtos", {2, 0, 0}},
      {"Dominio.ObjetosDeValor.Embarcador.Usuarios", {2, 0, 0}},
      {"Dominio.ObjetosDeValor.Enumerador", {0, 1, 0}},
      {"Dominio.ObjetosDeValor.WebService", {10, 0, 0}},
      {"Dominio.ObjetosDeValor.WebService.CTe", {8, 0, 4}},
      {"Dominio.ObjetosDeValor.WebService.Carga", {80, 0, 12}},
      {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", {6, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", {6, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", {10, 0, 3}},
      {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", {6, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.GestaoPatio", {2, 0, 1}},
      {"Dominio.ObjetosDeValor.WebService.Pedido", {8, 0, 3}},
      {"Dominio.ObjetosDeValor.WebService.Rest", {6, 0, 2}},
      {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", {4, 0, 2}},
      {"VUV.WebService", {76, 0, 0}},
        // clang-format on
    };
    std::map<std::string, Count> want;
    for (const auto& [clr, count] : expected) want[ns::dataContract(clr)] = count;
    // This namespace is already a full URI, so it is added directly instead of going through
    // dataContract. It holds only the three arrays.
    want[std::string(ns::kSerializationArrays)] = Count{0, 0, 3};
    // Equal sizes together with the loop below prove the two maps equal. A wanted URI that is
    // absent would be created by the index operator with zero counts, and no wanted row is all
    // zeros, so it would still fail.
    ASSERT_EQ(byNs.size(), want.size());
    for (const auto& [uri, count] : want) {
        SCOPED_TRACE(uri);
        // Count has no stream operator, so the three figures are written out by hand to make a
        // mismatch readable.
        EXPECT_TRUE(byNs[uri] == count)
            << byNs[uri].classes << "/" << byNs[uri].enums << "/" << byNs[uri].arrays;
    }
}

// Every registered (namespace, XML name) resolves to that entry's type, or, for an alias, to
// the base registered before it under the same name.
TEST_F(WSCargasRegistry, ResolvesEveryRegisteredName) {
    for (const TypeRegistry::Entry* e : registries.types.entries()) {
        SCOPED_TRACE(e->name);
        // The lookup uses the entry's XML name, not its registered name, because several
        // registered types can share one name on the wire.
        const TypeRegistry::Entry* r = registries.types.resolve(e->ns, e->xmlName());
        ASSERT_NE(r, nullptr);
        // The entry owns its name, so nothing more has to hold. What passes this line lost the
        // name to another type, and the checks below accept that only for an alias.
        if (r->type == e->type) continue;
        // The check must be fatal, since the cast on the next line is valid only for a class
        // descriptor.
        ASSERT_EQ(e->type->category, TypeCategory::Class);
        const auto& alias = static_cast<const ClassDesc&>(*e->type);
        // The winner must be the alias's direct base. Because the alias also has no elements of
        // its own, reading into the base loses no data.
        EXPECT_EQ(alias.baseDesc, r->type);
        EXPECT_TRUE(alias.props.empty());
    }
    // Every array-typed element of a class carries its item name.
    for (const auto& c : unit.classes) {
        for (const PropDesc& p : c->props) {
            if (p.type.kind != ValueKind::Array) continue;
            // The item name is looked up by the class and the element's name, so the same element
            // name may have different items in different classes.
            EXPECT_FALSE(registries.types.itemName(*c, p.name).empty()) << c->name << "." << p.name;
        }
    }
}

TEST_F(WSCargasRegistry, AnswersTheNamedLookupCases) {
    const TypeRegistry& types = registries.types;
    // A failed lookup becomes the text "(none)", so a missing type is reported as an ordinary
    // mismatch instead of a null dereference.
    auto resolved = [&](std::string_view clr, std::string_view xml) -> std::string {
        const TypeRegistry::Entry* e = types.resolve(ns::dataContract(clr), xml);
        return e == nullptr ? "(none)" : e->name;
    };
    // The same XML name leads to a different class in each namespace, here Pedido7, Pedido5,
    // Pedido6 and Pedido8. A lookup that ignored the namespace could satisfy at most one of these
    // cases.
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carga", "Pedido"), "Pedido7");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Rest.Unilever", "Pedido"), "Pedido5");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido"), "Pedido6");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "Pedido"),
              "Pedido8");
    EXPECT_EQ(
        resolved("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "ArrayOfPedido"),
        "ArrayOfPedido4");
    EXPECT_EQ(resolved("Dominio.Enumeradores", "UnidadeMedida"), "UnidadeMedida2");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"), "UnidadeMedida3");
    // The numbered class is the base and comes first, so it holds the wire name; the unnumbered
    // alias registered later does not take it over.
    EXPECT_EQ(resolved("VUV.WebService", "RetornoOfCargaVQbIXuKl"), "RetornoOfCargaVQbIXuKl2");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carga", "Carga"), "Carga4");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga"), "Carga3");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Rest", "Veiculo"), "Veiculo3");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"), "Veiculo4");
    EXPECT_EQ(resolved("Dominio.ObjetosDeValor.WebService.Carga", "Nada"), "(none)");
    // findByName goes the other way: it takes the registered name, which is unique to the type,
    // and the entry then gives the name used on the wire.
    EXPECT_EQ(types.findByName("UnidadeMedida2")->xmlName(), "UnidadeMedida");
    EXPECT_EQ(types.findByName("Carga2")->extName, "Carga");
    EXPECT_TRUE(types.findByName("Carga")->extName.empty());

    // The declared class decides unless the resolved class is it or derives from it.
    const ClassDesc& carga4 = *unit.findClass("Carga4");
    const ClassDesc& carga2 = *unit.findClass("Carga2");  // alias of Carga4
    // Addresses are compared, so the answer has to be the very descriptor of the unit and not
    // merely an equal one.
    EXPECT_EQ(&types.classForElement(carga4, kCarga, "Carga"), &carga4);
    // The name resolves to Carga4, which is the base of Carga2 and not derived from it, so the
    // declared alias is kept.
    EXPECT_EQ(&types.classForElement(carga2, kCarga, "Carga"), &carga2);
    // In this namespace the name resolves to Carga3, which is unrelated to Carga4, so the declared
    // class wins again.
    EXPECT_EQ(
        &types.classForElement(
            carga4, ns::dataContract("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "Carga"),
        &carga4);

    EXPECT_EQ(types.itemName(carga4, "Motoristas"), "Motorista");
    EXPECT_EQ(types.itemName(carga2, "Pedidos"), "Pedido");  // through the alias's base
    // Arrays of simple or untyped values take the schema type as their item name, in contrast to
    // the class names above.
    EXPECT_EQ(types.itemName(*unit.findClass("Cliente2"), "Cidades"), "anyType");
    EXPECT_EQ(types.itemName(*unit.findClass("CTe4"), "ProtocolosDePedidos"), "int");
}

TEST_F(WSCargasRegistry, RegistersICargasAsTheServiceNamesIt) {
    const InvokeRegistry::InterfaceInfo* i =
        registries.invoke.findByGuid("{84AE44A1-D31A-3469-0250-07F89224BC94}");
    // Everything below reads through this pointer, so a failed lookup has to end the test here.
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->desc->name, "ICargas");
    EXPECT_EQ(i->ns, ns::kDefaultService);
    EXPECT_EQ(i->encoding, "utf-8");
    EXPECT_TRUE(i->isDocument());
    // Equality, not a bit test: any further option set on the interface would fail here, while
    // isDocument alone would not notice it.
    EXPECT_EQ(i->options, kIoDocument);  // neither literal nor SOAP 1.2
    // The action is the service namespace, the interface name and the operation name joined with
    // slashes.
    EXPECT_EQ(i->soapActionFor("AtualizarPLPeObejtoPostalCorreios"),
              "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios");

    std::set<std::string> noParams;
    // The walk covers all described operations, so a newly added one is checked against the naming
    // rule at once. AverbarCarga, for example, must answer in AverbarCargaResult.
    for (const MethodDesc& m : i->desc->methods) {
        SCOPED_TRACE(m.name);
        const InvokeRegistry::MethodInfo* info = i->method(m.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->returnName, m.name + "Result");
        // The method's own record marks the result optional and nillable, while the result part
        // looked up below is only nillable. The two flag sets are stored separately and have to be
        // changed with that in mind.
        EXPECT_EQ(info->returnFlags, kOptional | kNillable);
        // The result is found among the parameters under its element name, which is why the
        // parameter count includes one entry per operation.
        const InvokeRegistry::ParamInfo* part = info->param(m.name + "Result");
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->flags, kNillable);
        EXPECT_EQ(part->ns, kEnvelopes);
        EXPECT_EQ(m.result.type.classDesc()->ns, kEnvelopes);
        if (m.params.empty()) noParams.insert(m.name);
    }
    // Being a set, this compares names regardless of declaration order, and it fails both when one
    // of the four gains a parameter and when a fifth operation has none.
    EXPECT_EQ(noParams,
              (std::set<std::string>{
                  "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                  "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}));

    struct ParamCase {
        const char* method;
        const char* param;
        std::string ns;
        const char* item;
        ElementFlags flags;
    };
    const std::string arrays(ns::kSerializationArrays);
    // The rows cover the different outcomes: plain values stay in the service namespace, classes
    // and enumerations take the namespace of their type, and arrays also need an item name. Arrays
    // of int use the serialization namespace with "int" as the item.
    const ParamCase cases[] = {
        {"InformarSeparacaoMercadoria", "protocolo", std::string(ns::kDefaultService), "", 0},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada",
         std::string(ns::kDefaultService), "", 0},
        // clang-format off
      {"ConfirmarFrete", "protocolo", kCarga, "", kNillable},
      {"AgruparCargas", "ProtocoloCargas", arrays, "int", kNillable},
      {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", arrays, "int", kNillable},
      {"VincularCargas", "protocolos", kCarga, "Protocolos", kNillable},
        // clang-format on
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos", kCarga, "Pedido",
         kNillable},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", kCarga, "PostagemCorreios",
         kNillable},
        // clang-format off
      {"AverbarCarga", "forma", kEnumeradores, "", 0},
      {"AverbarCarga", "numeroOrgemServico", std::string(ns::kDefaultService), "", kNillable},
      {"AverbarCarga", "novoValorMercadoria", std::string(ns::kDefaultService), "", 0},
        // clang-format on
        {"AtualizarFaixaTemperatura", "faixaInicial", std::string(ns::kDefaultService), "",
         kNillable},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "." + c.param);
        const InvokeRegistry::MethodInfo* info = i->method(c.method);
        ASSERT_NE(info, nullptr);
        const MethodDesc& m = *info->desc;
        // The parameter is taken from the description, because effectiveParam needs the
        // declaration as well as the registered information.
        auto p = std::find_if(m.params.begin(), m.params.end(),
                              [&](const ParamDesc& d) { return d.name == c.param; });
        ASSERT_NE(p, m.params.end());
        // This combines the interface, the method's information and the declaration into the
        // values that finally apply, so the table checks the outcome and not where each value was
        // stored.
        const InvokeRegistry::ParamInfo eff = InvokeRegistry::effectiveParam(*i, info, *p);
        EXPECT_EQ(eff.ns, c.ns);
        EXPECT_EQ(eff.itemName, c.item);
        EXPECT_EQ(eff.flags, c.flags);
    }
}

TEST_F(WSCargasRegistry, ASecondStartUpChangesNothing) {
    // A copy of the entry pointers: comparing it later shows that neither the entries nor their
    // order changed.
    const std::vector<const TypeRegistry::Entry*> before = registries.types.entries();
    const std::size_t params = registries.invoke.paramCount();
    // False means the unit was already registered; the checks after it show that nothing was added
    // before the call gave up.
    EXPECT_FALSE(registries.registerUnit(unit));
    EXPECT_EQ(registries.types.entries(), before);
    EXPECT_EQ(registries.types.externalPropNameCount(), 117u);
    EXPECT_EQ(registries.invoke.paramCount(), params);
    EXPECT_EQ(registries.invoke.interfaceCount(), 1u);

    // Even registering the unit's own steps again (bypassing the per-unit guard) adds nothing:
    // every registration is first-wins.
    Registries again;
    ASSERT_TRUE(again.registerUnit(unit));
    for (const Registration& r : unit.registrations) {
        // Only the class steps are replayed. The kind also guarantees that the descriptor may be
        // cast to a class descriptor.
        if (r.kind == RegistrationKind::XSClass) {
            EXPECT_FALSE(again.types.registerClass(static_cast<const ClassDesc&>(*r.desc),
                                                   r.desc->ns, r.desc->name, r.desc->xmlName));
        }
    }
    EXPECT_EQ(again.types.size(), 648u);
}

// The service's own spellings are its contract: a "corrected" name would no longer be
// recognised by the service.
TEST_F(WSCargasRegistry, KeepsTheServicesOwnSpellings) {
    // Both Renavan and Renavam are listed, for different classes, so the spellings cannot be
    // unified by a search and replace across the unit.
    const std::pair<const char*, const char*> elements[] = {
        // clang-format off
      {"NotaFiscal5", "DataHoraCriacaoEmbrcador"},
      {"Justificativa2", "CodigoIntegradao"},
      {"CTe4", "InticativoRetencaoIss"},
      {"CTe4", "FlagIsendoContribuicoes"},
      {"RateioFreteProdutoComponentes2", "ValorRateadoComponete"},
      {"BookingPortageRoutingInformation2", "PortOfoadingLocation"},
      {"BookingPortageRoutingInformation2", "PortOfDischargLocation"},
      {"NavioViagem2", "DataDeadLCarga"},
      {"Equipamento2", "Renavan"},
      {"Veiculo4", "Renavam"},
      {"Veiculo4", "RNTC"},
      {"Empresa4", "Inscricao_ST"},
      {"GrupoPessoa2", "TiposOperacaoes"},
      {"BookingStatus2", "StatusMaritme"},
        // clang-format on
    };
    for (const auto& [cls, element] : elements) {
        // propIndex gives a position, so zero is a valid hit and a negative value means the
        // element is unknown.
        EXPECT_GE(unit.findClass(cls)->propIndex(element), 0) << cls << "." << element;
    }
    EXPECT_EQ(registries.types.findByName("BookingStatusMaritme2")->xmlName(),
              "BookingStatusMaritme");
    const auto& situacao = static_cast<const EnumDesc&>(*unit.findType("SituacaoFilial"));
    // The ordinal is checked with the spelling, since the value's place in the enumeration matters
    // as well: this one is the first.
    EXPECT_EQ(situacao.ordinalOf("SemSitaucao"), 0);

    const InterfaceDesc& cargas = unit.interfaces.at(0);
    // The result points into the unit's own method list, so it stays valid for the whole test;
    // null means there is no such operation.
    auto find = [&](std::string_view op) -> const MethodDesc* {
        for (const MethodDesc& m : cargas.methods) {
            if (m.name == op) return &m;
        }
        return nullptr;
    };
    ASSERT_NE(find("AtualizarPLPeObejtoPostalCorreios"), nullptr);
    ASSERT_NE(find("InformarSinitroAvariaCarga"), nullptr);
    const MethodDesc& averbar = *find("AverbarCarga");
    // Positions count from zero, so this is the fifth parameter. at() throws if the operation has
    // fewer, which fails the test instead of reading past the end.
    EXPECT_EQ(averbar.params.at(4).name, "numeroOrgemServico");
}

}  // namespace
