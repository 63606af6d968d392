#pragma once
// The fixture of the order-list tests: a fresh stand-in database (schema only, clock on Friday
// 2024-03-15 10:30) with a small set of registers, the library's connection Data_Base on the
// test session (user TESTER), and helpers that write orders and items column by column.
//
// Registers: companies 1 and 2; regions 1 and 2 (TESTER works in region 1); customers 101 and
// 102; agents 201 and 202 (202 is TESTER's own entity); charging species 1 (minimum per
// instalment 1.234,50) whose minimum order for agent 201 is 100; price table 1 (plain) and 2
// (mix); products 1 (sold in units, weighed in kilos, 2 kg), 2 (by weight, net weight 0) and
// 3 (boxes of 5 kg); sales teams 1 (code "10", TESTER sees the team's orders) and 2 (code
// "20", without TESTER). TESTER may see every order and release prices.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orders/list/SqlPedido.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace orders::testing {

using Colunas = std::map<std::string, std::string>;  // column -> SQL literal

class OrderListTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        database->adopt(&db.connection());
        for (const char* sql : kCadastros) exec(sql);
    }

    erpdb::Connection& conn() { return db.connection(); }
    void exec(const std::string& sql) { conn().execute(sql); }

    // One row of `tabela` from `padrao` with `valores` over it.
    void insere(const std::string& tabela, Colunas padrao, const Colunas& valores) {
        for (const auto& [coluna, valor] : valores) padrao[coluna] = valor;
        std::string nomes, literais;
        for (const auto& [coluna, valor] : padrao) {
            nomes += (nomes.empty() ? "" : ", ") + coluna;
            literais += (literais.empty() ? "" : ", ") + valor;
        }
        exec("INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + literais + ")");
    }

    // An order of company 1 issued today, typed by TESTER, closed, without team; number = key.
    void pedido(int seq, const Colunas& valores = {}) {
        insere("QUARN_VEN.PEDIDO",
               // clang-format off
           {{"SEQUENCIAL_PEDIDO", std::to_string(seq)}, {"NUMERO_PEDIDO", "'" + std::to_string(seq) + "'"},
            {"CODIGO_EMPRESA", "1"}, {"DATA_EMISSAO", "DATE '2024-03-15'"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "1"},
            {"CODIGO_CLIENTE", "101"}, {"SEQUENCIAL_TABELA_PRECO", "1"}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", "1"},
            {"CODIGO_REPRESENTANTE", "201"}, {"SEQUENCIAL_REGIAO_VENDA", "1"}, {"ID_ESPECIE_COBRANCA", "1"},
            {"SITUACAO", "'E'"}, {"FECHADO", "1"}, {"USUARIO_DIGITACAO", "'TESTER'"}, {"SITUACAO_SINTEGRA", "'H'"}},
               // clang-format on
               valores);
    }

    // An item of `pedido`: by default 10 units of product 3 at 50 (value 500), not shipped.
    void item(int pedido, const Colunas& valores = {}) {
        insere("QUARN_VEN.ITEM_PEDIDO",
               // clang-format off
           {{"SEQUENCIAL_ITEM_PEDIDO", std::to_string(++ultimoItem)}, {"SEQUENCIAL_PEDIDO", std::to_string(pedido)},
            {"SEQUENCIAL_PRODUTO", "3"}, {"TIPO_UNIDADE_MEDIDA", "'U'"}, {"EXPEDIDO", "0"},
            {"VALOR_UNITARIO", "50"}, {"QUANTIDADE", "10"}, {"QUANTIDADE_EXPEDIDO", "0"}, {"QUANTIDADE_PESO", "0"}},
               // clang-format on
               valores);
    }

    void funcionario(const std::string& colunas) {
        exec("UPDATE QUARN_RH.FUNCIONARIO SET " + colunas + " WHERE USERNAME = 'TESTER'");
    }

    using Linha = std::map<std::string, data::Variant>;

    // The rows of the order query as created (markers empty), for company 1.
    std::vector<Linha> lista(int consulta = 0, int somenteAguardando = 0) {
        data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(SqlPedido::MainTable);
        for (data::Param& p : q.params()) p.clear();
        q.paramByName("CODIGO_EMPRESA").setAsFloat(1);
        q.paramByName("CONSULTA").setAsFloat(consulta);
        q.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setAsFloat(somenteAguardando);
        q.open();
        std::vector<Linha> linhas;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            for (const std::string& nome : q.fieldNames()) l[nome] = q.fieldByName(nome).value();
            linhas.push_back(std::move(l));
        }
        return linhas;
    }
    // The numbers of the listed orders, in the list's order.
    std::vector<std::string> numeros(int consulta = 0, int somenteAguardando = 0) {
        std::vector<std::string> r;
        for (const Linha& l : lista(consulta, somenteAguardando))
            r.push_back(l.at("NUMERO_PEDIDO").toText());
        return r;
    }
    // The row of order `numero` (the first when it is listed twice).
    Linha linha(const std::string& numero) {
        for (Linha& l : lista())
            if (l.at("NUMERO_PEDIDO").toText() == numero) return l;
        ADD_FAILURE() << "order " << numero << " is not listed";
        return {};
    }

    static constexpr const char* kCadastros[] = {
        "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
        "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Distribuidora "
        "Dois')",
        "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)",
        "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (2)",
        "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, "
        "GERAR_ROMANEIO_PEDIDO, "
        "CONTROLA_NUMERACAO_PEDIDO) VALUES ('METODO_A', 1058, 1, 0)",
        "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, "
        "CORTE_AUTOMATICO_PEDIDO, "
        "FILTRO_DIGITACAO_PEDIDO, EXPEDICAO_MANUAL_SIMPLIFICADA) VALUES (1, 'R', 0, 'R', 0)",
        "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, "
        "CORTE_AUTOMATICO_PEDIDO, "
        "FILTRO_DIGITACAO_PEDIDO, EXPEDICAO_MANUAL_SIMPLIFICADA) VALUES (2, 'F', 1, 'E', 1)",
        "INSERT INTO QUARN_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (1, 'Sul')",
        "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, "
        "SEQUENCIAL_SETOR_VENDA) VALUES (1, 'Litoral', 1)",
        "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, "
        "SEQUENCIAL_SETOR_VENDA) VALUES (2, 'Serra', 1)",
        "INSERT INTO QUARN_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, "
        "'TESTER')",
        "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES "
        "(1, 'Ativo')",
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
        "VALIDA_MINIMO_PARCELAS, "
        "VALOR_MINIMO_PARCELA) VALUES (1, 'Boleto', 'BL', 1, 1234.5)",
        "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, 1, 'À Vista')",
        "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
        "NUMERO_TABELA, DESCRICAO, "
        "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 1, 100, 'Padrão', 'U', 0)",
        "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
        "NUMERO_TABELA, DESCRICAO, "
        "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (2, 1, 200, 'Mix', 'P', 1)",
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "NECESSITA_APROVACAO, "
        "MODELO_DOCUMENTO) VALUES (1, 'Venda', 'N', '55')",
        "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "NECESSITA_APROVACAO, "
        "MODELO_DOCUMENTO) VALUES (2, 'Bonificação', 'S', '55')",
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_LIQUIDO, "
        "CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) VALUES (1, 'P1', 'Picanha', 2, 'KG', 'PC')",
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_LIQUIDO, "
        "CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) VALUES (2, 'P2', 'Alcatra', 0, NULL, 'KG')",
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_LIQUIDO, "
        "CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) VALUES (3, 'P3', 'Linguiça', 5, NULL, 'CX')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, "
        "FANTASIA, CPF_CNPJ, UF) "
        "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço', '12345678000190', 'SC')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, "
        "FANTASIA, CPF_CNPJ, UF) "
        "VALUES (2, 102, 'Açougue São João', 'Casa de Carnes', '98765432000110', 'SC')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (3, "
        "201, 'Agente Oeste')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (4, "
        "202, 'Agente Tester')",
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, "
        "CGC, CGC_MATRIZ, "
        "TIPO_PESSOA, UF, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (101, 1, 'Mercado Bom Preço Ltda', "
        "'Bom Preço', "
        "'12345678000190', '12345678000190', 'J', 'SC', 1)",
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, "
        "CGC, CGC_MATRIZ, "
        "TIPO_PESSOA, UF, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (102, 2, 'Açougue São João', 'Casa "
        "de Carnes', "
        "'98765432000110', '12345678000190', 'F', 'SC', 1)",
        "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 3)",
        "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (202, 4)",
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, "
        "PEDIDO_MINIMO) "
        "VALUES (201, 1, 100)",
        "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, ID_ENTIDADE, "
        "VISUALIZAR_PEDIDOS, "
        "VISUALIZA_PEDIDOS_USUARIO, CANCELAR_PEDIDO, PERMITE_LIBERAR_PRECO_VENDA) VALUES (1, "
        "'TESTER', 'Tester', 4, 1, 0, "
        "1, 1)",
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
        "VALUES (1, '10', 'Grandes Contas')",
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
        "VALUES (2, '20', 'Varejo')",
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, "
        "VISUALIZA_PEDIDO_EQUIPE) VALUES (1, 'TESTER', 1)",
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, "
        "VISUALIZA_PEDIDO_EQUIPE) VALUES (2, 'OUTRO', 1)",
    };

    erpdb::testing::TestDatabase db;
    // The library's Data_Base on the test session; a fixture that needs the library's data module
    // (whose Database1 is Data_Base) resets it first.
    std::optional<data::Database> database{std::in_place, "Data_Base"};
    int ultimoItem = 0;
};

}  // namespace orders::testing
