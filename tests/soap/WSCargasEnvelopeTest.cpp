// Envelopes of ICargas written and read from the cargo unit's registrations: every operation's
// request and answer round trip, and hand-written envelopes for the cases the service is
// particular about (item names, unregistered parameters, enumerations, empty requests,
// optional elements set to zero or empty, refusals).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleValues.h"
#include "XmlShape.h"
#include "platform/web/soap/Envelope.h"
#include "platform/web/soap/Registries.h"
#include "soap/Units.h"

namespace {

using namespace web::soap;
using soap_test::SampleValues;
using soap_test::xmlShape;

// Shared ground for the envelope tests: the registrations, the ICargas description and a codec,
// with short lookups for methods, classes and enumeration values. Googletest builds a new fixture
// for each test, so nothing registered or changed in one test reaches the next.
class WSCargasEnvelope : public ::testing::Test {
  protected:
    // Registration comes first, because findByName can only find what has been registered. If the
    // lookup gives null, the fatal assertion makes googletest skip the test body, so the tests can
    // dereference iface without checking it again.
    void SetUp() override {
        soap::registerUnits(registries);
        iface = registries.invoke.findByName("ICargas");
        ASSERT_NE(iface, nullptr);
    }

    // Linear search by exact, case-sensitive name. The reference points into the interface
    // description and not to a copy. An unknown name throws with that name as its text, so a typo
    // in a test table shows up as such and not as a null dereference.
    const MethodDesc& method(std::string_view name) const {
        for (const MethodDesc& m : iface->desc->methods) {
            if (m.name == name) return m;
        }
        throw std::out_of_range(std::string(name));
    }
    // The lookup result is dereferenced unchecked, so the name must be one the unit describes.
    // Names here are the unit's own, such as Motorista6, which can differ from the element name on
    // the wire, Motorista.
    const ClassDesc& cls(std::string_view name) const { return *unit.findClass(name); }
    EnumValue enumValue(std::string_view type, std::string_view value) const {
        // The downcast is unchecked: `type` must name an enumeration of the unit, not a class or
        // an array. The value keeps a pointer to this description beside the ordinal, so an
        // EnumValue is tied to its type.
        const auto& e = static_cast<const EnumDesc&>(*unit.findType(type));
        return EnumValue{&e, e.ordinalOf(value)};
    }

    const UnitDesc& unit = soap::describedUnit("WSCargas");
    // Must stay declared above codec, which is initialized from it; members are initialized in
    // declaration order. The codec is therefore constructed while the registries are still empty,
    // and SetUp fills them afterwards.
    Registries registries;
    const InterfaceInfo* iface = nullptr;
    EnvelopeCodec codec{registries};
};

TEST_F(WSCargasEnvelope, EveryRequestReadsBackAsWritten) {
    // One generator serves all operations, so its counter runs on from one to the next and the
    // same type meets different edge cases along the way. Adding or reordering operations shifts
    // the values of those that follow.
    SampleValues samples;
    for (const MethodDesc& m : iface->desc->methods) {
        SCOPED_TRACE(m.name);
        std::vector<Value> args;
        // Arguments are matched to parameters by position, so they are made in the declared order.
        // An operation without parameters leaves the list empty and still has its envelope written
        // and read.
        for (const ParamDesc& p : m.params) args.push_back(samples.make(p.type));
        const std::string xml = codec.writeRequest(*iface, m, args);
        ReadResult read = codec.readRequest(*iface, m, xml);
        ASSERT_TRUE(read.ok()) << read.errorText() << "\n" << xml;
        // Fatal, since the loop below indexes both lists with the same i; with fewer parameters
        // read than written it would run past the end.
        ASSERT_EQ(read.message.params.size(), args.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            // A mismatch doesn't stop the loop, so one run reports every parameter that differs,
            // by name and with the whole envelope.
            EXPECT_TRUE(read.message.params[i].equals(args[i])) << m.params[i].name << "\n" << xml;
        }
    }
}

// The answer a service sends, read into objects and written again, is the same message.
TEST_F(WSCargasEnvelope, EveryAnswerReadsIntoObjectsAndWritesBackUnchanged) {
    SampleValues samples;
    for (const MethodDesc& m : iface->desc->methods) {
        SCOPED_TRACE(m.name);
        Message answer;
        // The checks below expect each operation's result to be of a class type: the value has to
        // be an object, and classDesc() is what its type is compared with.
        answer.result = samples.make(m.result.type);
        const std::string xml = codec.writeResponse(*iface, m, answer);
        ReadResult read = codec.readResponse(*iface, m, xml);
        ASSERT_TRUE(read.ok()) << read.errorText() << "\n" << xml;
        const auto* envelope = read.message.result.as<ObjectPtr>();
        // Two separate conditions: the result holds an object pointer at all, and that pointer
        // isn't null. Both are needed before the object is dereferenced below.
        ASSERT_TRUE(envelope != nullptr && *envelope != nullptr);
        // Addresses are compared, not names or fields, so a second description with the same
        // content would fail here.
        EXPECT_EQ(&(*envelope)->type(), m.result.type.classDesc());  // never the alias
        EXPECT_TRUE(read.message.result.equals(answer.result)) << xml;
        // Compared as exact text and not by shape, because the same codec wrote both. This also
        // catches what equality of values may pass over, such as a change in element order or in
        // how a number is spelled.
        EXPECT_EQ(codec.writeResponse(*iface, m, read.message), xml);
    }
}

TEST_F(WSCargasEnvelope, RequestsMatchHandWrittenEnvelopes) {
    // One operation with its arguments and the envelope expected for them. The arguments are a
    // function, so they are built inside the loop, under the trace naming the method: an exception
    // from a lookup such as enumValue then belongs to one entry and not to the setup of the whole
    // table.
    struct Golden {
        const char* method;
        std::function<std::vector<Value>()> args;
        std::string xml;
    };
    const Golden goldens[] = {
        {"BuscarCargasPorTransportador", [] { return std::vector<Value>{}; },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
            <s:Body><BuscarCargasPorTransportador xmlns="http://tempuri.org/"/></s:Body>
          </s:Envelope>)"},
        {"AgruparCargas",
         [] {
             // The array is a single argument. Its two numbers become two a:int items inside one
             // ProtocoloCargas element, not two parameters.
             Array ids;
             ids.items.emplace_back(std::int32_t{1});
             ids.items.emplace_back(std::int32_t{-2});
             std::vector<Value> args;
             args.emplace_back(std::move(ids));
             return args;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
            <s:Body>
              <AgruparCargas xmlns="http://tempuri.org/">
                <ProtocoloCargas xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
                  <a:int>1</a:int>
                  <a:int>-2</a:int>
                </ProtocoloCargas>
              </AgruparCargas>
            </s:Body>
          </s:Envelope>)"},
        // Unregistered parameters stay in the interface namespace and are never nil; forma is
        // the enumeration's identifier; an absent nillable string is nil.
        {"AverbarCarga",
         [this] {
             // Seven arguments in the order of the expected elements. Two neighbours of the same
             // type, such as 10 and 20, would change places unnoticed by the compiler, so their
             // values differ.
             std::vector<Value> args;
             args.emplace_back(std::int32_t{10});
             args.emplace_back(std::int32_t{20});
             args.emplace_back(std::string("BK-1"));
             args.emplace_back(std::int32_t{30});
             // A default-constructed Value is null. It still takes its place in the list: leaving
             // it out would move the enumeration and the decimal one parameter forward.
             args.emplace_back();
             args.emplace_back(enumValue("FormaAverbacaoCTE", "Definitiva"));
             // Given as text because 25 digits before the point exceed what a double can hold
             // exactly. The final zeros matter too: the envelope is expected to carry .0100 and
             // not .01.
             args.emplace_back(Decimal("1234567890123456789012345.0100"));
             return args;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
                      xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
            <s:Body>
              <AverbarCarga xmlns="http://tempuri.org/">
                <protocoloIntegracaoCarga>10</protocoloIntegracaoCarga>
                <codigoBooking>20</codigoBooking>
                <numeroBooking>BK-1</numeroBooking>
                <codigoOrdemServico>30</codigoOrdemServico>
                <numeroOrgemServico i:nil="true"/>
                <forma>Definitiva</forma>
                <novoValorMercadoria>1234567890123456789012345.0100</novoValorMercadoria>
              </AverbarCarga>
            </s:Body>
          </s:Envelope>)"},
        // Items named by the parameter's item name, in the array's namespace, their elements in
        // the item class's; optional elements set to 0 or "" are written, unset ones are not.
        {"InformarDadosTransporteCarga",
         [this] {
             // The object shows the states a property can have: unset and so not written, set to
             // an empty or zero value, and set to null.
             ObjectPtr dados = RemotableObject::make(cls("DadosTransporte2"));
             Array motoristas;
             for (const char* nome : {"Ana", "José"}) {
                 ObjectPtr m = RemotableObject::make(cls("Motorista6"));
                 // Nome is the only property set, so each b:Motorista is expected to hold that
                 // single element. The accented name also checks that text outside ASCII is
                 // written unharmed.
                 m->set("Nome", std::string(nome));
                 motoristas.items.emplace_back(std::move(m));
             }
             dados->set("Motoristas", std::move(motoristas));
             dados->set("NumeroCarga", std::string());
             dados->set("ProtocoloCarga", std::int32_t{0});
             // Setting a null Value isn't the same as leaving the property alone: Reboque1 is
             // expected as an element with i:nil, while an untouched property leaves no trace in
             // the envelope.
             dados->set("Reboque1", Value());
             std::vector<Value> args;
             args.emplace_back(std::move(dados));
             return args;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
                      xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
            <s:Body>
              <InformarDadosTransporteCarga xmlns="http://tempuri.org/">
                <dadosTransporte xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
                  <a:Motoristas xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga">
                    <b:Motorista><b:Nome>Ana</b:Nome></b:Motorista>
                    <b:Motorista><b:Nome>José</b:Nome></b:Motorista>
                  </a:Motoristas>
                  <a:NumeroCarga></a:NumeroCarga>
                  <a:ProtocoloCarga>0</a:ProtocoloCarga>
                  <a:Reboque1 i:nil="true"/>
                </dadosTransporte>
              </InformarDadosTransporteCarga>
            </s:Body>
          </s:Envelope>)"},
        // Booking records write every element in their own order, nil where an object or
        // text is absent.
        {"RecebimentoBooking",
         [this] {
             // Three of the eight expected elements are set; the other five must come out as nil.
             // This differs from DadosTransporte2 above, where unset properties are left out.
             // ModeOfTransport is 0 to show that zero isn't taken for absent.
             ObjectPtr booking = RemotableObject::make(cls("Booking2"));
             booking->set("Reference", std::string("REF-9"));
             booking->set("ModeOfTransport", std::int32_t{0});
             booking->set("TypeOfTransport", std::int32_t{2});
             std::vector<Value> args;
             args.emplace_back(std::move(booking));
             return args;
         },
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
                      xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
            <s:Body>
              <RecebimentoBooking xmlns="http://tempuri.org/">
                <booking xmlns:a="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
                  <a:ProtocolReferenceIntegration i:nil="true"/>
                  <a:ClientReference i:nil="true"/>
                  <a:Reference>REF-9</a:Reference>
                  <a:ModeOfTransport>0</a:ModeOfTransport>
                  <a:TypeOfTransport>2</a:TypeOfTransport>
                  <a:Status i:nil="true"/>
                  <a:Portage i:nil="true"/>
                  <a:Container i:nil="true"/>
                </booking>
              </RecebimentoBooking>
            </s:Body>
          </s:Envelope>)"},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.method);
        const MethodDesc& m = method(g.method);
        const std::string xml = codec.writeRequest(*iface, m, g.args());
        // rfind with start position 0 can only match at the beginning, so this tests for a prefix.
        // The declaration is checked separately because the expected envelopes are written without
        // it.
        EXPECT_EQ(xml.rfind(R"(<?xml version="1.0" encoding="utf-8"?>)", 0), 0u) << xml;
        // The shapes are compared because the hand-written text is indented for reading and the
        // codec's output need not be.
        EXPECT_EQ(xmlShape(xml), xmlShape(g.xml)) << xml;
        EXPECT_EQ(iface->soapActionFor(m.name), "http://tempuri.org/ICargas/" + m.name);
    }
}

// Answers as the service writes them: read into the field classes, and written again to the
// same message.
TEST_F(WSCargasEnvelope, AnswersReadFromHandWrittenEnvelopes) {
    // Holds the three forms the assertions below tell apart: elements with a value, Mensagem
    // present but nil, and elements such as Destino that are missing altogether.
    constexpr std::string_view kCargaAnswer = R"(<?xml version="1.0" encoding="utf-8"?>
    <s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
      <s:Body>
        <BuscarCargaPorTransportadorResponse xmlns="http://tempuri.org/">
          <BuscarCargaPorTransportadorResult
              xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService"
              xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
            <a:CodigoMensagem>0</a:CodigoMensagem>
            <a:DataRetorno>01/05/2024 13:45:00</a:DataRetorno>
            <a:Mensagem i:nil="true"/>
            <a:Objeto xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
              <b:Motoristas xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga">
                <c:Motorista><c:CPF>111.222.333-44</c:CPF><c:Nome>Ana</c:Nome></c:Motorista>
                <c:Motorista><c:Nome>José</c:Nome></c:Motorista>
              </b:Motoristas>
              <b:NumeroCarga>123</b:NumeroCarga>
              <b:Protocolo>77</b:Protocolo>
            </a:Objeto>
            <a:Status>true</a:Status>
          </BuscarCargaPorTransportadorResult>
        </BuscarCargaPorTransportadorResponse>
      </s:Body>
    </s:Envelope>)";
    {
        const MethodDesc& m = method("BuscarCargaPorTransportador");
        ReadResult read = codec.readResponse(*iface, m, kCargaAnswer);
        ASSERT_TRUE(read.ok()) << read.errorText();
        // This reference and those taken from it below lead into objects owned by `read`, so they
        // are used only inside this block.
        const RemotableObject& envelope = *read.message.result.get<ObjectPtr>();
        EXPECT_EQ(envelope.type().name, "RetornoOfCargaVQbIXuKl2");
        EXPECT_EQ(envelope.get("Status").get<bool>(), true);
        // Zero and nil both count as specified, because their elements were present. A property
        // that is null therefore needs isSpecified to show whether it arrived as nil or not at
        // all.
        EXPECT_TRUE(envelope.isSpecified("CodigoMensagem"));
        EXPECT_TRUE(envelope.isSpecified("Mensagem"));
        EXPECT_TRUE(envelope.get("Mensagem").isNull());
        const RemotableObject& carga = *envelope.get("Objeto").get<ObjectPtr>();
        EXPECT_EQ(carga.type().name, "Carga4");
        EXPECT_EQ(carga.get("NumeroCarga").get<std::string>(), "123");
        EXPECT_FALSE(carga.isSpecified("Destino"));
        const Array& motoristas = carga.get("Motoristas").get<Array>();
        // Fatal, because items[1] is read next. The second driver is the one examined: it has no
        // CPF while the first has one, so a value carried over from the previous item would be
        // noticed.
        ASSERT_EQ(motoristas.items.size(), 2u);
        const RemotableObject& jose = *motoristas.items[1].get<ObjectPtr>();
        EXPECT_EQ(jose.type().name, "Motorista6");
        EXPECT_EQ(jose.get("Nome").get<std::string>(), "José");
        EXPECT_FALSE(jose.isSpecified("CPF"));
        // Writing back covers what the single assertions leave out: a lost element, or an absent
        // one turned into nil, changes the shape.
        EXPECT_EQ(xmlShape(codec.writeResponse(*iface, m, read.message)), xmlShape(kCargaAnswer));
    }

    struct Case {
        const char* method;
        std::string xml;
    };
    // The refusal must stay first, as the block after the loop reads cases[0] as the answer of
    // AdicionarCarga.
    const Case cases[] = {
        // A refusal is an answer: no Objeto, the reason in the message.
        {"AdicionarCarga", R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
         <s:Body><AdicionarCargaResponse xmlns="http://tempuri.org/">
           <AdicionarCargaResult xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
             <a:CodigoMensagem>300</a:CodigoMensagem>
             <a:Mensagem>A carga já existe.</a:Mensagem>
             <a:Status>false</a:Status>
           </AdicionarCargaResult>
         </AdicionarCargaResponse></s:Body></s:Envelope>)"},
        // A page of integers: items named "int" in the serialization-arrays namespace.
        {"BuscarCargasComCanhotosDigitalizados",
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
         <s:Body><BuscarCargasComCanhotosDigitalizadosResponse xmlns="http://tempuri.org/">
           <BuscarCargasComCanhotosDigitalizadosResult xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
             <a:Objeto>
               <a:Itens xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
                 <b:int>5</b:int><b:int>8</b:int>
               </a:Itens>
               <a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro>
             </a:Objeto>
             <a:Status>true</a:Status>
           </BuscarCargasComCanhotosDigitalizadosResult>
         </BuscarCargasComCanhotosDigitalizadosResponse></s:Body></s:Envelope>)"},
        // An empty page is a page.
        {"BuscarCargasPendentesIntegracao",
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
         <s:Body><BuscarCargasPendentesIntegracaoResponse xmlns="http://tempuri.org/">
           <BuscarCargasPendentesIntegracaoResult xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
             <a:Objeto>
               <a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"/>
               <a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro>
             </a:Objeto>
           </BuscarCargasPendentesIntegracaoResult>
         </BuscarCargasPendentesIntegracaoResponse></s:Body></s:Envelope>)"},
        // Strings as items named "string".
        {"BuscarListaReciboValePedagio",
         R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
         <s:Body><BuscarListaReciboValePedagioResponse xmlns="http://tempuri.org/">
           <BuscarListaReciboValePedagioResult xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
             <a:Objeto xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
               <b:string>recibo 1</b:string><b:string></b:string>
             </a:Objeto>
           </BuscarListaReciboValePedagioResult>
         </BuscarListaReciboValePedagioResponse></s:Body></s:Envelope>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const MethodDesc& m = method(c.method);
        ReadResult read = codec.readResponse(*iface, m, c.xml);
        ASSERT_TRUE(read.ok()) << read.errorText();
        // The round trip is the whole check for most entries. The empty Itens must return as an
        // empty element and not vanish, and the second, empty b:string must remain an item, so
        // that the list still has two.
        EXPECT_EQ(xmlShape(codec.writeResponse(*iface, m, read.message)), xmlShape(c.xml));
    }
    {
        // Read again to look at single properties: the shape comparison shows that the message
        // survives, not that Status is false or that the missing elements count as unspecified.
        ReadResult refusal = codec.readResponse(*iface, method("AdicionarCarga"), cases[0].xml);
        const RemotableObject& envelope = *refusal.message.result.get<ObjectPtr>();
        EXPECT_FALSE(envelope.get("Status").get<bool>());
        EXPECT_FALSE(envelope.isSpecified("Objeto"));
        EXPECT_FALSE(envelope.isSpecified("DataRetorno"));
    }
}

// An element whose xsi:type names a class that is not the declared one, nor derived from it,
// is read as the declared class: the summary "Carga" of another namespace stays a Carga4.
TEST_F(WSCargasEnvelope, ReadsTheDeclaredClassWhenTheNamedOneDoesNotDerive) {
    // The prefix r is bound on the same element that uses it in i:type. The element inside belongs
    // to that other namespace as well; the test checks only the class of the object, not what
    // became of NumeroCarga.
    constexpr std::string_view kAnswer =
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
      <s:Body><BuscarCargaPorTransportadorResponse xmlns="http://tempuri.org/">
        <BuscarCargaPorTransportadorResult xmlns:a="http://schemas.datacontract.org/2004/07/VUV.WebService">
          <a:Objeto i:type="r:Carga"
              xmlns:r="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo">
            <r:NumeroCarga>9</r:NumeroCarga>
          </a:Objeto>
        </BuscarCargaPorTransportadorResult>
      </BuscarCargaPorTransportadorResponse></s:Body></s:Envelope>)";
    ReadResult read = codec.readResponse(*iface, method("BuscarCargaPorTransportador"), kAnswer);
    ASSERT_TRUE(read.ok()) << read.errorText();
    const RemotableObject& envelope = *read.message.result.get<ObjectPtr>();
    EXPECT_EQ(envelope.get("Objeto").get<ObjectPtr>()->type().name, "Carga4");
}

// Enumeration values are written as their identifiers, underscores and accented letters
// included, and read back to the same ordinal.
TEST_F(WSCargasEnvelope, EnumerationsTravelAsTheirIdentifiers) {
    // The request is built from the inside out: each child gets its properties before it is moved
    // into its parent, because the local pointer must not be used after the move. The four
    // enumerations sit at different depths, from a property of carga itself to one inside an
    // object of an array item.
    ObjectPtr carga = RemotableObject::make(cls("CargaIntegracao2"));
    carga->set("TipoPagamento", enumValue("TipoPagamento", "A_Pagar"));
    ObjectPtr banco = RemotableObject::make(cls("DadosBancarios2"));
    banco->set("TipoContaBanco", enumValue("TipoContaBanco", "Poupança"));
    ObjectPtr motorista = RemotableObject::make(cls("Motorista6"));
    motorista->set("DadosBancarios", std::move(banco));
    Array motoristas;
    motoristas.items.emplace_back(std::move(motorista));
    carga->set("Motoristas", std::move(motoristas));
    ObjectPtr unidade = RemotableObject::make(cls("UnidadeDeMedida2"));
    // The property is UnidadeMedida, but the enumeration is registered as UnidadeMedida2. The
    // lookup needs the type's name, not the property's.
    unidade->set("UnidadeMedida", enumValue("UnidadeMedida2", "M3_ST"));
    ObjectPtr divisao = RemotableObject::make(cls("DivisaoCapacidadeModeloVeicular2"));
    divisao->set("UnidadeDeMedida", std::move(unidade));
    Array divisoes;
    divisoes.items.emplace_back(std::move(divisao));
    ObjectPtr modelo = RemotableObject::make(cls("ModeloVeicular2"));
    modelo->set("DivisaoCapacidade", std::move(divisoes));
    carga->set("ModeloVeicular", std::move(modelo));
    ObjectPtr navio = RemotableObject::make(cls("Navio2"));
    navio->set("TipoEmbarcacao", enumValue("TipoEmbarcacao", "LançamentoDeLinhas"));
    ObjectPtr viagem = RemotableObject::make(cls("Viagem2"));
    viagem->set("Navio", std::move(navio));
    carga->set("Viagem", std::move(viagem));

    const MethodDesc& m = method("AdicionarCarga");
    std::vector<Value> args;
    args.emplace_back(std::move(carga));
    const std::string xml = codec.writeRequest(*iface, m, args);
    // The angle brackets make each search match the full text of an element. Without them A_Pagar
    // would also be found inside a longer identifier or a tag name.
    for (const char* text : {">A_Pagar<", ">Poupança<", ">M3_ST<", ">LançamentoDeLinhas<"}) {
        EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
    }
    ReadResult read = codec.readRequest(*iface, m, xml);
    ASSERT_TRUE(read.ok()) << read.errorText();
    // The comparison goes through the whole nested object, so it covers all four enumerations at
    // once, along with the arrays and objects around them.
    EXPECT_TRUE(read.message.params[0].equals(args[0]));
}

}  // namespace
