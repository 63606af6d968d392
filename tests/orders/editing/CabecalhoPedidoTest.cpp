// The order header's save besides its refusals: the gates that skip the checks, a new header's
// number, defaults and numbering occurrence, the taxpayer consult against a fake SEFAZ service,
// the reserved invoice number, and the delivery window in working days.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "integration/U_SEFAZ.h"
#include "tests/orders/editing/OrderFormFixture.h"
#include "tests/support/web/FakeHttpService.h"

namespace orders::testing {
namespace {

using ui::MessageKind;
using ui::ModalResult;
using web::testing::respond;

constexpr const char* kConsulta = "/ManagerAPIWeb/nfe/conscad";
const std::string kSalvar = "Dados alterados. Deseja gravar o registro?";

// Builds an answer with one registration in which cSit alone varies. The tests expect "1" to end
// as status H and "0" as status B.
std::string RespostaSefaz(const std::string& cSit) {
    return "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</"
           "IE><CNPJ>12345678000190</CNPJ>"
           "<UF>SC</UF><cSit>" +
           cSit + "</cSit><xNome>Mercado</xNome></infCad></infCons></retConsCad>";
}

class CabecalhoPedido : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        // The limit is set through a static call, not on an object, so it would outlast this test.
        // TearDown puts 0 back for that reason.
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(700));
        exec("UPDATE QUARN_FIS.EMPRESA SET CGC = '11222333000144' WHERE CODIGO_EMPRESA = 1");
        // The company's service settings point at the fake service, whose port is known only at
        // run time.
        exec(
            "INSERT INTO QUARN_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
            "EDOC_USUARIO, "
            "EDOC_SENHA) VALUES (1, '127.0.0.1', '" +
            std::to_string(sefaz.port()) + "', 'G1', 'edoc', 'senha')");
        pedido(1, {{"FECHADO", "0"}});
        item(1);
    }
    void TearDown() override {
        U_SEFAZ::TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds(0));
        OrderFormTest::TearDown();
    }
    // Reads the first column of the first row. The at calls throw when the query finds no row, so
    // a missing record fails the test instead of reading as zero.
    double numero(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asDouble();
    }
    std::string texto(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asText();
    }
    // The order form edits the list's own MainTable, so a value set here is what the form's Grava
    // saves. The list must be open before this is called.
    data::Field& campo(const char* nome) { return lista->MainTable.fieldByName(nome); }
    // Saves order 1 after `altera`, in the order form; `depois` runs in the form after the save.
    void salva(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& altera,
               const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        // Meant for saves that are accepted. A refused save leaves the header in edit, and leaving
        // the form then asks whether to save; no answer to that question is registered here, so
        // tests of refusals call abrePedido themselves.
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            altera(f);
            user.act(&f, [&] { f.Grava(); });
            if (depois) depois(f);
            user.click(*f.B_Sair);
        });
    }

    // As a member it exists before SetUp asks for its port. GoogleTest builds a new fixture object
    // for each test, so the request count starts at zero.
    web::testing::FakeHttpService sefaz;
};

TEST_F(CabecalhoPedido, OnlyTheSelectionMarkOrChecksSwitchedOffPostWithoutChecks) {
    // Any check would refuse this order now.
    exec("UPDATE QUARN_VEN.ENTIDADE SET CEP = NULL");
    abreLista();
    user.click(*lista->B_Localiza);
    lista->MainTable.edit();
    // The mark is set after edit(), because entering edit clears it. Set the other way round, the
    // post would run the checks and be refused.
    lista->vSelecao = true;
    campo("SELECIONA").setAsInteger(1);
    lista->MainTable.post();
    EXPECT_FALSE(lista->vSelecao) << "the after-post resets the mark";
    EXPECT_EQ(campo("SELECIONA").asInteger(), 1);

    lista->vSelecao = true;
    lista->MainTable.edit();
    EXPECT_FALSE(lista->vSelecao) << "every edit starts without it";
    // The second way past the checks: the mark has just been cleared, so this switch alone lets
    // the post through.
    lista->validarGravacaoPedido = false;
    campo("SELECIONA").setAsInteger(0);
    lista->MainTable.post();

    lista->validarGravacaoPedido = true;
    // Now neither way is open: the switch is back on and edit() leaves the mark off. The same
    // change of SELECIONA meets the missing CEP and the record stays in edit.
    lista->MainTable.edit();
    campo("SELECIONA").setAsInteger(1);
    user.expectMessage(
        MessageKind::Warning,
        "Verifique o cadastro de entidade!\r\nCEP da entidade do cliente não informado!");
    user.act(lista, [&] { lista->MainTable.post(); });
    EXPECT_EQ(lista->MainTable.state(), data::DatasetState::Edit);
    lista->MainTable.cancel();
    // No consult was made in the three attempts, the refused one included.
    EXPECT_EQ(sefaz.requests().size(), 0u);
}

TEST_F(CabecalhoPedido,
       ANewHeaderIsNumberedWithItsDefaultsAndItsNumberingOccurrenceOutlivesARefusal) {
    exec("UPDATE QUARN.CONFIG_QUARN SET CONTROLA_NUMERACAO_PEDIDO = 1");
    exec(
        "UPDATE QUARN_VEN.PARAMETROS SET FRETE_PADRAO = 3, EMITIR_ALERTA_PEDIDO_PENDENTE = 1, "
        "CANCELAR_AUT_PEDIDOS = 1, DIAS_CANCELAMENTO_PEDIDO = 5 WHERE CODIGO_EMPRESA = 1");
    // Two pending orders of TESTER's agent (entity 4 is agent 202) from earlier days: 3 and 5 days
    // left.
    pedido(5, {{"CODIGO_REPRESENTANTE", "202"}, {"DATA_EMISSAO", "DATE '2024-03-13'"}});
    pedido(6, {{"CODIGO_REPRESENTANTE", "202"},
               {"DATA_EMISSAO", "DATE '2024-03-14'"},
               {"DATA_ENTREGA", "DATE '2024-03-15'"}});
    abreLista();
    // Two pending orders give one warning, and it names the smaller number of days. It is
    // registered ahead of the order form, as it comes up while the new order is being started.
    user.expectMessage(MessageKind::Warning,
                       "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique "
                       "para atualizar as "
                       "infromações. Não havendo atualizações o pedido será cancelado em 3 dias!");
    user.expectModal<TF_DigitacaoPedidoDetalhe>(
        "F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& f) {
            // The header is still an unposted insert here, so the values below are the defaults
            // given to the new record and not values read back from the database.
            EXPECT_EQ(lista->MainTable.state(), data::DatasetState::Insert);
            EXPECT_EQ(campo("SEQUENCIAL_PEDIDO").asInteger(), 1000);
            EXPECT_EQ(campo("NUMERO_PEDIDO").asString(), "1000");
            EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), 1);
            EXPECT_EQ(campo("USUARIO_DIGITACAO").asString(), "TESTER");
            EXPECT_EQ(campo("SITUACAO").asString(), "A");
            EXPECT_EQ(campo("SITUACAO_PED").asString(), "Incompleto");
            EXPECT_EQ(campo("TIPO_FRETE").asString(), "C");
            EXPECT_EQ(campo("FECHADO").asInteger(), 0);
            // Dates are counted in days, and 45366 is 15 March 2024, the day the tests take as
            // today.
            EXPECT_EQ(campo("DATA_EMISSAO").asDateTime().days, 45366);
            EXPECT_EQ(campo("DESCRICAO_CARTAO_SITUACAO").asString(), "Aguardando geração do link.");
            // No customer yet: the region check refuses, and nothing of the header is written.
            user.expectMessage(MessageKind::Information,
                               " Este cliente não tem uma região de venda cadastrada.\r\n Cadastre "
                               "uma região para o cliente "
                               "ou informe uma região \r\n na tela de seleção de pedidos.");
            user.act(&f, [&] { f.Grava(); });
            user.expectMessage(MessageKind::Confirmation, kSalvar, ModalResult::No);
            user.click(*f.B_Sair);
        });
    // The whole script above runs inside this click: the warning, the order form, the refusal and
    // the exit.
    user.click(*lista->B_Novo);
    EXPECT_EQ(user.pending(), 0u);
    // The refused header left no row, but the number it took did: the occurrence of order 1000,
    // company 1, status 0, by TESTER is still there after the user gave up the order.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1000"), 0);
    EXPECT_EQ(
        texto("SELECT SEQUENCIAL_PEDIDO || '/' || CODIGO_EMPRESA || '/' || STATUS_PEDIDO || '/' || "
              "USUARIO_ULT_ALT_PEDIDO FROM QUARN_VEN.OCORRENCIA_PEDIDO"),
        "1000/1/0/TESTER");
}

// Order 7 of TESTER's agent, typed yesterday for Monday, is what the warning is about; each case
// moves it out of the warning's reach in one way.
TEST_F(CabecalhoPedido, ANewOrderWarnsOfTheUsersOrdersOfEarlierDaysDeliveredAfterToday) {
    struct Caso {
        const char* id;
        Colunas pedido;
        bool avisa;
        // The default keeps the warning on, so just the case that tests the switch has to give a
        // value.
        int alerta = 1;  // the company's parameter that turns the warning on
    } casos[] = {
        // clang-format off
      {"em-aberto", {}, true},
      {"pendente", {{"SITUACAO", "'A'"}}, true},
      {"aviso-desligado", {}, false, 0},
      {"digitado-hoje", {{"DATA_CRIACAO", "TO_DATE('15/03/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS')"}}, false},
      {"entrega-hoje", {{"DATA_ENTREGA", "DATE '2024-03-15'"}}, false},
      {"sem-data-de-entrega", {{"DATA_ENTREGA", "NULL"}}, false},
      {"de-outro-agente", {{"CODIGO_REPRESENTANTE", "201"}}, false},
      {"de-outra-empresa", {{"CODIGO_EMPRESA", "2"}}, false},
      {"em-romaneio", {{"SEQUENCIAL_ROMANEIO", "77"}}, false},
      {"faturado", {{"SITUACAO", "'F'"}}, false},
        // clang-format on
    };
    abreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Order 7 is made again for each case, so a column changed by one case does not reach the
        // next.
        exec("DELETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7");
        exec("UPDATE QUARN_VEN.PARAMETROS SET EMITIR_ALERT_PEDIDO_DT_FUTURA = " +
             std::to_string(c.alerta) + " WHERE CODIGO_EMPRESA = 1");
        Colunas valores = {
            {"CODIGO_REPRESENTANTE", "202"},
            {"DATA_EMISSAO", "DATE '2024-03-14'"},
            {"DATA_CRIACAO", "TO_DATE('14/03/2024 17:30:00', 'DD/MM/YYYY HH24:MI:SS')"},
            {"DATA_ENTREGA", "DATE '2024-03-18'"}};
        // A column named by the case replaces the base value, as DATA_ENTREGA does, or is added
        // when the base has none, as with SITUACAO. A case therefore lists no more than its
        // difference from the order that warns.
        for (const auto& [coluna, valor] : c.pedido) valores[coluna] = valor;
        pedido(7, valores);
        user.choose(*lista->ComboEmpresa,
                    "( 01) Frigorífico Um");  // the list reads the parameters again
        if (c.avisa)
            user.expectMessage(MessageKind::Warning,
                               "Atenção! Existem pedidos digitados em dias anteriores com data "
                               "entrega futura, verifique os "
                               "pedidos para evitar futuros problemas!");
        // The new order is left without saving, so no further order of the user's is stored that
        // could affect the next case.
        user.expectModal<TF_DigitacaoPedidoDetalhe>(
            "F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& f) {
                user.expectMessage(MessageKind::Confirmation, kSalvar, ModalResult::No);
                user.click(*f.B_Sair);
            });
        user.click(*lista->B_Novo);
        // Shows that an expected warning really came up: one that was registered and not used
        // would still be pending.
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(CabecalhoPedido, TheTaxpayerConsultMapsEachAnswerToAStatusAndItsRows) {
    struct Caso {
        const char* id;
        web::testing::FakeAnswer resposta;
        const char* situacao;
        const char* rotulo;
        double ocorrencias;
        double bloqueios;
    } casos[] = {
        // clang-format off
      {"habilitado", respond(200, RespostaSefaz("1")), "H", "HABILITADO", 1, 0},
      {"falha-conta-como-habilitado", respond(500, "erro"), "H", "HABILITADO", 1, 0},
      {"nao-habilitado", respond(200, RespostaSefaz("0")), "B", "NÃO HABILITADO - VENDA BLOQUEADA!", 1, 1},
        // clang-format on
    };
    // The disabled customer has to stay the last case. Each turn deletes the block history at its
    // start, and the part after the loop needs the block that this case leaves behind.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        exec("DELETE FROM QUARN_FIN.OCORRENCIA_CLIENTE");
        exec("DELETE FROM QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        // A kept answer could stand in for the service's, so the cache is emptied before the next
        // answer is set up for the same customer.
        exec("DELETE FROM QUARN.CACHE_CADASTRO");
        // The order goes back to category 1 and status H, so that setting category 2 below is a
        // real change and sets off the consult again.
        exec(
            "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1, SITUACAO_SINTEGRA = 'H'");
        sefaz.answerAlways("GET", kConsulta, c.resposta);
        salva(
            [&](TF_DigitacaoPedidoDetalhe&) {
                campo("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(2);
            },
            [&](TF_DigitacaoPedidoDetalhe& f) {
                EXPECT_EQ(f.txtSituacaoConsultaSefaz->caption(), c.rotulo);
                EXPECT_FALSE(f.btnHabilitaPedido->isEnabled());
            });
        EXPECT_EQ(
            texto("SELECT SITUACAO_SINTEGRA FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
            c.situacao)
            << "a blocked status does not refuse the save";
        // The file name is the customer's CNPJ followed by the day as ddmmyyyy: 12345678000190 and
        // 15032024. The failed consult expects the same name although its answer carries no CNPJ,
        // so the number cannot come from the answer.
        EXPECT_EQ(
            numero(
                "SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 101 AND "
                "TIPO_CONSULTA = 'Z' AND HISTORICO = 'Consulta Automática Sefaz' AND "
                "NOME_ARQUIVO = '1234567800019015032024.xml'"),
            c.ocorrencias);
        // A block row is expected for the disabled customer alone. A failed consult counts as
        // enabled and must not block anyone.
        EXPECT_EQ(
            numero("SELECT COUNT(*) FROM QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE "
                   "= 101 AND "
                   "MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO = 'B' AND TIPO_MOTIVO = 7"),
            c.bloqueios);
    }
    // The block of the last consult now refuses the customer's other orders.
    pedido(2, {{"FECHADO", "0"}});
    // The consult let the save of order 1 through with status B, but the block it wrote is met by
    // the next save for that customer, even one that changes just a remark.
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        campo("OBSERVACAO").setAsString("x");
        user.expectMessage(MessageKind::Error,
                           "Não é possível realizar esta operação com um Cliente Bloqueado!");
        user.act(&f, [&] { f.Grava(); });
        user.expectMessage(MessageKind::Confirmation, kSalvar, ModalResult::No);
        user.click(*f.B_Sair);
    });
}

TEST_F(CabecalhoPedido, APersonIsEnabledWithoutConsultAndAnUnreadableAnswerIsNotConsulted) {
    // This answer comes with status 200 but holds two registrations, the first without a name and
    // the second named by a lone apostrophe. Unlike the 500 of the test above, which ends as H
    // with an occurrence, it ends as N with none and leaves the button enabled.
    sefaz.answerAlways(
        "GET", kConsulta,
        respond(200,
                "<retConsCad><infCons><cStat>112</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE>"
                "<cSit>0</cSit></infCad><infCad><IE>2</IE><cSit>0</cSit><xNome>&apos;</xNome>"
                "</infCad></infCons></retConsCad>"));
    salva([&](TF_DigitacaoPedidoDetalhe&) { campo("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(2); },
          [&](TF_DigitacaoPedidoDetalhe& f) {
              EXPECT_EQ(f.txtSituacaoConsultaSefaz->caption(), "Não foi possível consultar...");
              EXPECT_TRUE(f.btnHabilitaPedido->isEnabled());
          });
    EXPECT_EQ(texto("SELECT SITUACAO_SINTEGRA FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
              "N");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"), 0);

    exec("UPDATE QUARN_FIN.CLIENTE SET TIPO_PESSOA = 'F'");
    // The first save has already reached the service, so the count is taken here and compared
    // afterwards instead of being expected to be zero.
    const auto pedidos = sefaz.requests().size();
    // Going back to category 1 is again a change of category, the same trigger as before. The
    // status turns from N to H with no request, so it is the kind of person that decides.
    salva(
        [&](TF_DigitacaoPedidoDetalhe&) { campo("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(1); });
    EXPECT_EQ(texto("SELECT SITUACAO_SINTEGRA FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
              "H");
    EXPECT_EQ(sefaz.requests().size(), pedidos);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"), 0);
}

TEST_F(CabecalhoPedido, TheRemittanceCustomerIsConsultedAndItsSefazBlockShown) {
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1");
    // Customer 102 (a person) was once blocked at SEFAZ and released since.
    exec(
        "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
        "CODIGO_CLIENTE, "
        "TIPO_MOTIVO) VALUES (1, DATE '2024-03-01', 'B', 102, 7)");
    // The later release does not hide the panel: the customer's status is H, and the panel still
    // shows because of the earlier block with reason 7.
    exec(
        "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
        "CODIGO_CLIENTE) "
        "VALUES (2, DATE '2024-03-05', 'L', 102)");
    salva([&](TF_DigitacaoPedidoDetalhe&) { campo("CODIGO_CLIENTE_REMESSA").setAsInteger(102); },
          [&](TF_DigitacaoPedidoDetalhe& f) {
              EXPECT_TRUE(f.tabRemessaContaOrdemPanelSituacaoSEFAZ->isVisible());
          });
    EXPECT_EQ(
        texto("SELECT SITUACAO_SEFAZ_REMESSA FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"),
        "H");
    // With the category no longer asking for a remittance note, the customer can be cleared. The
    // save then has to empty the stored status and hide the panel too, not leave the H of the
    // former customer.
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 0");
    salva([&](TF_DigitacaoPedidoDetalhe&) { campo("CODIGO_CLIENTE_REMESSA").clear(); },
          [&](TF_DigitacaoPedidoDetalhe& f) {
              EXPECT_FALSE(f.tabRemessaContaOrdemPanelSituacaoSEFAZ->isVisible());
          });
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE SITUACAO_SEFAZ_REMESSA IS NULL"),
              1);
    EXPECT_EQ(sefaz.requests().size(), 0u) << "a person is not consulted";
}

// The remittance customer typed in its edit is consulted at once where the category asks for the
// consult: the answer is the order's remittance status.
TEST_F(CabecalhoPedido, TheRemittanceCustomerTypedIsConsultedAtOnce) {
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1, SUB_OPERACAO = 'EXP'");
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    // The service's cSit paired with the remittance status it must give.
    const std::pair<const char*, const char*> casos[] = {{"1", "H"}, {"0", "B"}};
    for (const auto& [cSit, situacao] : casos) {
        SCOPED_TRACE(cSit);
        // Both turns type customer 101, so the answer kept by the first must go, or the second
        // might never reach the service.
        exec("DELETE FROM QUARN.CACHE_CADASTRO");
        sefaz.answerAlways("GET", kConsulta, respond(200, RespostaSefaz(cSit)));
        const auto pedidos = sefaz.requests().size();
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // The edit is on this tab, which has to be the active page before the edit can take
            // the focus.
            f.PageControl1->setActivePage(f.tabRemessaContaOrdem);
            user.focus(*f.DBEdit15);
            // Typing then replaces whatever the edit holds instead of adding to it.
            f.DBEdit15->selectAll();
            user.type(*f.DBEdit15, "101");
            // Moving the focus away is what ends the entry and starts the consult. No save is
            // involved: the status is read from the header while it is still being edited.
            user.focus(*f.DBEdit3);
            EXPECT_EQ(user.pending(), 0u);
            EXPECT_EQ(campo("SITUACAO_SEFAZ_REMESSA").asString(), situacao);
            // Dropping the edit lets the form close without the question about saving, and order 1
            // enters the next turn without a remittance customer.
            lista->MainTable.cancel();
            user.click(*f.B_Sair);
        });
        EXPECT_GT(sefaz.requests().size(), pedidos) << "the consult went to the service";
    }
}

TEST_F(CabecalhoPedido, ChangingOnlyTheDeliveryDateRunsNoConsultAgreementNorCreditCheck) {
    // The order's 500 are past the customer's credit: the credit check would refuse.
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
    exec("UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100");
    // An agreement of 2 percent is ready for customer 101 in section 1, so the empty discount
    // after the first save means that it was not looked up, not that there was none.
    exec(
        "INSERT INTO QUARN_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, "
        "ID_SECAO_COMERCIAL, "
        "DESCONTO_FINANCEIRO) VALUES (1, 101, 1, 2)");
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (1, "
        "'Açougue')");
    exec(
        "INSERT INTO QUARN_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES "
        "(1, 101)");
    // This answer would mark the customer as disabled, so a consult made by mistake would show in
    // the status as well as in the request count.
    sefaz.answerAlways("GET", kConsulta, respond(200, RespostaSefaz("0")));
    salva([&](TF_DigitacaoPedidoDetalhe& f) {
        f.CheckBox1->setChecked(true);
        campo("DATA_ENTREGA").setAsDateTime(data::DateTime{45366});
    });
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE DATA_ENTREGA = DATE '2024-03-15'"), 1);
    EXPECT_EQ(sefaz.requests().size(), 0u);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE CONDICAO_DESCONTO_VALOR IS NULL"),
              1);
    // A change of the agreement's keys applies it.
    salva([&](TF_DigitacaoPedidoDetalhe&) { campo("ID_SECAO_COMERCIAL").setAsInteger(1); });
    // NVL turns a missing discount into -1, so an agreement that was not applied shows as a plain
    // mismatch with 2.
    EXPECT_EQ(numero("SELECT NVL(CONDICAO_DESCONTO_VALOR, -1) FROM QUARN_VEN.PEDIDO WHERE "
                     "SEQUENCIAL_PEDIDO = 1"),
              2);
}

TEST_F(CabecalhoPedido, TheReservedNumberIsRewrittenForItsOrderAndLeavesWithIt) {
    // The same number of another series, and this order's own earlier reservation.
    exec(
        "INSERT INTO QUARN_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, "
        "NUMERO_FINAL, MOTIVO, "
        "SEQUENCIAL_PEDIDO) VALUES (90, '2', 5, 5, 'Numeração Reservada para o Pedido 7', 7)");
    exec(
        "INSERT INTO QUARN_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, "
        "NUMERO_FINAL, MOTIVO, "
        "SEQUENCIAL_PEDIDO) VALUES (91, '1', 4, 4, 'Numeração Reservada para o Pedido 1', 1)");
    salva([&](TF_DigitacaoPedidoDetalhe& f) {
        f.pnlNumeroReservado->setVisible(true);
        campo("NUMERO_RESERVADO_NOTA").setAsInteger(5);
        campo("SERIE_RESERVADO_NOTA").setAsString("1");
    });
    // The order's reservation of number 4 gave way to number 5, with first and last number alike,
    // the reason naming the order, and the company and user filled in.
    EXPECT_EQ(texto("SELECT SERIE || '/' || NUMERO_INICIAL || '/' || NUMERO_FINAL || '/' || MOTIVO "
                    "|| '/' || "
                    "CODIGO_EMPRESA || '/' || USUARIO_CRIACAO FROM QUARN_MAT.INUTILIZACAO_NFE "
                    "WHERE SEQUENCIAL_PEDIDO = 1"),
              "1/5/5/Numeração Reservada para o Pedido 1/1/TESTER");
    // Two rows remain: order 7's, left alone, and the one of order 1. Three would mean that the
    // old reservation had been kept beside the new one.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_MAT.INUTILIZACAO_NFE"), 2);

    user.click(*lista->B_Localiza);
    // The assertion stops the test when order 1 is not found, since remove() would otherwise
    // delete the row the cursor happens to be on.
    ASSERT_TRUE(lista->MainTable.locate("SEQUENCIAL_PEDIDO", 1));
    lista->MainTable.remove();
    // The removal is held in the dataset until applyUpdates sends it to the database;
    // commitUpdates then clears the list of held changes.
    lista->MainTable.applyUpdates();
    lista->MainTable.commitUpdates();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1"),
              0);
}

TEST_F(CabecalhoPedido, WhatTheChecksWroteGoesBackWithALaterRefusal) {
    exec("UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 1");
    // The order starts as a network distribution with one distribution row, which the change of
    // DISTRIBUICAO_REDE to 0 is to delete.
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 1, 1)");
    // Both changes make the save write to other tables: one adds a reservation, the other deletes
    // the distribution row. The same function serves the refused and the accepted save, so the two
    // differ by the freight fields alone.
    auto altera = [&](TF_DigitacaoPedidoDetalhe& f) {
        f.pnlNumeroReservado->setVisible(true);
        campo("NUMERO_RESERVADO_NOTA").setAsInteger(5);
        campo("SERIE_RESERVADO_NOTA").setAsString("1");
        campo("DISTRIBUICAO_REDE").setAsInteger(0);
    };
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        altera(f);
        // Modality 1 together with freight charged to the customer is refused, since charging is
        // allowed for modalities zero and three.
        campo("CODIGO_MODALIDADE_FRETE").setAsInteger(1);
        campo("COBRAR_FRETE_VENDA").setAsInteger(1);
        user.expectMessage(
            MessageKind::Error,
            "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
        user.act(&f, [&] { f.Grava(); });
        user.expectMessage(MessageKind::Confirmation, kSalvar, ModalResult::No);
        user.click(*f.B_Sair);
    });
    // After the refusal both tables are as before: no reservation, and the distribution row still
    // there. A write made outside the save's transaction would show here.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_MAT.INUTILIZACAO_NFE"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1);
    // The same changes without the freight fields are accepted, and the counts turn round to one
    // reservation and no distribution row. This shows that the zero and one above came from
    // undoing the writes.
    salva(altera);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1"),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
}

TEST_F(CabecalhoPedido, TheDeliveryWindowInWorkingDaysSkipsWeekendsAndHolidays) {
    // The window is two days, counted as working days by the type 'U'.
    exec(
        "UPDATE QUARN_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 2, TIPO_DIAS_MAXIMO_ENTREGA = 'U' "
        "WHERE CODIGO_EMPRESA = 1");
    // Issued on Friday 15: two working days reach Tuesday 19.
    salva([&](TF_DigitacaoPedidoDetalhe& f) {
        f.CheckBox1->setChecked(true);
        // 45370 is Tuesday 19, four calendar days after the issue on 45366. Saturday and Sunday do
        // not count, so Monday is the first working day and Tuesday the second.
        campo("DATA_ENTREGA").setAsDateTime(data::DateTime{45370});
    });
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE DATA_ENTREGA = DATE '2024-03-19'"), 1);
    // With Monday 18 a holiday of the company, Wednesday 20 is within the window.
    exec("INSERT INTO QUARN_FIN.FERIADO (CODIGO_EMPRESA, DATA) VALUES (1, DATE '2024-03-18')");
    // The order saved above is moved on by one day. With Monday taken out, Tuesday 19 is the first
    // working day and Wednesday 20, or 45371, the second, so a date five calendar days after the
    // issue is accepted.
    salva([&](TF_DigitacaoPedidoDetalhe& f) {
        f.CheckBox1->setChecked(true);
        campo("DATA_ENTREGA").setAsDateTime(data::DateTime{45371});
    });
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE DATA_ENTREGA = DATE '2024-03-20'"), 1);
}

}  // namespace
}  // namespace orders::testing
