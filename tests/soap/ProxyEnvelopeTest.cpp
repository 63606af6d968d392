// Messages of the proxy units beside the cargo unit: every operation's request and answer read
// back as written, hand-written envelopes for the shapes that differ from one service to the
// next, encoded references, and calls over HTTP on 127.0.0.1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/web/Errors.h"
#include "platform/web/soap/SoapClient.h"
#include "soap/Units.h"
#include "tests/soap/SampleValues.h"
#include "tests/soap/XmlShape.h"
#include "tests/support/web/FakeSoapService.h"

namespace {

using namespace web::soap;
using soap_test::SampleValues;
using soap_test::xmlShape;

// Each test gets its own registries, filled with all proxy units, and one codec that works from
// them. A test picks an interface and an operation by name, supplies arguments or an envelope by
// position, and checks what the codec or the HTTP client makes of them. Googletest builds a new
// fixture object for each test, so nothing registered or changed in one test reaches the next.
class ProxyEnvelope : public ::testing::Test {
  protected:
    // The codec member is built before this runs, from registries that are still empty. The tests
    // therefore depend on the codec consulting the registries when it is called, not when it is
    // constructed.
    void SetUp() override { soap::registerUnits(registries); }

    // Throws rather than returning null, so a mistyped interface name ends the test with an
    // exception that carries the name. The returned reference points into the registries and must
    // not outlive them.
    const InterfaceInfo& iface(std::string_view name) const {
        const InterfaceInfo* i = registries.invoke.findByName(name);
        if (i == nullptr) throw std::out_of_range(std::string(name));
        return *i;
    }
    // Scans the interface's description in order and returns the first method whose name matches,
    // so it does not depend on method registrations, which several units do not have.
    static const MethodDesc& method(const InterfaceInfo& i, std::string_view name) {
        for (const MethodDesc& m : i.desc->methods) {
            if (m.name == name) return m;
        }
        throw std::out_of_range(std::string(name));
    }
    // Creates an empty instance of a class looked up in one unit. The unit has to be given because
    // class names repeat between units: Empresa3 exists in both WSCargas and WSMDFe, for different
    // XML types. The name must be one the unit describes, since the lookup result is dereferenced
    // at once.
    static ObjectPtr object(std::string_view unit, std::string_view cls) {
        return RemotableObject::make(*soap::describedUnit(unit).findClass(cls));
    }
    // Wraps each literal in std::string, so the value holds text whatever conversions a bare
    // character pointer would allow. The order of the list is the order of the operation's
    // parameters.
    static std::vector<Value> texts(std::initializer_list<const char*> values) {
        std::vector<Value> out;
        for (const char* v : values) out.emplace_back(std::string(v));
        return out;
    }

    // Must stay declared ahead of the codec: members are initialised in declaration order, and the
    // codec's initialiser takes this one. Destruction runs the other way round, so the codec goes
    // first.
    Registries registries;
    EnvelopeCodec codec{registries};
};

// Every operation of every SOAP interface but the cargo one (its own tests cover it): the
// request with every parameter filled, and the answer with its result and its in-out and out
// parameters, read back to the values written.
TEST_F(ProxyEnvelope, EveryOperationReadsBackAsWritten) {
    SampleValues samples;
    // Counts what the loops really visit. Without the check at the end, a unit that lost an
    // interface or described none would pass, because an empty loop has nothing to fail.
    std::size_t operations = 0;
    for (const char* unitName : {"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSNFe",
                                 "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE",
                                 "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"}) {
        for (const InterfaceDesc& desc : soap::describedUnit(unitName).interfaces) {
            // The route-monitoring unit also describes an HTTP GET and an HTTP POST interface.
            // Their calls are not SOAP envelopes, so the codec has nothing to write for them.
            if (desc.binding != Binding::Soap) continue;
            const InterfaceInfo& i = iface(desc.name);
            for (const MethodDesc& m : desc.methods) {
                SCOPED_TRACE(desc.name + "." + m.name);
                ++operations;
                std::vector<Value> args;
                // Out parameters get a value here too, on purpose: the check below can then tell
                // that the writer left them out of the request, rather than that there was nothing
                // to write.
                for (const ParamDesc& p : m.params) args.push_back(samples.make(p.type));
                const std::string request = codec.writeRequest(i, m, args);
                ReadResult sent = codec.readRequest(i, m, request);
                // An assertion that fails here leaves the whole test, since the parameters of a
                // message that was not read cannot be compared. The envelope is printed with the
                // reader's error.
                ASSERT_TRUE(sent.ok()) << sent.errorText() << "\n" << request;
                for (std::size_t k = 0; k < args.size(); ++k) {
                    // An out parameter travels in the answer alone. Its position still exists in
                    // the message read, but it holds null although args[k] had a value.
                    if (m.params[k].direction == ParamDirection::Out) {
                        EXPECT_TRUE(sent.message.params[k].isNull()) << m.params[k].name;
                    } else {
                        // Compares by content, because the reader builds new objects and arrays
                        // that cannot be the same instances as the ones written.
                        EXPECT_TRUE(sent.message.params[k].equals(args[k]))
                            << m.params[k].name << "\n"
                            << request;
                    }
                }

                Message answer;
                // An operation without a result leaves answer.result as a default Value, and the
                // comparison after reading then requires the reader to deliver the same.
                if (m.result.type.kind != ValueKind::None)
                    answer.result = samples.make(m.result.type);
                for (const ParamDesc& p : m.params) {
                    // A plain in parameter has no place in an answer but still takes up a
                    // position, so an empty Value is pushed for it. Skipping it would shift the
                    // later parameters: with in, out, the out value would sit at index 0 instead
                    // of 1.
                    answer.params.push_back(
                        p.direction == ParamDirection::In ? Value() : samples.make(p.type));
                }
                const std::string response = codec.writeResponse(i, m, answer);
                ReadResult got = codec.readResponse(i, m, response);
                ASSERT_TRUE(got.ok()) << got.errorText() << "\n" << response;
                EXPECT_TRUE(got.message.result.equals(answer.result)) << response;
                for (std::size_t k = 0; k < m.params.size(); ++k) {
                    // Covers all positions. For in-out and out parameters it proves the round
                    // trip, and for in parameters it proves that the reader leaves the position
                    // empty.
                    EXPECT_TRUE(got.message.params[k].equals(answer.params[k])) << m.params[k].name;
                }
            }
        }
    }
    // One term for each unit in the order of the list above, 146 in total. The first is 27, not
    // 49, because the two plain HTTP interfaces with 11 operations each are skipped. The unsigned
    // suffix makes the whole sum unsigned, to match the counter.
    EXPECT_EQ(operations, 27u + 1 + 9 + 34 + 42 + 11 + 2 + 9 + 3 + 1 + 7);
}

// One case of the table: which operation to call, how to build its arguments, and the envelope
// expected. The arguments are a function so that they are built inside the loop, under the trace
// that names the case.
struct Golden {
    const char* iface;
    const char* method;
    std::function<std::vector<Value>()> args;
    std::string xml;
};

// Both envelopes pass through xmlShape before they are compared, and it spells element names as
// {namespace}name. The expected text can therefore use its own prefixes and indentation, while a
// wrong namespace, a missing element or a different value still shows.
TEST_F(ProxyEnvelope, RequestsMatchHandWrittenEnvelopes) {
    const Golden goldens[] = {
        {"INFe", "BuscarNotasFiscaisVinculadas",
         [] {
             std::vector<Value> a;
             a.emplace_back(std::int32_t{10});
             a.emplace_back(std::int32_t{20});
             // A null argument keeps its element and is marked nil. The zero that follows is an
             // ordinary value and is written as 0, so null and zero stay distinct on the wire.
             a.emplace_back(Value());
             a.emplace_back(std::int32_t{0});
             a.emplace_back(std::int32_t{50});
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
              xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
            <BuscarNotasFiscaisVinculadas xmlns="http://tempuri.org/">
              <protocoloCarga>10</protocoloCarga>
              <protocoloPedido>20</protocoloPedido>
              <chaveCTe i:nil="true"/>
              <inicio>0</inicio>
              <limite>50</limite>
            </BuscarNotasFiscaisVinculadas></s:Body></s:Envelope>)"},
        {"INFe", "EnvioNFeColeta",
         [] {
             std::vector<Value> a;
             a.emplace_back(std::string("OS-1"));
             a.emplace_back(std::string("MSKU1234567"));
             // The decimal is built from text and must come out with its trailing zero, as 2200.50
             // and not 2200.5.
             a.emplace_back(Decimal("2200.50"));
             // Lists of text take their item elements from the serialization arrays namespace,
             // while the list's own element stays in the service's namespace. One item and two
             // items are both covered.
             Array lacres;
             lacres.items.emplace_back(std::string("L1"));
             a.emplace_back(std::move(lacres));
             Array chaves;
             chaves.items.emplace_back(std::string("3524"));
             chaves.items.emplace_back(std::string("3525"));
             a.emplace_back(std::move(chaves));
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <EnvioNFeColeta xmlns="http://tempuri.org/"
                xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
              <numeroOS>OS-1</numeroOS>
              <numeroContainer>MSKU1234567</numeroContainer>
              <taraContainer>2200.50</taraContainer>
              <listaLacres><a:string>L1</a:string></listaLacres>
              <listaChaves><a:string>3524</a:string><a:string>3525</a:string></listaChaves>
            </EnvioNFeColeta></s:Body></s:Envelope>)"},
        {"INFe", "EnviarXMLNotaFiscal",
         [] {
             std::vector<Value> a;
             // Bytes travel as base64. These six bytes form two groups of three, which give the
             // eight characters PE5GZS8+ without padding.
             a.emplace_back(Bytes{{'<', 'N', 'F', 'e', '/', '>'}});
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <EnviarXMLNotaFiscal xmlns="http://tempuri.org/">
              <arquivo>PE5GZS8+</arquivo>
            </EnviarXMLNotaFiscal></s:Body></s:Envelope>)"},
        {"SiviraFullWebServiceSoap", "ImportarViagem",
         [] {
             std::vector<Value> a = texts({"usuario", "segredo"});
             // Just three properties are set. The expected envelope shows what happens to the
             // rest: some elements appear as nil, others with a plain default such as 0 or false,
             // and optional ones such as Entregas are absent altogether.
             ObjectPtr viagem = object("WSIntegracaoRavex", "Viagem");
             viagem->set("Identificador", std::string("V-9"));
             viagem->set("QtdCaixas", std::int32_t{0});
             // Set last, yet expected ahead of QtdCaixas: the class description fixes the element
             // order, not the order of the set calls. The third decimal place is kept as well.
             viagem->set("Peso", Decimal("1500.250"));
             a.emplace_back(std::move(viagem));
             return a;
         },
         R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"
              xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Body>
            <ImportarViagem xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
              <Login>usuario</Login>
              <Senha>segredo</Senha>
              <Viagem>
                <Identificador>V-9</Identificador>
                <EstimativaInicio xsi:nil="true"/>
                <EstimativaFim xsi:nil="true"/>
                <IdCliente xsi:nil="true"/>
                <IdEmbarcador xsi:nil="true"/>
                <IdUnidade xsi:nil="true"/>
                <IdCooperativa xsi:nil="true"/>
                <IdTransportadora xsi:nil="true"/>
                <TemperaturaMinima xsi:nil="true"/>
                <TemperaturaMaxima xsi:nil="true"/>
                <Peso>1500.250</Peso>
                <Valor xsi:nil="true"/>
                <Cubagem xsi:nil="true"/>
                <ViagemPrioritaria>0</ViagemPrioritaria>
                <QtdCaixas>0</QtdCaixas>
                <PossuiOrdemEspecial>false</PossuiOrdemEspecial>
                <InicioCarregamento xsi:nil="true"/>
                <FimCarregamento xsi:nil="true"/>
                <InicioPreFrio xsi:nil="true"/>
              </Viagem>
            </ImportarViagem></soap:Body></soap:Envelope>)"},
        {"ICTe", "BuscarCTesTk",
         [] {
             // The parameter's element stays in the service's namespace, while the member inside
             // it takes the data-contract namespace of the class. A mix-up of the two gives a
             // different shape.
             ObjectPtr protocolo = object("WSCTe", "Protocolos2");
             protocolo->set("protocoloIntegracaoCarga", std::int32_t{4711});
             // findType returns the general type description. The cast is valid because this name
             // belongs to an enum; naming a class or an array here would be undefined behaviour.
             const auto& retorno = static_cast<const EnumDesc&>(
                 *soap::describedUnit("WSCTe").findType("TipoDocumentoRetorno"));
             std::vector<Value> a;
             a.emplace_back(std::move(protocolo));
             // An enum value is a description plus an ordinal, and the wire carries the name.
             // Asking for the ordinal by name keeps the case valid if the enum's values are
             // reordered.
             a.emplace_back(EnumValue{&retorno, retorno.ordinalOf("XML")});
             a.emplace_back(std::string("tk-1"));
             a.emplace_back(std::int32_t{0});
             a.emplace_back(std::int32_t{25});
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <BuscarCTesTk xmlns="http://tempuri.org/">
              <protocolo xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
                <a:protocoloIntegracaoCarga>4711</a:protocoloIntegracaoCarga>
              </protocolo>
              <tipoDocumentoRetorno>XML</tipoDocumentoRetorno>
              <token>tk-1</token>
              <inicio>0</inicio>
              <limite>25</limite>
            </BuscarCTesTk></s:Body></s:Envelope>)"},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario",
         [] {
             const auto& status = static_cast<const EnumDesc&>(
                 *soap::describedUnit("WSMDFe").findType("StatusMDFe"));
             std::vector<Value> a;
             a.emplace_back(std::string("3524"));
             a.emplace_back(EnumValue{&status, status.ordinalOf("Encerrado")});
             // Null here and the empty text at the end of the list must look different: the first
             // becomes a nil element, the second an empty motivo element without the nil mark.
             a.emplace_back(Value());
             // The offset is part of the value: the text goes out with -03:00 as given and is not
             // turned into UTC. The parse result is dereferenced directly, so the literal has to
             // be a valid date and time.
             a.emplace_back(*DateTime::parse("2024-05-01T10:00:00-03:00"));
             a.emplace_back(std::string("Encerramento homologado"));
             a.emplace_back(std::string());
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
              xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>
            <AtualizarSituacaoMDFeAquaviario xmlns="http://tempuri.org/">
              <chaveMDFe>3524</chaveMDFe>
              <statusMDFe xmlns:e="http://schemas.datacontract.org/2004/07/Dominio.Enumeradores">Encerrado</statusMDFe>
              <protocolo i:nil="true"/>
              <dataEvento>2024-05-01T10:00:00-03:00</dataEvento>
              <mensagemRetornoSefaz>Encerramento homologado</mensagemRetornoSefaz>
              <motivo/>
            </AtualizarSituacaoMDFeAquaviario></s:Body></s:Envelope>)"},
        {"InvoiceCareServicesSoap", "ObterDadosNFe",
         [] {
             // The element names keep the spelling the service registered, including the mixed
             // case of userName beside Password. XML names are case-sensitive, so evening them out
             // would change the request.
             return texts({"conta", "segredo", "3524"});
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <ObterDadosNFe xmlns="http://tempuri.org/">
              <userName>conta</userName><Password>segredo</Password><chaveNFe>3524</chaveNFe>
            </ObterDadosNFe></s:Body></s:Envelope>)"},
        {"IYRV", "AS_GetParams",
         [] {
             std::vector<Value> a;
             a.emplace_back(std::string("dspNotas"));
             // A value of open type carries its schema type name beside its text, and the writer
             // turns that name into xsi:type="xsd:int". In this RPC style the operation element is
             // qualified, while the parameters inside it have no namespace.
             a.emplace_back(AnyValue{"int", "7"});
             return a;
         },
         R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
              xmlns:xsd="http://www.w3.org/2001/XMLSchema"
              xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>
            <NS1:AS_GetParams xmlns:NS1="urn:U_YRV-IYRV"
                SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
              <ProviderName xsi:type="xsd:string">dspNotas</ProviderName>
              <OwnerData xsi:type="xsd:int">7</OwnerData>
            </NS1:AS_GetParams></SOAP-ENV:Body></SOAP-ENV:Envelope>)"},
        {"WSTransacional", "execute",
         [] {
             ObjectPtr request = object("WS_PamCard", "requestTO");
             request->set("context", std::string("FreightCard"));
             // The items are written as repeated fields elements directly inside arg0, with no
             // element around the list as a whole. The operation element is qualified, and
             // everything below it is not.
             Array fields;
             for (const char* key : {"viagem.id", "viagem.valor", "viagem.cartao"}) {
                 ObjectPtr f = object("WS_PamCard", "fieldTO");
                 f->set("key", std::string(key));
                 // The third item leaves its value unset, and its element is then missing
                 // entirely, neither empty nor nil. The string_view is needed because comparing
                 // two character pointers would compare addresses, not text.
                 if (std::string_view(key) != "viagem.cartao") f->set("value", std::string("1"));
                 fields.items.emplace_back(std::move(f));
             }
             request->set("fields", std::move(fields));
             std::vector<Value> a;
             a.emplace_back(std::move(request));
             return a;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <p:execute xmlns:p="http://webservice.pamcard.com.br">
              <arg0>
                <context>FreightCard</context>
                <fields><key>viagem.id</key><value>1</value></fields>
                <fields><key>viagem.valor</key><value>1</value></fields>
                <fields><key>viagem.cartao</key></fields>
              </arg0>
            </p:execute></s:Body></s:Envelope>)"},
        {"LeitorCarnesWS", "xml",
         [] {
             // The operation and its first parameter share the name xml, so one element sits
             // inside another of the same name. Markup passed as text is escaped rather than
             // embedded, and 0042 keeps its leading zeros because it is text.
             return texts({"<carnes/>", "0042", "segredo"});
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <xml xmlns="http://www.safetrace.com.br/">
              <xml>&lt;carnes/&gt;</xml><codigoEmpresa>0042</codigoEmpresa><senha>segredo</senha>
            </xml></s:Body></s:Envelope>)"},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotas",
         [] {
             // The fourth argument is empty text and still produces its codRota element. The date
             // is declared as text by this service, so it passes through unchanged.
             return texts({"chave", "L-7", "A", "", "2024-05-01"});
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
            <getRotas xmlns="http://tempuri.org/">
              <SeacAut>chave</SeacAut><Lote>L-7</Lote><status>A</status><codRota/>
              <date>2024-05-01</date>
            </getRotas></s:Body></s:Envelope>)"},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.method);
        const InterfaceInfo& i = iface(g.iface);
        // Building the arguments and finding the interface and method all happen within the trace,
        // so an exception or a mismatch is reported with the operation's name.
        const std::string xml = codec.writeRequest(i, method(i, g.method), g.args());
        EXPECT_EQ(xmlShape(xml), xmlShape(g.xml)) << xml;
    }
    // The SOAPAction comes in three forms: namespace, interface and operation for this service;
    // namespace and operation without the interface for the next; and empty for the last, whatever
    // the operation.
    EXPECT_EQ(iface("INFe").soapActionFor("EnviarXMLNotaFiscal"),
              "http://tempuri.org/INFe/EnviarXMLNotaFiscal");
    EXPECT_EQ(iface("InvoiceCareServicesSoap").soapActionFor("ObterDadosNFe"),
              "http://tempuri.org/ObterDadosNFe");
    EXPECT_EQ(iface("LeitorCarnesWS").soapActionFor("xml"), "");
}

// Route-monitoring arrays without a registered item name write their items under the item
// type's XML name.
TEST_F(ProxyEnvelope, ArraysWithoutItemNameUseTheItemTypesName) {
    const InterfaceInfo& ravex = iface("SiviraFullWebServiceSoap");
    // The tree is built from the inside out, because each array is moved into its parent: invoice
    // into delivery, delivery into trip. After a move the local handle must not be used again.
    ObjectPtr nota = object("WSIntegracaoRavex", "NotaFiscal");
    nota->set("Numero", std::string("123"));
    Array notas;
    notas.items.emplace_back(std::move(nota));
    ObjectPtr entrega = object("WSIntegracaoRavex", "Entrega");
    entrega->set("NotasFiscais", std::move(notas));
    Array entregas;
    entregas.items.emplace_back(std::move(entrega));
    ObjectPtr viagem = object("WSIntegracaoRavex", "Viagem");
    viagem->set("Entregas", std::move(entregas));
    std::vector<Value> args = texts({"u", "s"});
    args.emplace_back(std::move(viagem));
    const MethodDesc& importar = method(ravex, "ImportarViagem");
    const std::string xml = codec.writeRequest(ravex, importar, args);
    // The form in which xmlShape spells a qualified name. The searches below put it in front of
    // each element name, so an element in another namespace does not match.
    const std::string ns = "{http://www.ravex.com.br/sivirafull/Service.asmx}";
    const std::string shape = xmlShape(xml);
    // The line break closes the name. Without it, a search for Entrega would also match the
    // beginning of Entregas and the test could not tell the item from its wrapper.
    const std::size_t wrapper = shape.find(ns + "Entregas\n");
    ASSERT_NE(wrapper, std::string::npos) << shape;
    // Starts at the wrapper's position, so the item element has to come after the element that
    // holds it.
    EXPECT_NE(shape.find(ns + "Entrega\n", wrapper), std::string::npos) << shape;
    EXPECT_NE(shape.find(ns + "NotasFiscais\n"), std::string::npos) << shape;
    EXPECT_LT(shape.find(ns + "NotasFiscais\n"), shape.find(ns + "NotaFiscal\n")) << shape;
    // The reader has to accept the same derived item names the writer chose. Reading the request
    // back shows that the nesting survives two levels of arrays.
    ReadResult back = codec.readRequest(ravex, importar, xml);
    ASSERT_TRUE(back.ok()) << back.errorText();
    // Position 2, because the login and the password come first. The at(0) calls below throw if an
    // array came back empty, instead of reading past its end.
    const RemotableObject& read = *back.message.params[2].get<ObjectPtr>();
    const RemotableObject& first = *read.get("Entregas").get<Array>().items.at(0).get<ObjectPtr>();
    const RemotableObject& lida =
        *first.get("NotasFiscais").get<Array>().items.at(0).get<ObjectPtr>();
    EXPECT_EQ(lida.get("Numero").get<std::string>(), "123");
}

// The ATM service speaks ISO-8859-1: what the encoding cannot carry travels as a character
// reference, never dropped.
TEST_F(ProxyEnvelope, TextOutsideTheEncodingTravelsAsCharacterReferences) {
    const InterfaceInfo& atm = iface("ATMWebSvrPortType");
    // The arguments are UTF-8 text, and the writer converts them to the encoding of this unit's
    // interface. The a with acute accent has a code in ISO-8859-1, but the euro sign does not.
    const std::string xml = codec.writeRequest(atm, method(atm, "averbaNFe"),
                                               texts({"usuário", "s", "1", "Açúcar 5 €"}));
    // Searching backwards from position 0 can match at the very start alone, so this is a test
    // that the output begins with the declaration.
    EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", 0), 0u) << xml;
    // One byte, E1, stands for the accented letter that takes two bytes in UTF-8. Finding it
    // proves that the bytes were converted and not just the declaration changed.
    EXPECT_NE(xml.find("<usuario xsi:type=\"xsd:string\">usu\xE1rio</usuario>"), std::string::npos)
        << xml;
    // The literal is split because c and a are hexadecimal digits: written in one piece, the
    // escape \xFA would swallow them. The euro sign is U+20AC, which is 8364 in decimal, hence the
    // reference &#8364;.
    EXPECT_NE(xml.find("A\xE7\xFA"
                       "car 5 &#8364;"),
              std::string::npos)
        << xml;
    // The expected envelope declares UTF-8 and holds the characters directly. Equal shapes mean
    // that a parser gets the same text from both, so the character reference loses nothing.
    EXPECT_EQ(xmlShape(xml), xmlShape(R"(<?xml version="1.0" encoding="utf-8"?>
    <e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><e:Body>
      <a:averbaNFe xmlns:a="urn:ATMWebSvr"
          e:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
        <usuario xsi:type="xsd:string">usuário</usuario>
        <senha xsi:type="xsd:string">s</senha>
        <codatm xsi:type="xsd:string">1</codatm>
        <xmlNFe xsi:type="xsd:string">Açúcar 5 €</xmlNFe>
      </a:averbaNFe></e:Body></e:Envelope>)"));
}

// Three services, three answer styles: a structured result holding a raw XML document, a plain
// text result, and a result that is itself an array. Each answer is read by the description of its
// own operation.
TEST_F(ProxyEnvelope, AnswersReadFromHandWrittenEnvelopes) {
    // A dataset answer: the schema element is kept as the document, the diffgram beside it is
    // not an element of the type and is skipped.
    const InterfaceInfo& ravex = iface("SiviraFullWebServiceSoap");
    ReadResult edit = codec.readResponse(ravex, method(ravex, "sgrEditarProgramacao"),
                                         R"(<?xml version="1.0" encoding="utf-8"?>
    <soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
      <sgrEditarProgramacaoResponse xmlns="http://www.ravex.com.br/sivirafull/Service.asmx">
        <sgrEditarProgramacaoResult>
          <ReturnID>12</ReturnID>
          <ReturnDescription>Programação alterada</ReturnDescription>
          <ReturnDataset>
            <xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table"/></xs:schema>
            <diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1"><NewDataSet/></diffgr:diffgram>
          </ReturnDataset>
        </sgrEditarProgramacaoResult>
      </sgrEditarProgramacaoResponse></soap:Body></soap:Envelope>)");
    ASSERT_TRUE(edit.ok()) << edit.errorText();
    const RemotableObject& result = *edit.message.result.get<ObjectPtr>();
    EXPECT_EQ(result.get("ReturnID").get<std::int32_t>(), 12);
    const RemotableObject& dataset = *result.get("ReturnDataset").get<ObjectPtr>();
    // Two classes share the XML name ReturnDataset. The property's declared type decides which one
    // is built here, while a lookup by namespace and XML name, as on the next line, finds the
    // other.
    EXPECT_EQ(dataset.type().name, "ReturnDataset2");
    EXPECT_EQ(registries.types.resolve(ravex.ns, "ReturnDataset")->name, "ReturnDataset");
    // The property holds the schema element as XML text, with its own tag included. It is compared
    // by shape, because the exact spelling of the copied text is not what matters.
    const std::string& schema = *dataset.get("schema").get<XmlDocumentRef>().xml;
    EXPECT_EQ(xmlShape(schema), xmlShape(R"(<xs:schema id="NewDataSet"
      xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table"/></xs:schema>)"));

    // A text result of the custody service.
    const InterfaceInfo& care = iface("InvoiceCareServicesSoap");
    ReadResult dados =
        codec.readResponse(care, method(care, "ObterDadosNFe"), R"(<?xml version="1.0"?>
    <soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>
      <ObterDadosNFeResponse xmlns="http://tempuri.org/">
        <ObterDadosNFeResult>&lt;nfeProc/&gt;</ObterDadosNFeResult>
      </ObterDadosNFeResponse></soap:Body></soap:Envelope>)");
    ASSERT_TRUE(dados.ok()) << dados.errorText();
    // The escaped markup is undone once and delivered as text. It is not parsed into child
    // elements.
    EXPECT_EQ(dados.message.result.get<std::string>(), "<nfeProc/>");

    // The freight-payment answer: unqualified "return" holding repeated "fields".
    const InterfaceInfo& pamcard = iface("WSTransacional");
    ReadResult execute =
        codec.readResponse(pamcard, method(pamcard, "execute"), R"(<?xml version="1.0"?>
    <S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/"><S:Body>
      <ns2:executeResponse xmlns:ns2="http://webservice.pamcard.com.br">
        <return>
          <fields><key>mensagem.codigo</key><value>0</value></fields>
          <fields><key>mensagem.descricao</key><value>Sucesso</value></fields>
          <fields><key>viagem.id</key></fields>
        </return>
      </ns2:executeResponse></S:Body></S:Envelope>)");
    ASSERT_TRUE(execute.ok()) << execute.errorText();
    // The result is the array itself: the return element acts as its container and each fields
    // element inside becomes one item. The size is asserted before items are accessed by index.
    const Array& fields = execute.message.result.get<Array>();
    ASSERT_EQ(fields.items.size(), 3u);
    EXPECT_EQ(fields.items[1].get<ObjectPtr>()->get("value").get<std::string>(), "Sucesso");
    // A missing element leaves the property unspecified, which callers can tell apart from a value
    // that was sent empty.
    EXPECT_FALSE(fields.items[2].get<ObjectPtr>()->isSpecified("value"));
}

// An RPC/encoded answer of the e-document module, its array and items given by reference: a
// target referred to twice is read into both places.
TEST_F(ProxyEnvelope, EncodedReferencesAreReadInPlace) {
    const InterfaceInfo& mde = iface("IYRV");
    const MethodDesc& notas = method(mde, "ConsultaNotasDestinadas");
    const std::string head = R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
<NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_YRV-IYRV" xmlns:NS2="urn:U_YRV">
<return href="#1"/>
</NS1:ConsultaNotasDestinadasResponse>
)";
    // The result points to array 1, whose items point to 2, 3 and 2 again. The targets come after
    // the references to them, so the reader must be able to resolve forward references.
    ReadResult r = codec.readResponse(
        mde, notas,
        head +
            R"(<NS2:NFeStructArray id="1" xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:NFeStruct[3]">
<item href="#2"/><item href="#3"/><item href="#2"/>
</NS2:NFeStructArray>
<NS2:NFeStruct id="2" xsi:type="NS2:NFeStruct"><chave xsi:type="xsd:string">3524</chave><nnf xsi:type="xsd:int">15</nnf></NS2:NFeStruct>
<NS2:NFeStruct id="3" xsi:type="NS2:NFeStruct"><chave xsi:type="xsd:string">3525</chave><eventos xsi:type="xsd:int">2</eventos></NS2:NFeStruct>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)");
    ASSERT_TRUE(r.ok()) << r.errorText();
    const Array& items = r.message.result.get<Array>();
    ASSERT_EQ(items.items.size(), 3u);
    EXPECT_EQ(items.items[0].get<ObjectPtr>()->get("nnf").get<std::int32_t>(), 15);
    EXPECT_EQ(items.items[1].get<ObjectPtr>()->get("eventos").get<std::int32_t>(), 2);
    EXPECT_TRUE(items.items[2].equals(items.items[0]));
    // Equal in content but not the same object: each reference gets a copy of its own, so changing
    // one item later does not alter the other.
    EXPECT_NE(items.items[2].get<ObjectPtr>().get(), items.items[0].get<ObjectPtr>().get());

    // One faulty answer: the text after the shared start, the line the reader must report, and a
    // part of the message it must give.
    struct Bad {
        const char* id;
        std::string tail;
        int line;
        const char* message;
    };
    const Bad bad[] = {
        {"missing", R"(<NS2:NFeStructArray id="1"><item href="#9"/></NS2:NFeStructArray>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)",
         9, "refers to the missing id \"9\""},
        {"loop", R"(<NS2:NFeStructArray id="1"><item href="#2"/></NS2:NFeStructArray>
<NS2:NFeStruct id="2"><chave href="#2"/></NS2:NFeStruct>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)",
         10, "refers to \"2\", which contains it"},
        {"outside", R"(<NS2:NFeStructArray id="1"><item href="http://x/y"/></NS2:NFeStructArray>
</SOAP-ENV:Body></SOAP-ENV:Envelope>)",
         9, "refers outside the message"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.id);
        ReadResult e = codec.readResponse(mde, notas, head + b.tail);
        ASSERT_EQ(e.status, ReadResult::Status::Error);
        EXPECT_EQ(e.line, b.line);
        EXPECT_NE(e.error.find(b.message), std::string::npos) << e.error;
    }

    // A chain of shared references cannot multiply the answer beyond twice its size.
    std::string chain = head + R"(<NS2:NFeStructArray id="1">)";
    // Eight references to one structure with six children would be read as 48 children, from a
    // message that holds six. Repeated over several levels, such growth would multiply, which is
    // why the reader sets a limit and reports an error.
    for (int k = 0; k < 8; ++k) chain += R"(<item href="#2"/>)";
    chain += "</NS2:NFeStructArray>\n<NS2:NFeStruct id=\"2\">";
    for (int k = 0; k < 6; ++k) chain += "<chave>x</chave>";
    chain += "</NS2:NFeStruct></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    ReadResult big = codec.readResponse(mde, notas, chain);
    ASSERT_EQ(big.status, ReadResult::Status::Error);
    EXPECT_NE(big.error.find("beyond twice its size"), std::string::npos) << big.error;
}

TEST_F(ProxyEnvelope, InsuranceCallOverHttpSendsItsCharsetAndReadsTheAnswerByTheHeader) {
    // Declared ahead of the client, so it is still running when the client is destroyed. The
    // answer must be set before the call that is to receive it.
    web::soap::testing::FakeSoapService service{"/webservice.php"};
    // The client finds its interface by identifier in the registries. The address is passed
    // separately, which lets the test send the calls to the local service.
    SoapClient client(registries, "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", service.url());
    // No XML declaration: the answer's bytes are ISO-8859-1, as the header says.
    service.answer(
        200,
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Body><ns1:averbaNFeResponse xmlns:ns1=\"urn:ATMWebSvr\">"
        "<return>Averba\xE7\xE3o registrada</return>"
        "</ns1:averbaNFeResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
        {}, "text/xml; charset=ISO-8859-1");
    Message answer = client.call("averbaNFe", texts({"u", "s", "1", "<NFe/>"}));
    // The answer arrives with one byte for each accented letter and is delivered as UTF-8 text.
    // With no XML declaration, the charset in the Content-Type header is the one hint to the
    // encoding; read as UTF-8, the bytes E7 E3 would be invalid.
    EXPECT_EQ(answer.result.get<std::string>(), "Averbação registrada");
    // The header value goes out with its quotation marks, which are part of what the service
    // receives.
    EXPECT_EQ(service.soapAction(), "\"urn:ATMWebSvr#averbaNFe\"");
    EXPECT_EQ(service.contentType(), "text/xml; charset=ISO-8859-1");

    // Binding a plain HTTP interface of the route-monitoring service is refused by name.
    try {
        // This identifier belongs to an interface that is registered but does not speak SOAP. The
        // refusal has to come from the constructor, before any call is made; if none comes, the
        // next line fails the test.
        SoapClient get(registries, "{B967EE7D-5068-8102-A688-E873E4CF59D9}", service.url());
        FAIL() << "the HTTP GET interface must not bind";
    } catch (const web::SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("SiviraFullWebServiceHttpGet"), std::string::npos)
            << e.what();
    }
}

// Covers the way back for all three kinds of returned data in one call: the result, two in-out
// parameters and one out parameter.
TEST_F(ProxyEnvelope, EDocumentVarAndOutParametersComeBackOverHttp) {
    web::soap::testing::FakeSoapService service{"/soap/IYRV"};
    SoapClient client(registries, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", service.url());
    service.answer(200, R"(<?xml version="1.0"?>
    <e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:x="http://www.w3.org/2001/XMLSchema-instance"><e:Body>
      <r:AS_GetRecordsResponse xmlns:r="urn:U_YRV-IYRV">
        <return x:type="xsd:string" xmlns:xsd="http://www.w3.org/2001/XMLSchema">dados</return>
        <Params>p2</Params><OwnerData>o2</OwnerData><RecsOut>25</RecsOut>
      </r:AS_GetRecordsResponse></e:Body></e:Envelope>)");
    std::vector<Value> args;
    args.emplace_back(std::string("dspNotas"));
    args.emplace_back(std::int32_t{-1});
    args.emplace_back(std::int32_t{0});
    args.emplace_back(std::string());
    args.emplace_back(AnyValue{"", "p1"});
    args.emplace_back(AnyValue{"", "o1"});
    // A placeholder for the out parameter RecsOut. It sends nothing, but the arguments go by
    // position and the list must have all seven.
    args.emplace_back(Value());
    Message answer = client.call("AS_GetRecords", args);
    EXPECT_EQ(service.soapAction(), "\"urn:U_YRV-IYRV#AS_GetRecords\"");
    // The type name is taken from the answer's own type attribute, with its prefix removed. The
    // prefix x works like the usual xsi because it is bound to the same namespace.
    EXPECT_EQ(answer.result.get<AnyValue>(), (AnyValue{"string", "dados"}));
    // Positions in the answer follow the operation's parameter list, not the order of elements in
    // the message: the first returned parameter is at index 4. The texts p2 and o2 replace the p1
    // and o1 that were sent.
    EXPECT_EQ(answer.params[4].get<AnyValue>().text, "p2");
    EXPECT_EQ(answer.params[5].get<AnyValue>().text, "o2");
    EXPECT_EQ(answer.params[6].get<std::int32_t>(), 25);
    // Checks the request actually received by the service: an out parameter must leave no trace
    // there, not even an empty element.
    EXPECT_EQ(service.body().find("RecsOut"), std::string::npos);
}

}  // namespace
