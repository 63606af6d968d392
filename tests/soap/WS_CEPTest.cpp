// The postal-code unit: registered before the cargo unit, called in RPC style with SOAP
// encoding, its encoded answers read whatever the server names their items, and the var and
// out parameters of the provider operations coming back over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/web/soap/SoapClient.h"
#include "soap/Units.h"
#include "tests/soap/XmlShape.h"
#include "tests/support/web/FakeSoapService.h"

namespace {

using namespace web::soap;
using soap_test::xmlShape;

// Both the registry lookup and the client find the interface by this GUID, so its text must match
// the one in the unit's description.
constexpr std::string_view kIYRVCep = "{970E358F-ECA0-4258-BB6B-3C70D5CA1D7C}";
constexpr std::string_view kCepNs = "urn:U_YRV-IYRVCep";
// The structures live in a namespace of their own, apart from the interface's, so types have to be
// resolved with this one and operations with kCepNs.
constexpr std::string_view kStructNs = "urn:ActionWebService";

// Unlike a fixture for one unit, this one registers all units, because the order between the
// postal-code and cargo units is part of what is tested.
class WS_CEP : public ::testing::Test {
  protected:
    void SetUp() override {
        soap::registerUnits(registries);
        // The lookup has to follow the registration. The pointer leads into the fixture's
        // registries and is valid only as long as they are.
        iface = registries.invoke.findByGuid(kIYRVCep);
        ASSERT_NE(iface, nullptr);
    }

    const UnitDesc& unit = soap::describedUnit("WS_CEP");
    Registries registries;
    const InterfaceInfo* iface = nullptr;
    // Declared after the registries because members are initialised in that order. It is built
    // while they are still empty, so the tests depend on it seeing the units that SetUp registers
    // later.
    EnvelopeCodec codec{registries};
};

// InterfaceInfo::method() knows only methods with registered information, and IYRVCep has
// none: look operations up in the description.
const MethodDesc& operation(const InterfaceInfo& iface, std::string_view name) {
    const auto& methods = iface.desc->methods;
    auto it = std::find_if(methods.begin(), methods.end(),
                           [&](const MethodDesc& m) { return m.name == name; });
    // A misspelt operation name throws and fails the test with that name, so callers can use the
    // returned reference without checking.
    if (it == methods.end()) throw std::out_of_range(std::string(name));
    return *it;
}

TEST_F(WS_CEP, RegistersBeforeTheCargoUnitInItsOwnNamespaces) {
    EXPECT_LT(unit.startupOrder, soap::describedUnit("WSCargas").startupOrder);
    // Its two types come right before the cargo unit's first.
    const auto entries = registries.types.entries();
    const auto cargo = std::find_if(entries.begin(), entries.end(),
                                    [](const auto* e) { return e->unit == "WSCargas"; });
    // The two steps back from the first cargo entry are valid only if at least two entries precede
    // it.
    ASSERT_GE(cargo - entries.begin(), 2);
    EXPECT_EQ((*(cargo - 2))->name, "CepStruct");
    EXPECT_EQ((*(cargo - 1))->name, "CepStructArray");
    EXPECT_EQ((*(cargo - 1))->unit, "WS_CEP");

    const TypeRegistry::Entry* cep = registries.types.resolve(kStructNs, "CepStruct");
    ASSERT_NE(cep, nullptr);
    // The entry must refer to the unit's own descriptor, not to a copy of it.
    EXPECT_EQ(cep->type, unit.findClass("CepStruct"));
    EXPECT_NE(registries.types.resolve(kStructNs, "CepStructArray"), nullptr);

    EXPECT_EQ(iface->desc->name, "IYRVCep");
    EXPECT_EQ(iface->ns, kCepNs);
    EXPECT_EQ(iface->encoding, "utf-8");
    EXPECT_FALSE(iface->isDocument());
    // This is the information added by registration; the described operations in desc->methods are
    // still there, as the list below shows.
    EXPECT_TRUE(iface->methods.empty());  // no method or parameter information
    // Here the namespace and the operation are joined with a hash sign and the interface name is
    // not added, unlike the slash form of the cargo service.
    EXPECT_EQ(iface->soapActionFor("ConsultaCep"), "urn:U_YRV-IYRVCep#ConsultaCep");
    std::vector<std::string> names;
    for (const MethodDesc& m : iface->desc->methods) names.push_back(m.name);
    // A vector is used so that the declaration order is checked along with the names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest",
                                        "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
                                        "AS_Execute", "ConsultaCep", "ConsultaEndereco"}));
    // A result of kind None marks a procedure, whose answer has no return element to look for.
    EXPECT_EQ(operation(*iface, "AS_Execute").result.type.kind, ValueKind::None);

    std::vector<std::string> fields;
    for (const PropDesc& p : unit.findClass("CepStruct")->allProps()) fields.push_back(p.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"cod_munic", "cep", "endereco", "uf", "nome_munic",
                                                "bairro"}));
}

TEST_F(WS_CEP, ConsultaEnderecoIsAnEncodedRpcRequest) {
    const MethodDesc& m = operation(*iface, "ConsultaEndereco");
    std::vector<Value> args;
    // Arguments are matched to parameters by position, so this order must follow the declaration:
    // pHashAut, endereco, bairro, nome_munic, uf, then limit and pInfo.
    for (const char* text : {"hash", "RUA DAS FLORES", "CENTRO", "CURITIBA", "PR"}) {
        args.emplace_back(std::string(text));
    }
    // The exact integer type matters, since the value is expected on the wire as xsd:int.
    args.emplace_back(std::int32_t{0});
    args.emplace_back(std::string("SR:srv CL:pc"));
    const std::string xml = codec.writeRequest(*iface, m, args);
    // rfind limited to position 0 tests for a prefix. The declaration is checked here because the
    // expected text below leaves out its encoding.
    EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="utf-8"?>)", 0), 0u) << xml;
    EXPECT_EQ(xmlShape(xml), xmlShape(R"(<?xml version="1.0"?>
    <SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
      <SOAP-ENV:Body>
        <NS1:ConsultaEndereco xmlns:NS1="urn:U_YRV-IYRVCep"
            SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
          <pHashAut xsi:type="xsd:string">hash</pHashAut>
          <endereco xsi:type="xsd:string">RUA DAS FLORES</endereco>
          <bairro xsi:type="xsd:string">CENTRO</bairro>
          <nome_munic xsi:type="xsd:string">CURITIBA</nome_munic>
          <uf xsi:type="xsd:string">PR</uf>
          <limit xsi:type="xsd:int">0</limit>
          <pInfo xsi:type="xsd:string">SR:srv CL:pc</pInfo>
        </NS1:ConsultaEndereco>
      </SOAP-ENV:Body>
    </SOAP-ENV:Envelope>)"));
}

// The answer as an RPC/encoded server writes it: the array typed soapenc:Array with its
// arrayType, items under a name of the server's choosing, typed by xsi:type or by the array.
TEST_F(WS_CEP, ReadsAnEncodedArrayWhateverItsItemsAreCalled) {
    const MethodDesc& m = operation(*iface, "ConsultaCep");
    // The two items differ on purpose: the first is called item, names its type and has all six
    // fields, while the second is called CepStruct, has no xsi:type and carries only cep. The
    // second can get its type only from the array's arrayType.
    constexpr std::string_view kAnswer = R"(<?xml version="1.0" encoding="utf-8"?>
    <SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
        xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
      <SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
        <NS1:ConsultaCepResponse xmlns:NS1="urn:U_YRV-IYRVCep" xmlns:NS2="urn:ActionWebService">
          <return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]">
            <item xsi:type="NS2:CepStruct">
              <cod_munic xsi:type="xsd:string">4106902</cod_munic>
              <cep xsi:type="xsd:string">80010000</cep>
              <endereco xsi:type="xsd:string">PRAÇA TIRADENTES</endereco>
              <uf xsi:type="xsd:string">PR</uf>
              <nome_munic xsi:type="xsd:string">CURITIBA</nome_munic>
              <bairro xsi:type="xsd:string">CENTRO</bairro>
            </item>
            <CepStruct>
              <cep>80020000</cep>
            </CepStruct>
          </return>
        </NS1:ConsultaCepResponse>
      </SOAP-ENV:Body>
    </SOAP-ENV:Envelope>)";
    ReadResult r = codec.readResponse(*iface, m, kAnswer);
    // The message may be used only after this check, and a failure prints the reader's own
    // explanation.
    ASSERT_TRUE(r.ok()) << r.errorText();
    // This refers into r, as does first below, so r has to outlive both of them.
    const Array& items = r.message.result.get<Array>();
    ASSERT_EQ(items.items.size(), 2u);
    const RemotableObject& first = *items.items[0].get<ObjectPtr>();
    EXPECT_EQ(first.type().name, "CepStruct");
    EXPECT_EQ(first.get("cod_munic").get<std::string>(), "4106902");
    EXPECT_EQ(first.get("endereco").get<std::string>(), "PRAÇA TIRADENTES");
    EXPECT_EQ(first.get("bairro").get<std::string>(), "CENTRO");
    EXPECT_EQ(items.items[1].get<ObjectPtr>()->get("cep").get<std::string>(), "80020000");

    // Written again, the answer is encoded the same way (items under the type's name, the
    // absent required texts as empty elements) and reads back to what was written.
    const std::string again = codec.writeResponse(*iface, m, r.message);
    // The writer uses its own prefix, soapenc, where the sample used SOAP-ENC, so the answer is
    // not expected back character for character.
    EXPECT_NE(again.find(R"(xsi:type="soapenc:Array")"), std::string::npos) << again;
    // The search starts at the colon, which leaves the writer free to choose the namespace prefix,
    // while the type name and the length of 2 are fixed.
    EXPECT_NE(again.find(R"(:CepStruct[2]")"), std::string::npos) << again;
    ReadResult back = codec.readResponse(*iface, m, again);
    ASSERT_TRUE(back.ok()) << back.errorText();
    // Only the first item is compared directly. The second was read with most fields absent and
    // written with empty elements, so it need not equal the original.
    EXPECT_TRUE(back.message.result.get<Array>().items[0].equals(items.items[0]));
    // Writing once more must give identical text, which covers the second item too: after the
    // first round trip the form is stable.
    EXPECT_EQ(codec.writeResponse(*iface, m, back.message), again);

    // An empty answer is an empty array; a server that calls the result otherwise is still read,
    // as its response's only child.
    ReadResult empty = codec.readResponse(*iface, m, R"(<?xml version="1.0"?>
    <e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:enc="http://schemas.xmlsoap.org/soap/encoding/"><e:Body>
      <r:ConsultaCepResponse xmlns:r="urn:U_YRV-IYRVCep">
        <Result enc:arrayType="r:CepStruct[0]"/>
      </r:ConsultaCepResponse></e:Body></e:Envelope>)");
    // The element is called Result instead of return, and the arrayType is qualified with the
    // operation's namespace instead of that of the structures; both are accepted.
    ASSERT_TRUE(empty.ok()) << empty.errorText();
    EXPECT_TRUE(empty.message.result.get<Array>().items.empty());

    // The arrayType here has no bracketed length, unlike CepStruct[0] above, and that is what
    // makes the answer unreadable.
    ReadResult bad = codec.readResponse(*iface, m, R"(<?xml version="1.0"?>
    <e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:enc="http://schemas.xmlsoap.org/soap/encoding/"><e:Body>
      <r:ConsultaCepResponse xmlns:r="urn:U_YRV-IYRVCep">
        <return enc:arrayType="r:CepStruct"/>
      </r:ConsultaCepResponse></e:Body></e:Envelope>)");
    EXPECT_EQ(bad.status, ReadResult::Status::Error);
    EXPECT_EQ(bad.line, 5);
    EXPECT_NE(bad.error.find("is not a SOAP array type"), std::string::npos) << bad.error;
}

// AS_ApplyUpdates over HTTP: the var parameter goes and comes back, the out parameter only
// comes back; AS_Execute, a procedure, answers its var parameters without a result.
TEST_F(WS_CEP, VarAndOutParametersComeBackFromTheService) {
    // The fake service lives for the whole test and serves both calls; the client is given its
    // URL, so the requests really pass through HTTP.
    web::soap::testing::FakeSoapService service{"/WS/ConsultaCepWS.dll/soap/IYRVCep"};
    SoapClient client(registries, kIYRVCep, service.url());
    // The answer has to be in place before the call, since call() waits for the response. It holds
    // the result, the var parameter and the out parameter, but no input.
    service.answer(200, R"(<?xml version="1.0" encoding="utf-8"?>
    <SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
      <SOAP-ENV:Body>
        <NS1:AS_ApplyUpdatesResponse xmlns:NS1="urn:U_YRV-IYRVCep">
          <return xsi:type="xsd:string">pacote</return>
          <OwnerData xsi:type="xsd:string">estado-2</OwnerData>
          <ErrorCount xsi:type="xsd:int">3</ErrorCount>
        </NS1:AS_ApplyUpdatesResponse>
      </SOAP-ENV:Body>
    </SOAP-ENV:Envelope>)");
    std::vector<Value> args;
    args.emplace_back(std::string("dspCep"));
    // An AnyValue pairs a type name with a text; the type name becomes the xsi:type of the
    // element, as the check on OwnerData shows.
    args.emplace_back(AnyValue{"string", "delta"});
    args.emplace_back(std::int32_t{-1});
    args.emplace_back(AnyValue{"string", "estado-1"});
    // The out parameter still needs a place in the list, so that positions match the declaration.
    // The 99 differs from the 3 in the answer, which shows that the value was replaced.
    args.emplace_back(std::int32_t{99});  // out: never sent
    Message answer = client.call("AS_ApplyUpdates", args);

    // The quotation marks belong to the header's value, so they are part of the comparison.
    EXPECT_EQ(service.soapAction(), "\"urn:U_YRV-IYRVCep#AS_ApplyUpdates\"");
    EXPECT_EQ(service.contentType(), "text/xml; charset=utf-8");
    const std::string sent = service.body();
    EXPECT_NE(sent.find(R"(<OwnerData xsi:type="xsd:string">estado-1</OwnerData>)"),
              std::string::npos)
        << sent;
    // The bare name is searched, so the element may not appear in any form, not even empty.
    EXPECT_EQ(sent.find("ErrorCount"), std::string::npos) << sent;

    EXPECT_EQ(answer.result.get<AnyValue>().text, "pacote");
    // Returned parameters keep their declared positions: 3 is OwnerData, sent as estado-1 and back
    // as estado-2, and 4 is ErrorCount.
    EXPECT_EQ(answer.params[3].get<AnyValue>(), (AnyValue{"string", "estado-2"}));
    EXPECT_EQ(answer.params[4].get<std::int32_t>(), 3);
    EXPECT_TRUE(answer.params[0].isNull());  // inputs do not come back

    // This answer has no return element and no xsi:type, so it tests both the procedure case and
    // the reading of untyped values.
    service.answer(200, R"(<?xml version="1.0"?>
    <e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>
      <r:AS_ExecuteResponse xmlns:r="urn:U_YRV-IYRVCep">
        <Params>p</Params><OwnerData>o</OwnerData>
      </r:AS_ExecuteResponse></e:Body></e:Envelope>)");
    std::vector<Value> exec;
    exec.emplace_back(std::string("dspCep"));
    exec.emplace_back(std::string("fixed command"));
    // An empty type name leaves the value untyped, matching the untyped elements in the prepared
    // answer.
    exec.emplace_back(AnyValue{"", "p0"});
    exec.emplace_back(AnyValue{"", "o0"});
    Message done = client.call("AS_Execute", exec);
    // With no result declared, the first child of the response must not be taken for one; Params
    // has to arrive as parameter 2.
    EXPECT_TRUE(done.result.isNull());
    // Only the texts are compared, since the answer gave no type for these values.
    EXPECT_EQ(done.params[2].get<AnyValue>().text, "p");
    EXPECT_EQ(done.params[3].get<AnyValue>().text, "o");
}

}  // namespace
