// The description reader: what a small description becomes, and how faulty ones are refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/soap/Envelope.h"
#include "platform/web/soap/Namespaces.h"
#include "platform/web/soap/Registries.h"
#include "soap/DescriptionParser.h"
#include "soap/Text.h"

namespace {

using namespace web::soap;

// One of each statement, with a forward reference (Pedido uses ArrayOfItem before it is
// declared) and an alias whose name differs from the XML name.
constexpr std::string_view kSmallUnit = R"(# a unit of two batches
unit Pequena

interface IPequena guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns default encoding "utf-8" document
  action default "IPequena/%operationName%"
  returns "%operationName%Result" ON part N ns dc:Servico
  op Enviar : Pedido2   # trailing comment
    param pedido Pedido2 N ns dc:Loja item Pedido
    param quantidade Integer
    param forma Forma - ns dc:Enums
  op Listar : Pedido2

batch Registra1
enum Forma xml FormaXml ns dc:Enums
  A_Pagar Poupança
  Outros
class Pedido2 xml Pedido ns dc:Loja
  Itens ArrayOfItem ON item Item
  Numero Integer O
  Codigos ArrayOfstring OUNQ
  Documento IXMLDocument R
  Valor TXSDecimal -
batch Registra2
alias Pedido of Pedido2
alias PedidoAntigo of Pedido2
array ArrayOfItem of Integer ns arrays
array ArrayOfstring of string ns "urn:literal"
)";

// Parses the sample once, then checks the linked unit from the interface down to the registration
// order, and registers it in fresh registries at the end. The registry checks compare addresses
// with descriptions owned by `r`, so `r` has to outlive `registries`; declaring it first ensures
// that.
TEST(DescriptionParser, ReadsEveryStatementIntoALinkedUnit) {
    soap::DescriptionResult r = soap::parseDescription("Pequena.svc", kSmallUnit);
    // A fatal assertion, because the next line dereferences `r.unit`. The streamed
    // `r.error->text()` is evaluated only when the assertion fails, which is exactly when an error
    // is present.
    ASSERT_FALSE(r.error) << r.error->text();
    const UnitDesc& u = *r.unit;
    EXPECT_EQ(u.name, "Pequena");

    ASSERT_EQ(u.interfaces.size(), 1u);
    const InterfaceDesc& i = u.interfaces[0];
    EXPECT_EQ(i.guid, "{01234567-89AB-CDEF-0123-456789ABCDEF}");
    EXPECT_EQ(i.ns, ns::kDefaultService);
    EXPECT_EQ(i.encoding, "utf-8");
    EXPECT_EQ(i.options, kIoDocument);
    // The word `default` before the quoted text puts the default service namespace in front of it.
    // The placeholder stays in the stored action and is filled in only when an operation asks for
    // its own, as the last check of this test does for Enviar.
    EXPECT_EQ(i.defaultSoapAction, "http://tempuri.org/IPequena/%operationName%");
    ASSERT_EQ(i.methods.size(), 2u);

    const MethodDesc& enviar = i.methods[0];
    EXPECT_TRUE(enviar.hasMethodInfo);
    // The `returns` line carries two sets of flags. Those before `part` (ON) go to the method's
    // `returnFlags`, and those after it (N) to the result itself, so the result is nillable
    // without being optional. The name pattern is expanded per operation, giving EnviarResult here
    // and ListarResult below.
    EXPECT_EQ(enviar.returnFlags, kOptional | kNillable);
    EXPECT_EQ(enviar.result.name, "EnviarResult");
    EXPECT_TRUE(enviar.result.registered);
    EXPECT_EQ(enviar.result.flags, kNillable);
    EXPECT_EQ(enviar.result.ns, ns::dataContract("Servico"));
    // The interface comes before both batches, so Pedido2 is still unknown when the operation line
    // is read. Comparing the pointer shows that the name was linked to the unit's own class
    // description.
    EXPECT_EQ(enviar.result.type.classDesc(), u.findClass("Pedido2"));
    ASSERT_EQ(enviar.params.size(), 3u);
    EXPECT_TRUE(enviar.params[0].registered);
    EXPECT_EQ(enviar.params[0].flags, kNillable);
    EXPECT_EQ(enviar.params[0].ns, ns::dataContract("Loja"));
    EXPECT_EQ(enviar.params[0].itemName, "Pedido");
    EXPECT_FALSE(enviar.params[1].registered);  // no flags: not registered at all
    EXPECT_EQ(enviar.params[1].type.kind, ValueKind::Int);
    EXPECT_TRUE(enviar.params[2].registered);  // "-": registered without flags
    EXPECT_EQ(enviar.params[2].flags, kRequired);
    EXPECT_EQ(enviar.params[2].type.kind, ValueKind::Enum);
    EXPECT_EQ(i.methods[1].result.name, "ListarResult");
    EXPECT_TRUE(i.methods[1].params.empty());

    // The category is asserted first because the `static_cast` below checks nothing: on another
    // kind of description it would be undefined behaviour.
    ASSERT_EQ(u.findType("Forma")->category, TypeCategory::Enum);
    const auto& forma = static_cast<const EnumDesc&>(*u.findType("Forma"));
    EXPECT_EQ(forma.wireName(), "FormaXml");
    // Values may share a line or continue on the next. "A_Pagar Poupança" followed by "Outros"
    // becomes one list of three, in the order written.
    EXPECT_EQ(forma.values, (std::vector<std::string>{"A_Pagar", "Poupança", "Outros"}));

    const ClassDesc& pedido = *u.findClass("Pedido2");
    EXPECT_EQ(pedido.wireName(), "Pedido");
    ASSERT_EQ(pedido.props.size(), 5u);
    // Itens names an array that is declared only in the second batch. The kind Array, and the item
    // kind Int taken from `of Integer`, show that forward references between elements and arrays
    // are followed across batches.
    EXPECT_EQ(pedido.props[0].type.kind, ValueKind::Array);
    EXPECT_EQ(pedido.props[0].type.arrayDesc()->item.kind, ValueKind::Int);
    // Each letter of OUNQ adds one flag: O optional, U unbounded, N nillable, Q unqualified. R on
    // the Documento element gives `kXmlDocument`, and a lone "-" gives `kRequired`.
    EXPECT_EQ(pedido.props[2].flags, kOptional | kUnbounded | kNillable | kUnqualified);
    EXPECT_EQ(pedido.props[3].flags, kXmlDocument);
    EXPECT_EQ(pedido.props[3].type.kind, ValueKind::XmlDocument);
    EXPECT_EQ(pedido.props[4].flags, kRequired);
    EXPECT_EQ(u.findType("ArrayOfItem")->ns, ns::kSerializationArrays);
    EXPECT_EQ(u.findType("ArrayOfstring")->ns, "urn:literal");

    // An alias takes its base's namespace and XML name; it names the XML name only when its
    // own name differs.
    const ClassDesc& alias = *u.findClass("Pedido");
    EXPECT_EQ(alias.baseDesc, &pedido);
    EXPECT_EQ(alias.ns, pedido.ns);
    // Pedido is already the XML name of its base, so nothing is stored for it, while PedidoAntigo
    // differs and has to carry "Pedido". The alias statement has no element lines, so the five
    // elements `allProps` returns are those of the base.
    EXPECT_TRUE(alias.xmlName.empty());
    EXPECT_EQ(u.findClass("PedidoAntigo")->xmlName, "Pedido");
    EXPECT_EQ(alias.allProps().size(), 5u);

    // Registrations follow the file: the item name right after its class.
    std::vector<std::string> order;
    // Flattens each registration to "batch:type", with ".element=item" added for an item name, so
    // that one comparison covers order, batch number and kind. The item name of Pedido2.Itens
    // becomes "1:Pedido2.Itens=Item". Batches count from 1, and the `item Pedido` of the
    // operation's parameter adds no entry because it belongs to the method.
    for (const Registration& reg : u.registrations) {
        const bool item = reg.kind == RegistrationKind::ExternalPropName;
        order.push_back(soap::cat({std::to_string(reg.batch), ":", reg.typeName, item ? "." : "",
                                   reg.propName, item ? "=" : "", reg.itemName}));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"1:Forma", "1:Pedido2", "1:Pedido2.Itens=Item", "2:Pedido",
                                        "2:PedidoAntigo", "2:ArrayOfItem", "2:ArrayOfstring"}));

    // The described unit registers as it reads.
    Registries registries;
    ASSERT_TRUE(registries.registerUnit(u));
    // Pedido2 and its alias Pedido share namespace and XML name. Looking up that pair must give
    // the base class, not the alias, although the alias is registered later and bears the very
    // name looked up.
    EXPECT_EQ(registries.types.resolve(ns::dataContract("Loja"), "Pedido")->type, &pedido);
    EXPECT_EQ(registries.types.itemName(pedido, "Itens"), "Item");
    EXPECT_EQ(registries.invoke.findByName("IPequena")->soapActionFor("Enviar"),
              "http://tempuri.org/IPequena/Enviar");
}

// An RPC interface without `returns`: no method information, var and out parameters, a
// procedure.
TEST(DescriptionParser, ReadsDirectionsAndProceduresOfAnInterfaceWithoutMethodInformation) {
    soap::DescriptionResult r = soap::parseDescription("Rpc.svc", R"(unit Rpc
interface IRpc guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns "urn:Rpc"
  action "urn:Rpc#%operationName%"
  op Aplicar : Variant
    param Nome WideString
    param var Dono Variant
    param out Erros Integer
  op Executar
    param var Dono Variant
)");
    ASSERT_FALSE(r.error) << r.error->text();
    const InterfaceDesc& i = r.unit->interfaces[0];
    // Without the word `document` on the interface line no option bit is set, which leaves the
    // interface in RPC style.
    EXPECT_EQ(i.options, 0u);
    const MethodDesc& aplicar = i.methods[0];
    EXPECT_FALSE(aplicar.hasMethodInfo);
    EXPECT_TRUE(aplicar.result.name.empty());
    EXPECT_EQ(aplicar.result.type.kind, ValueKind::AnyType);
    ASSERT_EQ(aplicar.params.size(), 3u);
    EXPECT_EQ(aplicar.params[0].direction, ParamDirection::In);
    EXPECT_EQ(aplicar.params[1].direction, ParamDirection::InOut);
    EXPECT_EQ(aplicar.params[1].name, "Dono");
    EXPECT_EQ(aplicar.params[2].direction, ParamDirection::Out);
    EXPECT_FALSE(aplicar.params[2].registered);
    // An operation without a colon and type is a procedure, and its result kind is None. That
    // differs from Variant above, which is a real result of kind AnyType.
    EXPECT_EQ(i.methods[1].result.type.kind, ValueKind::None);

    Registries registries;
    ASSERT_TRUE(registries.registerUnit(*r.unit));
    // Both operations were parsed, yet the count is 0: it covers only methods with method
    // information, and this interface has no `returns` line to give them any.
    EXPECT_EQ(registries.invoke.methodCount(), 0u);
    const InterfaceInfo& info = *registries.invoke.findByName("IRpc");
    // The description gives the result no name, so the codec falls back to "return" for the
    // element.
    EXPECT_EQ(EnvelopeCodec::returnElementName(info, aplicar), "return");
}

// One faulty description and the error expected from it. `text` is a `std::string` so that cases
// can be built from a shared head; `line` counts from 1, with 0 for a fault that belongs to no
// line; `message` is a fragment to be found in the error, not its whole text.
struct BadCase {
    const char* id;
    std::string text;
    int line;
    const char* message;
};

// A unit modelled on an earlier one: `like` copies XML name, namespace, elements, flags and
// item names, and retypes each element to this unit's type of the same XML identity (here
// under other class names than the model's). Also text types, result item names, binding
// marks and the services' own namespace roles.
TEST(DescriptionParser, ModelsClassesOnAnEarlierUnit) {
    soap::DescriptionResult base = soap::parseDescription("Pequena.svc", kSmallUnit);
    ASSERT_FALSE(base.error) << base.error->text();
    // Models are looked up by the name in the `unit` statement, here Pequena, not by file name.
    // The array holds a plain pointer, so `base` must stay alive while the second description is
    // parsed.
    const UnitDesc* earlier[] = {base.unit.get()};
    soap::DescriptionResult r = soap::parseDescription("Derivada.svc", R"(unit Derivada
interface IDerivada guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns pamcard document
  returns "return" OQ part Q item campo
  op Enviar : ArrayDeItens
interface IDerivadaGet guid {11234567-89AB-CDEF-0123-456789ABCDEF} ns ravex http-get
  action ravex "/%operationName%"
  op Ler : Texto
batch B
class PedidoDaqui like Pequena.Pedido2
alias Pedido of PedidoDaqui
enum FormaDaqui xml FormaXml ns dc:Enums
  A_Pagar Poupança Outros
array ArrayDeItens xml ArrayOfItem of Integer ns arrays
array ArrayOfstring of string ns "urn:literal"
text Texto ns safetrace
)",
                                                       earlier);
    ASSERT_FALSE(r.error) << r.error->text();
    const UnitDesc& u = *r.unit;
    const ClassDesc& pedido = *u.findClass("PedidoDaqui");
    EXPECT_EQ(pedido.wireName(), "Pedido");
    EXPECT_EQ(pedido.ns, ns::dataContract("Loja"));
    ASSERT_EQ(pedido.props.size(), 5u);
    // The model's Itens points at Pequena's ArrayOfItem. This unit calls its array ArrayDeItens
    // but gives it the same XML name and namespace, so the copied element is bound to the local
    // array. Valor has a built-in type and keeps it unchanged.
    EXPECT_EQ(pedido.props[0].type.arrayDesc(), u.findType("ArrayDeItens"));
    EXPECT_EQ(pedido.props[0].flags, kOptional | kNillable);
    EXPECT_EQ(pedido.props[4].type.kind, ValueKind::Decimal);
    // Seven entries from six type statements: the class, its copied item name, the alias, the
    // enumeration, two arrays and the text type. The copied item name sits right after its class,
    // as it would if the elements had been written out.
    ASSERT_EQ(u.registrations.size(), 7u);
    EXPECT_EQ(u.registrations[1].kind, RegistrationKind::ExternalPropName);
    EXPECT_EQ(u.registrations[1].propName, "Itens");
    EXPECT_EQ(u.registrations[1].itemName, "Item");

    EXPECT_EQ(u.findType("Texto")->category, TypeCategory::Text);
    EXPECT_EQ(u.findType("Texto")->ns, ns::kTraceabilityService);
    const InterfaceDesc& doc = u.interfaces[0];
    EXPECT_EQ(doc.ns, ns::kFreightPaymentService);
    EXPECT_EQ(doc.binding, Binding::Soap);
    EXPECT_EQ(doc.methods[0].result.name, "return");
    EXPECT_EQ(doc.methods[0].result.itemName, "campo");
    // Only the Q after `part` reaches the result; the OQ before it describes the method's return.
    // No namespace follows, so the result's stays empty.
    EXPECT_EQ(doc.methods[0].result.flags, kUnqualified);
    EXPECT_TRUE(doc.methods[0].result.ns.empty());
    const InterfaceDesc& get = u.interfaces[1];
    EXPECT_EQ(get.binding, Binding::HttpGet);
    EXPECT_EQ(get.defaultSoapAction, std::string(ns::kRouteMonitoringService) + "/%operationName%");
    // A text type is a string on the value side, but the reference keeps the declared name Texto,
    // so it can still be told from a plain string.
    EXPECT_EQ(get.methods[0].result.type.kind, ValueKind::String);
    EXPECT_EQ(get.methods[0].result.type.name, "Texto");

    Registries registries;
    ASSERT_TRUE(registries.registerUnit(u));
    // The class and its alias are left out of this count, which is why it is 4 and not 6.
    EXPECT_EQ(registries.types.infoCount(), 4u);  // the enumeration, two arrays, the text
    // Enviar declares no parameters. The lookup still finds "return" because the result is
    // registered under its element name, along with the item name from the `returns` line.
    EXPECT_EQ(
        registries.invoke.findByName("IDerivada")->method("Enviar")->param("return")->itemName,
        "campo");
}

TEST(DescriptionParser, RefusesModelsThatDoNotFit) {
    soap::DescriptionResult base = soap::parseDescription("Pequena.svc", kSmallUnit);
    ASSERT_FALSE(base.error) << base.error->text();
    const UnitDesc* earlier[] = {base.unit.get()};
    const BadCase cases[] = {
        {"unknown-unit", "unit D\nbatch B\nclass X like Outra.Pedido2\n", 3,
         "unit Outra is not read before D"},
        {"unknown-class", "unit D\nbatch B\nclass X like Pequena.Nada\n", 3,
         "unit Pequena has no class Nada"},
        {"alias-model", "unit D\nbatch B\nclass X like Pequena.Pedido\n", 3,
         "Pedido of Pequena is an alias"},
        {"no-target",
         "unit D\nbatch B\nclass X like Pequena.Pedido2\narray ArrayOfstring of string ns "
         "\"urn:literal\"\n",
         3, "X.Itens (like Pedido2): no type of the unit is \"ArrayOfItem\""},
        {"like-with-lines", "unit D\nbatch B\nclass X like Pequena.Pedido2\n  A string O\n", 4,
         "indented line outside"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.id);
        soap::DescriptionResult r = soap::parseDescription("bad.svc", c.text, earlier);
        // Fatal, since the lines below dereference the error. A failure here leaves the whole
        // test, so the cases after it do not run.
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
    }
}

constexpr std::string_view kHead =
    "unit U\n"
    "batch B\n";

TEST(DescriptionParser, RefusesFaultsNamingFileLineAndCause) {
    const BadCase cases[] = {
        // clang-format off
      {"empty", "", 0, "no 'unit' statement"},
      {"no-unit-first", "batch B\nunit U\n", 1, "must start with a 'unit' statement"},
      {"second-unit", "unit U\nunit V\n", 2, "second 'unit' statement"},
        // clang-format on
        {"unknown-statement", std::string(kHead) + "klass X ns default\n", 3,
         "unknown statement 'klass'"},
        {"before-batch", "unit U\nclass X ns default\n", 2, "before the first 'batch'"},
        {"unknown-type", std::string(kHead) + "class X ns default\n  A Nada O\n", 4,
         "unknown type Nada"},
        {"bad-flags", std::string(kHead) + "class X ns default\n  A string OX\n", 4,
         "'OX' is not a set of flags"},
        {"flag-twice", std::string(kHead) + "class X ns default\n  A string OO\n", 4,
         "flag O given twice"},
        {"missing-flags", std::string(kHead) + "class X ns default\n  A string\n", 4,
         "missing flags"},
        {"duplicate-type", std::string(kHead) + "class X ns default\nenum X ns default\n  V\n", 4,
         "type X is already declared on line 3"},
        {"duplicate-element",
         std::string(kHead) + "class X ns default\n  A string O\n  A Integer O\n", 5,
         "element A is declared twice in X"},
        {"xml-name-repeats", std::string(kHead) + "enum E xml E ns default\n  A\n", 3,
         "the XML name of E repeats its name"},
        {"alias-taken-name", std::string(kHead) + "class X ns default\nalias X of X\n", 4,
         "type X is already declared on line 3"},
        {"alias-before-base", std::string(kHead) + "alias Y of X\nclass X ns default\n", 3,
         "must be declared before it"},
        {"bad-namespace", std::string(kHead) + "class X ns tempuri\n", 3,
         "unknown namespace 'tempuri'"},
        {"item-on-scalar", std::string(kHead) + "class X ns default\n  A string O item S\n", 4,
         "which is not an array"},
        {"enum-no-values", std::string(kHead) + "enum E ns default\n", 3, "has no values"},
        {"enum-value-twice", std::string(kHead) + "enum E ns default\n  A B\n  A\n", 5,
         "value A is given twice in E"},
        {"stray-indent", std::string(kHead) + "  A string O\n", 3,
         "indented line outside an interface, class or enumeration"},
        {"unterminated-quote",
         "unit U\ninterface I guid {01234567-89AB-CDEF-0123-456789ABCDEF} "
         "ns \"urn:x\n",
         2, "unterminated quoted text"},
        {"bad-guid", "unit U\ninterface I guid 01234567 ns default\n", 2, "is not a GUID"},
        {"param-before-op",
         "unit U\ninterface I guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns default\n"
         "  param p Integer\n",
         3, "'param' before the first operation"},
        {"returns-after-op",
         "unit U\ninterface I guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns default\n"
         "  op A : Boolean\n  returns \"x\" O\n",
         4, "'returns' must come before"},
        {"trailing-token", std::string(kHead) + "array A of string ns arrays extra\n", 3,
         "unexpected 'extra'"},
        {"op-colon-without-type",
         "unit U\ninterface I guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns default\n"
         "  op A :\n",
         3, "missing type name"},
        {"direction-without-name",
         "unit U\ninterface I guid {01234567-89AB-CDEF-0123-456789ABCDEF} ns default\n"
         "  op A\n  param var\n",
         4, "missing parameter name"},
        {"non-identifier", std::string(kHead) + "class 9X ns default\n", 3,
         "'9X' is not a valid type name"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.id);
        soap::DescriptionResult r = soap::parseDescription("bad.svc", c.text);
        ASSERT_TRUE(r.error.has_value());
        // A refused description yields no unit at all, so a caller cannot go on with a half-read
        // one.
        EXPECT_FALSE(r.unit);
        EXPECT_EQ(r.error->file, "bad.svc");
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
        const std::string where =
            c.line > 0 ? soap::cat({"bad.svc:", std::to_string(c.line), ": "}) : "bad.svc: ";
        // `rfind` with position 0 can match only at the start, so this is a prefix test, and the
        // message after the location is left to the check above.
        EXPECT_EQ(r.error->text().rfind(where, 0), 0u) << r.error->text();
    }
}

}  // namespace
