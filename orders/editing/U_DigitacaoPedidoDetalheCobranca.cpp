// The order's commercial terms: the price table, the payment condition and the charging species,
// their searches and exits, the customer's default species, and the rule that opens the first
// item of a new order once every header field was accepted.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using cabecalho::Foca;
using cabecalho::Recusa;
using framework::ConsultaAberta;
using U_DigitacaoPedidoDetalheProduto::Literal;

// True when the query returns at least one row. The rows are never read, so the callers pass
// either a SELECT 1 or a whole search statement just to learn whether it would find anything.
bool existe(const std::string& sql, framework::Parametros parametros) {
    return !ConsultaAberta(sql, parametros)->isEmpty();
}

// Reads a numeric sales parameter from the query the order list keeps open. An inactive or empty
// query gives 0, as does a value that does not convert, so callers cannot tell a missing parameter
// from one set to zero.
double parametroVenda(IListaDePedidos& lista, const char* coluna) {
    data::Query& q = lista.ConsultaParametros();
    if (!q.isActive() || q.isEmpty()) return 0;
    return q.fieldByName(coluna).value().toFloatOrZero();
}

// "Não há" unless the species checks a minimum instalment, then that minimum.
std::string minimoDaParcela(const data::Variant& valida, const data::Variant& minimo) {
    // The minimum counts only when the flag reads exactly "1". A flag of "0" with a minimum of 50
    // still gives "Não há", while "1" with 50 gives the amount with two decimals.
    if (valida.toText() != "1") return "Não há";
    return data::formatFloat(",0.00", minimo.toFloatOrZero());
}

}  // namespace

data::Variant TF_DigitacaoPedidoDetalhe::Pesquisa(const std::string& sql, int resultado,
                                                  int operador, int campo) {
    // Open takes campo before operador, the reverse of this method's own order. The call
    // Pesquisa(sql, 2, 3, 1) therefore reaches Open as 2, 1, 3, and swapping either side alone
    // would silently change the search.
    return C_PesquisaGlobal5::F_PesquisaGlobal5->Open(sql, resultado, campo, operador,
                                                      C_PesquisaGlobal5::pgWordSearch);
}

// ---- Price table ----

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(ui::Component*) {
    Foca(DBEdit5);
    const data::Variant escolhido = Pesquisa(alimentaSqlTabelaPreco("L"), 2, 3, 1);
    if (escolhido.isNullOrEmpty()) return;
    // Only a record in Browse needs to be put into edit. During an insert or an edit already under
    // way the dataset is left as it is, because the assignment that follows needs a writable
    // record and nothing more.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("NUMERO_TABELA").setValue(escolhido);
    // Calling the exit handler directly puts a table picked in the search through the same checks
    // as a typed one, and fills the type, flags and description that depend on it.
    DBEdit5Exit(DBEdit5);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(ui::Component*) {
    // An emptied field is not refused. The old description is wiped only while the record is being
    // edited, since writing to a field in Browse is not allowed.
    if (base::trimSpaces(DBEdit5->text()).empty()) {
        if (MainTable->state() != data::DatasetState::Browse)
            Campo("DESCRICAO_TABELA_PRECO").setAsString("");
        return;
    }
    const data::Variant numero = Campo("NUMERO_TABELA").value();
    // Merely tabbing through the field ends here: with no table number, or with no change in the
    // record, neither the queries nor the first-item rule run again.
    if (numero.toFloatOrZero() == 0 || !U_QUARN::RegistroAlterado(MainTable)) return;
    auto situacao = ConsultaAberta(SqlPedidoDetalhe::SituacaoTabelaPreco,
                                   {{"N", data::Variant(numero.toText())}});
    // Only situation "B" is refused here. A number with no row at all passes this test and is
    // caught by the permission query further down, which then finds nothing.
    if (!situacao->isEmpty() && situacao->fieldByName("SITUACAO").asString() == "B")
        Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!",
               ui::MessageKind::Warning, DBEdit5);
    // Serves twice: as a parameter of the permission query, and compared with 1 to decide whether
    // the description is looked up within the company. A missing parameter arrives as 0, which
    // means not decentralised.
    const double descentralizada = parametroVenda(Lista(), "TABELA_PRECO_DESCENTRALIZADA");
    auto tabela = ConsultaAberta(SqlPedidoDetalhe::TabelaPrecoPermitida,
                                 {{"NUMERO_TABELA", numero},
                                  {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
                                  {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
                                  {"DESCENTRALIZADA", data::Variant(descentralizada)},
                                  {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").value()}});
    // The lines after this read fields of the row, so they depend on Recusa leaving the method
    // when the query is empty.
    if (tabela->isEmpty())
        Recusa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!",
               ui::MessageKind::Warning, DBEdit5);
    Campo("TIPO_PRECO").setValue(tabela->fieldByName("TIPO_PRECO").value());
    FlagsDaTabela(tabela->fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                  tabela->fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero());
    // Must come after the flags above, because for country 5860 it sets them again from the
    // table's currency index, and that later value is the one meant to stay.
    DescricaoDaTabela(descentralizada == 1);
    // Reached only when both refusals were passed. The flag has to be set before
    // RegraPrimeiroItem, which tests it.
    TabelaPreco_OK = true;
    AtualizaBotaoFechar();
    RegraPrimeiroItem();
}

// The list's negotiated-quantity flags, the header's copy of them and the grid columns that
// depend on the unit variation.
void TF_DigitacaoPedidoDetalhe::FlagsDaTabela(const std::string& tipoQtde, double variacao) {
    // Both flags need a variation of 1, and the type picks which one is on: "P" with 1 gives true,
    // false; "I" with 1 gives false, true; either type with 0 gives false, false.
    Lista().DefineQtdeNegociada(tipoQtde == "P" && variacao == 1, tipoQtde == "I" && variacao == 1);
    Campo("TIPO_QTDE_NEGOCIADA").setAsString(tipoQtde);
    Campo("VARIACAO_UNIDADE_VENDIDA").setAsFloat(variacao);
    ColunasDeVariacaoDeUnidade();
}

// The table's description; for country 5860 with its currency index, which the items read.
void TF_DigitacaoPedidoDetalhe::DescricaoDaTabela(bool descentralizada) {
    const bool paraguai = U_QUARN::LeConfiguracao("codigo_pais_empresa").toText() == "5860";
    const data::Variant numero = Campo("NUMERO_TABELA").value();
    const data::Variant empresa = Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value();
    // The lookup is narrowed to the company when prices are decentralised or the country is 5860.
    // In the other cases the condition stays empty and the table number alone identifies the
    // table.
    const std::string condicao =
        descentralizada || paraguai ? "CODIGO_EMPRESA = " + cabecalho::Inteiro(empresa) : "";
    Campo("DESCRICAO_TABELA_PRECO")
        .setValue(U_QUARN::BuscaCampo("QUARN_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA",
                                      condicao, numero)
                      .toText());
    if (!paraguai) return;
    auto indice = ConsultaAberta(SqlPedidoDetalhe::IndiceDaTabelaPreco,
                                 {{"NUMERO_TABELA", numero}, {"CODIGO_EMPRESA", empresa}});
    // Set to 0 when the table has no index, so the items do not go on using the index of a table
    // chosen earlier.
    vIndiceDolar = indice->isEmpty() ? 0 : indice->fieldByName("CODIGO_INDICE").asFloat();
    if (indice->isEmpty()) return;
    // Appends the index to the description just written: a table "VAREJO" with an index "DOLAR"
    // shows as "VAREJO - DOLAR".
    Campo("DESCRICAO_TABELA_PRECO")
        .setAsString(Campo("DESCRICAO_TABELA_PRECO").asString() + " - " +
                     indice->fieldByName("DESCRICAO").asString());
    FlagsDaTabela(indice->fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                  indice->fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero());
}

// ---- Payment condition ----

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(ui::Component*) {
    Foca(DBEdit6);
    const std::string cliente = Literal(Campo("CODIGO_CLIENTE").asString());
    const std::string empresa = Literal(Campo("CODIGO_EMPRESA").asString());
    const std::string tabela = Literal(Campo("NUMERO_TABELA").asString());
    // Offers only conditions that the exit handler's rules would look for: linked to the
    // customer's situation for this company or for none in particular, having instalments, and
    // fitting the price table. The fit depends on TIPO_PRECO: 'CA' goes through the table's own
    // conditions, 'CO' through its priced items, and 'UN' takes any condition. DISTINCT merges a
    // condition linked both to the company and to no company. The values are embedded in the text
    // because Pesquisa takes no parameters.
    const std::string sql =
        "SELECT DISTINCT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" "
        "FROM QUARN_VEN.CONDICAO_PAGAMENTO CP, QUARN_FIN.CONDICAO_SITUACAO S, QUARN_FIN.CLIENTE C "
        "WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE "
        "= " +
        cliente + " AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = " + empresa +
        ") AND EXISTS (SELECT 1 FROM QUARN_VEN.PARCELA_CONDICAO P "
        "WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "AND (EXISTS (SELECT 1 FROM QUARN_VEN.TABELA_PRECO_CONDICAO TC, QUARN_VEN.TABELA_PRECO T "
        "WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.TIPO_PRECO = 'CA' "
        "AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "AND T.NUMERO_TABELA = " +
        tabela +
        ") OR EXISTS (SELECT 1 FROM QUARN_VEN.ITEM_PRECO I, QUARN_VEN.TABELA_PRECO T "
        "WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.TIPO_PRECO = 'CO' "
        "AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "AND T.NUMERO_TABELA = " +
        tabela +
        ") OR EXISTS (SELECT 1 FROM QUARN_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' "
        "AND T.NUMERO_TABELA = " +
        tabela + "))";
    const data::Variant escolhido = Pesquisa(sql, 2, 3, 1);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("CODIGO_CONDICAO_PAGAMENTO").setValue(escolhido);
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(ui::Component*) {
    const bool editando = MainTable->state() != data::DatasetState::Browse;
    if (base::trimSpaces(DBEdit6->text()).empty()) {
        if (editando) {
            Campo("DESCRICAO_CONDICAO_PAGAMENTO").setAsString("");
            // With the sequence number cleared, DBEdit11Exit skips EspecieDaCondicao, as there is
            // no condition to test the species against.
            Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").clear();
        }
        return;
    }
    const data::Variant codigo = Campo("CODIGO_CONDICAO_PAGAMENTO").value();
    const data::Variant sequencial =
        U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                            "CODIGO_CONDICAO_PAGAMENTO", "", codigo);
    // Code 0 with no matching record counts as no condition and ends quietly. Another unregistered
    // code goes on and is refused at the latest by the instalment check, whose join on the code
    // finds no condition.
    if ((sequencial.isNullOrEmpty() && base::trimSpaces(codigo.toText()) == "0") ||
        !U_QUARN::RegistroAlterado(MainTable))
        return;
    Campo("DESCRICAO_CONDICAO_PAGAMENTO")
        .setValue(U_QUARN::BuscaCampo("QUARN_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                      "CODIGO_CONDICAO_PAGAMENTO", "", codigo)
                      .toText());
    // The user types the code, but the rest of the order works with this sequence number: the
    // species search and EspecieDaCondicao both pass it to the permission function.
    Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(sequencial);
    if (!existe(SqlPedidoDetalhe::CondicaoAutorizadaAoCliente,
                {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", sequencial},
                 {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").value()}}))
        Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!",
               ui::MessageKind::Error);
    if (!existe("SELECT 1 FROM QUARN_VEN.PARCELA_CONDICAO P, QUARN_VEN.CONDICAO_PAGAMENTO C "
                "WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
                "AND C.CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
                {{"CODIGO", codigo}}))
        Recusa("Esta Condição de Pagamento não possui parcelas cadastradas !",
               ui::MessageKind::Warning);
    // Last of three refusals: first the customer's authorisation, then the existence of
    // instalments, then the price table. It reads the table number now in the order, so the result
    // depends on the table chosen before the condition.
    if (!existe(SqlPedidoDetalhe::TabelaPrecoDaCondicao,
                {{"N", Campo("NUMERO_TABELA").value()}, {"C", sequencial}}))
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
               ui::MessageKind::Warning);
    CondicaoPagamento_OK = true;
    RegraPrimeiroItem();
    Visualiza_Descontos();
    CarregaCreditoCliente();
}

// ---- Charging species ----

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(ui::Component*) {
    Foca(DBEdit11);
    // When this switch is on there is no search by customer or representative, and DBEdit11Exit
    // likewise skips the check against those lists.
    if (buscaEspecieCobrancaVenda_) return;
    // Chooses whose list of species applies. With 1 the statement joins the customer's list, with
    // any other value the representative's; EspecieDoClienteOuRepresentante makes the same choice,
    // so the two must change together.
    const bool doCliente = especie_pagamento_cliente == 1;
    const std::string sql =
        std::string(
            "SELECT E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", "
            "DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', "
            "'AV', 'À Vista', 'CT', 'Cartão de Crédito', E.TIPO) \"Tipo\" "
            "FROM QUARN_FIN.ESPECIE_COBRANCA E, ") +
        (doCliente ? "QUARN_FIN.ESPECIE_COBRANCA_CLIENTE L WHERE L.CODIGO_CLIENTE = " +
                         cabecalho::Inteiro(Campo("CODIGO_CLIENTE").value())
                   : "QUARN_FIN.ESPECIE_COBRANCA_REPRES L WHERE L.CODIGO_REPRESENTANTE = " +
                         cabecalho::Inteiro(Campo("CODIGO_REPRESENTANTE").value())) +
        " AND L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND "
        "QUARN_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, " +
        cabecalho::Inteiro(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()) + ") = 1";
    // Runs the search statement once beforehand, so that an empty list is explained by a message
    // rather than by a blank search window. The parameter list is empty because the values are
    // already in the text.
    if (!existe(sql, {}))
        Recusa(doCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas "
                           "na Condição, verifique!"
                         : "As Espécies de Cobrança permitidas neste Representante não estão "
                           "cadastradas na Condição, verifique!",
               ui::MessageKind::Warning);
    const data::Variant escolhido = Pesquisa(sql, 2, 3, 1);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("ID_ESPECIE_COBRANCA").setValue(escolhido);
    DBEdit11Exit(DBEdit11);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(ui::Component*) {
    const bool editando = MainTable->state() != data::DatasetState::Browse;
    if (base::trimSpaces(DBEdit11->text()).empty()) {
        if (editando)
            for (const char* c :
                 {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                Campo(c).setAsString("");
        return;
    }
    const data::Variant especie = Campo("ID_ESPECIE_COBRANCA").value();
    if (especie.toFloatOrZero() == 0 || !U_QUARN::RegistroAlterado(MainTable)) return;
    // Permission depends on the payment condition, so it is tested only once the order has one.
    // This call also fills the description, the type and the minimum instalment.
    if (Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero() > 0)
        EspecieDaCondicao(especie);
    if (!buscaEspecieCobrancaVenda_) EspecieDoClienteOuRepresentante(especie);
    EspeciePagamento_OK = true;
    // Reads the type that EspecieDaCondicao may just have written, so it has to stay after that
    // call. Only "CT" shows the payment situation panel.
    const bool cartao = Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT";
    pnlSituacaoPagamento->setVisible(cartao);
    // The waiting text is written only over a null, so a card situation already recorded on the
    // order is kept.
    if (cartao && Campo("DESCRICAO_CARTAO_SITUACAO").isNull())
        Campo("DESCRICAO_CARTAO_SITUACAO").setAsString("Aguardando geração do link.");
    AjustaPainelSituacaoCliente();
    RegraPrimeiroItem();
    Foca(CheckBox1);
}

void TF_DigitacaoPedidoDetalhe::EspecieDaCondicao(const data::Variant& especie) {
    // The permission function is part of the lookup's condition, so a species that does not exist
    // and one the condition does not allow both come back as null. That is why a single message
    // covers both cases.
    const std::unique_ptr<data::Params> registro = U_QUARN::BuscaRegistro(
        "QUARN_FIN.ESPECIE_COBRANCA",
        "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA", "ID_ESPECIE_COBRANCA",
        "QUARN_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, " +
            cabecalho::Inteiro(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()) + ") = 1",
        especie);
    // The old description and minimum are wiped before the refusal so they do not appear beside
    // the rejected code. The lines after this block dereference the record and rely on Recusa not
    // returning.
    if (registro == nullptr) {
        Campo("DESCRICAO_ESPECIE_COBRANCA").setAsString("");
        Campo("DESCR_VALOR_MIN_PARCELA").setAsString("");
        Recusa(
            "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!",
            ui::MessageKind::Warning);
    }
    Campo("DESCRICAO_ESPECIE_COBRANCA").setValue(registro->byName("DESCRICAO").value());
    Campo("TIPO_ESPECIE_COBRANCA").setValue(registro->byName("TIPO").value());
    Campo("DESCR_VALOR_MIN_PARCELA")
        .setAsString(minimoDaParcela(registro->byName("VALIDA_MINIMO_PARCELAS").value(),
                                     registro->byName("VALOR_MINIMO_PARCELA").value()));
}

void TF_DigitacaoPedidoDetalhe::EspecieDoClienteOuRepresentante(const data::Variant& especie) {
    // Exactly one list is consulted: when the customer's applies, the representative's is not
    // looked at, even if the species appears there.
    if (especie_pagamento_cliente == 1) {
        if (!existe("SELECT 1 FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C "
                    "AND ID_ESPECIE_COBRANCA = :E",
                    {{"C", Campo("CODIGO_CLIENTE").value()}, {"E", especie}}))
            Recusa("Essa Espécie Cobrança não é autorizada para este Cliente!",
                   ui::MessageKind::Warning);
        return;
    }
    if (!existe("SELECT 1 FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :R "
                "AND ID_ESPECIE_COBRANCA = :E",
                {{"R", Campo("CODIGO_REPRESENTANTE").value()}, {"E", especie}}))
        Recusa("Essa Espécie Cobrança não é deste Representante!", ui::MessageKind::Warning);
}

// Writes a species found by a default with what the order shows of it: description, type and
// minimum instalment; "Não há" and no type when the species is not registered.
void TF_DigitacaoPedidoDetalhe::DadosDaEspecie(const data::Variant& especie) {
    Campo("ID_ESPECIE_COBRANCA").setValue(especie);
    // Looks the species up by its id alone, without the condition's permission test that
    // EspecieDaCondicao adds. A missing record is therefore not refused here, only shown with
    // blank texts.
    const std::unique_ptr<data::Params> registro =
        U_QUARN::BuscaRegistro("QUARN_FIN.ESPECIE_COBRANCA",
                               "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA",
                               "ID_ESPECIE_COBRANCA", "", especie);
    if (registro == nullptr) {
        Campo("DESCRICAO_ESPECIE_COBRANCA").setAsString("");
        Campo("TIPO_ESPECIE_COBRANCA").setAsString("");
        Campo("DESCR_VALOR_MIN_PARCELA").setAsString("Não há");
        return;
    }
    Campo("DESCRICAO_ESPECIE_COBRANCA").setValue(registro->byName("DESCRICAO").value());
    Campo("TIPO_ESPECIE_COBRANCA").setValue(registro->byName("TIPO").value());
    Campo("DESCR_VALOR_MIN_PARCELA")
        .setAsString(minimoDaParcela(registro->byName("VALIDA_MINIMO_PARCELAS").value(),
                                     registro->byName("VALOR_MINIMO_PARCELA").value()));
}

double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double codigoEmpresa,
                                                             double codigoCliente,
                                                             double codigoCategoria,
                                                             double sequencialCondicaoPagamento) {
    // Tries three sources in order: a species permitted for the customer under this condition, the
    // one on the customer's last invoiced order in the same category and company, and the general
    // sales parameter. If the first finds nothing and the last order used 7, the result is 7 and
    // the parameter is not read.
    auto doCliente = ConsultaAberta(
        SqlPedidoDetalhe::CobrancasPermitidasNaCondicao,
        {{"CODIGO_CLIENTE", data::Variant(codigoCliente)},
         {"SEQUENCIAL_CONDICAO_PAGAMENTO", data::Variant(sequencialCondicaoPagamento)}});
    double especie =
        doCliente->isEmpty() ? 0 : doCliente->fieldByName("ID_ESPECIE_COBRANCA").asFloat();
    // Zero stands for "not found" throughout, whether the query was empty or the stored value was
    // zero, so either case moves on to the next source.
    if (especie == 0) {
        auto ultimo =
            ConsultaAberta(SqlPedidoDetalhe::CobrancaDoUltimoPedidoFaturado,
                           {{"CODIGO_CLIENTE", data::Variant(codigoCliente)},
                            {"SEQUENCIAL_CATEGORIA_PEDIDO", data::Variant(codigoCategoria)},
                            {"CODIGO_EMPRESA", data::Variant(codigoEmpresa)}});
        especie = ultimo->isEmpty()
                      ? 0
                      : ultimo->fieldByName("ID_ESPECIE_COBRANCA").value().toFloatOrZero();
    }
    if (especie != 0) return especie;
    // May itself be 0 when the parameter is absent, so callers have to be ready for no default at
    // all.
    return parametroVenda(Lista(), "ID_ESPECIE_COBRANCA_PADRAO");
}

// ---- The first item ----

bool TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() const {
    // Each flag records that one header field was accepted. The exits for price table, condition
    // and species set three of them; one flag still false is enough to hold back the first item.
    return Agente_OK && Cliente_OK && Secao_OK && Categoria_OK && DataEntrega_OK &&
           TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok &&
           QuantidadePrevista_OK;
}

void TF_DigitacaoPedidoDetalhe::RegraPrimeiroItem() {
    // The three exits above each call this after setting their flag, so the fields may be filled
    // in any order and the last one accepted opens the item. Orders not being inserted stop here.
    if (!Inserindo() || !CabecalhoCompleto()) return;
    B_AdicionaClick(B_Adiciona);
    // The extra group and the two menu entries are shown only for origin "BO"; for other origins
    // the work ends with the item just opened.
    if (Origem() != "BO") return;
    gbAdicionaItensBO->setVisible(true);
    EntradaMenuItens(7)->setVisible(true);
    EntradaMenuItens(8)->setVisible(true);
    // The group stays visible on an invoiced order, but its controls are disabled when the
    // situation is "Faturado".
    U_QUARN::HabilitaControles(*gbAdicionaItensBO, Campo("SITUACAO_PED").asString() != "Faturado");
}

}  // namespace U_DigitacaoPedidoDetalhe
