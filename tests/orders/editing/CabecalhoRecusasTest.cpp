// Every refusal of the order header's save, one row per rule: over the valid order 1 of the
// fixture, the row breaks one rule (registers before the list opens, header values and form
// state in the open order form), the user saves, and the row's box comes with its exact text,
// kind and caption; the focus lands where the row says; the database is as before the save.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/orders/editing/OrderFormFixture.h"

namespace orders::testing {
namespace {

using ui::MessageKind;
using ui::ModalResult;

// One refusal as data: the test runs `cadastro`, opens order 1, calls `altera`, saves, and
// compares what the user sees with `tipo`, `texto`, `titulo` and `foco`. The rows fill it by
// position, so the member order is part of the table's format: a new member belongs at the end
// with a default, and a row that needs a late member must spell out those before it, as in
// `nullptr, nullptr, ModalResult::No`.
struct Recusa {
    // Becomes the test's name once its dashes are replaced, so it must be unique in the table. The
    // leading number alone is not: three rows start with 07.
    const char* id;
    // Run in the order given, after orders 1 and 2 have been inserted, so a statement may update
    // either of them. Empty when the rule is broken wholly in the open form.
    std::vector<std::string> cadastro;  // before the list opens
    // Receives the list form, whose `MainTable` holds the header being edited, and the detail
    // form. It is called without a null test, so a row with nothing to change passes `nada`.
    std::function<void(U_DigitacaoPedido::TF_DigitacaoPedido&, TF_DigitacaoPedidoDetalhe&)> altera;
    MessageKind tipo;
    // Compared in full, so double spaces, trailing spaces and `\r\n` are part of the expectation
    // and must not be tidied up.
    std::string texto;
    // Picks the kind of box expected: row 01 gives "Atenção" and waits for a message box, row 04
    // gives none and waits for a message dialog.
    const char* titulo = nullptr;  // a message box's caption; null: a message dialog
    // Compared with the `name()` of the detail form's active control.
    const char* foco = nullptr;    // the control focused after the refusal; null: not checked
    // The button the simulated user presses on the refusal. Only the duplicate-order row changes
    // it: its box is a question, and answering No is what turns it into a refusal.
    ModalResult resposta = ModalResult::OK;
    // Puts back what leaving the form would check on its own (a header field's exit).
    std::function<void(U_DigitacaoPedido::TF_DigitacaoPedido&)> desfaz = nullptr;
    // What else the refusal leaves on the form.
    std::function<void(TF_DigitacaoPedidoDetalhe&)> confere = nullptr;
};

// Lets googletest print a failing parameter as its id. Without it the library falls back to
// dumping the struct's bytes. It has to stay in the same namespace as `Recusa` to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Recusa& r) {
    return os << r.id;
}

// Writes one header field through the list form's dataset, the same one the detail form saves. The
// value stays an unposted edit, so it reaches the database only if the save goes through, unlike
// the changes made with `Sql`.
void Campo(U_DigitacaoPedido::TF_DigitacaoPedido& l, const char* nome, const data::Variant& valor) {
    l.MainTable.fieldByName(nome).setValue(valor);
}

// A statement run on the library's connection while the form is open.
void Sql(const char* sql) {
    // Used inside `altera` to imitate a change made by someone else after the order was loaded:
    // the form keeps its older copy of the data while the checks of the save read the new rows.
    data::Query q;
    q.setDatabaseName("Data_Base");
    q.sql().setText(sql);
    q.execSql();
}

// Builds the table on the first call and hands out the same object afterwards. The ids follow the
// number of the rule checked, and several rows may share a number when a rule can be refused in
// different ways.
const std::vector<Recusa>& Recusas() {
    using L = U_DigitacaoPedido::TF_DigitacaoPedido;
    using F = TF_DigitacaoPedidoDetalhe;
    // For rows whose rule is already broken by `cadastro`. An empty `std::function` would throw
    // when called, so these rows need a real function that does nothing.
    auto nada = [](L&, F&) {};
    // Each row must break just its own rule: a row that also tripped another check could bring up
    // a different box, and the exact text would no longer match. When a rule is tied to a
    // category, the row may have to move the order to category 2 as well as change the registers.
    static const std::vector<Recusa> kRecusas = {
        {"01-categoria-desativada",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_CATEGORIA_PEDIDO", 2); },
         MessageKind::Error,
         "Atenção! Esta categoria está desativada!",
         "Atenção",
         "DBEdit3",
         ModalResult::OK,
         [](L& l) { Campo(l, "SEQUENCIAL_CATEGORIA_PEDIDO", 1); }},
        {"03-grupo-icms",
         {"DELETE FROM QUARN_VEN.ITEM_GRUPO_ICMS WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_CATEGORIA_PEDIDO", 2); },
         MessageKind::Warning,
         "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a "
         "categoria 2 e destino 4\r\n"
         "Grupo ICMS: G1\r\nProdutos: \r\nP3 Linguiça\r\n",
         "Digitação Pedido Venda"},
        {"04-entidade-sem-cep",
         {"UPDATE QUARN_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 1"},
         nada,
         MessageKind::Warning,
         "Verifique o cadastro de entidade!\r\nCEP da entidade do cliente não informado!"},
        {"04-cep-da-entidade-sem-cidade",
         {"UPDATE QUARN_VEN.ENTIDADE SET CEP = '99999-999' WHERE ID_ENTIDADE = 1"},
         nada,
         MessageKind::Warning,
         "Verifique o cadastro de CEP!\r\nCidade não informada para o CEP da entidade do "
         "cliente!\r\nCEP: 99999-999"},
        {"04-cidade-sem-ibge",
         {"UPDATE QUARN_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL"},
         nada,
         MessageKind::Warning,
         "Verifique o cadastro de cidade!\r\nCódigo do município no IBGE não informado!\r\nCidade: "
         "1 - Florianópolis"},
        {"05-cliente-sem-cep",
         {"UPDATE QUARN_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 101"},
         nada,
         MessageKind::Warning,
         "Verifique o detalhe do cliente no cadastro de entidade!\r\nCEP do cliente não "
         "informado!"},
        {"05-cep-do-cliente-sem-cidade",
         {"UPDATE QUARN_FIN.CLIENTE SET CEP = '99999-999' WHERE CODIGO_CLIENTE = 101"},
         nada,
         MessageKind::Warning,
         "Verifique o cadastro de CEP!\r\nCidade não informada para o CEP do cliente!\r\nCEP: "
         "99999-999"},
        {"06-sem-regiao",
         {},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_REGIAO_VENDA", 0); },
         MessageKind::Information,
         " Este cliente não tem uma região de venda cadastrada.\r\n Cadastre uma região para o "
         "cliente ou informe uma "
         "região \r\n na tela de seleção de pedidos."},
        {"07-numero-reservado-sem-serie",
         {},
         [](L& l, F& f) {
             // The rows numbered 07 all show this panel themselves before they fill in the
             // reserved number, so they don't depend on whether the opened order would show it.
             f.pnlNumeroReservado->setVisible(true);
             // The number goes in without a series, and that gap is the broken rule. The next two
             // rows add series "1" to get past this refusal and reach the later ones.
             Campo(l, "NUMERO_RESERVADO_NOTA", 5);
         },
         MessageKind::Warning,
         "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por "
         "Favor Verifique!"},
        {"07-numero-de-outro-pedido",
         {"INSERT INTO QUARN_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, "
          "NUMERO_FINAL, MOTIVO, "
          "SEQUENCIAL_PEDIDO) VALUES (90, '1', 5, 5, 'Numeração Reservada para o Pedido 7', 7)"},
         [](L& l, F& f) {
             // The register reserves series '1', numbers 5 to 5, for order 7. Order 1 asks for
             // that same number, so the reservation found belongs to another order.
             f.pnlNumeroReservado->setVisible(true);
             // 5 is both the first and the last number of the reserved range, so the match holds
             // at its two ends at once.
             Campo(l, "NUMERO_RESERVADO_NOTA", 5);
             // Must equal the register's SERIE for the range to be found. The refusal then quotes
             // the register's MOTIVO, "Numeração Reservada para o Pedido 7", so the inserted text
             // and the expected text have to change together.
             Campo(l, "SERIE_RESERVADO_NOTA", "1");
         },
         MessageKind::Warning,
         "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 7! "
         "Verifique!"},
        {"07-numero-inutilizado",
         {"INSERT INTO QUARN_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, "
          "NUMERO_FINAL, MOTIVO) "
          "VALUES (91, '1', 1, 10, 'Falha na emissão')"},
         [](L& l, F& f) {
             // Same form state as the row before. What differs is the register, which here names
             // no order at all.
             f.pnlNumeroReservado->setVisible(true);
             // 5 lies inside the registered range 1 to 10, away from both ends, so this row covers
             // a match by range and not by an equal number.
             Campo(l, "NUMERO_RESERVADO_NOTA", 5);
             // With the series filled in, the save gets as far as the range, and the box repeats
             // its MOTIVO, "Falha na emissão", between the fixed sentences.
             Campo(l, "SERIE_RESERVADO_NOTA", "1");
         },
         MessageKind::Warning,
         "Numeração de Nota Fiscal Reservada não permitida! Falha na emissão! Verifique!"},
        {"08-regiao-inexistente",
         {},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_REGIAO_VENDA", 99); },
         MessageKind::Error,
         "Região de Venda não permitida para o usuário! "},
        {"09-sem-equipe",
         {"UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1"},
         nada,
         MessageKind::Information,
         "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."},
        {"09-equipe-de-outro-usuario",
         {"UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1"},
         [](L& l, F&) { Campo(l, "CODIGO_EQUIPE_VENDA", "20"); },
         MessageKind::Information,
         "O usuário \"TESTER\" não possui permissão de cadastro de pedidos\r\nna Equipe de Venda "
         "informada ou a equipe "
         "de venda não existe.\r\n\r\nInforme uma Equipe de Venda válida!",
         nullptr,
         "dbEquipeVenda",
         ModalResult::OK,
         [](L& l) { Campo(l, "CODIGO_EQUIPE_VENDA", ""); }},
        {"09-agente-fora-da-equipe",
         {"UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1"},
         [](L& l, F&) { Campo(l, "CODIGO_EQUIPE_VENDA", "10"); },
         MessageKind::Warning,
         "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada "
         "!",
         nullptr,
         nullptr,
         ModalResult::OK,
         [](L& l) { Campo(l, "CODIGO_EQUIPE_VENDA", ""); }},
        {"11-pedido-duplicado",
         {"UPDATE QUARN_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1",
          "UPDATE QUARN_VEN.PEDIDO SET DATA_ENTREGA = DATE '2024-03-18', DATA_EMISSAO = DATE "
          "'2024-03-14' "
          "WHERE SEQUENCIAL_PEDIDO = 2"},
         [](L& l, F&) { Campo(l, "DATA_ENTREGA", data::DateTime{45369}); },
         MessageKind::Confirmation,
         "Esse cliente já possui pedido para a entrega no dia 18/03/2024. Este pedido foi digitado "
         "em 14/03/2024! "
         "Deseja continuar?",
         nullptr,
         nullptr,
         ModalResult::No},
        {"12-cliente-bloqueado",
         {"INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
          "CODIGO_CLIENTE) "
          "VALUES (1, DATE '2024-03-01', 'L', 101)",
          "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
          "CODIGO_CLIENTE) "
          "VALUES (2, DATE '2024-03-01', 'B', 101)"},
         nada,
         MessageKind::Error,
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"13-remessa-inativa-sefaz",
         {"INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
          "CODIGO_CLIENTE, "
          "TIPO_MOTIVO) VALUES (1, DATE '2024-03-01', 'B', 102, 7)"},
         [](L& l, F&) { Campo(l, "CODIGO_CLIENTE_REMESSA", 102); },
         MessageKind::Error,
         "Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - "
         "INATIVO NA SEFAZ\"!"},
        {"14-cliente-de-outro-agente",
         {"DELETE FROM QUARN_FIN.CLIENTE_REPRESENTANTE"},
         nada,
         MessageKind::Error,
         "Esse Cliente não é deste Representante!"},
        {"16-tabela-bloqueada",
         {"INSERT INTO QUARN_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, "
          "SEQUENCIAL_TABELA_PRECO, DATA, "
          "SITUACAO) VALUES (1, 1, DATE '2024-03-01', 'B')"},
         nada,
         MessageKind::Error,
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"17-tabela-de-outro-agente",
         {"DELETE FROM QUARN_VEN.TABELA_PRECO_REPRESENTANTE"},
         [](L&, F& f) { f.B_TabelaPreco->setEnabled(true); },
         MessageKind::Warning,
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"19-condicao-nao-autorizada",
         {"DELETE FROM QUARN_FIN.CONDICAO_SITUACAO"},
         nada,
         MessageKind::Error,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"21-condicao-fora-da-tabela",
         {"UPDATE QUARN_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA'"},
         nada,
         MessageKind::Warning,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"22-especie-do-cliente",
         {},
         [](L&, F& f) { f.especie_pagamento_cliente = 1; },
         MessageKind::Error,
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a "
         "Condição de Pagamento!",
         nullptr,
         "DBEdit11",
         ModalResult::OK,
         nullptr,
         [](F& f) {
             // Checks that the refusal leaves the edit it focuses with a white background.
             EXPECT_EQ(f.DBEdit11->color(), ui::colors::White);
             // Leaving the species edit checks the customer's species on its own.
             f.especie_pagamento_cliente = 0;
         }},
        {"22-especie-do-agente",
         {},
         [](L&, F&) { Sql("DELETE FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES"); },
         MessageKind::Error,
         "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
         "Pagamento!"},
        {"23-especie-da-regiao",
         {"INSERT INTO QUARN_FIN.REGIAO_ESPECIE_COBRANCA (SEQUENCIAL_REGIAO_VENDA, "
          "ID_ESPECIE_COBRANCA) VALUES (1, 9)"},
         nada,
         MessageKind::Error,
         "Espécie de Cobrança não permitida para esta Região de Venda! "},
        {"24-agente-fora-da-regiao",
         {"DELETE FROM QUARN_FIN.REGIAO_REPRESENTANTE"},
         nada,
         MessageKind::Information,
         "Este agente não é permitido para a região do cliente!"},
        {"24-regiao-de-outro-usuario",
         {"INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
          "CODIGO_REPRESENTANTE) VALUES (2, 201)"},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_REGIAO_VENDA", 2); },
         MessageKind::Information,
         "Região de Venda não permitida para o usuário!\r\nUsuário sem permissão de visualizar "
         "todas as regiões de "
         "venda"},
        {"24-sem-visualizar-pedidos",
         {"UPDATE QUARN_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0",
          "DELETE FROM QUARN_FIN.REGIAO_REPRESENTANTE"},
         nada,
         MessageKind::Information,
         "Este não é um agente válido ou \r\nRegião de Venda não permitida para o usuário! "},
        {"25-categoria-do-agente",
         {"DELETE FROM QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"},
         nada,
         MessageKind::Information,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"25-categoria-de-outra-empresa",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1",
          "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, "
          "CODIGO_EMPRESA) VALUES (1, 2)"},
         nada,
         MessageKind::Information,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"25-categoria-do-cliente",
         {"UPDATE QUARN_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = '1' WHERE CODIGO_EMPRESA = 1"},
         nada,
         MessageKind::Information,
         "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"},
        {"25-filtro-3-como-2",
         {"UPDATE QUARN_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = '3' WHERE CODIGO_EMPRESA = 1",
          "DELETE FROM QUARN_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"},
         nada,
         MessageKind::Information,
         "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  "
         "Pedido!"},
        {"26-cliente-de-outro-agente-pela-entidade",
         {},
         [](L& l, F&) { Campo(l, "CODIGO_ENTIDADE_CLIENTE", 102); },
         MessageKind::Information,
         "Este Cliente não pertence ao Agente informado! "},
        {"27-sem-almoxarifado-de-terceiro",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET RETORNO_BENEF_TERCEIRO = 1"},
         nada,
         MessageKind::Error,
         "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 101 "
         "- Mercado Bom Preço "
         "Ltda"},
        {"28-categoria-em-expedicao",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 WHERE "
          "SEQUENCIAL_CATEGORIA_PEDIDO = 2"},
         [](L& l, F&) {
             // The refusal needs this state together with the category change below. It is set
             // only in the open header, so the stored order is untouched.
             Campo(l, "SITUACAO_PED", "Em Expedição");
             // Moves the order from category 1 to 2. `cadastro` set GERA_CONSISTENCIA_ENTRADA to 1
             // for category 2 alone, so the two categories disagree, and the box names both
             // numbers, the old one and the new one.
             Campo(l, "SEQUENCIAL_CATEGORIA_PEDIDO", 2);
         },
         MessageKind::Information,
         "Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no "
         "parâmetro Gera Consistência "
         "Entrada.\r\nInforme uma categoria com o parâmetro Gera Consistência Entrada, "
         "parametrizado conforme a "
         "categoria anterior, ou caso \r\nseja necessário gere um novo pedido com a categoria "
         "desejada, e transfira as "
         "caixas expedidas pelo programa de \"Exportação Produtos Expedidos\"."},
        {"29-limite-de-credito",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1",
          "UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100"},
         [](L& l, F&) { Campo(l, "SEQUENCIAL_CATEGORIA_PEDIDO", 2); },
         MessageKind::Warning,
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !",
         ".:: Advertência ::."},
        {"30-limite-por-pedido",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1",
          "UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_PEDIDO = 100, CGC_MATRIZ = "
          "NULL"},
         nada,
         MessageKind::Warning,
         "Valor do Pedido Ultrapassou o limite por pedido do Cliente !",
         ".:: Advertência ::."},
        {"31-desconto-promocional",
         {},
         [](L& l, F& f) {
             // The ceiling is put straight into the form's state, so no register is needed. It is
             // set after the form has opened, so that loading the order can't replace it.
             f.promocional_ate = 5;
             // 6 against a ceiling of 5 is refused.
             Campo(l, "DESCONTO_PROMOCIONAL", 6);
         },
         MessageKind::Error,
         "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
        {"32-desconto-especial",
         {},
         [](L& l, F& f) {
             // Each discount has its own ceiling on the form, so this row sets only the one it
             // tests.
             f.especial_ate = 5;
             // 5.5 against a ceiling of 5: the half point matters, because a comparison that
             // dropped the decimals would see 5 and let the discount through.
             Campo(l, "DESCONTO_ESPECIAL", 5.5);
         },
         MessageKind::Error,
         "O desconto especial informado é maior que o desconto especial máximo permitido."},
        {"33-desconto-financeiro",
         {},
         [](L& l, F& f) {
             // This ceiling is paired with the field DESCONTO_DUPLICATA, although the message
             // calls it the financial discount.
             f.financeiro_ate = 2;
             // 3 against a ceiling of 2 is refused.
             Campo(l, "DESCONTO_DUPLICATA", 3);
         },
         MessageKind::Error,
         "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
        {"35-secao-de-outro-cliente",
         {"INSERT INTO QUARN_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (1, "
          "'Açougue')",
          "INSERT INTO QUARN_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (2, "
          "'Padaria')",
          "INSERT INTO QUARN_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) "
          "VALUES (1, 101)"},
         [](L& l, F&) { Campo(l, "ID_SECAO_COMERCIAL", 2); },
         MessageKind::Error,
         "Seção inválida para o cliente informado !"},
        {"36-suframa-vencido",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1",
          "UPDATE QUARN_FIN.CLIENTE SET SUFRAMA = '200100', DATA_VALIDADE_SUFRAMA = DATE "
          "'2024-03-14'"},
         nada,
         MessageKind::Error,
         "A data de validade SUFRAMA deste cliente venceu dia 14/03/2024!\r\nAtualize o cadastro "
         "do Cliente ou escolha "
         "outra Categoria de Pedido que não valide clientes suframa.",
         nullptr,
         nullptr,
         ModalResult::OK,
         nullptr,
         [](F& f) { EXPECT_FALSE(f.Categoria_OK); }},
        {"37-pedido-agrupado",
         {"UPDATE QUARN.CONFIG_QUARN SET UTILIZA_PEDIDO_PLATAFORMA = 1",
          "INSERT INTO QUARN_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) "
          "VALUES (1, 2)"},
         [](L& l, F&) {
             // Grouped while the order was open.
             Sql("INSERT INTO QUARN_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, "
                 "ID_DISTRIBUICAO_PEDIDO, "
                 "SEQUENCIAL_PEDIDO) VALUES (1, 1, 1)");
             // Distribution 1 was registered for order 2 before the list opened, and the insert
             // above has just added order 1 to it. This field is then an unposted change to an
             // order that is already grouped in the database.
             Campo(l, "PEDIDO_PLATAFORMA", 1);
         },
         MessageKind::Error,
         "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de "
         "Pedidos!"},
        {"38-faturado-e-transmitido",
         {},
         [](L& l, F&) {
             // From here on the stored order is 'F' while the open form still holds what it read
             // earlier. The snapshot is taken after `altera`, so this update counts as the state
             // before the save and not as something the save wrote.
             Sql("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1");
             // Ties outgoing invoice 1 to order 1. Its key, 1, is what the next insert points to.
             Sql("INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                 "SEQUENCIAL_PEDIDO, NOTA_SAIDA, "
                 "SITUACAO) VALUES (1, 1, 1, 10, 'F')");
             // Its SEQUENCIAL_NOTA of 1 leads back to the invoice above, which completes the chain
             // from order to invoice to electronic document.
             Sql("INSERT INTO QUARN_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, "
                 "TIPO_DOCUMENTO, SITUACAO) "
                 "VALUES (1, 1, 1, 'I')");
             // Gives the header a situation other than the stored 'F', so the refusal has to come
             // from the database and not from the value in the form.
             Campo(l, "SITUACAO", "A");
         },
         MessageKind::Error,
         "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"},
        {"39-porto-inexistente",
         {"UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1"},
         [](L& l, F& f) {
             // The tab has to be visible for the refusal to bring it to the front: the row expects
             // it to be the active page and the focus to be on DBEdit14.
             f.Tab_Exp->setTabVisible(true);
             // No statement of this row registers a port 77, so the field is filled in but matches
             // nothing. The box asks for a valid value, not merely for some value.
             Campo(l, "SEQUENCIAL_PORTO", 77);
         },
         MessageKind::Warning,
         "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor "
         "válido! Por favor "
         "verifique.",
         nullptr,
         "DBEdit14",
         ModalResult::OK,
         nullptr,
         [](F& f) { EXPECT_EQ(f.PageControl1->activePage(), f.Tab_Exp); }},
        {"45-sem-nota-de-devolucao",
         {},
         [](L&, F& f) { f.pnlNotaDevolucao->setVisible(true); },
         MessageKind::Error,
         "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor "
         "verifique!",
         nullptr,
         "DBNotaDevolucao"},
        {"48-sem-data-de-entrega",
         {"UPDATE QUARN_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = '3' WHERE CODIGO_EMPRESA = 1"},
         nada,
         // The date edit takes the focus only when enabled (the box's own handler enables it).
         MessageKind::Information,
         "É necessário informar a data de entrega!",
         nullptr,
         nullptr,
         ModalResult::OK,
         nullptr,
         [](F& f) { EXPECT_TRUE(f.CheckBox1->isChecked()); }},
        {"49-cliente-inativo",
         {"UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1"},
         nada,
         MessageKind::Error,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"50-agente-inativo",
         {"UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 3"},
         nada,
         MessageKind::Error,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"51-frete-cobrado-do-destinatario",
         {},
         [](L& l, F&) {
             Campo(l, "CODIGO_MODALIDADE_FRETE", 1);
             Campo(l, "COBRAR_FRETE_VENDA", 1);
         },
         MessageKind::Error,
         "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "},
        // The delivery window, checked after the header was posted: the save still rolls back.
        {"janela-0-dias",
         {"UPDATE QUARN_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1"},
         [](L& l, F& f) {
             // The three rows on the delivery window tick this box before they write the date. The
             // row without a delivery date leaves it alone and expects to find it ticked after the
             // refusal.
             f.CheckBox1->setChecked(true);
             // 45367 is Saturday 16/03/2024, counting from 45369, which the duplicate-order row
             // shows as 18/03/2024. With a limit of 0 days, even one day after the 15th is too
             // late.
             Campo(l, "DATA_ENTREGA", data::DateTime{45367});
         },
         MessageKind::Error,
         "Data de Entrega ultrapassou o limite permitido de 0 dias! Verificar o Parametro \"Dias "
         "Máximo Entrega\" nos "
         "cadastro de Parametro Comercial!"},
        {"janela-antes-da-emissao",
         {"UPDATE QUARN_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 5 WHERE CODIGO_EMPRESA = 1"},
         [](L& l, F& f) {
             // Here the limit is 5 days, wide enough that the date can't be refused for being too
             // late.
             f.CheckBox1->setChecked(true);
             // 45365 is 14/03/2024, which falls before the window instead of after it. The box
             // uses the same sentence as for a late date, with the 5 filled in.
             Campo(l, "DATA_ENTREGA", data::DateTime{45365});
         },
         MessageKind::Error,
         "Data de Entrega ultrapassou o limite permitido de 5 dias! Verificar o Parametro \"Dias "
         "Máximo Entrega\" nos "
         "cadastro de Parametro Comercial!"},
        {"janela-dias-uteis",
         {"UPDATE QUARN_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 2, TIPO_DIAS_MAXIMO_ENTREGA = 'U' "
          "WHERE CODIGO_EMPRESA = 1"},
         [](L& l, F& f) {
             // This row also switches the counting to working days, which adds "úteis" to the
             // expected text.
             f.CheckBox1->setChecked(true);
             // 45371 is 20/03/2024. Two working days counted from Friday the 15th are Monday the
             // 18th and Tuesday the 19th, so Wednesday is the first day refused.
             Campo(l, "DATA_ENTREGA", data::DateTime{45371});  // Wednesday; the limit is Tuesday
         },
         MessageKind::Error,
         "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o Parametro "
         "\"Dias Máximo "
         "Entrega\" nos cadastro de Parametro Comercial!"},
    };
    // The table is static, so the reference stays valid after the call.
    return kRecusas;
}

// Joins the order form fixture, which supplies the seeding helpers, the connection, the forms and
// the simulated user, with one row of the table per test.
class CabecalhoRecusas : public OrderFormTest, public ::testing::WithParamInterface<Recusa> {
  protected:
    // What a refused save must leave as it was: the headers and the rows the checks write.
    std::string estado() {
        // Turns the tables into one text, so that two moments can be compared with a single string
        // comparison and a failure prints the rows that differ.
        std::string s;
        // Orders are sorted by key so that the text doesn't depend on the order in which the
        // database returns them. A table that a check of the save starts to write should be added
        // to this list.
        for (const char* sql : {"SELECT * FROM QUARN_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO",
                                "SELECT * FROM QUARN_MAT.INUTILIZACAO_NFE",
                                "SELECT * FROM QUARN_FIN.OCORRENCIA_CLIENTE",
                                "SELECT * FROM QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                                "SELECT * FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE",
                                "SELECT * FROM QUARN_VEN.OCORRENCIA_PEDIDO"}) {
            // Reads what is in the database through the fixture's connection. Edits still pending
            // in the form don't appear here.
            for (const auto& linha : conn().execute(sql).rows) {
                // A comma closes each value and a line break each row, so a value that moves to
                // another column or row changes the text.
                for (const auto& v : linha) s += erpdb::toDebugString(v) + ",";
                s += "\n";
            }
            // Marks the end of a table. An empty table leaves just this line, so a row that
            // vanished from one table and turned up in the next would still show.
            s += "--\n";
        }
        return s;
    }
};

// The order of the steps matters: orders, registers, form, changes, snapshot, expected box, save.
// The checks on the form come next, and leaving it comes last, with the changes discarded.
TEST_P(CabecalhoRecusas, SavingShowsTheRefusalAndWritesNothing) {
    const Recusa& r = GetParam();
    // Company 1 is the one whose PARAMETROS the rows update, so the order has to belong to it for
    // those settings to apply.
    pedido(1, {{"FECHADO", "0"}, {"CODIGO_EMPRESA", "1"}});
    item(1);
    // Some rows need a second order: one compares delivery dates with it, another registers a
    // distribution for it. In the other rows it is a bystander that the snapshot also watches.
    pedido(2, {{"FECHADO", "0"}});
    // Runs after the orders exist, since an UPDATE on order 2 would otherwise find no row and
    // change nothing.
    for (const std::string& sql : r.cadastro) exec(sql);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Gives the header a pending change in each row, including those that pass `nada`. It also
        // makes sure there is unsaved data when the form is left, which the last expected question
        // relies on.
        Campo(*lista, "OBSERVACAO", "Entregar pela manhã");
        r.altera(*lista, f);
        // Taken after `altera`, because some rows write to the database there. Taken any earlier,
        // the order set to 'F' by row 38 would look like a write of the save.
        const std::string antes = estado();
        // The expectation is queued before the save, because the box is answered while `Grava` is
        // still running.
        if (r.titulo != nullptr)
            user.expectMessageBox(r.titulo, r.tipo, r.texto, r.resposta);
        else
            user.expectMessage(r.tipo, r.texto, r.resposta);
        // Calls the form's save within a user action on that form, so the boxes it opens are met
        // by the queued expectation.
        user.act(&f, [&] { f.Grava(); });
        // Zero pending means the refusal did appear. Without this check, a save that raised no box
        // could go unnoticed here.
        EXPECT_EQ(user.pending(), 0u);
        if (r.foco != nullptr) {
            // Stops before the null pointer is used on the next line. Since this is inside a
            // lambda, it leaves only the lambda, and the steps below are skipped.
            ASSERT_NE(f.activeControl(), nullptr);
            EXPECT_EQ(f.activeControl()->name(), r.foco);
        }
        // A refusal must let the user correct the order and try again. This matters most in the
        // delivery window rows, where the header was already posted and has to be back in editing
        // after the rollback.
        EXPECT_EQ(lista->MainTable.state(), data::DatasetState::Edit)
            << "the header stays in editing";
        // For those same rows this is the proof of the rollback: the posted header must have left
        // no trace.
        EXPECT_EQ(estado(), antes);
        // Runs before `desfaz`, while the form is still as the refusal left it.
        if (r.confere) r.confere(f);
        // Puts back valid values so that leaving the field doesn't raise a second box nobody
        // expects. It leaves OBSERVACAO alone, so the header still has changes.
        if (r.desfaz) r.desfaz(*lista);
        // Leaving with unsaved changes asks whether to save. Answering No matters, since Yes would
        // run the save, and its checks, a second time.
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        // Comes last, because it closes the form that the checks above read.
        user.click(*f.B_Sair);
    });
}

// Makes one test per row, named after its id, so a single refusal can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Verificacoes, CabecalhoRecusas, ::testing::ValuesIn(Recusas()),
                         [](const ::testing::TestParamInfo<Recusa>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "01-categoria-desativada" becomes "01_categoria_desativada". An id
                             // with an accent, a space or any other sign would not be a valid
                             // name.
                             std::string nome;
                             for (char c : std::string(info.param.id)) nome += c == '-' ? '_' : c;
                             return nome;
                         });

}  // namespace
}  // namespace orders::testing
