#include <gtest/gtest.h>

#include "SampleUnit.h"
#include "platform/web/soap/Envelope.h"

namespace web::soap {
namespace {

constexpr const char* kHead =
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
    "<ArvoreResponse xmlns=\"http://tempuri.org/\"><ArvoreResult>";
constexpr const char* kTail = "</ArvoreResult></ArvoreResponse></s:Body></s:Envelope>";

class HostileAnswerTest : public ::testing::Test {
  protected:
    HostileAnswerTest() {
        registries.registerUnit(*unit);
        iface = registries.invoke.findByName("ITeste");
        arvore = &iface->desc->methods[2];
    }

    ReadResult read(const std::string& xml, xml::Limits limits = {}) const {
        return EnvelopeCodec(registries, limits).readResponse(*iface, *arvore, xml);
    }

    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    Registries registries;
    const InterfaceInfo* iface = nullptr;
    const MethodDesc* arvore = nullptr;
};

std::string nested(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<Filho>";
        close += "</Filho>";
    }
    return kHead + open + close + kTail;
}

TEST_F(HostileAnswerTest, ClearErrorsWithTheirLine) {
    struct Case {
        const char* id;
        std::string xml;
        const char* errorPart;
    } cases[] = {
        {"hostile-1 external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n" +
             std::string(kHead) + "<Nome>&e;</Nome>" + kTail,
         "document type"},
        {"hostile-2 entity expansion",
         "<!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
             std::string(kHead) + "<Nome>&b;</Nome>" + kTail,
         "document type"},
        {"hostile-3 wrong type",
         std::string(kHead) + "<Filhos>\n<No><Filho>\n<Nome><x/></Nome></Filho></No></Filhos>" +
             kTail,
         "holds elements where a string is expected"},
        {"hostile-4 not xml", "HTTP/1.1 502 Bad Gateway", "Start tag expected"},
        {"hostile-5 not an envelope", "<html><body>erro</body></html>", "not a SOAP 1.1 envelope"},
        {"hostile-6 empty body",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>",
         "the Body is empty"},
        {"hostile-7 truncated", std::string(kHead) + "<Nome>abc", "Premature end of data"},
        {"hostile-8 deep nesting", nested(200), "nested deeper than 128"},
    };
    for (const Case& c : cases) {
        ReadResult r = read(c.xml);
        EXPECT_EQ(r.status, ReadResult::Status::Error) << c.id;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.id << ": " << r.errorText();
    }
    ReadResult wrong = read(cases[2].xml);
    EXPECT_EQ(wrong.line, 3);
}

// An element with more attributes than the limit is refused before parsing, in whatever form
// it comes; markup that only looks like attributes is not counted.
TEST_F(HostileAnswerTest, CrowdedElementsAreRefusedBeforeParsing) {
    const auto attributes = [](int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += " a" + std::to_string(i) + "='1'";
        return out;
    };
    const auto crowded = [&](const std::string& before) {
        return std::string(kHead) + "<Nome" + before + attributes(1001) + ">x</Nome>" + kTail;
    };
    const auto utf16le = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    struct Case {
        const char* id;
        std::string xml;
        const char* errorPart;
    } refused[] = {
        // clang-format off
      {"crowded-1 plain", crowded(""), "element <Nome> carries more than 1000 attributes"},
      {"crowded-2 after a value holding >", crowded(" b=\"->\""), "carries more than 1000 attributes"},
      {"crowded-3 after a comment holding a quote", "<!-- \" -->" + crowded(""), "carries more than 1000 attributes"},
      {"crowded-4 utf-16", utf16le(crowded("")), "carries more than 1000 attributes"},
      {"crowded-5 ebcdic", "\x4C\x6F\xA7\x94\x93", "EBCDIC"},
      {"crowded-6 utf-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + crowded(""), "encoding \"UTF-7\""},
        // clang-format on
    };
    for (const Case& c : refused) {
        ReadResult r = read(c.xml);
        EXPECT_EQ(r.status, ReadResult::Status::Error) << c.id;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.id << ": " << r.errorText();
    }
    EXPECT_EQ(read("\n\n" + crowded("")).line, 3);

    // 1000 attributes, and "=" in text, comments, CDATA and values, read.
    const std::string equals(3000, '=');
    ReadResult ok =
        read(std::string(kHead) + "<!--" + equals + "--><Nome" + attributes(999) + " b='" + equals +
             "'><![CDATA[" + equals + "]]>" + equals + "</Nome>" + kTail);
    ASSERT_TRUE(ok.ok()) << ok.errorText();
    EXPECT_EQ(ok.message.result.get<ObjectPtr>()->get("Nome").get<std::string>().size(), 6000u);
}

TEST_F(HostileAnswerTest, WrongSimpleValuesNameTheElement) {
    auto answer = [](const char* inner) {
        // Consultar answers a RetornoOfPedido2: typed elements to break.
        return std::string(
                   "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                   "<ConsultarResponse><ConsultarResult>") +
               inner + "</ConsultarResult></ConsultarResponse></s:Body></s:Envelope>";
    };
    struct Case {
        const char* id;
        const char* inner;
        const char* errorPart;
    } cases[] = {
        // clang-format off
      {"wrong-1 int text", "<CodigoMensagem>abc</CodigoMensagem>", "<CodigoMensagem>: \"abc\" is not a valid int"},
      {"wrong-2 int overflow", "<CodigoMensagem>2147483648</CodigoMensagem>", "not a valid int"},
      {"wrong-3 boolean", "<Status>yes</Status>", "not a valid boolean"},
      {"wrong-4 enum", "<Objeto><Pagamento>Fiado</Pagamento></Objeto>", "not a valid value of TipoPagamento"},
      {"wrong-5 decimal", "<Objeto><Total>1e3</Total></Objeto>", "not a valid decimal"},
      {"wrong-6 dateTime", "<Objeto><DataCriacao>ontem</DataCriacao></Objeto>", "not a valid dateTime"},
      {"wrong-7 base64", "<Objeto><Anexo>@@@</Anexo></Objeto>", "not valid base64"},
      {"wrong-8 nil array item", "<Objeto><Codigos><string xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/></Codigos></Objeto>", "is nil"},
        // clang-format on
    };
    const InterfaceInfo& i = *iface;
    for (const Case& c : cases) {
        ReadResult r =
            EnvelopeCodec(registries).readResponse(i, i.desc->methods[1], answer(c.inner));
        EXPECT_EQ(r.status, ReadResult::Status::Error) << c.id;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.id << ": " << r.errorText();
    }
}

TEST_F(HostileAnswerTest, SizeLimitsHold) {
    // Larger than the caller's limit: refused before parsing.
    const std::string big =
        std::string(kHead) + "<Nome>" + std::string(2'000'000, 'x') + "</Nome>" + kTail;
    xml::Limits small;
    small.maxBytes = 1'000'000;
    ReadResult r = read(big, small);
    EXPECT_EQ(r.status, ReadResult::Status::Error);
    EXPECT_NE(r.error.find("exceeds the limit"), std::string::npos) << r.error;
    // A large but sane text is read.
    ReadResult ok = read(big);
    ASSERT_TRUE(ok.ok()) << ok.errorText();
    EXPECT_EQ(ok.message.result.get<ObjectPtr>()->get("Nome").get<std::string>().size(),
              2'000'000u);
}

TEST_F(HostileAnswerTest, FreeingADeepAnswerFreesEveryNodeOnce) {
    // 100 nested objects, each with an array of two children: under the sanitizers a leak or a
    // double free fails the run.
    std::string open;
    std::string close;
    for (int i = 0; i < 60; ++i) {
        open += "<Filho><Filhos><No><Nome>a</Nome></No><No/></Filhos>";
        close += "</Filho>";
    }
    ReadResult r = read(kHead + open + close + kTail);
    ASSERT_TRUE(r.ok()) << r.errorText();
    int depth = 0;
    const RemotableObject* n = r.message.result.get<ObjectPtr>().get();
    while (n != nullptr && n->isSpecified("Filho")) {
        ++depth;
        EXPECT_EQ(n->get("Filho").get<ObjectPtr>()->get("Filhos").get<Array>().items.size(), 2u);
        n = n->get("Filho").get<ObjectPtr>().get();
    }
    EXPECT_EQ(depth, 60);
    r.message.result = Value();
}

}  // namespace
}  // namespace web::soap
