// The library's proxy units together: each unit's counts, the library's totals, the start-up
// order, one content per XML identity across units, and the lookups where units share XML
// types.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/web/soap/Envelope.h"
#include "platform/web/soap/Namespaces.h"
#include "soap/Text.h"
#include "soap/Units.h"

namespace {

using namespace web::soap;

// One row of expected numbers for a unit. The described operations and the method registrations
// are counted apart because they can differ: WS_CEP describes nine operations and registers no
// method at all.
struct UnitCounts {
    const char* unit;
    // Place in the start-up order, counted from 1.
    int position;
    std::size_t operations;
    std::size_t methodInfos;
    std::size_t paramInfos;
    std::size_t classes;
    std::size_t enums;
    std::size_t arrays;  // array and text types
    // Registrations that give the items of an array property their element name. They are not
    // types and do not enter the type totals.
    std::size_t itemNames;
};

// Operations, method and parameter registrations, types and item names of each unit, each
// registered alone into fresh registries.
TEST(ProxyUnits, EachUnitHoldsItsCounts) {
    // The columns follow the order of the fields above. The first row adds up three interfaces,
    // the SOAP one with 27 operations and the GET and POST ones with 11 each, which makes 49.
    const UnitCounts expected[] = {
        // clang-format off
      {"WSIntegracaoRavex", 1, 27 + 11 + 11, 0, 0, 35, 0, 16, 6},
      {"WSIntegracaoSafeTrace", 2, 1, 0, 0, 0, 0, 0, 0},
      {"WS_CEP", 3, 9, 0, 0, 1, 0, 1, 0},
      {"WSCargas", 4, 101, 101, 187, 468, 91, 89, 117},
      {"WSNFe", 5, 34, 34, 82, 174, 50, 30, 32},
      {"WSCTe", 6, 42, 42, 110, 238, 62, 49, 53},
      {"WSMDFe", 7, 11, 11, 28, 94, 32, 17, 21},
      {"InvoiceCareServices1", 8, 2, 0, 0, 0, 0, 2, 0},
      {"WS_MDE", 9, 9, 0, 0, 1, 0, 1, 0},
      {"U_RoterizacaoVisilogWS", 10, 3, 0, 0, 0, 0, 0, 0},
      {"WS_PamCard", 11, 1, 1, 2, 2, 0, 1, 1},
      {"U_AverbacaoSeguroATM", 12, 7, 0, 0, 0, 0, 0, 0},
        // clang-format on
    };
    for (const UnitCounts& c : expected) {
        SCOPED_TRACE(c.unit);
        const UnitDesc& unit = soap::describedUnit(c.unit);
        EXPECT_EQ(unit.startupOrder, c.position);
        std::size_t operations = 0;
        for (const InterfaceDesc& i : unit.interfaces) operations += i.methods.size();
        EXPECT_EQ(operations, c.operations);

        // New registries for each row, so the numbers belong to this unit alone. In shared
        // registries the counts would include those of the units registered earlier.
        Registries alone;
        ASSERT_TRUE(alone.registerUnit(unit));
        EXPECT_EQ(alone.invoke.methodCount(), c.methodInfos);
        EXPECT_EQ(alone.invoke.paramCount(), c.paramInfos);
        EXPECT_EQ(alone.types.classCount(), c.classes);
        // The registry keeps enums and arrays under one count: for WSNFe that is 50 + 30 = 80. The
        // enums are checked separately against the unit on the next line, which fixes the arrays
        // as well.
        EXPECT_EQ(alone.types.infoCount(), c.enums + c.arrays);
        EXPECT_EQ(unit.enums.size(), c.enums);
        // The total of all three kinds, for WSNFe 174 + 50 + 30 = 254.
        EXPECT_EQ(alone.types.size(), c.classes + c.enums + c.arrays);
        EXPECT_EQ(alone.types.externalPropNameCount(), c.itemNames);
    }
}

TEST(ProxyUnits, ElectronicInvoiceTypesComeInThreeBatches) {
    std::map<int, int> perBatch;
    for (const Registration& r : soap::describedUnit("WSNFe").registrations) {
        // Item names are left out, so types alone are counted. The batches of 100, 100 and 54 add
        // up to 254, the same total that the table gives for this unit.
        if (r.kind != RegistrationKind::ExternalPropName) ++perBatch[r.batch];
    }
    EXPECT_EQ(perBatch, (std::map<int, int>{{1, 100}, {2, 100}, {3, 54}}));
}

TEST(ProxyUnits, TransportDocumentTypesComeInFourBatches) {
    // Tally of one batch: how many registrations of each kind it holds, and the first and last
    // class in it. The names pin down where a batch begins and ends, which the counts alone would
    // not.
    struct Batch {
        int classes = 0, others = 0, items = 0;
        std::string first, last;
        // Lets the expected and the actual map be compared in a single step, with all five members
        // taken into account.
        bool operator==(const Batch&) const = default;
    };
    std::map<int, Batch> batches;
    for (const Registration& r : soap::describedUnit("WSCTe").registrations) {
        // The first registration of a batch creates its entry with zero counts and empty names.
        Batch& b = batches[r.batch];
        if (r.kind == RegistrationKind::ExternalPropName) {
            ++b.items;
        } else if (r.kind == RegistrationKind::XSInfo) {
            // This kind covers enums and arrays together, so the four numbers 57, 32, 19 and 3 add
            // up to 111, the unit's 62 enums and 49 arrays.
            ++b.others;
        } else {
            ++b.classes;
            // Set once, while still empty, whereas the last name is overwritten by each further
            // class. Both depend on the registrations being visited in their recorded order.
            if (b.first.empty()) b.first = r.typeName;
            b.last = r.typeName;
        }
    }
    // Classes and other types together fill the first three batches with 100 each and leave 49 for
    // the fourth. The classes add up to 238 and the item names to 53, as in the table of counts.
    EXPECT_EQ(batches, (std::map<int, Batch>{{1, {43, 57, 8, "CamposCCe2", "FaturasCTe2"}},
                                             {2, {68, 32, 9, "FaturasCTe", "Observacao3"}},
                                             {3, {81, 19, 27, "Observacao", "ContaContabil"}},
                                             {4, {46, 3, 9, "Viagem", "Componente"}}}));
}

TEST(ProxyUnits, ManifestTypesHaveTheirProperties) {
    // A total over all classes shows a lost or doubled property, but not one that moved from one
    // class to another.
    std::size_t props = 0;
    for (const auto& c : soap::describedUnit("WSMDFe").classes) props += c->props.size();
    EXPECT_EQ(props, 453u);
}

TEST(ProxyUnits, RouteMonitoringElementsAreMostlyRequired) {
    const UnitDesc& ravex = soap::describedUnit("WSIntegracaoRavex");
    // Documents, optional and required are separate groups that together make up all properties: 2
    // + 200 + 144 = 346. The nillable ones are a part of the required ones, not a fourth group.
    std::size_t props = 0, optional = 0, required = 0, nillable = 0, documents = 0, aliases = 0;
    for (const auto& c : ravex.classes) {
        if (!c->base.empty()) ++aliases;
        for (const PropDesc& p : c->props) {
            ++props;
            // Compares the whole flag value, not a single bit, so a property that combined the
            // document flag with another would be counted in one of the groups below.
            if (p.flags == kXmlDocument) {
                ++documents;
            } else if ((p.flags & kOptional) != 0) {
                ++optional;
            } else {
                ++required;
                // Counted within the required group alone. An optional property that is also
                // nillable does not add to this number.
                if ((p.flags & kNillable) != 0) ++nillable;
            }
        }
    }
    EXPECT_EQ(props, 346u);
    EXPECT_EQ(optional, 200u);
    EXPECT_EQ(required, 144u);
    EXPECT_EQ(nillable, 51u);
    EXPECT_EQ(documents, 2u);
    EXPECT_EQ(aliases, 4u);

    // The interfaces are addressed by position here and below: 0 is SOAP, 1 is HTTP GET and 2 is
    // HTTP POST.
    const InterfaceDesc& get = ravex.interfaces[1];
    EXPECT_EQ(get.name, "SiviraFullWebServiceHttpGet");
    EXPECT_EQ(get.binding, Binding::HttpGet);
    EXPECT_EQ(ravex.interfaces[2].binding, Binding::HttpPost);
    EXPECT_EQ(ravex.interfaces[0].binding, Binding::Soap);
    // GravarLog answers nothing, in all three interfaces.
    for (const InterfaceDesc& i : ravex.interfaces) {
        auto log = std::find_if(i.methods.begin(), i.methods.end(),
                                [](const MethodDesc& m) { return m.name == "GravarLog"; });
        // Must stop the test, since the next line dereferences the iterator.
        ASSERT_NE(log, i.methods.end());
        EXPECT_EQ(log->result.type.kind, ValueKind::None);
    }
    const auto& atm = soap::describedUnit("U_AverbacaoSeguroATM").interfaces[0];
    EXPECT_EQ(atm.methods[4].name, "averbaATM");
    EXPECT_EQ(atm.methods[4].params.size(), 49u);
}

// Holds the whole library in one set of registries, as a program has it after start-up. Effects
// between units, such as shared XML types and the order of registration, can be seen only this
// way.
class ProxyLibrary : public ::testing::Test {
  protected:
    void SetUp() override { soap::registerUnits(registries); }
    Registries registries;
};

// Checks the registered interfaces, the order of the types, the library's totals and finally that
// a repeated start-up has no effect. The totals tie in with the counts of the single units, so a
// change to one unit usually has to be made in both places.
TEST_F(ProxyLibrary, RegistersEveryUnitInStartUpOrderOnce) {
    // Interfaces in start-up order, each with its binding's settings.
    struct Iface {
        const char* name;
        const char* unit;
        const char* encoding;
        bool document;
        // "Op" is not a real operation. Asking for its action shows the pattern by which the
        // interface derives a SOAPAction from a name.
        std::string action;  // for operation "Op"
    };
    // Copied into a string, because a string_view cannot be joined to a literal with the plus
    // operator.
    const std::string ravex(ns::kRouteMonitoringService);
    const Iface expected[] = {
        // clang-format off
      {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", "utf-8", true, ravex + "/Op"},
      {"SiviraFullWebServiceHttpGet", "WSIntegracaoRavex", "utf-8", false, ""},
      {"SiviraFullWebServiceHttpPost", "WSIntegracaoRavex", "utf-8", false, ""},
      {"LeitorCarnesWS", "WSIntegracaoSafeTrace", "UTF-8", true, ""},
      {"IYRVCep", "WS_CEP", "utf-8", false, "urn:U_YRV-IYRVCep#Op"},
      {"ICargas", "WSCargas", "utf-8", true, "http://tempuri.org/ICargas/Op"},
      {"INFe", "WSNFe", "utf-8", true, "http://tempuri.org/INFe/Op"},
      {"ICTe", "WSCTe", "utf-8", true, "http://tempuri.org/ICTe/Op"},
      {"IMDFe", "WSMDFe", "utf-8", true, "http://tempuri.org/IMDFe/Op"},
      {"InvoiceCareServicesSoap", "InvoiceCareServices1", "utf-8", true, "http://tempuri.org/Op"},
      {"IYRV", "WS_MDE", "utf-8", false, "urn:U_YRV-IYRV#Op"},
        // clang-format on
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS", "utf-8", true,
         "http://tempuri.org/Op"},
        {"WSTransacional", "WS_PamCard", "", true, ""},
        {"ATMWebSvrPortType", "U_AverbacaoSeguroATM", "ISO-8859-1", false, "urn:ATMWebSvr#Op"},
    };
    // With the number of interfaces fixed and each expected name found below, there is no room for
    // an extra interface.
    ASSERT_EQ(registries.invoke.interfaceCount(), std::size(expected));
    for (const Iface& e : expected) {
        SCOPED_TRACE(e.name);
        const InterfaceInfo* i = registries.invoke.findByName(e.name);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->unit, e.unit);
        EXPECT_EQ(i->encoding, e.encoding);
        EXPECT_EQ(i->isDocument(), e.document);
        EXPECT_EQ(i->soapActionFor("Op"), e.action);
    }

    // The types follow the units' start-up order.
    std::vector<std::string> unitsInOrder;
    for (const TypeRegistry::Entry* e : registries.types.entries()) {
        // Records a unit only when it differs from the one before. A unit whose types were split
        // by those of another would therefore appear twice in the list and fail the comparison.
        if (unitsInOrder.empty() || unitsInOrder.back() != e->unit) unitsInOrder.push_back(e->unit);
    }
    // Three units are absent because they register no types: WSIntegracaoSafeTrace,
    // U_RoterizacaoVisilogWS and U_AverbacaoSeguroATM.
    EXPECT_EQ(unitsInOrder,
              (std::vector<std::string>{"WSIntegracaoRavex", "WS_CEP", "WSCargas", "WSNFe", "WSCTe",
                                        "WSMDFe", "InvoiceCareServices1", "WS_MDE", "WS_PamCard"}));

    std::size_t operations = 0;
    for (const char* name : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                             "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "IYRVCep", "ICargas",
                             "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap", "IYRV",
                             "VisiLog_Rotas_PRO_WSSoap", "WSTransacional", "ATMWebSvrPortType"}) {
        operations += registries.invoke.findByName(name)->desc->methods.size();
    }
    // The library's totals, the postal-code unit apart (its interface has 9 operations and its
    // two types no item names).
    EXPECT_EQ(operations - 9, 260u);
    // The sum over the units that register methods: 101 + 34 + 42 + 11 + 1 = 189. The parameters
    // on the next line add up in the same way, 187 + 82 + 110 + 28 + 2 = 409.
    EXPECT_EQ(registries.invoke.methodCount(), 189u);
    EXPECT_EQ(registries.invoke.paramCount(), 409u);
    EXPECT_EQ(registries.types.size() - 2, 1452u);
    EXPECT_EQ(registries.types.externalPropNameCount(), 230u);
    std::size_t document = 0, emptyActions = 0;
    for (const Iface& e : expected) {
        // Leaves out the postal-code interface, as the totals above do, so the figures below refer
        // to 13 interfaces.
        if (std::string_view(e.name) == "IYRVCep") continue;
        document += e.document ? 1 : 0;
        emptyActions += e.action.empty() ? 1 : 0;
    }
    EXPECT_EQ(std::size(expected) - 1, 13u);
    EXPECT_EQ(document, 9u);
    EXPECT_EQ(emptyActions, 4u);

    // A second start-up changes nothing.
    const std::vector<const TypeRegistry::Entry*> before = registries.types.entries();
    const std::size_t params = registries.invoke.paramCount();
    soap::registerUnits(registries);
    EXPECT_EQ(registries.types.entries(), before);
    EXPECT_EQ(registries.invoke.paramCount(), params);
    EXPECT_EQ(registries.invoke.interfaceCount(), std::size(expected));
}

// What a registered type is on the wire, in terms of XML identities only: two registrations
// under one namespace and XML name must give the same text.
std::string wireContent(const TypeRegistry& types, const TypeDesc& t);

// Names a type as the wire sees it: a schema type name for built-in kinds, otherwise namespace and
// XML name. The class name in code is left out, since it differs from unit to unit. It does not
// descend into the type, so classes that refer to each other cannot cause endless recursion.
std::string identity(const TypeRegistry& types, const TypeRef& ref) {
    if (ref.desc == nullptr) return std::string(xsdTypeName(ref.kind));
    const TypeRegistry::Entry* e = types.find(*ref.desc);
    // Not found in the registry. The marker keeps such a reference visible in the text, instead of
    // letting it pass for a built-in type.
    if (e == nullptr) return soap::cat({"unregistered ", ref.desc->name});
    return soap::cat({"{", e->ns, "}", e->xmlName()});
}

std::string wireContent(const TypeRegistry& types, const TypeDesc& t) {
    std::string out;
    switch (t.category) {
        case TypeCategory::Class:
            // The order of the properties, their flags and the item names all enter the text,
            // because each of them affects the XML. Two classes with the same properties in a
            // different order therefore count as different.
            for (const PropDesc& p : static_cast<const ClassDesc&>(t).allProps()) {
                out += soap::cat({p.name, " ", identity(types, p.type), " ",
                                  std::to_string(p.flags), " ", types.itemName(t, p.name), ";"});
            }
            return out;
        case TypeCategory::Enum:
            // The values are joined in their declared order, so a reordered enum counts as
            // different content too.
            for (const std::string& v : static_cast<const EnumDesc&>(t).values) out += v + " ";
            return out;
        case TypeCategory::Array:
            return "of " + identity(types, static_cast<const ArrayDesc&>(t).item);
        case TypeCategory::Text:
            return "text";
    }
    // Reached only for a category outside the four cases, since each case returns by itself.
    return out;
}

TEST_F(ProxyLibrary, OneXmlIdentityHasOneContentAcrossUnits) {
    // Keeps the content and the owner of the first type seen under each identity. The owner serves
    // the failure message, which can then name both sides.
    std::map<std::string, std::pair<std::string, std::string>> seen;  // identity -> content, owner
    std::size_t shared = 0;
    for (const TypeRegistry::Entry* e : registries.types.entries()) {
        const std::string key = soap::cat({"{", e->ns, "}", e->xmlName()});
        const std::string content = wireContent(registries.types, *e->type);
        const std::string owner = soap::cat({e->unit, ".", e->name});
        // emplace leaves an existing entry alone, so later types are compared with the first one
        // registered and not with their immediate predecessor.
        auto [it, added] = seen.emplace(key, std::make_pair(content, owner));
        if (added) continue;
        ++shared;
        EXPECT_EQ(content, it->second.first)
            << key << ": " << owner << " differs from " << it->second.second;
    }
    // Guards the test itself: if the identities stopped coinciding, for example through a changed
    // namespace, the comparison above would hardly run and would still pass.
    EXPECT_GT(shared, 400u);
}

TEST_F(ProxyLibrary, SharedXmlTypesResolveToTheCargoClassesYetReadAsTheUnitsOwn) {
    // Gives the unit and class that a namespace and XML name lead to across the whole library, or
    // "none", so a failed lookup shows up as a readable mismatch instead of a null dereference.
    const auto cargoClass = [&](std::string_view clr, std::string_view xml) {
        const TypeRegistry::Entry* e = registries.types.resolve(ns::dataContract(clr), xml);
        return e != nullptr ? soap::cat({e->unit, ".", e->name}) : std::string("none");
    };
    EXPECT_EQ(cargoClass("Dominio.ObjetosDeValor.WebService.Carga", "Pedido"), "WSCargas.Pedido7");
    EXPECT_EQ(cargoClass("Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal"),
              "WSCargas.ArrayOfNotaFiscal2");
    // The XML name Empresa exists in two namespaces, and the cargo unit numbers its classes
    // Empresa4 and Empresa3. The manifest unit has these numbers the other way round, which the
    // message further down makes use of.
    EXPECT_EQ(cargoClass("Dominio.ObjetosDeValor", "Empresa"), "WSCargas.Empresa4");
    EXPECT_EQ(cargoClass("Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa"),
              "WSCargas.Empresa3");

    // An answer naming the shared XML types with xsi:type still reads as this unit's classes.
    const InterfaceInfo& nfe = *registries.invoke.findByName("INFe");
    const MethodDesc& buscar = *nfe.method("BuscarNotasFiscaisVinculadas")->desc;
    EnvelopeCodec codec(registries);
    ReadResult r = codec.readResponse(nfe, buscar, R"(<?xml version="1.0" encoding="utf-8"?>
    <s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
      <BuscarNotasFiscaisVinculadasResponse xmlns="http://tempuri.org/">
        <BuscarNotasFiscaisVinculadasResult
            xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
          <a:Objeto>
            <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe"
                i:type="b:ArrayOfNotaFiscal">
              <b:NotaFiscal i:type="b:NotaFiscal"><b:Chave>3524</b:Chave></b:NotaFiscal>
            </a:Itens>
            <a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro>
          </a:Objeto>
          <a:Status>true</a:Status>
        </BuscarNotasFiscaisVinculadasResult>
      </BuscarNotasFiscaisVinculadasResponse></s:Body></s:Envelope>)");
    ASSERT_TRUE(r.ok()) << r.errorText();
    const RemotableObject& page =
        *r.message.result.get<ObjectPtr>()->get("Objeto").get<ObjectPtr>();
    EXPECT_EQ(page.type().name, "PaginacaoOfNotaFiscal6G1AQy_Sx2");
    const RemotableObject& nota = *page.get("Itens").get<Array>().items.at(0).get<ObjectPtr>();
    EXPECT_EQ(nota.type().name, "NotaFiscal4");
    // Compares the address of the description, not just the name. The same class name can exist in
    // several units, and this one has to be the invoice unit's own.
    EXPECT_EQ(&nota.type(), soap::describedUnit("WSNFe").findClass("NotaFiscal4"));
    EXPECT_EQ(nota.get("Chave").get<std::string>(), "3524");

    // The manifest unit's two "Empresa" classes are crossed against the cargo unit's names.
    const InterfaceInfo& mdfe = *registries.invoke.findByName("IMDFe");
    // The outer element names the Empresa of the general namespace and the inner one that of the
    // Pessoas namespace. Taking the class by its number from the cargo unit would swap the two.
    ReadResult manifest = codec.readRequest(mdfe, *mdfe.method("EnviarMDFeAquaviario")->desc,
                                            R"(<?xml version="1.0"?>
    <s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
      <EnviarMDFeAquaviario xmlns="http://tempuri.org/">
        <mdfeAquaviario xmlns:m="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe">
          <m:MDFe><m:Numero>5</m:Numero>
            <m:TransportadoraEmitente xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas"
                i:type="p:Empresa"/></m:MDFe>
          <m:TransportadoraEmitente xmlns:o="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor"
              i:type="o:Empresa"/>
        </mdfeAquaviario>
      </EnviarMDFeAquaviario></s:Body></s:Envelope>)");
    ASSERT_TRUE(manifest.ok()) << manifest.errorText();
    const RemotableObject& aquaviario = *manifest.message.params[0].get<ObjectPtr>();
    const UnitDesc& mdfeUnit = soap::describedUnit("WSMDFe");
    EXPECT_EQ(&aquaviario.type(), mdfeUnit.findClass("MDFeAquaviario2"));
    // General namespace, Empresa3 in this unit, although the library-wide lookup gives
    // WSCargas.Empresa4 for the same XML type.
    EXPECT_EQ(&aquaviario.get("TransportadoraEmitente").get<ObjectPtr>()->type(),
              mdfeUnit.findClass("Empresa3"));
    const RemotableObject& inner = *aquaviario.get("MDFe").get<ObjectPtr>();
    EXPECT_EQ(&inner.get("TransportadoraEmitente").get<ObjectPtr>()->type(),
              mdfeUnit.findClass("Empresa4"));

    // Transport documents: the crossed cost-centre class inside the listed CT-e, and the two
    // "CTe" shapes by the operation that answers them.
    const InterfaceInfo& cte = *registries.invoke.findByName("ICTe");
    const UnitDesc& cteUnit = soap::describedUnit("WSCTe");
    // Builds a complete answer around the given Objeto element, with the wrapper names derived
    // from the operation. The prefixes a and i are bound in this frame, so the fragment can use
    // them but must declare its own others.
    const auto readCTe = [&](std::string_view op, std::string_view objeto) {
        const std::string xml =
            soap::cat({R"(<?xml version="1.0"?>
      <s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
        <)",
                       op, R"(Response xmlns="http://tempuri.org/"><)", op, R"(Result
            xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">)",
                       objeto, "<a:Status>true</a:Status></", op, "Result></", op,
                       "Response></s:Body></s:Envelope>"});
        return codec.readResponse(cte, *cte.method(op)->desc, xml);
    };
    ReadResult porProtocolo = readCTe("BuscarCTePorProtocolo", R"(<a:Objeto
      xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe"
      i:type="c:CTe"><c:CentroResultado xmlns:f="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"
      i:type="f:CentroResultado"/><c:Chave>3524</c:Chave></a:Objeto>)");
    ASSERT_TRUE(porProtocolo.ok()) << porProtocolo.errorText();
    const RemotableObject& cte4 =
        *porProtocolo.message.result.get<ObjectPtr>()->get("Objeto").get<ObjectPtr>();
    // The type name c:CTe is in the WebService.CTe namespace here and leads to CTe4. The next
    // answer uses the same local name in the Embarcador.CTe namespace and leads to CTe3.
    EXPECT_EQ(&cte4.type(), cteUnit.findClass("CTe4"));
    EXPECT_EQ(&cte4.get("CentroResultado").get<ObjectPtr>()->type(),
              cteUnit.findClass("CentroResultado3"));
    // The element has a type but no content, and it still has to yield an object of the right
    // class, not a null.
    ReadResult porChave = readCTe("BuscarCTePorChave", R"(<a:Objeto
      xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe"
      i:type="c:CTe"/>)");
    ASSERT_TRUE(porChave.ok()) << porChave.errorText();
    EXPECT_EQ(&porChave.message.result.get<ObjectPtr>()->get("Objeto").get<ObjectPtr>()->type(),
              cteUnit.findClass("CTe3"));

    const MethodDesc& porPedido = *nfe.method("IntegrarNotaFiscalPorPedido")->desc;
    ReadResult req = codec.readRequest(nfe, porPedido, R"(<?xml version="1.0"?>
    <s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
      <IntegrarNotaFiscalPorPedido xmlns="http://tempuri.org/">
        <Pedido xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
            i:type="c:Pedido"><c:NumeroPedidoEmbarcador>77</c:NumeroPedidoEmbarcador></Pedido>
      </IntegrarNotaFiscalPorPedido></s:Body></s:Envelope>)");
    ASSERT_TRUE(req.ok()) << req.errorText();
    const RemotableObject& pedido = *req.message.params[0].get<ObjectPtr>();
    // The same XML type resolves library-wide to WSCargas.Pedido7, as checked at the start. Within
    // a request to this unit, the declared parameter type takes precedence and gives Pedido2.
    EXPECT_EQ(&pedido.type(), soap::describedUnit("WSNFe").findClass("Pedido2"));
    EXPECT_EQ(pedido.get("NumeroPedidoEmbarcador").get<std::string>(), "77");
}

}  // namespace
