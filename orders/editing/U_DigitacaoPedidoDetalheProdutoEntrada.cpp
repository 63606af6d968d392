// The item form while the user types: the product and its checks, units and shipping form, the
// quantity, the shipped-quantity check, the average weight, the item total and the stock shown.

#include <cmath>
#include <stdexcept>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/PreencheSql.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

namespace {

using framework::ConsultaAberta;
using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

// Reacts to the user's moves through an order item. Leaving the product runs a fixed chain in
// Codigo_ProdutoExit: checks that abort on refusal, mixed with steps that fill unit, shipping
// form, name, line, price and stock. Entering the quantity notes its value, and leaving it
// compares, reloads the price where the rules ask for it and recalculates through Valor_Total.
// That method calls ExibePesoMedio first, because the total of an item sold by unit but priced by
// kilo needs the average weight left in xPeso_. The product's key is shared through
// sequencial_produto.
constexpr ui::Color kSilver = 0xC0C0C0;

// The number a field holds, 0 when it cannot be read.
double lido(data::Field& f) {
    // The fields are read while the user is still typing, so text that is not a number yet counts
    // as 0 and doesn't interrupt the handler.
    try {
        return f.value().toFloatOrZero();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// ---- Product ----

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(ui::Component*) {
    // The availability shown belongs to the previous product, so it is closed at once; it opens
    // again only if the new product gets as far as DisponibilidadeDoProduto.
    Q_Disponibilidade.close();
    const std::string codigo = Item("CODIGO_PRODUTO").asString();
    if (!Codigo_Produto->text().empty()) {
        New_produto = codigo;
        // Comes first because it aborts: a product outside the price table must not change unit,
        // price or stock.
        ProdutoNaTabelaDoItem(codigo);
        auto produto =
            ConsultaAberta(SqlPedidoDetalhe::Q_ProdutoItem, {{"CODIGO", data::Variant(codigo)}});
        // One product record, read once above, feeds the steps that follow. Each of them may
        // abort, and the ones after it are then skipped.
        UnidadeEFormaDoProdutoNovo(*produto);
        LinhaLiberadaAoAgente(*produto);
        CriteriosDoProdutoTrocado(*produto, codigo);
        Item("NOME").setValue(U_QUARN::BuscaCampo("QUARN_VEN.Produto", "DESCRICAO",
                                                  "Codigo_Produto", "", data::Variant(codigo)));
        MaterialDesbloqueado(*produto);
        DescontoPelaLinha(*produto);
        LinhaDoProduto(codigo);
        // Sets sequencial_produto as well as opening the availability; the sales order search uses
        // that key later.
        DisponibilidadeDoProduto(*produto);
        PrecoDoProduto(*produto, codigo);
        CarregaComissao();
    }
    if (!Codigo_Produto->text().empty()) Estoque_Vendas(Codigo_Produto->text());
    CodigoProdutoClienteAnterior(codigo);
    OfereceCampanha();
    HabilitaFormaExpedicao();
    ui::Application::current().processMessages();
}

// Refuses a product that the item's price table doesn't hold. On refusal code and name are cleared
// and the method doesn't return.
void TF_DigitacaoPedidoDetalheProduto::ProdutoNaTabelaDoItem(const std::string& codigo) {
    // The payment condition and the returned invoice narrow the table only when the order has them.
    const bool condicao = Pedido("TIPO_PRECO").asString() == "CO";
    const bool notaDevolucao = NotaDevolucao();
    framework::Parametros binds{{"CODIGO", codigo}, {"TABELA", vSequencialTabelaPreco}};
    // The parameter is added under the same flag that switches its clause on below. The two must
    // stay in step, or the statement and its parameters would not match.
    if (condicao) binds.push_back({"CONDICAO", Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO").value()});
    if (notaDevolucao) binds.push_back({"NOTA", Pedido("NOTA_DEVOLUCAO").value()});
    auto q = ConsultaAberta(PreencheSql(SqlPedidoDetalhe::ProdutoNaTabelaPreco,
                                        {{"CONDICAO", Trecho::Clausula(condicao)},
                                         {"NOTA", Trecho::Clausula(notaDevolucao)}}),
                            binds);
    if (q->fieldByName("QTDE").asInteger() != 0) return;
    // Cleared and focused before the message appears, so the user comes back to an empty product
    // edit.
    Item("CODIGO_PRODUTO").clear();
    Item("NOME").clear();
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    ui::messageDlg("Este produto não pertence à tabela de preço selecionada ! ",
                   ui::MessageKind::Warning, ui::Buttons::OK);
    ui::abort();
}

// A null invoice reads as 0 and so means no returned invoice.
bool TF_DigitacaoPedidoDetalheProduto::NotaDevolucao() const {
    return Pedido("NOTA_DEVOLUCAO").value().toFloatOrZero() > 0;
}

// Sets the starting unit and shipping form for a new item whose product has changed. It must not
// run for a stored item, whose unit and form may have been chosen by hand.
void TF_DigitacaoPedidoDetalheProduto::UnidadeEFormaDoProdutoNovo(data::Query& produto) {
    // An item of a returned invoice keeps the unit and form it was given.
    if (!Inserindo() || New_produto == Old_produto || NotaDevolucao()) return;
    auto p = [&produto](const char* c) -> data::Field& { return produto.fieldByName(c); };
    // Material of type "S" and the simplified shipping process both fix the form at "B" and lock
    // the radio group. Otherwise the product's standard form decides: "L" stays "L", and anything
    // else, null included, becomes "B".
    if (p("TIPO_MATERIAL").asString() == "S") {
        AdrockDBRadioGroup2->setEnabled(false);
        Item("MODO_EMBARQUE").setAsString("B");
    } else if (Lista().ProcessoSimplificadoExpedicao()) {
        AdrockDBRadioGroup2->setEnabled(false);
        Item("MODO_EMBARQUE").setAsString("B");
    } else {
        // An indirect-export item ships by hand.
        const bool lote = !vExportacaoIndireta && p("FORMA_EXPEDICAO_PADRAO").asString() == "L";
        Item("MODO_EMBARQUE").setAsString(lote ? "L" : "B");
    }
    Item("DESC_UNIDADE_PRODUTO").setValue(p("DESC_UNIDADE_PRODUTO").value());
    // A product without a shipping unit type leaves the item's type as it was.
    if (!p("TIPO_UNIDADE_EXPEDICAO").isNull())
        Item("TIPO_UNIDADE_MEDIDA").setValue(p("TIPO_UNIDADE_EXPEDICAO").value());
    Item("CODIGO_UNIDADE_MEDIDA").setValue(p("UNIDADE").value());
}

// Lets the product through only if its line is registered for the order's representative; one
// matching row is enough.
void TF_DigitacaoPedidoDetalheProduto::LinhaLiberadaAoAgente(data::Query& produto) {
    auto linha = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA = :LINHA "
        "AND "
        "CODIGO_REPRESENTANTE = :REPRESENTANTE",
        {{"LINHA", produto.fieldByName("SEQUENCIAL_LINHA").value()},
         {"REPRESENTANTE", Pedido("CODIGO_REPRESENTANTE").value()}});
    if (linha->fieldByName("QTDE").asInteger() != 0) return;
    ui::messageDlg(
        "Este produto pertence a uma linha que não está liberada para o agente.\r"
        "Verifique as preferências do cadastro do agente.",
        ui::MessageKind::Warning, ui::Buttons::OK);
    // Field and edit text are both cleared, so the refused code stays neither in the record nor on
    // the screen.
    Item("CODIGO_PRODUTO").clear();
    Codigo_Produto->setText("");
    // The handler ends here, with the focus on the cleared edit: the silent abort stops the
    // move that left it (every caller ends with this handler, so nothing else is skipped).
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    ui::abort();
}

void TF_DigitacaoPedidoDetalheProduto::CriteriosDoProdutoTrocado(data::Query& produto,
                                                                 const std::string& codigo) {
    // The same product again keeps what the user set for loading and destination.
    if (Old_produto == codigo) return;
    Item("PERMITE_CARREGAR_PRODUCAO_DIA")
        .setValue(produto.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").value());
    // Only a product classified CCO is slaughtered for a destination market.
    const bool cco = produto.fieldByName("TIPO_CLASSIFICACAO").asString() == "CCO";
    for (ui::Control* c :
         {static_cast<ui::Control*>(lbDestinoAbate), static_cast<ui::Control*>(dbedtDestinoAbate),
          static_cast<ui::Control*>(btnDestinoAbate),
          static_cast<ui::Control*>(DBTextDestinoAbate)})
        c->setVisible(cco);
    // The hidden controls could no longer be used to empty these fields, so a destination left
    // from the former product is removed here.
    if (!cco) {
        Item("ID_DESTINO_ABATE").clear();
        Item("DESCRICAO_DESTINO_ABATE").clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::MaterialDesbloqueado(data::Query& produto) {
    Q_Verifica.close();
    Q_Verifica.paramByName("codigo_material")
        .setValue(produto.fieldByName("CODIGO_MATERIAL").value());
    Q_Verifica.open();
    // No record for the material, or a type other than "B", lets the product through.
    if (Q_Verifica.isEmpty() || Q_Verifica.fieldByName("TIPO").asString() != "B") return;
    ui::messageBox("Não é possível realizar esta operação com um material bloqueado",
                   "Material bloqueado", ui::MessageKind::Warning, ui::Buttons::OK);
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    ui::abort();
}

void TF_DigitacaoPedidoDetalheProduto::DescontoPelaLinha(data::Query& produto) {
    // The discount is typed only where the agent's line grants one.
    auto desconto = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA = :LINHA "
        "AND "
        "CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(DESCONTO, 0) <> 0",
        {{"LINHA", produto.fieldByName("SEQUENCIAL_LINHA").value()},
         {"REPRESENTANTE", Pedido("CODIGO_REPRESENTANTE").value()}});
    // A null discount counts as zero and grants nothing. The edit is then disabled and greyed, but
    // a discount already in the field is not changed.
    const bool comDesconto = desconto->fieldByName("QTDE").asInteger() > 0;
    DBEdit5->setEnabled(comDesconto);
    DBEdit5->setColor(comDesconto ? ui::colors::Window : kSilver);
}

void TF_DigitacaoPedidoDetalheProduto::LinhaDoProduto(const std::string& codigo) {
    Q_Linha.close();
    Q_Linha.paramByName("codigo_produto").setValue(data::Variant(codigo));
    Q_Linha.open();
    // Zero stands for a product without a line. The value is kept on the parent form and replaced
    // at each product exit.
    F_DigitacaoPedidoDetalhe->sequencial_linha =
        Q_Linha.isEmpty()
            ? 0
            : static_cast<int>(Q_Linha.fieldByName("SEQUENCIAL_LINHA").value().toFloatOrZero());
}

void TF_DigitacaoPedidoDetalheProduto::DisponibilidadeDoProduto(data::Query& produto) {
    if (Item("CODIGO_PRODUTO").isNull()) return;
    // Set even when the product was not found, in which case it becomes 0 and the availability
    // stays closed, so the key of an earlier product doesn't linger.
    sequencial_produto = produto.fieldByName("SEQUENCIAL_PRODUTO").value().toFloatOrZero();
    if (!produto.isEmpty()) ReabreDisponibilidade();
}

void TF_DigitacaoPedidoDetalheProduto::PrecoDoProduto(data::Query& produto,
                                                      const std::string& codigo) {
    // A price the user typed stands, unless the quantity is negotiated per item or the product
    // changed.
    if (Lista().QtdeNegociadaPorItem()) {
        // Replaces even a typed price, since the price here follows the negotiated quantity.
        Item("VALOR_UNITARIO").setAsFloat(CarregaPrecoTabela(codigo));
    } else if (Inserindo()) {
        if (F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1)
            Item("CODIGO_UNIDADE_MEDIDA").setValue(produto.fieldByName("UNIDADE").value());
        // On a new item the price is loaded again at each product exit, unless the user is the one
        // setting it.
        if (!PrecoDigitado()) Item("VALOR_UNITARIO").setAsFloat(CarregaPrecoTabela(codigo));
    } else if (Item("CODIGO_PRODUTO").value().toText() !=
                   Item("CODIGO_PRODUTO").oldValue().toText() ||
               (Item("VALOR_UNITARIO").isNull() && !PrecoDigitado())) {
        // A stored item gets a new price only if its product differs from the stored one, or if it
        // has no price and the user isn't setting one. Merely passing through the product edit
        // leaves a saved price alone.
        Item("VALOR_UNITARIO").setAsFloat(CarregaPrecoTabela(codigo));
    }
}

void TF_DigitacaoPedidoDetalheProduto::CodigoProdutoClienteAnterior(const std::string& codigo) {
    // Orders that carry the customer's purchase order take the customer's code used before.
    if (F_DigitacaoPedidoDetalhe->vExigeInfPedidoCompraXML != 1 || Codigo_Produto->text().empty() ||
        !edtCodigoProdutoCliente->text().empty())
        return;
    // Reached only when the customer's code is still empty, so a typed one is not overwritten. The
    // order's own number is passed to the query along with customer and company.
    Q_CodigoProdutoClienteAnterior.close();
    Q_CodigoProdutoClienteAnterior.paramByName("CODIGO_PRODUTO").setValue(data::Variant(codigo));
    Q_CodigoProdutoClienteAnterior.paramByName("CODIGO_CLIENTE")
        .setValue(Pedido("CODIGO_CLIENTE").value());
    Q_CodigoProdutoClienteAnterior.paramByName("CODIGO_EMPRESA")
        .setValue(Pedido("CODIGO_EMPRESA").value());
    Q_CodigoProdutoClienteAnterior.paramByName("SEQUENCIAL_PEDIDO")
        .setValue(Pedido("SEQUENCIAL_PEDIDO").value());
    Q_CodigoProdutoClienteAnterior.open();
    if (!Q_CodigoProdutoClienteAnterior.isEmpty())
        Item("CODIGO_PRODUTO_CLIENTE")
            .setValue(Q_CodigoProdutoClienteAnterior.fieldByName("CODIGO_PRODUTO_CLIENTE").value());
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(ui::Component*) {
    if (!B_Produto->isEnabled()) return;
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    // Condition and returned invoice narrow this search as they do the check in
    // ProdutoNaTabelaDoItem, so the list offers products on the same terms. Here the numbers are
    // written into the statement, and an unused one switches its clause off.
    const double condicao = Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero();
    const double nota = Pedido("NOTA_DEVOLUCAO").value().toFloatOrZero();
    const std::string sql = PreencheSql(
        SqlPedidoDetalhe::PesquisaProdutoDaTabela,
        {{"REPRESENTANTE", Trecho::Numero(Pedido("CODIGO_REPRESENTANTE").value().toFloatOrZero())},
         {"TABELA", Trecho::Numero(vSequencialTabelaPreco)},
         {"CONDICAO", Pedido("TIPO_PRECO").asString() == "CO" ? Trecho::Numero(condicao)
                                                              : Trecho::Clausula(false)},
         {"NOTA", nota > 0 ? Trecho::Numero(nota) : Trecho::Clausula(false)}});
    const data::Variant escolhido =
        C_PesquisaGlobal5::F_PesquisaGlobal5->Open(sql, 2, 1, 1, C_PesquisaGlobal5::pgWordSearch);
    if (escolhido.isNullOrEmpty()) return;
    // Edit must begin before the code is stored. The exit handler called below then runs the same
    // chain as for a typed code.
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("CODIGO_PRODUTO").setValue(escolhido);
    Codigo_ProdutoExit(Codigo_Produto);
}

// ---- Units and shipping form ----

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(ui::Component*) {
    // A quantity typed in kilos means nothing in units, and the reverse, so changing the type
    // empties it.
    if (EmEdicao()) Item("QUANTIDADE").clear();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(ui::Component*) {
    if (EmEdicao()) {
        Item("QUANTIDADE").setDisplayFormat("###,###,##0.000");
        // Any type other than "U" is shown as kilos.
        Item("DESC_UNIDADE")
            .setAsString(Item("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "UNIDADE" : "QUILOS");
        ExibePesoMedio();
    }
    // The caption is refreshed outside edit as well, but the NOME field is written only in edit. A
    // product that isn't found gives an empty caption.
    const data::Variant nome =
        U_QUARN::BuscaCampo("QUARN_VEN.Produto", "DESCRICAO", "Codigo_Produto", "",
                            data::Variant(Item("CODIGO_PRODUTO").asString()));
    DBTextNome->setCaption(nome.isNullOrEmpty() ? std::string() : nome.toText());
    if (EmEdicao()) Item("NOME").setValue(nome);
}

void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(ui::Component*) {
    // The first choice hides the auxiliary quantity. Any other choice shows it only if the parent
    // form requires it, and under the simplified process it locks the group instead.
    if (AdrockDBRadioGroup2->itemIndex() == 0) {
        pnlItemPedidoQtdeAuxiliar->setVisible(false);
    } else if (Lista().ProcessoSimplificadoExpedicao()) {
        AdrockDBRadioGroup2->setEnabled(false);
    } else if (F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1) {
        pnlItemPedidoQtdeAuxiliar->setVisible(true);
    }
}

// ---- Quantity ----

void TF_DigitacaoPedidoDetalheProduto::QuantidadeEnter(ui::Component*) {
    vUnidadeMedida_ = Item("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "UN" : "KG";
    if (Codigo_Produto->text().empty() && Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    // Kept for QuantidadeExit, which recalculates only if the value differs on leaving. Text that
    // can't be read counts as 0 on both sides.
    Old_quantidade = lido(Item("QUANTIDADE"));
}

void TF_DigitacaoPedidoDetalheProduto::QuantidadeExit(ui::Component*) {
    // Runs before the new quantity is used, because it throws if less is typed than was shipped.
    // It is left out when no control is active.
    if (activeControl() != nullptr) VerificaExpedicao();
    New_quantidade = lido(Item("QUANTIDADE"));
    if (EmEdicao() && New_quantidade != Old_quantidade) {
        const std::string codigo = Item("CODIGO_PRODUTO").asString();
        // Decides whether the unit price is loaded again. Negotiated quantities always reload it;
        // a new item does so only with the auxiliary quantity required and no typed price; a
        // stored item only if its price is empty and not typed. A FIFO campaign overrides all
        // three and reloads.
        bool recarrega = false;
        if (Lista().QtdeNegociadaPorItem()) {
            recarrega = true;
        } else if (Inserindo()) {
            recarrega = F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1 && !PrecoDigitado();
        } else {
            recarrega = Item("VALOR_UNITARIO").isNull() && !PrecoDigitado();
        }
        if (Item("ID_CAMPANHA_FIFO").value().toFloatOrZero() > 0) recarrega = true;
        if (recarrega) Item("VALOR_UNITARIO").setAsFloat(CarregaPrecoTabela(codigo));
        // Comes after the reload, since the total is worked out from the unit price in the field.
        Valor_Total();
    }
}

// True when AlteraPreco is set and the order's CONDICAO_DESCONTO_ACRESCER is not 1. With 1, the
// table price is used even if AlteraPreco is set.
bool TF_DigitacaoPedidoDetalheProduto::PrecoDigitado() const {
    return AlteraPreco && Pedido("CONDICAO_DESCONTO_ACRESCER").value().toFloatOrZero() != 1;
}

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    const bool unidade = Item("TIPO_UNIDADE_MEDIDA").asString() == "U";
    // Units are compared with the shipped count and kilos with the shipped weight. The sum returns
    // one row even for an item not stored yet, with a null that reads as 0.
    auto q = ConsultaAberta(
        std::string("SELECT SUM(NVL(") + (unidade ? "QUANTIDADE_EXPEDIDO" : "QUANTIDADE_PESO") +
            ", 0)) EXPEDIDO FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
        {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    const double expedido = q->fieldByName("EXPEDIDO").value().toFloatOrZero();
    // With 120 shipped, 100 is refused, while 120 itself is accepted. Orders of origin "BO" are
    // not held to this, nor are items with nothing shipped.
    if (expedido > 0 && Lista().Origem() != "BO" && lido(Item("QUANTIDADE")) < expedido)
        throw std::runtime_error(
            "Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
            data::formatFloat("###,###,##0.000", expedido) + ") serão aceitas.");
}

// ---- Average weight and total ----

void TF_DigitacaoPedidoDetalheProduto::ExibePesoMedio() {
    // Cleared first, so no average from an earlier item survives on a path that doesn't set all
    // three.
    xPeso_ = 0;
    MediaPeso_ = 0;
    MediaQuantidade_ = 0;
    const PesosDoItem pesos = LePesosDoItem();
    // Both shipped figures must be other than zero, because ExibeMediaDoExpedido divides one by
    // the other. Otherwise the average comes from the product.
    if (Item("EXPEDIDO_ITEM").value().toFloatOrZero() == 1 && pesos.expedido != 0 &&
        pesos.quantidadeExpedida != 0) {
        ExibeMediaDoExpedido(pesos);
        return;
    }
    // The argument does more than fetch a number: PesoMedioDoProduto also leaves the weight in
    // xPeso_, which Valor_Total reads afterwards.
    ExibeMedia(pesos, PesoMedioDoProduto(pesos));
}

// Gathers in one place what the two ways of showing an average need. It also gives xPeso_ and
// MediaPeso_ a first value, so it has to run after the reset in ExibePesoMedio.
TF_DigitacaoPedidoDetalheProduto::PesosDoItem TF_DigitacaoPedidoDetalheProduto::LePesosDoItem() {
    PesosDoItem pesos;
    auto expedido = ConsultaAberta(
        "SELECT SUM(NVL(QUANTIDADE_PESO, 0)) PESO, SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE "
        "FROM "
        "QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
        {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    pesos.expedido = expedido->fieldByName("PESO").value().toFloatOrZero();
    pesos.quantidadeExpedida = expedido->fieldByName("QUANTIDADE").value().toFloatOrZero();
    // Until a better figure is found, the average is the weight shipped.
    xPeso_ = MediaPeso_ = pesos.expedido;
    auto produto = ConsultaAberta(
        "SELECT PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA FROM QUARN_VEN.PRODUTO WHERE CODIGO_PRODUTO = "
        ":CODIGO",
        {{"CODIGO", data::Variant(Item("CODIGO_PRODUTO").asString())}});
    pesos.unidadeKg =
        !produto->isEmpty() && produto->fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG";
    pesos.liquido =
        produto->isEmpty() ? 0 : produto->fieldByName("PESO_LIQUIDO").value().toFloatOrZero();
    const std::string tipo = Item("TIPO_UNIDADE_MEDIDA").asString();
    // Any type but "U" and "UN" counts as kilos, an empty one included.
    pesos.quilos = tipo != "U" && tipo != "UN";
    pesos.quantidade = lido(Item("QUANTIDADE"));
    return pesos;
}

void TF_DigitacaoPedidoDetalheProduto::ExibeMediaDoExpedido(const PesosDoItem& pesos) {
    if (pesos.quilos) {
        lbDescMedia->setCaption("Unidade Média :");
        // For an item in kilos the label shows the pieces actually shipped and not an average.
        MediaQuantidade_ = static_cast<int>(pesos.quantidadeExpedida);
        lbMedia->setCaption(data::formatFloat(",0", MediaQuantidade_));
        return;
    }
    lbDescMedia->setCaption("Peso Médio :");
    if (pesos.unidadeKg) {
        // 250 kg shipped in 10 units give 25.000 per unit. For a product not kept in KG nothing is
        // divided, and Valor_Total doesn't use the weight for such a product.
        xPeso_ = pesos.expedido / pesos.quantidadeExpedida;
        lbMedia->setCaption(data::formatFloat(",0.000", xPeso_));
    } else {
        lbMedia->setCaption("0,000");
    }
}

// Returns the weight of one unit and stores it in xPeso_. The product's net weight applies unless
// the company reserves stock and the database function gives a figure other than 0.
double TF_DigitacaoPedidoDetalheProduto::PesoMedioDoProduto(const PesosDoItem& pesos) {
    xPeso_ = MediaPeso_ = pesos.liquido;
    auto parametros = ConsultaAberta(
        "SELECT UTILIZA_ESTOQUE_RESERVADO FROM QUARN_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", Pedido("CODIGO_EMPRESA").value()}});
    // Only a company that reserves stock keeps an average weight of what the warehouse holds.
    if (parametros->isEmpty() ||
        parametros->fieldByName("UTILIZA_ESTOQUE_RESERVADO").value().toFloatOrZero() != 1)
        return pesos.liquido;
    auto medio = ConsultaAberta(
        "SELECT QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(P.SEQUENCIAL_PRODUTO, :EMPRESA, SYSDATE, "
        ":ALMOXARIFADO) PESO "
        "FROM QUARN_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO",
        {{"EMPRESA", Pedido("CODIGO_EMPRESA").value()},
         {"ALMOXARIFADO", data::Variant(Codigo_Almoxarifado)},
         {"CODIGO", data::Variant(Item("CODIGO_PRODUTO").asString())}});
    const double valorMedio =
        medio->isEmpty() ? 0 : medio->fieldByName("PESO").value().toFloatOrZero();
    // No average from the warehouse: the unit weight falls back to the net weight, while
    // MediaPeso_ takes the weight of the whole quantity. With 2.5 kg and 40 units, xPeso_ is 2.5
    // and MediaPeso_ 100.
    if (valorMedio == 0) {
        xPeso_ = pesos.liquido;
        MediaPeso_ = pesos.liquido * pesos.quantidade;
        return pesos.liquido;
    }
    xPeso_ = MediaPeso_ = valorMedio;
    return valorMedio;
}

void TF_DigitacaoPedidoDetalheProduto::ExibeMedia(const PesosDoItem& pesos, double peso) {
    if (pesos.quilos) {
        lbDescMedia->setCaption("Unidade Média :");
        // Keeps a missing weight from causing a division by zero, and shows 0 until a quantity is
        // typed.
        if (peso <= 0 || pesos.quantidade <= 0) {
            MediaQuantidade_ = 0;
        } else {
            const auto media =
                U_QUARN::ArredondaInteiro(data::Currency::fromDouble(pesos.quantidade / peso));
            // At least one piece is shown for a positive quantity: 5 kg of a product weighing 20
            // kg gives 0.25, and the label reads 1. For 100 kg at 2.5 kg it reads 40.
            MediaQuantidade_ = static_cast<int>(std::max<std::int64_t>(media, 1));
        }
        lbMedia->setCaption(data::formatFloat(",0", MediaQuantidade_));
    } else {
        lbDescMedia->setCaption("Peso Médio :");
        // An average weight has a meaning here only if the product's own unit is KG.
        lbMedia->setCaption(pesos.unidadeKg ? data::formatFloat(",0.000", peso) : "0,000");
    }
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    // Must come first: it renews xPeso_, and the total below would otherwise use the weight of an
    // earlier product or quantity.
    ExibePesoMedio();
    double total = lido(Item("VALOR_UNITARIO")) * lido(Item("QUANTIDADE"));
    const std::string tipo = Item("TIPO_UNIDADE_MEDIDA").asString();
    // The price of a KG product is per kilo, so a quantity in units is first turned into weight:
    // 10 units at 8.00 with an average of 2.5 kg give 80 x 2.5 = 200.
    if (tipo == "U" || tipo == "UN") {
        auto produto = ConsultaAberta(
            "SELECT CODIGO_UNIDADE_MEDIDA FROM QUARN_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO",
            {{"CODIGO", data::Variant(Item("CODIGO_PRODUTO").asString())}});
        if (!produto->isEmpty() && produto->fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG")
            total *= xPeso_;
    }
    // The discount is a percentage of the amount after the weight is applied: 5 on 200 leaves 190.
    // An empty discount takes nothing off.
    total -= total * lido(Item("DESCONTO")) / 100;
    // Opens the edit if needed, as the total can't be stored in a record that is only being
    // browsed.
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    // Both settings must match for the total to stay unrounded; a MOEDA_ESTRANGEIRA1 that is empty
    // counts as 0.
    const bool semArredondar =
        U_QUARN::LeConfiguracao("CODIGO_PAIS_EMPRESA").toFloatOrZero() == 5860 &&
        U_QUARN::LeConfiguracao("MOEDA_ESTRANGEIRA1").toFloatOrZero() == 0;
    // Rounds to two decimals. In the default floating-point mode an exact half goes to the even
    // digit, so 12.125 becomes 1212.5 and then 12.12.
    Item("VALOR_TOTAL").setAsFloat(semArredondar ? total : std::nearbyint(total * 100) / 100);
}

// ---- Stock shown ----

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string& codigoProduto) {
    // The stock is queried only while its group is shown. When it isn't, the query keeps its
    // former state.
    if (!gbEstoqueVirtual->isVisible()) return;
    // Closed before the statement is replaced. The parameters are filled after the replacement,
    // because they belong to the new text.
    Q_Estoque_venda.close();
    // The stock version chooses where the commercial stock is read.
    Q_Estoque_venda.sql().setText(
        U_QUARN::LeConfiguracao("VERSAO_ESTOQUE_COMERCIAL").toFloatOrZero() == 2
            ? SqlPedidoDetalhe::Q_Estoque_vendaComercial
            : SqlPedidoDetalhe::Q_Estoque_vendaProducao);
    // The date comes from the shipment, failing that from the delivery, and failing that from the
    // server's current day without its time.
    data::Variant embarque = Pedido("DATA_EMBARQUE").value();
    if (embarque.isNullOrEmpty()) embarque = Pedido("DATA_ENTREGA").value();
    if (embarque.isNullOrEmpty())
        embarque = data::Variant(data::DateTime{std::floor(U_QUARN::DataHoraServidor().days)});
    Q_Estoque_venda.paramByName("CODIGO_EMPRESA").setValue(Pedido("CODIGO_EMPRESA").value());
    Q_Estoque_venda.paramByName("CODIGO_ALMOXARIFADO").setValue(data::Variant(Codigo_Almoxarifado));
    Q_Estoque_venda.paramByName("CODIGO_PRODUTO").setValue(data::Variant(codigoProduto));
    // The type is declared first because the value arrives as a variant taken from one of three
    // sources.
    Q_Estoque_venda.paramByName("DATA_EMBARQUE").setDataType(data::FieldType::DateTime);
    Q_Estoque_venda.paramByName("DATA_EMBARQUE").setValue(embarque);
    Q_Estoque_venda.open();
    for (const char* c : {"DISPONIVEL_CAIXA", "DISPONIVEL_PESO"})
        Q_Estoque_venda.fieldByName(c).setDisplayFormat(",0.000");
}

// Reads the row that Estoque_Vendas opened and runs no query itself. A closed or empty query gives
// 0, so 0 can mean either no stock or stock not loaded.
double TF_DigitacaoPedidoDetalheProduto::EstoqueComercial(bool unidade) const {
    if (!Q_Estoque_venda.isActive() || Q_Estoque_venda.isEmpty()) return 0;
    return Q_Estoque_venda.fieldByName(unidade ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO")
        .value()
        .toFloatOrZero();
}

// Reads the availability for the product in sequencial_produto, which must be set beforehand,
// together with the order's company, region and sector and the item's campaign. It must run again
// when one of these changes.
void TF_DigitacaoPedidoDetalheProduto::ReabreDisponibilidade() {
    Q_Disponibilidade.close();
    Q_Disponibilidade.paramByName("p_codigo_empresa").setValue(Pedido("CODIGO_EMPRESA").value());
    Q_Disponibilidade.paramByName("p_sequencial_produto")
        .setValue(data::Variant(sequencial_produto));
    Q_Disponibilidade.paramByName("p_sequencial_regiao_venda")
        .setValue(Pedido("SEQUENCIAL_REGIAO_VENDA").value());
    Q_Disponibilidade.paramByName("p_sequencial_setor_venda")
        .setValue(Pedido("SEQUENCIAL_SETOR_VENDA").value());
    const data::Variant emissao = Pedido("DATA_EMISSAO").value();
    // The issue date is passed without its time, so 45000.6 becomes 45000. An empty date is passed
    // on as it is, because it can't be converted.
    Q_Disponibilidade.paramByName("p_data").setValue(
        emissao.isNullOrEmpty()
            ? emissao
            : data::Variant(data::DateTime{std::floor(emissao.toDateTime().days)}));
    Q_Disponibilidade.paramByName("p_id_campanha_fifo").setValue(Item("ID_CAMPANHA_FIFO").value());
    Q_Disponibilidade.open();
    for (const char* c : {"DISPONIVEL", "DISPONIVEL_PESO"})
        Q_Disponibilidade.fieldByName(c).setDisplayFormat(",0.000");
}

}  // namespace U_DigitacaoPedidoDetalheProduto
