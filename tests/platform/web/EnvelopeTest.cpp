/*
 * Checks the SOAP codec by writing messages from typed values, reading them back and comparing the
 * values, and in places by comparing the exact text. The fixture registers a sample unit of type
 * descriptions, looks up one document-style and one RPC interface in the registries, and hands
 * each test the codec built on those registries. Arguments travel as a list in the order of the
 * method's parameters, and objects are filled by member name. Several tests turn on the difference
 * between a member that was never set and one set to null.
 */
#include <gtest/gtest.h>

#include "SampleUnit.h"
#include "platform/web/soap/Envelope.h"

namespace web::soap {
namespace {

using testing::kTypesNs;

class EnvelopeTest : public ::testing::Test {
  protected:
    // Registration comes first because both lookups search what the unit brought in. The codec
    // member is already built by now, on registries that were still empty.
    EnvelopeTest() {
        registries.registerUnit(*unit);
        doc = registries.invoke.findByName("ITeste");
        rpc = registries.invoke.findByName("IRpc");
    }

    const MethodDesc& method(const InterfaceInfo* iface, const char* name) const {
        for (const MethodDesc& m : iface->desc->methods) {
            if (m.name == name) return m;
        }
        // A misspelt method name ends the test with that name as the message, instead of handing
        // the codec a bad reference.
        throw std::logic_error(name);
    }
    // The result is dereferenced unchecked, so the name must be a class of the sample unit.
    const ClassDesc& cls(const char* name) const { return *unit->findClass(name); }
    const EnumDesc* pagamento() const {
        // The cast is unchecked too: it holds only while TipoPagamento is described as an enum.
        return static_cast<const EnumDesc*>(unit->findType("TipoPagamento"));
    }

    // `principal` names the class of Principal: the alias on the way out, the field class it
    // becomes when read back.
    ObjectPtr fullPedido(const char* principalClass = "Item") const {
        // The values are picked to be hard to carry: markup characters that need escaping, a
        // negative number, bytes outside the text range, an empty string inside an array, a number
        // beyond 32 bits, a time with milliseconds and an offset, and a decimal of 36 digits that
        // a double could not hold.
        auto p = RemotableObject::make(cls("Pedido2"));
        p->set("Numero", std::string("P-1 <&>"));
        p->set("Sequencia", std::int32_t{-7});
        // In base64 the bytes 0, 1, 2 become AAEC and 250, 255 become +v8=, the text the
        // round-trip test looks for.
        p->set("Anexo", Bytes{{0, 1, 2, 250, 255}});
        p->set("Ativo", true);
        Array codigos;
        codigos.items.emplace_back(std::string("a"));
        codigos.items.emplace_back(std::string(""));
        p->set("Codigos", std::move(codigos));
        p->set("DataCriacao", *DateTime::parse("2024-05-01T13:45:00.123-03:00"));
        p->set("Grande", std::int64_t{9'000'000'000});
        Array itens;
        for (int i = 0; i < 2; ++i) {
            auto it = RemotableObject::make(cls("Item2"));
            it->set("Codigo", std::int32_t{i});
            it->set("Quantidade", 0.1 + i);
            it->set("Valor", Decimal("123456789012345678901234567890.000001"));
            itens.items.emplace_back(std::move(it));
        }
        p->set("Itens", std::move(itens));
        p->set("Livre", AnyValue{"int", "42"});
        // The number selects the enum's entry: 3 goes out as Poupança here, and 1 as A_Pagar in
        // the exact-text test.
        p->set("Pagamento", EnumValue{pagamento(), 3});
        auto principal = RemotableObject::make(cls(principalClass));
        // Setting a null value is not the same as leaving the member out: Descricao counts as
        // given, while Codigo, never set on this object, must still be unspecified after reading.
        principal->set("Descricao", Value());
        p->set("Principal", std::move(principal));
        Array tags;
        tags.items.emplace_back(std::string("x"));
        tags.items.emplace_back(std::string("y"));
        p->set("Tags", std::move(tags));
        p->set("Total", Value());
        // An element holding a document is the document's root itself, named like the element.
        p->set("Xml", XmlDocumentRef{std::make_shared<const std::string>(
                          "<Xml xmlns=\"urn:d\"><a>1</a></Xml>")});
        return p;
    }

    // The order is that of Enviar's parameters: pedido, codigos (null), limite and valor. The
    // pointer is moved in, so each call needs a fresh object.
    std::vector<Value> enviarArgs(ObjectPtr pedido) const {
        std::vector<Value> args;
        args.emplace_back(std::move(pedido));
        args.emplace_back(Value());
        args.emplace_back(std::int32_t{10});
        args.emplace_back(Decimal("0.00"));
        return args;
    }

    // The order of these members matters: the codec is built from the registries, so they must be
    // declared before it, and the unit registered in them is declared first so that it is
    // destroyed last. The two interface pointers own nothing.
    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    Registries registries;
    EnvelopeCodec codec{registries};
    const InterfaceInfo* doc = nullptr;
    const InterfaceInfo* rpc = nullptr;
};

TEST_F(EnvelopeTest, WritesTheDocumentRequestExactly) {
    // Members are set in a different order from the one expected on the wire, which follows the
    // class description. Sequencia and Xml are never set and still appear, as 0 and as an empty
    // element, while other unset members such as Itens are left out.
    auto p = RemotableObject::make(cls("Pedido2"));
    // An empty string is written as an empty element, unlike the null codigos argument, which
    // carries xsi:nil.
    p->set("Numero", std::string());
    p->set("Pagamento", EnumValue{pagamento(), 1});
    p->set("Ativo", false);
    const std::string xml =
        codec.writeRequest(*doc, method(doc, "Enviar"), enviarArgs(std::move(p)));
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>"
        "<ns1:Enviar xmlns:ns1=\"http://tempuri.org/\">"
        "<ns1:pedido xmlns:ns2=\"http://schemas.datacontract.org/2004/07/Teste.Tipos\">"
        "<ns2:Numero/><ns2:Sequencia>0</ns2:Sequencia><ns2:Ativo>false</ns2:Ativo>"
        "<ns2:Pagamento>A_Pagar</ns2:Pagamento><ns2:Xml/></ns1:pedido>"
        "<ns1:codigos xsi:nil=\"true\"/>"
        "<ns1:limite>10</ns1:limite><ns1:valor>0.00</ns1:valor></ns1:Enviar>"
        "</soap:Body></soap:Envelope>\n";
    EXPECT_EQ(xml, expected);
}

TEST_F(EnvelopeTest, RequestRoundTripKeepsEveryValue) {
    const MethodDesc& m = method(doc, "Enviar");
    const std::string xml = codec.writeRequest(*doc, m, enviarArgs(fullPedido()));
    // Shapes on the wire: item names, unbounded and unqualified tags, the alias typed.
    EXPECT_NE(xml.find("<ns2:Itens><ns2:Item><ns2:Codigo>0</ns2:Codigo>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Tags>x</Tags><Tags>y</Tags>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ns2:Principal xsi:type=\"ns2:Item\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ns2:Pagamento>Poupança</ns2:Pagamento>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ns2:Anexo>AAEC+v8=</ns2:Anexo>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ns2:Codigos xmlns:ns3=\"" + std::string(testing::kArraysNs) +
                       "\"><ns3:string>a</ns3:string><ns3:string/></ns2:Codigos>"),
              std::string::npos)
        << xml;

    ReadResult back = codec.readRequest(*doc, m, xml);
    ASSERT_TRUE(back.ok()) << back.errorText();
    // The values are built anew because the first set was moved into the request, and with Item2
    // because that is the class the reader creates for Principal.
    std::vector<Value> expected = enviarArgs(fullPedido("Item2"));
    // Stops here on a mismatch, since the loop indexes the read parameters by the expected count.
    ASSERT_EQ(back.message.params.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(back.message.params[i].equals(expected[i])) << "param " << i;
    }
    // The alias and its base share namespace and XML name; the first registered, the base, is
    // what a reader makes of it.
    const auto& pedido = back.message.params[0].get<ObjectPtr>();
    EXPECT_EQ(&pedido->get("Principal").get<ObjectPtr>()->type(), &cls("Item2"));
    EXPECT_FALSE(pedido->get("Principal").get<ObjectPtr>()->isSpecified("Codigo"));
}

TEST_F(EnvelopeTest, ReadsAnAnswerAndWritesItAgainUnchanged) {
    const MethodDesc& m = method(doc, "Consultar");
    // The answer uses prefixes unlike the codec's own, so names must be matched by namespace. It
    // also holds an element the class does not know, Desconhecido, which must not make the read
    // fail.
    const std::string answer =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<ConsultarResponse xmlns=\"http://tempuri.org/\">"
        "<ConsultarResult xmlns:a=\"http://schemas.datacontract.org/2004/07/Teste.Web\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>01/05/2024</a:DataRetorno>"
        "<a:Mensagem i:nil=\"true\"/>"
        "<a:Objeto xmlns:b=\"http://schemas.datacontract.org/2004/07/Teste.Tipos\" "
        "i:type=\"b:Pedido\">"
        "<b:Numero>N1</b:Numero><b:Sequencia>3</b:Sequencia><b:Desconhecido>x</b:Desconhecido>"
        "<b:Itens><b:Item><b:Valor>0.10</b:Valor></b:Item></b:Itens></a:Objeto>"
        "<a:Status>true</a:Status></ConsultarResult></ConsultarResponse></s:Body></s:Envelope>";
    ReadResult r = codec.readResponse(*doc, m, answer);
    ASSERT_TRUE(r.ok()) << r.errorText();
    const auto& ret = r.message.result.get<ObjectPtr>();
    EXPECT_EQ(&ret->type(), &cls("RetornoOfPedido2"));
    EXPECT_EQ(ret->get("CodigoMensagem").get<std::int32_t>(), 200);
    EXPECT_TRUE(ret->isSpecified("Mensagem"));
    EXPECT_TRUE(ret->get("Mensagem").isNull());
    // "Pedido" in the types namespace resolves to the field class, which is the declared one.
    const auto& pedido = ret->get("Objeto").get<ObjectPtr>();
    EXPECT_EQ(&pedido->type(), &cls("Pedido2"));
    EXPECT_FALSE(pedido->isSpecified("Ativo"));
    // The decimal keeps its text, final zero included; going through a binary number would give
    // 0.1.
    EXPECT_EQ(pedido->get("Itens")
                  .get<Array>()
                  .items[0]
                  .get<ObjectPtr>()
                  ->get("Valor")
                  .get<Decimal>()
                  .text(),
              "0.10");

    Message again;
    // The result is moved out of r, so ret and pedido, obtained through it, are not to be used
    // from here on.
    again.result = std::move(r.message.result);
    const std::string written = codec.writeResponse(*doc, m, again);
    ReadResult reread = codec.readResponse(*doc, m, written);
    ASSERT_TRUE(reread.ok()) << reread.errorText();
    EXPECT_TRUE(reread.message.result.equals(again.result));
    // The written text is not compared with the original answer, whose prefixes differ, but with a
    // second writing of what was read from it: once through the codec, the text must no longer
    // change.
    EXPECT_EQ(codec.writeResponse(*doc, m, reread.message), written);
}

TEST_F(EnvelopeTest, AnswerWithoutPayloadLeavesItUnspecified) {
    const MethodDesc& m = method(doc, "Consultar");
    const std::string answer =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<ConsultarResponse xmlns=\"http://tempuri.org/\"><ConsultarResult>"
        "<Status "
        "xmlns=\"x\">false</Status></ConsultarResult></ConsultarResponse></s:Body></s:Envelope>";
    ReadResult r = codec.readResponse(*doc, m, answer);
    ASSERT_TRUE(r.ok()) << r.errorText();
    const auto& ret = r.message.result.get<ObjectPtr>();
    // Status stands in a namespace of its own here and the read still succeeds. Objeto is absent,
    // so it is null and unspecified, whereas the nil Mensagem of the previous test is null but
    // specified.
    EXPECT_FALSE(ret->get("Status").get<bool>());
    EXPECT_FALSE(ret->isSpecified("Objeto"));
    EXPECT_TRUE(ret->get("Objeto").isNull());
}

TEST_F(EnvelopeTest, RpcCallInItsEncodingWithInOutParameters) {
    const MethodDesc& m = method(rpc, "Eco");
    std::vector<Value> args;
    args.emplace_back(std::string("ação"));
    args.emplace_back(std::int32_t{5});
    // The out parameter still takes its place in the list, although nothing is sent for it.
    args.emplace_back(Value());
    const std::string xml = codec.writeRequest(*rpc, m, args);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << xml;
    // In ISO-8859-1 the two accented letters are the single bytes E7 and E3. The codec converts
    // from UTF-8 on writing and back on reading, as the comparison with the original word shows.
    EXPECT_NE(xml.find("<texto xsi:type=\"xsd:string\">a\xE7\xE3o</texto>"), std::string::npos);
    EXPECT_EQ(xml.find("total"), std::string::npos);  // out parameters are not sent
    ReadResult req = codec.readRequest(*rpc, m, xml);
    ASSERT_TRUE(req.ok()) << req.errorText();
    EXPECT_EQ(req.message.params[0].get<std::string>(), "ação");

    Message answer;
    answer.result = std::string("ok");
    // An answer has a slot for every parameter, so the input-only texto gets an empty one. Without
    // it, 6 and 1.5 would move to the wrong parameters; on reading, that slot comes back null.
    answer.params.emplace_back();
    answer.params.emplace_back(std::int32_t{6});
    answer.params.emplace_back(Decimal("1.5"));
    ReadResult r = codec.readResponse(*rpc, m, codec.writeResponse(*rpc, m, answer));
    ASSERT_TRUE(r.ok()) << r.errorText();
    EXPECT_EQ(r.message.result.get<std::string>(), "ok");
    EXPECT_TRUE(r.message.params[0].isNull());
    EXPECT_EQ(r.message.params[1].get<std::int32_t>(), 6);
    EXPECT_EQ(r.message.params[2].get<Decimal>().text(), "1.5");
}

TEST_F(EnvelopeTest, FaultsAreReadAsFaults) {
    Fault f{"soap:Server", "Pedido inexistente", "", "codigo 17"};
    ReadResult r = codec.readResponse(*doc, method(doc, "Consultar"), EnvelopeCodec::writeFault(f));
    // A fault is a status of its own, so a caller can tell it from an answer that was read
    // normally. Its fields are checked only once the status is right.
    ASSERT_EQ(r.status, ReadResult::Status::Fault);
    EXPECT_EQ(r.fault.code, "soap:Server");
    EXPECT_EQ(r.fault.string, "Pedido inexistente");
    EXPECT_EQ(r.fault.detail, "codigo 17");
}

TEST_F(EnvelopeTest, WriterRefusesArgumentsThatDoNotFit) {
    // An Item2 stands where Enviar takes a Pedido2, with the count of arguments correct, so only
    // the class can be the reason for the exception.
    std::vector<Value> args = enviarArgs(RemotableObject::make(cls("Item2")));
    EXPECT_THROW(codec.writeRequest(*doc, method(doc, "Enviar"), args), SoapError);
    // An empty list for a method of four parameters must be refused as well, rather than written
    // as a shorter request.
    std::vector<Value> few;
    EXPECT_THROW(codec.writeRequest(*doc, method(doc, "Enviar"), few), SoapError);
}

}  // namespace
}  // namespace web::soap
