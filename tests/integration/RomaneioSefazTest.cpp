// The SEFAZ consult of a load list and the login that confirms a release with unconsulted
// customers, as the load-list forms use them: a scripted user, the stand-in database and a fake
// electronic-document manager on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "integration/U_ExpedicaoLogin.h"
#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "platform/erpdb/Database.h"
#include "platform/ui/Error.h"
#include "tests/integration/IntegrationTest.h"

namespace {

using U_ExpedicaoLogin::TF_ExpedicaoLogin;
using U_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz;
using web::testing::respond;

constexpr const char* kCaminho = "/ManagerAPIWeb/nfe/conscad";

std::string Resposta(const std::string& cStat, const std::string& cSit) {
    return "<ret><cStat>" + cStat +
           "</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE><UF>SP</UF><cSit>" + cSit +
           "</cSit><xNome>N</xNome></infCad></ret>";
}

class RomaneioSefazTest : public integration_test::IntegrationTest {
  protected:
    void SetUp() override {
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(700));
        exec(
            "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, "
            "'Frigorífico', '11222333000144')");
        exec(
            "INSERT INTO QUARN_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
            "EDOC_USUARIO, EDOC_SENHA) "
            "VALUES (1, '127.0.0.1', '" +
            std::to_string(service.port()) + "', 'G1', 'edoc', 'senha-edoc')");
        // Category 1 consults; 2 consults and makes a remittance note; 3 does not consult.
        exec(
            "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (1, 'Venda', NULL, 0)");
        exec(
            "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (2, 'Remessa', 1, 1)");
        exec(
            "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "CONSULTA_SIT_CLIENTE_SEFAZ, "
            "GERAR_NOTA_REMESSA) VALUES (3, 'Interna', 0, 1)");
        const char* clientes[][4] = {{"10", "Açougue Dez", "10000000000110", "J"},
                                     // clang-format off
                                 {"20", "Mercado Vinte", "20000000000120", "J"},
                                 {"30", "Pessoa Trinta", "30000000030", "F"},
                                 {"40", "Empório Quarenta Longo Demais", "40000000000140", "J"},
                                     // clang-format on
                                     {"50", "Remessa Cinquenta", "50000000000150", "J"}};
        for (auto& c : clientes) {
            exec(std::string("INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, "
                             "RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, "
                             "TIPO_PESSOA) VALUES (") +
                 c[0] + ", " + c[0] + ", 'R', '" + c[1] + "', '" + c[2] + "', 'SP', '" + c[3] +
                 "')");
        }
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, LOCAL_EXPEDICAO) "
            "VALUES (70, 1, 'F')");
        dlg = &ui::createForm<TF_ExpedicaoNovoConsultaClienteSefaz>(
            app, "F_ExpedicaoNovoConsultaClienteSefaz");
    }
    void TearDown() override {
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(0));
        IntegrationTest::TearDown();
    }
    void pedido(int seq, int cliente, int categoria, const std::string& remessa = "NULL",
                int romaneio = 70, const std::string& local = "NULL") {
        exec(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, SITUACAO, "
            "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE_REMESSA, "
            "SEQUENCIAL_ROMANEIO, LOCAL_EXPEDICAO) VALUES (" +
            std::to_string(seq) + ", '" + std::to_string(seq) + "', 1, SYSDATE, 'A', " +
            std::to_string(cliente) + ", " + std::to_string(categoria) + ", " + remessa + ", " +
            std::to_string(romaneio) + ", " + local + ")");
    }
    // Runs the consult as the load-list form does: the dialog shows, fills, and the user closes it.
    void consulta(double romaneio = 70) {
        user.expectModal<TF_ExpedicaoNovoConsultaClienteSefaz>(
            "F_ExpedicaoNovoConsultaClienteSefaz", [&](TF_ExpedicaoNovoConsultaClienteSefaz& f) {
                EXPECT_EQ(f.caption(), "Consulta Cliente Sefaz");
                user.press(ui::Key::Escape);
            });
        dlg->gerenciaConsultaClienteSefaz(romaneio);
    }
    std::vector<std::string> linhas() const { return dlg->redtResultado->lines(); }
    TF_ExpedicaoNovoConsultaClienteSefaz* dlg = nullptr;
};

TEST_F(RomaneioSefazTest, ASmallLoadListWalkedLineByLine) {
    pedido(801, 10, 1);
    pedido(802, 20, 1);
    pedido(803, 20, 1);
    pedido(804, 30, 1);
    pedido(805, 40, 1);
    pedido(806, 10, 2, "50");
    // Requests in walk order: 801 (10), 802 (20), 805 (40), 806 remittance (50); 806's own
    // customer 10 comes from the cache.
    service.route("GET", kCaminho, respond(200, Resposta("111", "1")));
    service.route("GET", kCaminho, respond(200, Resposta("111", "2")));
    service.route("GET", kCaminho, respond(200, "EXCEPTION|Servico indisponivel"));
    service.route("GET", kCaminho, respond(200, Resposta("111", "1")));
    consulta();
    const std::string borda =
        "+--------+-------------------------------+-----------------+------------+";
    const std::vector<std::string> esperadas = {
        borda,
        "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |",
        borda,
        "|     801|      10-Açougue Dez           | HABILITADO      |     NÃO    |",
        "|     802|      20-Mercado Vinte         | BLOQUEADO       |     SIM    |",
        "|     803|      20-Mercado Vinte         | NAO CONSULTADO  |     SIM    |",
        "|     804|      30-Pessoa Trinta         | HABILITADO      |     NÃO    |",
        "|     805|      40-Empório Quarenta Longo| ISENTO          |     NÃO    |",
        "|     806|      10-Açougue Dez           | HABILITADO      |     NÃO    |",
        "|     806|      50-Remessa Cinquenta     | HABILITADO      |     NÃO    |",
        borda,
    };
    EXPECT_EQ(linhas(), esperadas);
    const auto& rich = dlg->redtResultado->richLines();
    ASSERT_EQ(rich.size(), esperadas.size());
    const ui::Color cores[] = {ui::colors::Black, ui::colors::Black, ui::colors::Black,
                               ui::colors::Green, ui::colors::Red,   ui::colors::Red,
                               ui::colors::Green, ui::colors::Green, ui::colors::Green,
                               ui::colors::Green, ui::colors::Black};
    for (std::size_t i = 0; i < rich.size(); ++i) EXPECT_EQ(rich[i].color, cores[i]) << i;
    EXPECT_EQ(service.requestCount(), 4u);
    EXPECT_TRUE(dlg->bloqueado);
    EXPECT_EQ(dlg->sMsg, "20\r20");
    EXPECT_EQ(dlg->qtdeNaoConsultado, 0);
    EXPECT_EQ(dlg->lblConsultandoRomaneio->caption(), "Consultando o Romaneio... 70");
    EXPECT_EQ(dlg->barraProgressoConsulta->position(), 7);
    // Letters: customer's in SITUACAO_SEFAZ_EXPEDICAO, remittance customer's in
    // SITUACAO_SEFAZ_REMESSA.
    EXPECT_EQ(outra("SELECT NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') || NVL(SITUACAO_SEFAZ_REMESSA, '-') "
                    "FROM QUARN_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 801"),
              "H-");
    EXPECT_EQ(
        outra(
            "SELECT SITUACAO_SEFAZ_EXPEDICAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 802"),
        "B");
    EXPECT_EQ(outra("SELECT NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') FROM QUARN_VEN.PEDIDO WHERE "
                    "SEQUENCIAL_PEDIDO = 803"),
              "-");
    EXPECT_EQ(
        outra(
            "SELECT SITUACAO_SEFAZ_EXPEDICAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 804"),
        "H");
    EXPECT_EQ(outra("SELECT SITUACAO_SEFAZ_EXPEDICAO || SITUACAO_SEFAZ_REMESSA FROM "
                    "QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 806"),
              "HH");
    // Occurrences: one per consulted row, with the answer as a CR LF text file.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"), 5);
    EXPECT_EQ(outra("SELECT NOME_ARQUIVO || '|' || TIPO_CONSULTA || '|' || TIPO_OCORRENCIA || '|' "
                    "|| USUARIO || '|' || HISTORICO "
                    "FROM QUARN_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 40"),
              "40000000000140"
              "15032024.xml|Z|0|TESTER|Consulta Automática Sefaz");
    EXPECT_EQ(outra("SELECT ARQUIVO FROM QUARN_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 40"),
              "EXCEPTION|Servico indisponivel\r\n");
    EXPECT_EQ(outra("SELECT MOTIVO || '|' || TIPO || '|' || TIPO_MOTIVO || '|' || USUARIO FROM "
                    "QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE"),
              "NEGATIVADO - INATIVO NA SEFAZ|B|7|TESTER");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE"), 1);
}

TEST_F(RomaneioSefazTest, TheManagerDownReadsAsExemptAndIsNotCounted) {
    pedido(801, 10, 1);
    int fechada = 0;
    {
        web::testing::FakeHttpService outro;
        fechada = outro.port();
    }
    exec("UPDATE QUARN_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(fechada) + "'");
    consulta();
    EXPECT_EQ(linhas().at(3),
              "|     801|      10-Açougue Dez           | ISENTO          |     NÃO    |");
    EXPECT_EQ(dlg->qtdeNaoConsultado, 0);
    EXPECT_FALSE(dlg->bloqueado);
    EXPECT_EQ(
        outra(
            "SELECT SITUACAO_SEFAZ_EXPEDICAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801"),
        "H");
    EXPECT_EQ(outra("SELECT NVL(NOME_ARQUIVO, '-') || NVL(TO_CHAR(ARQUIVO), '-') FROM "
                    "QUARN_FIN.OCORRENCIA_CLIENTE"),
              "--");
}

TEST_F(RomaneioSefazTest, AFailureInsideOneCaseIsARedLineAndTheWalkGoesOn) {
    pedido(801, 10, 1);
    pedido(802, 20, 1);
    // A several-registration answer whose second block cannot be decoded raises in the consult.
    service.route("GET", kCaminho,
                  respond(200,
                          "<r><cStat>112</cStat><infCad><IE>9</IE><cSit>0</cSit></infCad>"
                          "<infCad><IE>8</IE><cSit>0</cSit><xNome>&apos;</xNome></infCad></r>"));
    service.route("GET", kCaminho, respond(200, Resposta("111", "1")));
    consulta();
    EXPECT_EQ(linhas().at(3), "***ERRO NA CONSULTA A SEFAZ***");
    EXPECT_EQ(dlg->redtResultado->richLines().at(3).color, ui::colors::Red);
    EXPECT_EQ(linhas().at(4),
              "|     802|      20-Mercado Vinte         | HABILITADO      |     NÃO    |");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"), 1);
}

TEST_F(RomaneioSefazTest, NoConsultNeededOrNothingLeftByTheDispatchPlace) {
    pedido(801, 10, 3, "50");
    dlg->sMsg = "antes";
    dlg->bloqueado = true;
    dlg->qtdeNaoConsultado = 4;
    dlg->gerenciaConsultaClienteSefaz(70);  // no dialog: the script expects none
    EXPECT_FALSE(dlg->bloqueado);
    EXPECT_EQ(dlg->qtdeNaoConsultado, 0);
    EXPECT_EQ(dlg->sMsg, "antes");

    // A market load list consults only the orders dispatched by the market ("L").
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, LOCAL_EXPEDICAO) "
        "VALUES (71, 1, 'M')");
    pedido(811, 10, 1, "NULL", 71, "'F'");
    consulta(71);
    EXPECT_EQ(linhas(), std::vector<std::string>{"NÃO EXISTEM PEDIDOS PARA CONSULTAR"});
    EXPECT_EQ(dlg->sMsg, "");
    EXPECT_EQ(service.requestCount(), 0u);
}

class LiberacaoTest : public RomaneioSefazTest {
  protected:
    void SetUp() override {
        RomaneioSefazTest::SetUp();
        erpdb::Database::createAccount(db.folder(), "CONFERENTE", "senha-baixa");
        erpdb::Database::createAccount(db.folder(), "AUXILIAR", "auxiliar-1");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "LIBERA_PEDIDO_SEM_SINTEGRA) "
            "VALUES (1, 'TESTER', 'Sessão', 1)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "LIBERA_PEDIDO_SEM_SINTEGRA) "
            "VALUES (2, 'CONFERENTE', 'Conferente', 1)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "LIBERA_PEDIDO_SEM_SINTEGRA) "
            "VALUES (3, 'AUXILIAR', 'Auxiliar', 0)");
    }
};

TEST_F(LiberacaoTest, WithoutTheRightTheWarningEndsTheReleaseBeforeAnyLogin) {
    exec(
        "UPDATE QUARN_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = NULL WHERE USERNAME = "
        "'TESTER'");
    user.expectMessage(ui::MessageKind::Warning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_THROW(dlg->validarPedidosSemConsulta(), ui::Abort);
}

TEST_F(LiberacaoTest, WrongPasswordThenRetryWithCapitalsSentInLowerCase) {
    user.expectModal<TF_ExpedicaoLogin>("F_ExpedicaoLogin", [&](TF_ExpedicaoLogin& f) {
        EXPECT_EQ(f.Usuario->text(), "TESTER");
        EXPECT_TRUE(f.Senha->isFocused());
        user.focus(*f.Usuario);
        user.type(*f.Usuario, "conferente");
        user.expectMessage(ui::MessageKind::Error, "Senha e usuário não combinam !");
        user.type(*f.Senha, "errada\n");
        EXPECT_FALSE(f.Conectou);
        EXPECT_TRUE(f.Senha->isFocused());
        f.Senha->setText("");
        user.type(*f.Senha, "SENHA-BAIXA\n");  // the edit turns it to lower case
    });
    EXPECT_TRUE(dlg->validarPedidosSemConsulta());
    for (const std::string& l : modulo->Database1.params().lines())
        EXPECT_EQ(l.find("senha-baixa"), std::string::npos);
}

TEST_F(LiberacaoTest, AnAccountWithoutTheRightCannotConfirmAndCancelGivesFalse) {
    user.expectModal<TF_ExpedicaoLogin>("F_ExpedicaoLogin", [&](TF_ExpedicaoLogin& f) {
        user.focus(*f.Usuario);
        user.type(*f.Usuario, "AUXILIAR");
        user.type(*f.Senha, "auxiliar-1\n");
    });
    user.expectMessage(ui::MessageKind::Warning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_THROW(dlg->validarPedidosSemConsulta(), ui::Abort);

    user.expectModal<TF_ExpedicaoLogin>("F_ExpedicaoLogin",
                                        [&](TF_ExpedicaoLogin&) { user.press(ui::Key::Escape); });
    EXPECT_FALSE(dlg->validarPedidosSemConsulta());
}

}  // namespace
