// The order's customer: its search, and its exit, which checks that the customer is the agent's
// (and in the region), copies the customer into the order and defaults the category, price
// table, payment condition and charging species from the customer's and the agent's
// registrations, checks the customer's address and opens the first item of a complete new order.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/EnderecoCliente.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using cabecalho::Foca;
using cabecalho::Inteiro;
using cabecalho::Recusa;
using framework::ConsultaAberta;

double parametroVenda(IListaDePedidos& lista, const char* coluna) {
    data::Query& q = lista.ConsultaParametros();
    // A closed or empty parameter query reads as 0, so a company without parameters behaves as if
    // the option were off.
    if (!q.isActive() || q.isEmpty()) return 0;
    return q.fieldByName(coluna).value().toFloatOrZero();
}

bool temValor(const data::Field& f) {
    // Null and 0 both mean not filled in, since the header's keys can hold either.
    return !f.isNull() && f.value().toFloatOrZero() != 0;
}

const char* const kSemRegiao =
    " Este cliente não tem uma região de venda cadastrada.\r\n Cadastre uma região para o "
    "cliente ou informe uma região \r\n na tela de seleção de pedidos.";

}  // namespace

// ---- Search ----

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(ui::Component*) {
    Foca(DBEdit4);
    const bool regiao = vFiltro_digitacao_pedido == "R";
    // In region mode the agent counts as known by its entity code; outside it the agent filter
    // depends on CODIGO_REPRESENTANTE.
    const bool comAgente = !Campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull();
    std::string sql =
        "SELECT DISTINCT V.CODIGO_ENTIDADE \"Código\", V.FANTASIA \"Fantasia\", V.NOME \"Razão "
        "Social\", V.CPF_CNPJ \"CNPJ\" FROM QUARN_VEN.V_ENTIDADE V, QUARN_FIN.CLIENTE C, "
        "QUARN_FIN.CLIENTE_REPRESENTANTE CR WHERE C.ID_ENTIDADE = V.ID_ENTIDADE AND "
        "CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE";
    const std::string agente = Inteiro(Campo("CODIGO_REPRESENTANTE").value());
    // Only links that were not excluded count. The text is built in advance and joined to the
    // statement only in the branches below that have an agent.
    const std::string ativo =
        " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND "
        "CR.CODIGO_REPRESENTANTE = " +
        agente;
    // Decided before the search and used after it: with the agent known in region mode the
    // customer's exit runs at once, otherwise PreencheDadosCliente fills the customer and looks
    // for its agent.
    const bool escolhaDireta = regiao && comAgente;
    if (!regiao) {
        if (!Campo("CODIGO_REPRESENTANTE").isNull()) sql += ativo;
    } else if (comAgente) {
        sql += ativo;
        // An order with region 12 searches only customers of region 12. An order without one
        // accepts the regions of its agent, read from key 2, which must be filled before Pesquisa
        // runs the statement.
        if (temValor(Campo("SEQUENCIAL_REGIAO_VENDA"))) {
            sql += " AND C.SEQUENCIAL_REGIAO_VENDA = " +
                   Inteiro(Campo("SEQUENCIAL_REGIAO_VENDA").value());
        } else {
            RegioesDoRepresentante(Campo("CODIGO_REPRESENTANTE").value().toFloatOrZero());
            sql +=
                " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE "
                "CHAVE = 2)";
        }
    }
    // Sorts by the second column, the Fantasia name.
    sql += " ORDER BY 2";
    const data::Variant escolhido = Pesquisa(sql, 1, 3, 2);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    // The entity code is what the search returns; CODIGO_CLIENTE and the name are filled later
    // from Q_Cliente.
    Campo("CODIGO_ENTIDADE_CLIENTE").setValue(escolhido);
    if (escolhaDireta)
        DBEdit4Exit(DBEdit4);
    else
        PreencheDadosCliente();
}

// Key 2 of the key table holds the agent's sales regions (0 alone when it has none).
void TF_DigitacaoPedidoDetalhe::RegioesDoRepresentante(double representante) {
    // Cleared first, or the regions of the agent used before would still be in the list.
    U_QUARN::LimpaClausulaIn(2);
    auto q = ConsultaAberta(
        "SELECT SEQUENCIAL_REGIAO_VENDA FROM QUARN_FIN.REGIAO_REPRESENTANTE WHERE "
        "CODIGO_REPRESENTANTE = :R",
        {{"R", data::Variant(representante)}});
    // An agent with regions 3 and 8 leaves rows 3 and 8. An agent with none leaves a single 0, and
    // the loop below then has no row to add.
    if (q->isEmpty()) U_QUARN::InsereClausulaIn(2, data::Variant(0.0));
    for (q->first(); !q->eof(); q->next())
        U_QUARN::InsereClausulaIn(2, data::Variant(q->field(0).value().toFloat()));
}

// ---- Exit ----

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(ui::Component*) {
    // Keeps the code the field had on entry; the exit compares it with the new one to tell a
    // changed customer from a mere passage through the field. An empty field counts as 0.
    vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE").value().toFloatOrZero();
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component*) {
    if (base::trimSpaces(DBEdit4->text()).empty()) {
        // Leaving the field blank empties the customer's code and name only when the order can be
        // written; the state code is dropped in either case, and none of the checks below run.
        if (MainTable->state() != data::DatasetState::Browse) {
            Campo("CODIGO_CLIENTE").clear();
            Campo("NOME_CLIENTE").clear();
        }
        vUf_Cliente.clear();
        return;
    }
    // Without an agent the customer's data are filled first. That may set an agent and run this
    // exit again from inside, so the next test reads the field anew instead of being an else.
    if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull() && U_QUARN::RegistroAlterado(MainTable))
        PreencheDadosCliente();
    // Read after the filling above and before ClienteDoRepresentante and RegiaoDoCliente, which
    // both compare it with the old code.
    vcodClienteNovo = Campo("CODIGO_ENTIDADE_CLIENTE").value().toFloatOrZero();
    if (!Campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull() && U_QUARN::RegistroAlterado(MainTable)) {
        ClienteDoRepresentante();
        // With sair set the customer's data and defaults are left alone and only the close button
        // is updated.
        if (!sair) {
            // The order of these steps matters. DadosDoCliente supplies the customer code the
            // others search by, the price table filters the conditions, and the condition filters
            // the charges. PrimeiroItemDoCliente comes last because it reads the flags the earlier
            // steps set.
            DadosDoCliente();
            Visualiza_Descontos();
            Cliente_OK = true;
            AtualizaLocalEntrega();
            RegiaoDoCliente(false);
            CategoriaPadrao();
            TabelaPrecoPadrao();
            CondicaoPadrao();
            EspecieDoCadastro();
            EspeciePadrao();
            EnderecoDoCliente();
            // Placed after both charge steps, because they can change the charge's type. "CT" is
            // the type GeraSuperLinkCartao requires for a payment link.
            pnlSituacaoPagamento->setVisible(Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT");
            AjustaPainelSituacaoCliente();
            PrimeiroItemDoCliente();
        }
        AtualizaBotaoFechar();
    }
    Visualiza_Descontos();
    // Going from customer 120 to 345 makes the credit limit be updated again and reloads the
    // default freight; leaving 120 as it was keeps both.
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFretePadrao();
    }
    if (!base::trimSpaces(Campo("CODIGO_ENTIDADE_CLIENTE").asString()).empty())
        CarregaCreditoCliente();
    // The inactive check is made last and only for an accepted customer.
    if (Cliente_OK) ClienteAtivo();
}

// Outside region mode the customer must be the agent's; in region mode also of the order's
// region, or, for a changed customer or an order without a region, of one of the agent's.
void TF_DigitacaoPedidoDetalhe::ClienteDoRepresentante() {
    // A row in the answer means the customer is linked. Mode 0 asks about the agent alone, 1 adds
    // the order's region, and 2 uses the agent's regions from key 2.
    auto ligado = [this](int modo) {
        return !ConsultaAberta(
                    SqlPedidoDetalhe::ClienteDoRepresentante,
                    {{"CODIGO_ENTIDADE", Campo("CODIGO_ENTIDADE_CLIENTE").value()},
                     {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
                     {"MODO", data::Variant(modo)},
                     {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").value()}})
                    ->isEmpty();
    };
    if (vFiltro_digitacao_pedido != "R") {
        if (!ligado(0))
            Recusa("Este Cliente não é deste Representante!", ui::MessageKind::Warning, DBEdit4);
        return;
    }
    bool aceito;
    // With region 5 on the order and the same customer, the customer must be of region 5. If the
    // customer changed, region 5 may belong to the former one, so any of the agent's regions will
    // do.
    if (temValor(Campo("SEQUENCIAL_REGIAO_VENDA")) && vcodClienteAntigo == vcodClienteNovo) {
        aceito = ligado(1);
    } else {
        // Key 2 is refilled for this agent before the mode 2 question is asked.
        RegioesDoRepresentante(Campo("CODIGO_REPRESENTANTE").value().toFloatOrZero());
        aceito = ligado(2);
    }
    if (aceito) return;
    ui::messageDlg(
        "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda "
        "informada!",
        ui::MessageKind::Warning, ui::Buttons::OK);
    // The refused code is removed before the abort, so it does not stay in the order.
    Campo("CODIGO_ENTIDADE_CLIENTE").clear();
    Foca(DBEdit4);
    ui::abort();
}

// The customer's code, name and state; the export tab for a foreign customer; its kind of limit.
void TF_DigitacaoPedidoDetalhe::DadosDoCliente() {
    // Emptied first so that the former customer's charge does not survive; EspecieDoCadastro and
    // EspeciePadrao then choose a new one.
    Campo("ID_ESPECIE_COBRANCA").clear();
    // The open also runs Q_ClienteAfterOpen, which sets the section panel and the price table
    // controls before TabelaPrecoPadrao looks at the customer.
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    Campo("CODIGO_CLIENTE").setValue(Q_Cliente.fieldByName("CODIGO_CLIENTE").value());
    Campo("NOME_CLIENTE").setValue(Q_Cliente.fieldByName("NOME").value());
    vUf_Cliente = Q_Cliente.fieldByName("UF").asString();
    // "EX" is the state code of a customer abroad; another code hides the export tab again.
    Tab_Exp->setTabVisible(vUf_Cliente == "EX");
    // A customer that was not found has no limits to show.
    if (Q_Cliente.isEmpty()) return;
    ExibeLimitesRede();
    lbLimitePedido->setCaption(Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D"
                                   ? "Limite p/ Dia"
                                   : "Limite p/ Pedido");
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(data::Dataset&) {
    // Runs on each open of Q_Cliente, from DadosDoCliente as well as from PreencheDadosCliente. On
    // a new order, TEM_SECAO 1 shows the section panel and closes the price table. With 0, or a
    // customer not found, the panel is hidden and the table is open.
    const bool vazio = Q_Cliente.isEmpty();
    const double temSecao = vazio ? 0 : Q_Cliente.fieldByName("TEM_SECAO").asFloat();
    // While browsing, the panel stays as it was.
    if (MainTable->state() != data::DatasetState::Browse) Panel_Secao->setVisible(temSecao > 0);
    // Only a new order has its price table opened or closed here; an existing one keeps its
    // controls.
    if (Inserindo()) {
        DBEdit5->setEnabled(temSecao <= 0);
        B_TabelaPreco->setEnabled(temSecao <= 0);
        DBEdit5->setColor(temSecao <= 0 ? ui::colors::Window : ui::colors::Menu);
    }
    vExigeInfPedidoCompraXML =
        vazio ? 0 : Q_Cliente.fieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").value().toIntegerOrZero();
}

void TF_DigitacaoPedidoDetalhe::RegiaoDoCliente(bool sempre) {
    // Region 5 is kept when the customer did not change. A changed customer, or an order without a
    // region, takes the region of the customer's registration, and sempre forces that too, as
    // PreencheDadosCliente asks.
    const bool manter =
        temValor(Campo("SEQUENCIAL_REGIAO_VENDA")) && vcodClienteAntigo == vcodClienteNovo;
    if (sempre || !manter) {
        const data::Variant regiao =
            U_QUARN::BuscaCampo("QUARN_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE",
                                "", Campo("CODIGO_CLIENTE").value());
        // The refusal stands before the field is written, so an empty region does not overwrite
        // the order's.
        if (regiao.isNullOrEmpty()) Recusa(kSemRegiao, ui::MessageKind::Information);
        Campo("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
    }
    // The name is read again even when the region was kept, so it matches the code.
    Campo("REGIAO_VENDA")
        .setValue(U_QUARN::BuscaCampo("QUARN_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA",
                                      "", Campo("SEQUENCIAL_REGIAO_VENDA").value()));
}

// The category the mode's links make the default: the only one, or the one marked default.
void TF_DigitacaoPedidoDetalhe::CategoriaPadrao() {
    if (!temValor(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) || U_QUARN::RegistroAlterado(MainTable)) {
        const ListaDeCategorias lista = Categorias(data::Variant::null(), false, false);
        const bool semCategoria = !temValor(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
        // A single category is taken, and so is the first of three when it is marked default;
        // three without that mark leave the field to the user. An existing order that already has
        // a category keeps it.
        if (lista.quantidade > 0 && (lista.quantidade == 1 || lista.padraoDaPrimeira == 1) &&
            (Inserindo() || semCategoria)) {
            Campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(lista.codigo);
            Campo("DESCRICAO_CATEGORIA").setValue(lista.descricao);
            // The default passes through the exit so that it gets the same checks and rules as a
            // typed category.
            DBEdit3Exit(DBEdit3);
        }
    }
    // Whichever way was taken, the flag ends up true exactly when the order has a category other
    // than 0.
    Categoria_OK = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value().toFloatOrZero() != 0;
}

// Without commercial sections the table is the customer's default, else the agent's only one.
void TF_DigitacaoPedidoDetalhe::TabelaPrecoPadrao() {
    // A customer with sections is left out here, so its table is not defaulted. Without sections
    // there is none to choose, and Secao_OK is set so the header does not wait for one.
    if (Q_Cliente.isEmpty() || Q_Cliente.fieldByName("TEM_SECAO").asFloat() != 0) return;
    Secao_OK = true;
    // A table already on an unchanged order is kept.
    if (!Campo("NUMERO_TABELA").isNull() && !U_QUARN::RegistroAlterado(MainTable)) return;
    const double descentralizada = parametroVenda(Lista(), "TABELA_PRECO_DESCENTRALIZADA");
    const data::Variant empresa = Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value();
    auto doCliente = ConsultaAberta(SqlPedidoDetalhe::TabelasPadraoDoCliente,
                                    {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
                                     {"DESCENTRALIZADA", data::Variant(descentralizada)},
                                     {"CODIGO_EMPRESA", empresa}});
    if (!doCliente->isEmpty()) {
        // One default table is copied and locked. With several, the first row is copied but field
        // and search stay open, so the user can change it.
        CopiaTabelaPreco(*doCliente, doCliente->recordCount() == 1);
    } else {
        DBEdit5->setEnabled(true);
        B_TabelaPreco->setEnabled(true);
    }
    // The agent's tables are searched only when the customer gave none.
    if (!Campo("NUMERO_TABELA").isNull()) return;
    auto doAgente = ConsultaAberta(SqlPedidoDetalhe::TabelasPadraoDoRepresentante,
                                   {{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
                                    {"DESCENTRALIZADA", data::Variant(descentralizada)},
                                    {"CODIGO_EMPRESA", empresa}});
    // The agent's table is taken only when it is the only one; with two or more nothing is copied
    // and the choice is the user's.
    if (doAgente->recordCount() == 1) {
        CopiaTabelaPreco(*doAgente, true);
    } else if (doAgente->isEmpty()) {
        DBEdit5->setEnabled(true);
        B_TabelaPreco->setEnabled(true);
    }
}

void TF_DigitacaoPedidoDetalhe::CopiaTabelaPreco(const data::Query& q, bool unica) {
    // Copies from the query's current row, so callers pass it standing on the table they want.
    // Besides number and description, FlagsDaTabela receives the table's negotiated quantity type
    // and unit variation, and the table counts as accepted.
    Campo("NUMERO_TABELA").setValue(q.fieldByName("NUMERO_TABELA").value());
    Campo("DESCRICAO_TABELA_PRECO").setValue(q.fieldByName("DESCRICAO").value());
    FlagsDaTabela(q.fieldByName("TIPO_QTDE_NEGOCIADA").asString(),
                  q.fieldByName("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero());
    DBEdit5->setEnabled(!unica);
    B_TabelaPreco->setEnabled(!unica);
    TabelaPreco_OK = true;
}

// The only condition of the customer's situation on the order's table (locked), else its
// principal one (left open).
void TF_DigitacaoPedidoDetalhe::CondicaoPadrao() {
    // An unchanged order keeps the condition it has.
    if (!Campo("CODIGO_CONDICAO_PAGAMENTO").isNull() && !U_QUARN::RegistroAlterado(MainTable))
        return;
    // One statement serves both questions: 0 asks for all conditions and 1 for the principal one.
    // It filters by NUMERO_TABELA, so the price table must be settled before.
    auto condicoes = [this](int principal) {
        return ConsultaAberta(
            SqlPedidoDetalhe::CondicoesDaSituacaoNaTabela,
            {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
             {"PRINCIPAL", data::Variant(principal)},
             {"NUMERO_TABELA", data::Variant(Campo("NUMERO_TABELA").asString())}});
    };
    auto copia = [this](const data::Query& q) {
        Campo("CODIGO_CONDICAO_PAGAMENTO")
            .setValue(q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value());
        Campo("DESCRICAO_CONDICAO_PAGAMENTO").setValue(q.fieldByName("DESCRICAO").value());
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(q.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    };
    auto todas = condicoes(0);
    const bool unica = todas->recordCount() == 1;
    // An only condition is accepted on the spot. A principal one among several is just a
    // suggestion: CondicaoPagamento_OK is not set here, and the field stays open.
    if (unica) {
        copia(*todas);
        CondicaoPagamento_OK = true;
    } else {
        auto principal = condicoes(1);
        if (!principal->isEmpty()) copia(*principal);
    }
    DBEdit6->setEnabled(!unica);
    B_CondicaoPagamento->setEnabled(!unica);
}

// The species of the customer's own registration (or, where the company searches the sale's, its
// default; else the agent's only one) is the order's and is not typed.
void TF_DigitacaoPedidoDetalhe::EspecieDoCadastro() {
    // Nothing can be written while browsing, so no charge is defaulted.
    if (MainTable->state() == data::DatasetState::Browse) return;
    auto conta = [](const char* sql, const data::Variant& codigo) {
        return ConsultaAberta(sql, {{"C", codigo}});
    };
    // The charge is written first and its exit run while the field is still open to typing; only
    // then are field and search closed.
    auto trava = [this](const data::Variant& especie, bool executaSaida) {
        Campo("ID_ESPECIE_COBRANCA").setValue(especie);
        if (executaSaida) DBEdit11Exit(DBEdit11);
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    };
    auto doCliente = conta(
        "SELECT ID_ESPECIE_COBRANCA FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE WHERE "
        "CODIGO_CLIENTE = :C",
        data::Variant(Inteiro(data::Variant(DBEdit4->text()))));
    if (doCliente->recordCount() == 1) {
        // The species exit checks a customer with species of its own against its own list: the
        // count of the new customer's species is read only later, so the agent's list would
        // refuse the customer's own species.
        especie_pagamento_cliente = 1;
        trava(doCliente->fieldByName("ID_ESPECIE_COBRANCA").value(), true);
        return;
    }
    // Several charges of the customer's own leave the choice to EspeciePadrao, without asking for
    // the company's default or the agent's.
    if (!doCliente->isEmpty()) return;
    if (parametroVenda(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") != 0) {
        const double especie = buscaEspecieCobrancaPadrao(
            Campo("CODIGO_EMPRESA").value().toFloatOrZero(),
            data::Variant(Inteiro(data::Variant(DBEdit4->text()))).toFloatOrZero(),
            data::Variant(Inteiro(data::Variant(DBEdit3->text()))).toFloatOrZero(),
            Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero());
        DadosDaEspecie(data::Variant(especie));
        // The default cannot be typed, so it is accepted here through the charge's own exit, as
        // a customer's only charge is: otherwise the header could never open its first item.
        trava(data::Variant(especie), true);
        return;
    }
    auto doAgente = conta(
        "SELECT ID_ESPECIE_COBRANCA FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES WHERE "
        "CODIGO_REPRESENTANTE = :C",
        data::Variant(Inteiro(data::Variant(DBEdit1->text()))));
    // With two or more charges on the agent, none is taken here.
    if (doAgente->recordCount() == 1)
        trava(doAgente->fieldByName("ID_ESPECIE_COBRANCA").value(), true);
}

// The customer's species allowed for the condition: the only one (locked), else its default;
// without a default among several, the agent's only one.
void TF_DigitacaoPedidoDetalhe::EspeciePadrao() {
    // Keeps a charge already on an unchanged order. On a changed one this step runs even after
    // EspecieDoCadastro found a charge, and may replace it with one allowed for the condition.
    if (!Campo("ID_ESPECIE_COBRANCA").isNull() && !U_QUARN::RegistroAlterado(MainTable)) return;
    const data::Variant condicao = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    auto q = ConsultaAberta(SqlPedidoDetalhe::CobrancasPermitidasNaCondicao,
                            {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}});
    int quantidade = 0;
    int padroes = 0;
    // The bars on both sides keep one id from being found inside another. After 12 the text is
    // "|12|"; id 2 is looked up as "|2|", is not found and counts as a second charge, while
    // another 12 is found and not counted.
    std::string vistas = "|";
    for (q->first(); !q->eof(); q->next()) {
        const std::string id = q->fieldByName("ID_ESPECIE_COBRANCA").asString() + "|";
        if (vistas.find("|" + id) == std::string::npos) {
            vistas += id;
            ++quantidade;
        }
        padroes += q->fieldByName("PADRAO").asInteger();
    }
    // The counting loop ended past the last row; copia needs a row to read.
    q->first();
    // Stored for others: EspeciePagamentoCliente hands out this count, and the charge's exit uses
    // it to choose between the customer's list and the agent's.
    especie_pagamento_cliente = quantidade;
    especie_pagamento_cliente_padrao = padroes;
    auto copia = [this](const data::Query& linha) {
        Campo("ID_ESPECIE_COBRANCA").setValue(linha.fieldByName("ID_ESPECIE_COBRANCA").value());
        Campo("DESCRICAO_ESPECIE_COBRANCA").setValue(linha.fieldByName("DESCRICAO").value());
        Campo("TIPO_ESPECIE_COBRANCA").setValue(linha.fieldByName("TIPO").value());
        // The minimum is shown only when VALIDA_MINIMO_PARCELAS is 1, with thousands separated and
        // two decimals, so 1500 shows as one thousand five hundred and two zeros. Otherwise the
        // text is "Não há".
        Campo("DESCR_VALOR_MIN_PARCELA")
            .setAsString(
                linha.fieldByName("VALIDA_MINIMO_PARCELAS").value().toText() != "1"
                    ? "Não há"
                    : data::formatFloat(
                          ",0.00",
                          linha.fieldByName("VALOR_MINIMO_PARCELA").value().toFloatOrZero()));
    };
    // Locks by disabling and greying the field, unlike EspecieDoCadastro, which makes it
    // read-only.
    auto trava = [this](bool travada) {
        DBEdit11->setEnabled(!travada);
        B_EspeciePagamento->setEnabled(!travada);
        DBEdit11->setColor(travada ? ui::colors::Menu : ui::colors::Window);
    };
    if (quantidade == 1) {
        copia(*q);
        trava(true);
        EspeciePagamento_OK = true;
        return;
    }
    // The first row is copied, so the statement has to bring the default row first.
    if (padroes == 1) copia(*q);
    trava(parametroVenda(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") != 0);
    // With no charge, or with a default among them, the search ends here. Three charges and no
    // default go on to the agent, whose charge is used only if it is the only one for this
    // condition.
    if (quantidade <= 1 || padroes != 0) return;
    auto doAgente = ConsultaAberta(SqlPedidoDetalhe::CobrancasDoRepresentanteNaCondicao,
                                   {{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
                                    {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}});
    if (doAgente->recordCount() == 1) copia(*doAgente);
}

void TF_DigitacaoPedidoDetalhe::EnderecoDoCliente() {
    // Without a customer code there is no address to look up. The entity's address is checked
    // before the customer's own.
    if (Campo("CODIGO_CLIENTE").isNull()) return;
    const data::Variant cliente = Campo("CODIGO_CLIENTE").value();
    orders::endereco::VerificaEnderecoEntidade(*ConsultaAberta(
        SqlPedidoDetalhe::EnderecoEntidadeDoCliente, {{"CODIGO_CLIENTE", cliente}}));
    orders::endereco::VerificaEnderecoCliente(
        *ConsultaAberta(SqlPedidoDetalhe::EnderecoDoCliente, {{"CODIGO_CLIENTE", cliente}}));
}

// A complete new order opens its first item; otherwise the focus goes to the field before the
// first one missing, so that the move that follows the exit lands on it.
void TF_DigitacaoPedidoDetalhe::PrimeiroItemDoCliente() {
    // An existing order, or one whose agent was not accepted yet, does not move the focus from
    // here.
    if (!Inserindo() || !Agente_OK) return;
    if (Secao_OK && CabecalhoCompleto()) {
        RegraPrimeiroItem();
        return;
    }
    // The row order is the order of priority, and the first false flag decides. With customer,
    // section and category accepted but no price table, the focus goes to DBEdit3, and the move
    // after the exit reaches DBEdit5. The planned quantity is the exception: its row names its own
    // field.
    const std::pair<bool, ui::Control*> pendentes[] = {
        {Cliente_OK, DBEdit1},
        {Secao_OK, DBEdit4},
        {Categoria_OK, DBEdit9},
        {TabelaPreco_OK, DBEdit3},
        {CondicaoPagamento_OK, DBEdit5},
        {EspeciePagamento_OK, DBEdit6},
        {NotaDevolucao_Ok, DBEdit11},
        {DataEntrega_OK, DBNotaDevolucao},
        {QuantidadePrevista_OK, edtQuantidadePrevista},
    };
    for (const auto& [aceito, controle] : pendentes) {
        if (aceito) continue;
        Foca(controle);
        return;
    }
}

void TF_DigitacaoPedidoDetalhe::ClienteAtivo() {
    // The active state belongs to the entity, so the customer's entity is looked up first. A
    // result of 0 from EntidadeAtiva means inactive.
    const data::Variant entidade = U_QUARN::BuscaCampo(
        "QUARN_FIN.cliente", "id_entidade", "CODIGO_CLIENTE", "", Campo("CODIGO_CLIENTE").value());
    if (U_QUARN::EntidadeAtiva(entidade.toFloatOrZero()) != 0) return;
    Recusa(
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ",
        ui::MessageKind::Error);
}

// ---- Filling the customer's data ----

void TF_DigitacaoPedidoDetalhe::PreencheDadosCliente() {
    // Q_Cliente is read again only for a filled customer on a changed record, and not with sair
    // set; otherwise the steps below use the customer code the order already has.
    if (!Campo("CODIGO_ENTIDADE_CLIENTE").isNull() && U_QUARN::RegistroAlterado(MainTable) &&
        !sair) {
        Q_Cliente.close();
        Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
        Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
        Q_Cliente.open();
        Campo("CODIGO_CLIENTE").setValue(Q_Cliente.fieldByName("CODIGO_CLIENTE").value());
        Campo("NOME_CLIENTE").setValue(Q_Cliente.fieldByName("NOME").value());
        vUf_Cliente = Q_Cliente.fieldByName("UF").asString();
    }
    // Needs the customer code set above. The region always comes from the registration here,
    // because the agents are searched by customer and region next.
    RegiaoDoCliente(true);
    auto agentes =
        ConsultaAberta(SqlPedidoDetalhe::RepresentantesDoClienteNaRegiao,
                       {{"CODIGO_ENTIDADE", Campo("CODIGO_ENTIDADE_CLIENTE").value()},
                        {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").value()}});
    // When DBEdit4 cannot take the focus, the panel is offered to the refusal instead. The cast
    // gives both sides of the choice the same pointer type.
    if (agentes->isEmpty())
        Recusa("Não existe Representante relacionado com este cliente!", ui::MessageKind::Warning,
               DBEdit4->canFocus() ? static_cast<ui::Control*>(DBEdit4) : pnlAgenteCliente);
    if (base::trimSpaces(DBEdit1->text()).empty() ||
        agentes->fieldByName("QTDE_AGENTE").asInteger() != 1)
        return;
    Campo("CODIGO_ENTIDADE_REPRESENTANTE")
        .setValue(agentes->fieldByName("CODIGO_ENTIDADE").value());
    // The agent's exit goes first, because the customer's exit checks the customer against the
    // agent and opens the first item only with Agente_OK set.
    DBEdit1Exit(nullptr);
    DBEdit4Exit(nullptr);
}

}  // namespace U_DigitacaoPedidoDetalhe
