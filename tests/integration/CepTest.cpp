// The postal-code lookup against a fake SOAP service on 127.0.0.1, and the SEFAZ dialog that
// compares the registry's address with the service's.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "integration/U_CEP.h"
#include "integration/U_SEFAZ.h"
#include "integration/WS_CEP.h"
#include "platform/web/Errors.h"
#include "platform/web/soap/Registries.h"
#include "soap/Units.h"
#include "tests/integration/IntegrationTest.h"
#include "tests/support/web/FakeSoapService.h"

namespace {

using U_CEP::TF_CEP;
using web::testing::respond;

// The item count is written into the array type and is not derived from the items, so a caller
// must pass a number that fits them. The operation names the Response element and has to be that
// of the call being answered. NS2 is declared on that element, so items placed inside may use it.
std::string Envelope(const std::string& itens, int quantidade,
                     const std::string& operacao = "ConsultaCep") {
    return R"(<?xml version="1.0" encoding="utf-8"?>
    <SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
        xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
      <SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
        <NS1:)" +
           operacao + R"(Response xmlns:NS1="urn:U_YRV-IYRVCep" xmlns:NS2="urn:ActionWebService">
          <return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[)" +
           std::to_string(quantidade) + R"(]">)" + itens + "</return></NS1:" + operacao +
           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The values go in unescaped, so they must not contain markup characters. The service writes the
// code without a hyphen, 01001000, while the form stores and shows 01001-000; the UF is always SP.
std::string Item(const std::string& codigo, const std::string& cep, const std::string& rua,
                 const std::string& cidade, const std::string& bairro = "CENTRO") {
    return "<item xsi:type=\"NS2:CepStruct\"><cod_munic>" + codigo + "</cod_munic><cep>" + cep +
           "</cep><endereco>" + rua + "</endereco><uf>SP</uf><nome_munic>" + cidade +
           "</nome_munic><bairro>" + bairro + "</bairro></item>";
}

// A well-formed SOAP fault, sent with status 500: the service is reachable but refuses the call,
// which the form reports as 9 and not as "not found".
constexpr const char* kFalha = R"(<?xml version="1.0"?>
  <SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>
  <SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Falhou</faultstring></SOAP-ENV:Fault>
  </SOAP-ENV:Body></SOAP-ENV:Envelope>)";

class CepTest : public integration_test::IntegrationTest {
  protected:
    void SetUp() override {
        soap::registerUnits(web::soap::libraryRegistries());
        // The variable holds only the scheme, host and port, so the address of the fake is cut
        // where its path begins.
        const std::string url = cep.url();
        ::setenv("QUARN_CEP_HOST", url.substr(0, url.find("/WS/")).c_str(), 1);
        ::setenv("QUARN_CEP_HASHAUT", "hash-secreto", 1);
        // Short enough for a silent service to fail quickly, yet longer than the 800 ms delay one
        // of the tests uses.
        WS_CEP::testing_defineTempoLimite(std::chrono::milliseconds(1500));
        // The known city. An answer with the same description and UF must reuse its ID 1 and not
        // insert another row.
        exec(
            "INSERT INTO QUARN_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, "
            "CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 1, 'SAO PAULO', 'SP', 3550308)");
        form = &ui::createForm<TF_CEP>(app, "F_CEP");
    }
    void TearDown() override {
        ::unsetenv("QUARN_CEP_HOST");
        ::unsetenv("QUARN_CEP_HASHAUT");
        // The limit and the environment variables outlive the fixture, so both are undone here
        // before the base class cleans up.
        WS_CEP::testing_defineTempoLimite(std::chrono::milliseconds(0));
        IntegrationTest::TearDown();
    }
    // The path must contain "/WS/", as that is where SetUp cuts the address.
    web::soap::testing::FakeSoapService cep{"/WS/ConsultaCepWS.dll/soap/IYRVCep"};
    TF_CEP* form = nullptr;
};

TEST_F(CepTest, FoundCepIsCopiedWithItsCityOnce) {
    // Two items in one answer: only the first is used, so the second must leave no trace in the
    // table of codes.
    cep.answer(200, Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO") +
                                 Item("1", "2", "X", "Y"),
                             2));
    EXPECT_EQ(form->Consulta("01001-000"), 0);
    EXPECT_EQ(cep.soapAction(), "\"urn:U_YRV-IYRVCep#ConsultaCep\"");
    const std::string corpo = cep.body();
    // The hyphen the caller typed is removed before the code is sent.
    EXPECT_NE(corpo.find("<cep xsi:type=\"xsd:string\">01001000</cep>"), std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("<pHashAut xsi:type=\"xsd:string\">hash-secreto</pHashAut>"),
              std::string::npos);
    EXPECT_NE(corpo.find("DB:QUARN U:"), std::string::npos);
    EXPECT_NE(corpo.find(" UC:TESTER</pInfo>"), std::string::npos);
    EXPECT_EQ(form->Dados.CEP, "01001-000");
    EXPECT_EQ(form->Dados.Endereco, "PRAÇA DA SÉ");
    // The 1 is the row inserted by SetUp.
    EXPECT_EQ(form->Dados.IDCidade, 1);  // the city of the same description and UF is reused
    // Joining the columns with a bar lets a single text comparison cover the whole stored row.
    EXPECT_EQ(outra("SELECT LOGRADOURO || '|' || CODIGO_CIDADE || '|' || BAIRRO FROM QUARN_FIN.CEP "
                    "WHERE CEP = '01001-000'"),
              "PRAÇA DA SÉ|1|CENTRO");
    // The same code again succeeds without a second row being stored.
    EXPECT_EQ(form->Consulta("01001-000"), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_FIN.CEP"), 1);

    // CURITIBA is not registered, so the lookup creates the city: it gets 1000 as ID and code, and
    // the municipality number comes from the answer.
    cep.answer(200, Envelope(Item("4106902", "80010000", "RUA XV", "CURITIBA"), 1));
    EXPECT_EQ(form->Consulta("80010-000"), 0);
    EXPECT_EQ(outra("SELECT ID_CIDADE || '|' || CODIGO || '|' || CODIGO_MUNICIPIO_IBGE FROM "
                    "QUARN_FIN.CIDADE "
                    "WHERE DESCRICAO = 'CURITIBA'"),
              "1000|1000|4106902");
}

TEST_F(CepTest, EmptyFaultNonNumericCodeAndBadFormat) {
    // An empty list means that the code does not exist and gives -1, while a fault or an unusable
    // answer gives 9.
    cep.answer(200, Envelope("", 0));
    EXPECT_EQ(form->Consulta("01001-000"), -1);
    cep.answer(500, kFalha);
    EXPECT_EQ(form->Consulta("01001-000"), 9);
    // The municipality code is not a number, so the lookup fails, and it must do so without
    // leaving a NOVA CIDADE row behind; the count of 1 below is the city of SetUp.
    cep.answer(200, Envelope(Item("abc", "99999000", "RUA", "NOVA CIDADE"), 1));
    EXPECT_EQ(form->Consulta("99999-000"), 9);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_FIN.CIDADE"), 1);
    const std::size_t antes = cep.requestCount();
    // No hyphen, a hyphen one place too early, a letter among the digits, and nothing at all. They
    // return -1 like an unknown code, but the request count shows that the service was not asked.
    for (const char* ruim : {"01001000", "0100-1000", "01001-00a", ""}) {
        SCOPED_TRACE(ruim);
        EXPECT_EQ(form->Consulta(ruim), -1);
    }
    EXPECT_EQ(cep.requestCount(), antes);
    ::setenv("QUARN_CEP_HOST", "http://cep.example.com", 1);
    EXPECT_EQ(form->Consulta("01001-000"), 9);  // pHashAut never goes over plain http elsewhere
    // The refusal comes before any request is made.
    EXPECT_EQ(cep.requestCount(), antes);
}

// Pesquisa returns -2 when the user cancels, -1 when OK finds no row to choose, and 0 when a row
// was chosen and its code looked up.
TEST_F(CepTest, SearchByAddressCancelledOrOnAnEmptyGrid) {
    user.expectModal<TF_CEP>("F_CEP", [&](TF_CEP& f) { user.click(*f.B_Cancela); });
    EXPECT_EQ(form->Pesquisa(), -2);
    user.expectModal<TF_CEP>("F_CEP", [&](TF_CEP& f) { user.click(*f.B_OK); });
    EXPECT_EQ(form->Pesquisa(), -1);

    // The search calls a different operation from the lookup by code, so the Response element must
    // carry its name.
    cep.answer(200, Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO") +
                                 Item("3550308", "01002000", "RUA DIREITA", "SAO PAULO"),
                             2, "ConsultaEndereco"));
    user.expectModal<TF_CEP>("F_CEP", [&](TF_CEP& f) {
        user.type(*f.edtEnd, "praça");
        user.type(*f.edtUf, "sp");
        f.spnLimite->setValue(0);
        user.click(*f.B_Localiza);
        EXPECT_EQ(f.CDS().recordCount(), 2);
        EXPECT_EQ(f.CDS().fieldByName("Cep").asString(), "01001-000");
        // Chooses the second row, so the code checked at the end cannot come from the first one by
        // default.
        f.CDS().next();
        // Choosing a row makes a new call for its code, this time ConsultaCep. The answer is
        // exchanged here, after the search has read its own and before the double click.
        cep.answer(200, Envelope(Item("3550308", "01002000", "RUA DIREITA", "SAO PAULO"), 1));
        user.dblClick(*f.cxGrid1);
    });
    EXPECT_EQ(form->Pesquisa(), 0);
    // The last request carries the code of the chosen row, again without the hyphen.
    EXPECT_NE(cep.body().find("<cep xsi:type=\"xsd:string\">01002000</cep>"), std::string::npos);
    EXPECT_EQ(form->Dados.CEP, "01002-000");
}

// A 4.2 MB answer whose items all refer to one element with a 2 MB street: reading it would
// copy the street into every item (gigabytes). The search reports the answer as unreadable; the
// same shape with a small street and two references reads.
TEST_F(CepTest, ReferencesThatWouldCopyALargeTextOverAndOverAreRefused) {
    const auto resposta = [](std::size_t rua, int referencias) {
        std::string itens;
        // Each item is only a reference of 17 characters to the element t, so a small answer can
        // stand for a lot of data.
        for (int i = 0; i < referencias; ++i) itens += "<item href=\"#t\"/>";
        std::string envelope = Envelope(itens, referencias, "ConsultaEndereco");
        // The shared element goes beside the Response element, not inside it, and so has to
        // declare NS2 again: the declaration made there does not reach a sibling.
        envelope.insert(
            envelope.find("</SOAP-ENV:Body>"),
            "<t id=\"t\" xmlns:NS2=\"urn:ActionWebService\" "
            "xsi:type=\"NS2:CepStruct\"><cod_munic>3550308"
            "</cod_munic><cep>01001000</cep><endereco>" +
                std::string(rua, 'R') +
                "</endereco><uf>SP</uf><nome_munic>SAO PAULO</nome_munic><bairro>SE</bairro></t>");
        return envelope;
    };
    // 2,000,000 characters of street plus 130,000 references of 17 make about 4.21 million.
    // Expanded, the street alone would take 130,000 times 2 MB, about 260 GB.
    const std::string grande = resposta(2'000'000, 130'000);
    ASSERT_GT(grande.size(), 4'200'000u);
    cep.answer(200, grande);
    user.expectModal<TF_CEP>("F_CEP", [&](TF_CEP& f) {
        user.expectMessage(ui::MessageKind::Error,
                           "references expand the answer beyond twice its size",
                           ui::ModalResult::OK, ui::testing::Match::Contains);
        user.click(*f.B_Localiza);
        EXPECT_EQ(f.CDS().recordCount(), 0);
        // With a street of 10 characters and two references, the copies stay below the limit, so
        // references as such are still accepted.
        cep.answer(200, resposta(10, 2));
        user.click(*f.B_Localiza);
        EXPECT_EQ(f.CDS().recordCount(), 2);
        user.click(*f.B_Cancela);
    });
    EXPECT_EQ(form->Pesquisa(), -2);
}

// An answer whose array element carries 200,000 attributes would hold the parser for minutes:
// it is refused before parsing, at once, with the reason.
TEST_F(CepTest, AnElementWithTooManyAttributesIsRefusedAtOnce) {
    const auto resposta = [](int atributos) {
        std::string envelope = Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO"), 1,
                                        "ConsultaEndereco");
        std::string extras;
        // The names differ (a0, a1 and so on) because XML does not allow an attribute to be
        // repeated in one element; with equal names the answer would be invalid for another
        // reason.
        for (int i = 0; i < atributos; ++i) extras += " a" + std::to_string(i) + "=\"\"";
        // Inserts right after "<item", before the blank that follows; each extra brings its own
        // leading blank, so the tag stays well formed.
        envelope.insert(envelope.find("<item ") + 5, extras);
        return envelope;
    };
    cep.answer(200, resposta(200'000));
    user.expectModal<TF_CEP>("F_CEP", [&](TF_CEP& f) {
        user.expectMessage(ui::MessageKind::Error,
                           "element <item> carries more than 1000 attributes", ui::ModalResult::OK,
                           ui::testing::Match::Contains);
        // A steady clock is not affected by changes of the system time. The click covers the
        // request, the refusal and the message.
        const auto inicio = std::chrono::steady_clock::now();
        user.click(*f.B_Localiza);
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(1));
        EXPECT_EQ(f.CDS().recordCount(), 0);
        // 998 extras and xsi:type make 999, just under the limit of 1000, so this answer must
        // still be read.
        cep.answer(200, resposta(998));  // with its own xsi:type and the extras: 999 attributes
        user.click(*f.B_Localiza);
        EXPECT_EQ(f.CDS().recordCount(), 1);
        user.click(*f.B_Cancela);
    });
    EXPECT_EQ(form->Pesquisa(), -2);
}

// A service description as the postal-code service publishes it, giving `endpoint` for `porta`.
std::string Descricao(const std::string& endpoint, const std::string& porta = "IYRVCepPort") {
    // The service element has to stay on the fourth line of this text, because one of the errors
    // expected below quotes that line number. With another port name the description is valid but
    // lacks the port the binder looks for.
    return R"(<?xml version="1.0" encoding="utf-8"?>
    <definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
        xmlns:tns="http://tempuri.org/" name="IYRVCepservice" targetNamespace="http://tempuri.org/">
      <service name="IYRVCepservice">
        <port name=")" +
           porta + R"(" binding="tns:IYRVCepbinding">
          <soap:address location=")" +
           endpoint + R"("/>
        </port>
      </service>
    </definitions>)";
}

// The message of what `f` throws, "" when it throws nothing.
template <class F>
std::string Erro(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Two fakes are at work: one publishes the description and the other is the postal-code service.
// The proxy can only have learned the second address from the description, since the host variable
// points to the first.
TEST_F(CepTest, BindingThroughTheServiceDescriptionTakesTheEndpointItGives) {
    constexpr const char* kCaminho = "/WS/ConsultaCepWS.dll/wsdl/IYRVCep";
    ::setenv("QUARN_CEP_HOST", service.url().c_str(), 1);
    service.answerAlways("GET", kCaminho, respond(200, Descricao(cep.url())));
    cep.answer(200, Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO"), 1));
    // With an empty address the description is read from the configured host at its usual path;
    // further down, a full address is given and used instead.
    auto proxy = WS_CEP::GetIYRVCep(true, "");
    EXPECT_EQ(proxy->url(), cep.url());
    EXPECT_EQ(proxy->ConsultaCep("h", "01001000", "i").at(0).endereco, "PRAÇA DA SÉ");
    // Binding read the description from the other fake, so the lookup is the only request this one
    // has received.
    EXPECT_EQ(cep.requestCount(), 1u);
    service.answerAlways("GET", "/outra/descricao", respond(200, Descricao(cep.url())));
    EXPECT_EQ(WS_CEP::GetIYRVCep(true, service.url() + "/outra/descricao")->url(), cep.url());

    // Each case holds an answer and how the message continues after the description's address.
    // Where the text stops at a colon, the detail that follows is left open.
    const struct {
        const char* id;
        web::testing::FakeAnswer resposta;
        const char* erro;
    } casos[] = {
        // clang-format off
      {"wsdl-1 missing", respond(404), " não pôde ser lida: HTTP status 404."},
      {"wsdl-2 closed", web::testing::closeWithoutAnswer(), " não pôde ser lida: "},
      {"wsdl-3 not xml", respond(200, "<html>erro"), " não indica o endereço do serviço: "},
        // clang-format on
        {"wsdl-4 other port", respond(200, Descricao(cep.url(), "OutraPort")),
         " não indica o endereço do serviço: line 4: service IYRVCepservice has no port "
         "IYRVCepPort"},
        {"wsdl-5 no address", respond(200, Descricao("")), " não indica o endereço do serviço: "},
    };
    const std::string descricao = service.url() + kCaminho;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // Replaces the previous answer on the same path, so each binding reads the description of
        // its own case.
        service.answerAlways("GET", kCaminho, c.resposta);
        const std::string erro = Erro([] { WS_CEP::GetIYRVCep(true, ""); });
        // Searching backwards from position 0 can only match at the start, so this compares the
        // beginning of the message and leaves its end free.
        EXPECT_EQ(erro.rfind("A descrição do serviço de CEP em " + descricao + c.erro, 0), 0u)
            << erro;
    }
    // pHashAut goes only over https or to this machine: neither an endpoint nor a description
    // elsewhere over plain http is taken.
    service.answerAlways("GET", kCaminho, respond(200, Descricao("http://cep.example.com/soap")));
    // Here the description itself can be read; it is the address it gives that is refused.
    EXPECT_EQ(Erro([] { WS_CEP::GetIYRVCep(true, ""); }),
              "O endereço do serviço de CEP não usa https.");
    // Counted after the reads above, to show that the refusal below happens without a request.
    const std::size_t pedidos = service.requestCount();
    EXPECT_EQ(Erro([] { WS_CEP::GetIYRVCep(true, "http://cep.example.com/wsdl"); }),
              "A descrição do serviço de CEP em http://cep.example.com/wsdl não usa https.");
    EXPECT_EQ(service.requestCount(), pedidos);
    // None of the failed bindings reached the postal-code service.
    EXPECT_EQ(cep.requestCount(), 1u);
}

// A transport given to the binder carries the calls and the description's read, with its own
// time-outs (here shorter than the configured 1.5 s).
TEST_F(CepTest, AGivenTransportCarriesTheCallsAndTheDescriptionsRead) {
    web::HttpOptions curto;
    // Both limits are set because connecting and waiting for the answer are timed separately.
    curto.timeout = curto.connectTimeout = std::chrono::milliseconds(300);
    const auto transporte = std::make_shared<const web::HttpTransport>(curto);
    // The delay of 800 ms lies between the two limits: the given transport gives up at 300 ms and
    // the configured one, with 1500 ms, gets the answer. Outside that range the two calls below
    // could not differ.
    cep.answer(200, Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO"), 1),
               std::chrono::milliseconds(800));
    EXPECT_THROW(
        WS_CEP::GetIYRVCep(false, cep.url(), transporte)->ConsultaCep("h", "01001000", "i"),
        web::TransportError);
    EXPECT_EQ(WS_CEP::GetIYRVCep(false, cep.url())->ConsultaCep("h", "01001000", "i").size(), 1u);

    service.answerAlways("GET", "/descricao",
                         respond(200, Descricao(cep.url()), std::chrono::milliseconds(800)));
    // The time-out while reading a description arrives as the usual message about the description,
    // with its address, and not as the transport error seen above for a call.
    const std::string erro =
        Erro([&] { WS_CEP::GetIYRVCep(true, service.url() + "/descricao", transporte); });
    EXPECT_NE(erro.find("/descricao não pôde ser lida: "), std::string::npos) << erro;
    EXPECT_EQ(WS_CEP::GetIYRVCep(true, service.url() + "/descricao")->url(), cep.url());
}

// Adds the SEFAZ side to the postal-code fixture: the inherited fake answers the address lookups
// and the general web fake plays the registry. The base SetUp runs first, as the dialog uses its
// environment and its city, and TearDown goes the other way round.
class SefazDialogoTest : public CepTest {
  protected:
    void SetUp() override {
        CepTest::SetUp();
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(700));
        exec(
            "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, "
            "'Frigorífico', '11222333000144')");
        // Points the company's registry connection at the local fake, whose port is only known at
        // run time.
        exec(
            "INSERT INTO QUARN_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
            "EDOC_USUARIO, EDOC_SENHA) "
            "VALUES (1, '127.0.0.1', '" +
            std::to_string(service.port()) + "', 'G1', 'edoc', 'senha-edoc')");
        // The registry's view of the company: RUA VELHA, 5, with the code 01001000. The dialog
        // looks this code up in the postal-code service and offers the address found there as the
        // second choice.
        service.fallback(respond(
            200,
            "<r><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE><UF>SP</UF><cSit>2</cSit>"
            "<xNome>N</xNome><ender><xLgr>RUA VELHA</xLgr><nro>5</nro><xBairro>B</xBairro>"
            "<xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad></r>"));
        sefaz = &ui::createForm<U_SEFAZ::TF_SEFAZ>(app, "F_SEFAZ");
    }
    void TearDown() override {
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(0));
        CepTest::TearDown();
    }
    U_SEFAZ::TF_SEFAZ* sefaz = nullptr;
};

TEST_F(SefazDialogoTest, PostalCodeFoundTheUserConfirmsTheServicesAddress) {
    cep.answer(200, Envelope(Item("3550308", "01001000", "PRAÇA DA SÉ", "SAO PAULO", "SÉ"), 1));
    user.expectModal<U_SEFAZ::TF_SEFAZ>("F_SEFAZ", [&](U_SEFAZ::TF_SEFAZ& f) {
        // The document is the one passed to ConsultaNovoCNPJ, already in the field before the user
        // does anything.
        EXPECT_EQ(f.edDocumento->text(), "12345678000199");
        // There is nothing to compare until both services have answered, so the choice of address
        // is still hidden.
        EXPECT_FALSE(f.Panel1->isVisible());
        user.choose(*f.cmbUF, "SP");
        user.click(*f.cxButton1);
        EXPECT_EQ(f._Resultado, 0);  // registration not enabled, but the CEP was found
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_EQ(f.LProgresso->caption(), "Escolha o endereço e clique em \"Confirmar\".");
        // Street, district and city with UF in a row. The district of this answer is SÉ, hence the
        // repeated word.
        EXPECT_EQ(f.R_endereco2->caption(), "PRAÇA DA SÉ SÉ SAO PAULO-SP");
        user.click(*f.R_endereco2);
        user.click(*f.b_confirmar);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "12345678000199"), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "PRAÇA DA SÉ");
    // The 5 belongs to RUA VELHA. The postal-code service gives no number, so choosing its address
    // leaves this empty instead of mixing the two.
    EXPECT_EQ(sefaz->XMLCadastro.Numero, "");
}

TEST_F(SefazDialogoTest, PostalCodeNotFoundOrServiceDown) {
    cep.answer(200, Envelope("", 0));
    user.expectModal<U_SEFAZ::TF_SEFAZ>("F_SEFAZ", [&](U_SEFAZ::TF_SEFAZ& f) {
        user.choose(*f.cmbUF, "SP");
        user.click(*f.cxButton1);
        // A code that is not found is no failure: the result is 3, the second address cannot be
        // chosen, and confirming still closes the dialog with the registry's one.
        EXPECT_EQ(f._Resultado, 3);
        EXPECT_EQ(f.R_endereco2->caption(), "CEP não encontrado!");
        EXPECT_FALSE(f.R_endereco2->isEnabled());
        EXPECT_TRUE(f.b_confirmar->isEnabled());
        user.click(*f.b_confirmar);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "12345678000199"), 3);

    cep.answer(500, kFalha);
    user.expectModal<U_SEFAZ::TF_SEFAZ>("F_SEFAZ", [&](U_SEFAZ::TF_SEFAZ& f) {
        user.choose(*f.cmbUF, "SP");
        // Registered before the click, since the question is asked while the click is handled.
        // Answering Yes keeps the dialog open and returns to the UF list for another attempt.
        user.expectMessage(ui::MessageKind::Confirmation, "Deseja efetuar nova consulta?",
                           ui::ModalResult::Yes);
        user.click(*f.cxButton1);
        EXPECT_TRUE(f.cmbUF->isFocused());
        EXPECT_EQ(f.LProgresso->caption(),
                  "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                  "Internet e tente consultar "
                  "novamente.");
        // Answering No closes the dialog, so the block ends without a further click and the call
        // returns 9.
        user.expectMessage(ui::MessageKind::Confirmation, "Deseja efetuar nova consulta?",
                           ui::ModalResult::No);
        user.click(*f.cxButton1);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "12345678000199"), 9);
}

}  // namespace
