// The SEFAZ consult against a fake electronic-document manager on 127.0.0.1: the request, the
// outcomes, the one-day cache and the interactive dialog with the postal-code lookup.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "integration/U_SEFAZ.h"
#include "tests/integration/IntegrationTest.h"

namespace {

using U_SEFAZ::TF_SEFAZ;
using web::testing::closeWithoutAnswer;
using web::testing::respond;

constexpr const char* kCaminho = "/ManagerAPIWeb/nfe/conscad";

std::string Resposta(const std::string& cStat, const std::string& blocos,
                     const std::string& motivo = "ok") {
    return "<retConsCad><infCons><cStat>" + cStat + "</cStat><xMotivo>" + motivo + "</xMotivo>" +
           blocos + "</infCons></retConsCad>";
}

std::string Bloco(const std::string& ie, const std::string& cSit,
                  const std::string& nome = "A &amp; B",
                  const std::string& ender =
                      "<ender><xLgr>Rua Um</xLgr><nro>10</nro><xCpl>Sala 2</xCpl>"
                      "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>-</xMun>"
                      "<CEP>01001000</CEP></ender>") {
    return "<infCad><IE>" + ie + "</IE><CNPJ>12345678000199</CNPJ><UF>SP</UF><cSit>" + cSit +
           "</cSit><xNome>" + nome +
           "</xNome><xFant>Fantasia</xFant><xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE>" +
           ender + "</infCad>";
}

class SefazTest : public integration_test::IntegrationTest {
  protected:
    void SetUp() override {
        TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(700));
        exec(
            "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, "
            "'Frigorífico', '11222333000144')");
        exec(
            "INSERT INTO QUARN_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
            "EDOC_USUARIO, EDOC_SENHA) "
            "VALUES (1, '127.0.0.1', '" +
            std::to_string(service.port()) + "', 'G1', 'edoc', 'senha-edoc')");
        exec(
            "INSERT INTO QUARN_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, "
            "CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 1, 'São Paulo', 'SP', 3550308)");
        sefaz = &ui::createForm<TF_SEFAZ>(app, "F_SEFAZ");
    }
    void TearDown() override {
        TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(0));
        IntegrationTest::TearDown();
    }
    int consulta(const std::string& cnpj = "12345678000199", const std::string& uf = "SP") {
        return sefaz->ConsultaCNPJ(1, cnpj, uf);
    }
    TF_SEFAZ* sefaz = nullptr;
};

TEST_F(SefazTest, RequestLineHeadersAndTheSingleRegistration) {
    service.route("GET", kCaminho, respond(200, Resposta("111", Bloco("110042490114", "1"))));
    EXPECT_EQ(consulta(), 0);
    const auto got = service.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].target, std::string(kCaminho) +
                                 "?grupo=G1&cnpj=11222333000144&CNPJConsCad=12345678000199&UF=SP");
    EXPECT_EQ(got[0].header("encode"), "true");
    EXPECT_EQ(got[0].header("cnpj"), "11222333000144");
    EXPECT_EQ(got[0].header("grupo"), "G1");
    EXPECT_EQ(got[0].header("Authorization"), "Basic ZWRvYzpzZW5oYS1lZG9j");
    EXPECT_EQ(got[0].header("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    const U_SEFAZ::TXMLCadastro& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.Nome, "A & B");
    EXPECT_EQ(c.Endereco, "Rua Um, Sala 2");
    EXPECT_EQ(c.Cidade, "São Paulo");  // "-" replaced from the city table
    EXPECT_EQ(c.CEP, "01001-000");
    EXPECT_EQ(c.IE, "110042490114");
    EXPECT_EQ(sefaz->LProgresso->caption(), "Retorno: 111 - ok");
    EXPECT_EQ(sefaz->R_endereco1->caption(), "Rua Um, Sala 2 10 Centro São Paulo-SP");

    service.answerAlways("GET", kCaminho, respond(200, Resposta("111", Bloco("1", "2"))));
    EXPECT_EQ(consulta("99887766000155"), 1);
}

TEST_F(SefazTest, SeveralRegistrationsStopAtTheCustomersOrAnEnabledOne) {
    exec(
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
        "INSCRICAO_ESTADUAL) "
        "VALUES (10, 10, 'Cliente', '12.345.678/0001-99', '222.333.444')");
    struct Caso {
        const char* id;
        std::string blocos;
        int resultado;
        const char* ie;
    } casos[] = {
        // clang-format off
      {"B-is-the-customer", Bloco("111", "0") + Bloco("222333444", "0") + Bloco("333", "1"), 1, "222333444"},
      {"A-enabled", Bloco("111", "1") + Bloco("222333444", "0"), 0, "111"},
      {"no-match-last", Bloco("111", "0") + Bloco("555", "1", "X", ""), 0, "555"},
      {"no-match-last-disabled", Bloco("111", "1", "X", "") + Bloco("555", "0"), 0, "111"},
      {"no-block", "", -1, ""},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        exec("DELETE FROM QUARN.CACHE_CADASTRO");
        service.answerAlways("GET", kCaminho, respond(200, Resposta("112", c.blocos)));
        EXPECT_EQ(consulta("12345678000199"), c.resultado);
        EXPECT_EQ(sefaz->XMLCadastro.IE, c.ie);
    }
    // A later block that cannot be decoded reaches the caller.
    exec("DELETE FROM QUARN.CACHE_CADASTRO");
    service.answerAlways(
        "GET", kCaminho,
        respond(200, Resposta("112", Bloco("1", "0") + Bloco("2", "0", "&apos;"))));
    EXPECT_THROW(consulta(), std::runtime_error);
}

TEST_F(SefazTest, FailuresGiveMinusOneWithTheirReason) {
    struct Caso {
        const char* id;
        web::testing::FakeAnswer resposta;
        const char* motivoContem;
    } casos[] = {
        // clang-format off
      {"exception", respond(200, "EspdManNFeException|Falha; no Manager|EXCEPTION"), "Falha no Manager"},
      {"http-500", respond(500, "erro"), "500"},
      {"time-out", respond(200, Resposta("111", Bloco("1", "1")), std::chrono::milliseconds(3000)), "127.0.0.1"},
      {"unanswered", closeWithoutAnswer(), "127.0.0.1"},
      {"apos", respond(200, Resposta("111", Bloco("1", "1", "D&apos;Ajuda"))), "&apos;"},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        service.answerAlways("GET", kCaminho, c.resposta);
        EXPECT_EQ(consulta(), -1);
        EXPECT_NE(sefaz->XMLCadastro.MotivoRetorno.find(c.motivoContem), std::string::npos)
            << sefaz->XMLCadastro.MotivoRetorno;
        EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno.find("senha-edoc"), std::string::npos);
        EXPECT_EQ(sefaz->LProgresso->caption().find("senha-edoc"), std::string::npos);
    }
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno.find("EXCEPTION"), std::string::npos);
    int fechada = 0;
    {
        web::testing::FakeHttpService outro;
        fechada = outro.port();
    }
    exec("UPDATE QUARN_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(fechada) + "'");
    EXPECT_EQ(consulta(), -1);
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.empty());

    exec("DELETE FROM QUARN_NFE.PARAMETROS");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    // Only the answer that had a cStat was stored (before it was read).
    EXPECT_EQ(outra("SELECT COUNT(*) || ' ' || MAX(CASE WHEN INSTR(XML, '&apos;') > 0 THEN 1 ELSE "
                    "0 END) FROM QUARN.CACHE_CADASTRO"),
              "1 1");
}

TEST_F(SefazTest, OneDayCachePerCnpjAndState) {
    service.route("GET", kCaminho, respond(200, Resposta("999", "", "Rejeicao")));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(consulta(), -1);  // a rejection is cached as well
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(consulta("12345678000199", "RJ"), -1);
    EXPECT_EQ(service.requestCount(), 2u);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN.CACHE_CADASTRO"), 2);
    EXPECT_EQ(
        outra(
            "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM QUARN.CACHE_CADASTRO WHERE UF = 'SP'"),
        "15/03/2024 10:30");

    db.pinClock(erpdb::testing::days(2024, 3, 16, 10, 31));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(service.requestCount(), 3u);
    EXPECT_EQ(
        outra(
            "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM QUARN.CACHE_CADASTRO WHERE UF = 'SP'"),
        "16/03/2024 10:31");

    // A row without cStat is no hit; an answer over 4000 characters is used and not stored.
    exec("UPDATE QUARN.CACHE_CADASTRO SET XML = '<x/>' WHERE UF = 'SP'");
    service.answerAlways("GET", kCaminho,
                         respond(200, Resposta("111", Bloco("1", "1")) + std::string(4001, ' ')));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(service.requestCount(), 4u);
    EXPECT_EQ(outra("SELECT XML FROM QUARN.CACHE_CADASTRO WHERE UF = 'SP'"), "<x/>");
}

TEST_F(SefazTest, HostSchemeRuleAndQueryValuesEncoded) {
    service.route("GET", kCaminho, respond(200, Resposta("111", Bloco("1", "1"))));
    exec("UPDATE QUARN_NFE.PARAMETROS SET EDOC_HOST = 'http://127.0.0.1'");
    EXPECT_EQ(consulta("1&UF=SP", "SP"), 0);
    ASSERT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(
        service.requests()[0].target,
        std::string(kCaminho) + "?grupo=G1&cnpj=11222333000144&CNPJConsCad=1%26UF%3DSP&UF=SP");
    exec("UPDATE QUARN_NFE.PARAMETROS SET EDOC_HOST = 'HTTPS://127.0.0.1'");
    EXPECT_EQ(consulta("55", "SP"), -1);  // "http://HTTPS://..." reaches nothing
    EXPECT_EQ(service.requestCount(), 1u);
}

}  // namespace
