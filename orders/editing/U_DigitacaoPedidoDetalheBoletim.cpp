// The order form's re-invoicing panel: the return bulletin's products copied into the order
// (each through the customer's credit checks), and an item replaced by its product's
// components. Both need the return-bulletin context the order list was opened with.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/Arredondamento.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutosBoletim.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace cortes = U_DigitacaoPedidoListaCortesProdutos;

namespace {

// Copies a return bulletin's products into the order as items, or swaps an item for its product's
// components. LigaRefaturamentoBoletim has to run first, as it gives the queries their SQL and
// binds the clicks. For the copy, a header in edit is saved and linked to a delivery list, then
// each bulletin row is inserted; posting it runs the credit checks, raises the order's total and
// writes the row at once. IncluiItemDoBoletim reads the row on which CopiaItensDoBoletim has
// placed the shared bulletin query. Components go in by direct SQL instead, without those posting
// handlers.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

// IncluiItemDoBoletim sets its fields by name on this result, so a column it fills must stay in
// the list.
constexpr const char* kIncluirItemRefaturamento =
    "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, "
    "UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO, "
    "SEQUENCIAL_PRODUTO_FATURAMENTO, VALOR_UNITARIO_TABELA, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
    "QUANTIDADE_PESO_BRUTO, TRAVA_QTDE_ITEM_REFATURADO FROM QUARN_VEN.ITEM_PEDIDO WHERE "
    "SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO";
// Reads one level only: a component that has a composition of its own is not broken down further.
constexpr const char* kComposicao =
    "SELECT SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM QUARN_VEN.COMPOSICAO WHERE "
    "SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY SEQUENCIAL_PRODUTO_FILHO";
constexpr const char* kPermiteCarregar =
    "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM QUARN_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P";
// Components enter with quantity and unit price 0 and shipping mode B; the key is drawn from the
// sequence inside the statement.
constexpr const char* kInsereComponente =
    "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
    "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
    "PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (QUARN_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, "
    ":PRODUTO, 0, 0, :UNIDADE, 'B', :PERMITE)";

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaRefaturamentoBoletim() {
    consulta(Q_boletim_ocorrencia_dev_item, "Q_boletim_ocorrencia_dev_item",
             SqlPedidoDetalhe::Q_boletim_ocorrencia_dev_item);
    Q_boletim_ocorrencia_dev_item.setCachedUpdates(true);
    consulta(Q_IncluirItemRefaturamento, "Q_IncluirItemRefaturamento", kIncluirItemRefaturamento);
    // With cached updates a post stays in memory; the after-post handler sends it to the database
    // through the insert statement of UpdQ_Item_Refaturado.
    Q_IncluirItemRefaturamento.setCachedUpdates(true);
    UpdQ_Item_Refaturado.insertSql().setText(SqlPedidoDetalhe::UpdQ_Item_Refaturado);
    Q_IncluirItemRefaturamento.setUpdateObject(&UpdQ_Item_Refaturado);
    Q_IncluirItemRefaturamento.beforePost = [this](data::Dataset& d) {
        Q_IncluirItemRefaturamentoBeforePost(d);
    };
    Q_IncluirItemRefaturamento.afterPost = [this](data::Dataset& d) {
        Q_IncluirItemRefaturamentoAfterPost(d);
    };
    consulta(Q_Composicao, "Q_Composicao", kComposicao);
    spQuantidadeRefaturar.setName("spQuantidadeRefaturar");
    spQuantidadeRefaturar.setDatabaseName(U_QUARN::kDataBase);
    spQuantidadeRefaturar.setProcedureName(
        "QUARN_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO");

    // The button and its menu entry share one handler, which is why the handlers test the button's
    // enabled state themselves.
    B_AdicionaItens->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
    EntradaMenuItens(7)->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
    b_Composicao->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::b_ComposicaoClick);
    EntradaMenuItens(8)->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::b_ComposicaoClick);
}

// Throws when the list has no bulletin context, so callers get a usable reference and need no null
// check.
IContextoBoletim& TF_DigitacaoPedidoDetalhe::ContextoExigido() {
    IContextoBoletim* contexto = Lista().ContextoBoletim();
    if (contexto == nullptr)
        throw U_QUARN::Erro("Contexto do boletim de ocorrência não informado.");
    return *contexto;
}

// The query is closed before its parameter changes and then opened again, so the weights reflect
// the items just written.
void TF_DigitacaoPedidoDetalhe::ReabrePeso() {
    Q_Peso.close();
    Q_Peso.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_Peso.open();
}

// ---- Bulletin items into the order ----

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(ui::Component*) {
    IContextoBoletim& contexto = ContextoExigido();
    // A header not in edit skips the saving and linking; a failed link ends the click, because the
    // order has been undone by then.
    if (B_AdicionaItens->isEnabled() && EditandoCabecalho() && !VinculaRomaneioDoBoletim(contexto))
        return;
    ConfirmaSituacaoSefaz();
    if (B_AdicionaItens->isEnabled()) {
        CopiaItensDoBoletim(contexto);
        // Marks the order as shipped when the bulletin has no rows, or when the row the query
        // stands on after the copy has a tracking value of 0 or null.
        if (Q_boletim_ocorrencia_dev_item.isEmpty() ||
            Q_boletim_ocorrencia_dev_item.fieldByName("RASTREABILIDADE_REFATURAMENTO")
                    .value()
                    .toFloatOrZero() == 0)
            framework::ExecutaSql(
                "UPDATE QUARN_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :P",
                {{"P", Campo("SEQUENCIAL_PEDIDO").value()}});
    }
    ReabreItens();
    ReabrePeso();
}

// Returns false only after the order has been undone and the form closed, so the caller must not
// touch the order after that.
bool TF_DigitacaoPedidoDetalhe::VinculaRomaneioDoBoletim(IContextoBoletim& contexto) {
    Grava();  // a failed save has shown its message and ends the click
    contexto.DefineCabecalhoPedido(*MainTable);
    Altera();
    // Read before the try block, so that both the generation and the undo in the handler work on
    // the same order key.
    const data::Variant pedido = Campo("SEQUENCIAL_PEDIDO").value();
    try {
        cortes::GeraRomaneioRefaturamento(
            contexto, pedido, contexto.Boletim().fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value());
    } catch (const std::exception& e) {
        const std::string erro = e.what();
        cortes::DesfazPedidoRefaturamento(contexto, pedido);
        ui::messageDlg("Não foi possível incluir o pedido. \r" + erro, ui::MessageKind::Error,
                       ui::Buttons::OK);
        FechaPedidoDesfeito();
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalhe::FechaPedidoDesfeito() {
    // The order is gone: nothing of its header may be saved again, and no close check reads it.
    if (EditandoCabecalho()) MainTable->cancel();
    Cancela();
    // Both the flag and the handler have to be cleared before close(), or the close checks would
    // still run for an order that no longer exists.
    exibeMensagem = false;
    onCloseQuery.clear();
    close();
}

// B stops the click, N asks the user, and any other value passes without a question.
void TF_DigitacaoPedidoDetalhe::ConfirmaSituacaoSefaz() {
    const std::string situacao = Campo("SITUACAO_SINTEGRA").asString();
    if (situacao == "B") {
        ui::messageDlg("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz.",
                       ui::MessageKind::Error, ui::Buttons::OK);
        ui::abort();
    }
    if (situacao != "N") return;
    if (ui::messageBox("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a "
                       "digitação do pedido?\rObs.: Pode ocasionar problema ao enviar a nota para "
                       "a Sefaz caso o cliente tenha restrição.",
                       "", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        ui::abort();
    // The field can be set only while the header is in edit. Replacing N with F keeps the question
    // from coming back at the next click; the change is not saved here.
    if (!EditandoCabecalho()) MainTable->edit();
    Campo("SITUACAO_SINTEGRA").setAsString("F");
}

// Goes through the bulletin's products for this customer and inserts those that still have
// something to re-invoice. A refused item ends the loop quietly, and the click then continues with
// the items copied so far.
void TF_DigitacaoPedidoDetalhe::CopiaItensDoBoletim(IContextoBoletim& contexto) {
    data::Query& b = Q_boletim_ocorrencia_dev_item;
    b.close();
    b.paramByName("ID_BOLETIM_OCORRENCIA_DEV")
        .setValue(contexto.Boletim().fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value());
    b.paramByName("CLIENTE_REFATURAMENTO").setValue(Campo("CODIGO_CLIENTE").value());
    b.open();
    for (b.first(); !b.eof(); b.next()) {
        const data::Variant produto = b.fieldByName("SEQUENCIAL_PRODUTO").value();
        const data::Variant permite =
            framework::ConsultaAberta(kPermiteCarregar, {{"P", produto}})->field(0).value();
        // Makes the click repeatable: products copied earlier are skipped. A product listed twice
        // in the bulletin goes in once, as its first row is already written by then.
        if (ProdutoJaNoPedido(produto)) continue;
        data::StoredProc& sp = spQuantidadeRefaturar;
        sp.prepare();
        sp.paramByName("P_ID_BOLETIM_OCORRENCIA")
            .setValue(b.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value());
        sp.paramByName("P_SEQUENCIAL_PRODUTO").setValue(produto);
        sp.paramByName("P_SEQUENCIAL_PEDIDO_REFATURA").setValue(0.0);
        sp.paramByName("P_CLIENTE_DESTINO")
            .setValue(b.fieldByName("CLIENTE_DESTINO_REFATURAMENTO").value());
        sp.execProc();
        const double quantidade = sp.paramByName("P_QUANTIDADE_REFATURAR").value().toFloatOrZero();
        const double peso = sp.paramByName("P_PESO_REFATURAR").value().toFloatOrZero();
        // Both figures must be positive: quantity 10 with weight 0 is skipped, and a null result
        // reads as 0.
        if (quantidade <= 0 || peso <= 0) continue;
        try {
            IncluiItemDoBoletim(permite, quantidade, peso,
                                sp.paramByName("P_QTDE_PESO_BRUTO_REFATURA").value());
        } catch (const ui::Abort&) {
            // The products copied before stay; the refused one and those after it are not.
            DesisteDoItem();
            break;
        } catch (...) {
            // Any other failure stops the copy the same way and goes on to the error window.
            DesisteDoItem();
            throw;
        }
    }
}

// The credit refusal has already cancelled the insert before it aborts, hence the state test;
// other failures may leave the insert pending.
void TF_DigitacaoPedidoDetalhe::DesisteDoItem() {
    if (Q_IncluirItemRefaturamento.state() == data::DatasetState::Insert)
        Q_IncluirItemRefaturamento.cancel();
    ReabreItens();
}

bool TF_DigitacaoPedidoDetalhe::ProdutoJaNoPedido(const data::Variant& produto) {
    try {
        // The format 0 writes the order number as plain digits for the filter text, so 1234.0
        // becomes 1234. A null or empty key means the product has no item yet.
        return !U_QUARN::BuscaCampo(
                    "QUARN_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
                    " SEQUENCIAL_PEDIDO = " +
                        data::formatFloat("0", Campo("SEQUENCIAL_PEDIDO").value().toFloatOrZero()),
                    produto)
                    .isNullOrEmpty();
    } catch (const std::exception&) {
        return false;  // a failed lookup counts as no item
    }
}

// Builds one item from the current bulletin row and the figures of the stored procedure. It does
// not catch a refusal raised by the post; CopiaItensDoBoletim does.
void TF_DigitacaoPedidoDetalhe::IncluiItemDoBoletim(const data::Variant& permite, double quantidade,
                                                    double peso, const data::Variant& pesoBruto) {
    data::Query& b = Q_boletim_ocorrencia_dev_item;
    data::Query& i = Q_IncluirItemRefaturamento;
    auto de = [&b](const char* c) { return b.fieldByName(c).value(); };
    // The sequence number is taken before the credit checks, so a refused item leaves a gap in the
    // keys.
    const double chave = U_QUARN::ProximoSequencial("QUARN_VEN.SQ_ITEM_PEDIDO");
    // Opened for the first product and then kept open for the following ones.
    if (!i.isActive()) {
        i.paramByName("P_SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
        i.open();
    }
    if (i.state() != data::DatasetState::Insert) i.insert();
    auto poe = [&i](const char* c, const data::Variant& v) { i.fieldByName(c).setValue(v); };
    poe("SEQUENCIAL_ITEM_PEDIDO", chave);
    poe("SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value());
    poe("SEQUENCIAL_PRODUTO", de("SEQUENCIAL_PRODUTO"));
    const bool porPeso = b.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "P";
    // The unit decides which figure becomes the quantity: with quantity 10 and weight 25.5, unit P
    // stores 25.5 and any other unit stores 10.
    poe("QUANTIDADE", porPeso ? peso : quantidade);
    poe("QUANTIDADE_PESO_BRUTO", pesoBruto);
    for (const char* c : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA"})
        poe(c, de(c));
    poe("PERMITE_CARREGAR_PRODUCAO_DIA", permite);
    // A tracked item, unless its bulletin mode is B, enters with mode L, its quantity locked and
    // nothing shipped yet. Any other enters with mode B, unlocked and already shipped in full: for
    // quantity 10 and weight 25.5, QUANTIDADE_EXPEDIDO is 10 and QUANTIDADE_PESO 25.5.
    const bool rastreado = de("RASTREABILIDADE_REFATURAMENTO").toFloatOrZero() != 0 &&
                           b.fieldByName("MODO_EMBARQUE").asString() != "B";
    poe("MODO_EMBARQUE", std::string(rastreado ? "L" : "B"));
    poe("TRAVA_QTDE_ITEM_REFATURADO", rastreado ? 1.0 : 0.0);
    poe("QUANTIDADE_EXPEDIDO", rastreado ? 0.0 : quantidade);
    poe("QUANTIDADE_PESO", rastreado ? 0.0 : peso);
    for (const char* c : {"UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO",
                          "SEQUENCIAL_PRODUTO_FATURAMENTO"})
        poe(c, de(c));
    // The bulletin row's own value only tells whether there is a billing quantity. The number
    // stored comes from PESO_BO when the bulletin's unit is KG and from QUANTIDADE_BO otherwise.
    if (de("QUANTIDADE_FATURAMENTO").isNullOrEmpty())
        i.fieldByName("QUANTIDADE_FATURAMENTO").clear();
    else
        poe("QUANTIDADE_FATURAMENTO", b.fieldByName("CODIGO_UNIDADE_MEDIDA_BO").asString() == "KG"
                                          ? de("PESO_BO")
                                          : de("QUANTIDADE_BO"));
    // Runs the before-post handler, where the credit checks can abort, and then the after-post
    // handler, which writes the row.
    i.post();
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(data::Dataset& DataSet) {
    // Rounded to two places before it is checked and added: 2.5 at 10.333 is 25.8325 and counts as
    // 25.83.
    const double valor =
        ArredondaCasas(2, DataSet.fieldByName("QUANTIDADE").value().toFloatOrZero() *
                              DataSet.fieldByName("VALOR_UNITARIO").value().toFloatOrZero());
    // An item worth 0 skips the credit checks. A refusal aborts here, so the total below grows
    // only for accepted items.
    if (DataSet.state() == data::DatasetState::Insert && valor > 0) RecusaCreditoDoItem(valor);
    // The total can change only in edit, and the header stays in edit afterwards. A total of
    // 100.00 with an item of 25.83 becomes 125.83.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("VALOR_TOTAL").setValue(Campo("VALOR_TOTAL").value().toFloatOrZero() + valor);
}

// Returns normally only when the item is accepted.
void TF_DigitacaoPedidoDetalhe::RecusaCreditoDoItem(double valor) {
    // Does not return: ui::abort throws after the insert has been cancelled, so a first refusal
    // also ends the remaining checks.
    auto recusa = [this](const char* texto) {
        ui::messageBox(texto, ".:: Advertência ::.", ui::MessageKind::Warning, ui::Buttons::OK);
        Q_IncluirItemRefaturamento.cancel();
        ui::abort();
    };
    // Done again for each item, so the limits are tested against freshly read customer data and
    // not against the previous item's.
    Q_CreditoCliente.close();
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    if (UltrapassouLimiteCredito(valor, true))
        recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // The limit per day and the limit per order exclude each other: D selects the day, and any
    // other value, an empty one included, selects the order. The general credit limit above
    // applies in both cases.
    if (Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() != "D") {
        if (UltrapassouLimitePedido(valor))
            recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    } else if (UltrapassouLimiteDia(valor)) {
        recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    }
}

// Writes each item as soon as it is posted, which is why earlier products survive a later refusal.
// commitUpdates then empties the cache, so the next item's apply does not send this row again.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(data::Dataset&) {
    Q_IncluirItemRefaturamento.applyUpdates();
    Q_IncluirItemRefaturamento.commitUpdates();
}

// ---- An item replaced by its product's components ----

void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(ui::Component*) {
    IContextoBoletim& contexto = ContextoExigido();
    // The menu entry can arrive here with the button disabled. An item still being inserted has no
    // stored row to replace, so it is left alone.
    if (!b_Composicao->isEnabled() || !Q_Item_Pedido.isActive() || Q_Item_Pedido.isEmpty() ||
        Q_Item_Pedido.state() == data::DatasetState::Insert)
        return;
    // Saves the header before the bulletin's data goes into it, then puts it back in edit, as in
    // the copy but without generating a delivery list.
    if (EditandoCabecalho()) {
        Grava();
        contexto.DefineCabecalhoPedido(*MainTable);
        Altera();
    }
    Q_Composicao.close();
    Q_Composicao.paramByName("SEQUENCIAL_PRODUTO")
        .setValue(Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value());
    Q_Composicao.open();
    // Tested before the item is removed, so a product without a composition keeps its item.
    if (Q_Composicao.isEmpty()) {
        ui::messageDlg("Este produto não possui composição!", ui::MessageKind::Information,
                       ui::Buttons::OK);
        ui::abort();
    }
    // The unit of the item being replaced, read while it still exists.
    const std::string unidade =
        Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "KG" ? "P" : "U";
    Q_Item_Pedido.remove();  // the items' delete rules write it
    for (Q_Composicao.first(); !Q_Composicao.eof(); Q_Composicao.next()) {
        const data::Variant componente =
            Q_Composicao.fieldByName("SEQUENCIAL_PRODUTO_FILHO").value();
        // The unit was taken from the removed item, KG giving P and anything else U, and is the
        // same for all its components.
        framework::ExecutaSql(
            kInsereComponente,
            {{"PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()},
             {"PRODUTO", componente},
             {"UNIDADE", unidade},
             {"PERMITE",
              framework::ConsultaAberta(kPermiteCarregar, {{"P", componente}})->field(0).value()}});
    }
    // The components were inserted past the open item query, so the grid shows them only after
    // this reload.
    ReabreItens();
    ReabrePeso();
}

}  // namespace U_DigitacaoPedidoDetalhe
