// The rules of the order's items: a new item's refusals and defaults, the checks of an item save
// (in the order below; a refusal shows its message and aborts the post, and nothing of the item
// is written), what a save writes and refreshes, and what deleting an item does.

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/Arredondamento.h"
#include "orders/editing/RecusaItem.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/base/Text.h"
#include "platform/data/Database.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using framework::ConsultaAberta;

std::string quatroCasas(double v) {
    return data::formatFloat("0.0000", v);
}

}  // namespace

// ---- New item ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(data::Dataset&) {
    if (Campo("SITUACAO_SINTEGRA").asString() == "B")
        Recusa({.texto = "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz",
                .tipo = ui::MessageKind::Error});
    if (Lista().QtdeNegociadaMixProduto() &&
        Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero() <= 0)
        Recusa({.texto = "Operação não permitida, foi utilizado Tabela de Preço que possui "
                         "Quantidade Negociada por "
                         "Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!",
                .tipo = ui::MessageKind::Error});
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(data::Dataset&) {
    auto campo = [this](const char* c) -> data::Field& { return Q_Item_Pedido.fieldByName(c); };
    campo("SEQUENCIAL_ITEM_PEDIDO")
        .setAsFloat(U_QUARN::ProximoSequencial("quarn_ven.SQ_ITEM_PEDIDO"));
    campo("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    campo("TIPO_UNIDADE_MEDIDA").setAsString("U");
    campo("DESCONTO").setAsFloat(0);
    campo("MODO_EMBARQUE")
        .setAsString(
            Lista().ProcessoSimplificadoExpedicao() || pnlNotaDevolucao->isVisible() ? "B" : "L");
    campo("PRECO_CUSTO").setAsFloat(0);
    campo("DESATIVAR_CONTRATO").setAsFloat(0);
    campo("PERMITE_CARREGAR_PRODUCAO_DIA")
        .setAsFloat(U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO").toText() == "METODO_J" ? 1 : 0);
    if (Q_Credito_Cliente.isActive()) {
        Q_Credito_Cliente.close();
        Q_Credito_Cliente.open();
    }
}

// ---- Saving an item ----

// What the steps of an item's save share: the item form (null when none is open) and the
// figures one step works out for a later one.
struct TF_DigitacaoPedidoDetalhe::ItemEmGravacao {
    bool inserindo = false;
    IFormularioItem* item = nullptr;
    double tabela = 0;
    double quantidade = 0;
    bool porUnidade = false;
    double unidades = 0;
    double peso = 0;
    double quantidadePreco = 0;
    bool campanha = false;
    double fifo = 0;
    double unitario = 0;
    double precoMinimoTabela = 0;
    double valorItem = 0;
    // What the item adds to the order's total.
    double diferenca = 0;
};

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(data::Dataset&) {
    using Passo = void (TF_DigitacaoPedidoDetalhe::*)(ItemEmGravacao&);
    // The steps in the order they run. The order's total takes the item's amount only after the
    // last step that can refuse it, so a refused item leaves the header untouched.
    static constexpr Passo kPassos[] = {
        &TF_DigitacaoPedidoDetalhe::TabelaDoItem,
        &TF_DigitacaoPedidoDetalhe::CreditoAConferir,
        &TF_DigitacaoPedidoDetalhe::LimiteDeItens,
        &TF_DigitacaoPedidoDetalhe::ProdutoAnterior,
        &TF_DigitacaoPedidoDetalhe::FormaDeExpedicaoComLotes,
        &TF_DigitacaoPedidoDetalhe::QuantidadeValida,
        &TF_DigitacaoPedidoDetalhe::LinhaLiberadaAoAgente,
        &TF_DigitacaoPedidoDetalhe::UnidadesEPeso,
        &TF_DigitacaoPedidoDetalhe::ProdutoComPesoLiquido,
        &TF_DigitacaoPedidoDetalhe::QuantidadeDaLinhaDePreco,
        &TF_DigitacaoPedidoDetalhe::LinhaDePrecoLiberada,
        &TF_DigitacaoPedidoDetalhe::PisoDaCampanhaFifo,
        &TF_DigitacaoPedidoDetalhe::PisosETetoDoPreco,
        &TF_DigitacaoPedidoDetalhe::ComissaoSobreATabela,
        &TF_DigitacaoPedidoDetalhe::CreditoDoCliente,
        &TF_DigitacaoPedidoDetalhe::ProdutoNaTabela,
        &TF_DigitacaoPedidoDetalhe::ExpedicaoGravada,
        &TF_DigitacaoPedidoDetalhe::ExpedicaoDeQuantidadeMaior,
        &TF_DigitacaoPedidoDetalhe::ExpedidoPeloModoDeEmbarque,
        &TF_DigitacaoPedidoDetalhe::ValorUnitarioFinal,
        &TF_DigitacaoPedidoDetalhe::ValorUnitarioInformado,
        &TF_DigitacaoPedidoDetalhe::ProdutoDeFaturamento,
        &TF_DigitacaoPedidoDetalhe::UnidadeDeFaturamento,
        &TF_DigitacaoPedidoDetalhe::VerificacoesDoFormularioItem,
        &TF_DigitacaoPedidoDetalhe::PedidoAgrupado,
        &TF_DigitacaoPedidoDetalhe::PedidoFaturado,
        &TF_DigitacaoPedidoDetalhe::QuantidadesDoRefaturamento,
        &TF_DigitacaoPedidoDetalhe::ItensPorNota,
        &TF_DigitacaoPedidoDetalhe::ReferenciasDoCliente,
        &TF_DigitacaoPedidoDetalhe::QuantidadeAuxiliar,
        &TF_DigitacaoPedidoDetalhe::TotalDoPedido,
        &TF_DigitacaoPedidoDetalhe::ValoresGravados,
    };
    ItemEmGravacao g;
    g.inserindo = Q_Item_Pedido.state() == data::DatasetState::Insert;
    g.item = FormularioItem;
    for (Passo passo : kPassos) (this->*passo)(g);
}

data::Field& TF_DigitacaoPedidoDetalhe::CampoItem(const char* nome) {
    return Q_Item_Pedido.fieldByName(nome);
}

// The order's table unless the item has its own; an item's own table equal to the order's is
// not kept.
void TF_DigitacaoPedidoDetalhe::TabelaDoItem(ItemEmGravacao& g) {
    g.tabela = Campo("SEQUENCIAL_TABELA_PRECO").value().toFloatOrZero();
    data::Field& propria = CampoItem("SEQUENCIAL_TABELA_PRECO");
    if (propria.isNull()) return;
    if (propria.asFloat() == g.tabela) {
        propria.clear();
        return;
    }
    g.tabela = propria.asFloat();
    if (g.item != nullptr) g.item->validaTabelaPrecoItem();
}

// A new item or a changed value asks for the customer's credit figures again.
void TF_DigitacaoPedidoDetalhe::CreditoAConferir(ItemEmGravacao& g) {
    if (g.inserindo ||
        CampoItem("VALOR_TOTAL").value().toText() != CampoItem("VALOR_TOTAL").oldValue().toText())
        vExecutouAtualizacaoLimiteCredCliente = false;
}

// A limit of N allows N items.
void TF_DigitacaoPedidoDetalhe::LimiteDeItens(ItemEmGravacao& g) {
    if (limite_itens_pedido > 0 && g.inserindo &&
        QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").asFloat()) >= limite_itens_pedido)
        Recusa({.texto = "Quantidade de itens maior que a quantidade permitida.",
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

// The product the item had before this save, for the checks that compare it.
void TF_DigitacaoPedidoDetalhe::ProdutoAnterior(ItemEmGravacao&) {
    if (old_sequencial_produto == 0)
        old_sequencial_produto = CampoItem("SEQUENCIAL_PRODUTO").value().toFloatOrZero();
}

// The shipping form of an item with batches read cannot change: the batches were read for it.
void TF_DigitacaoPedidoDetalhe::FormaDeExpedicaoComLotes(ItemEmGravacao& g) {
    if (g.inserindo || CampoItem("MODO_EMBARQUE").value().toText() ==
                           CampoItem("MODO_EMBARQUE").oldValue().toText())
        return;
    auto lotes = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
        {{"ITEM", CampoItem("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (lotes->fieldByName("QTDE").asInteger() > 0)
        Recusa({.texto = "Existe Expedição efetuada para este item!\rFaça o estorno para poder "
                         "alterar a \"Forma de "
                         "Expedição\"!",
                .erroDaAplicacao = true});
}

void TF_DigitacaoPedidoDetalhe::QuantidadeValida(ItemEmGravacao& g) {
    g.quantidade = CampoItem("QUANTIDADE").value().toFloatOrZero();
    if (g.quantidade <= 0)
        Recusa({.texto = "Valor inválido para o campo quantidade.\rValor informado: " +
                         CampoItem("QUANTIDADE").asString(),
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

void TF_DigitacaoPedidoDetalhe::LinhaLiberadaAoAgente(ItemEmGravacao& g) {
    auto linha = ConsultaAberta(SqlPedidoDetalhe::LinhaDoProdutoLiberadaAoAgente,
                                {{"codigo_representante", Campo("CODIGO_REPRESENTANTE").value()},
                                 {"codigo_produto", CampoItem("CODIGO_PRODUTO").value()}});
    if (linha->isEmpty())
        Recusa({.texto = "Este produto pertence a uma linha que não está liberada para o "
                         "agente.\rVerifique as "
                         "preferências do cadastro do agente.",
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

// An item sold by the unit weighs the item form's average weight per unit; one sold by weight
// counts the item form's average units.
void TF_DigitacaoPedidoDetalhe::UnidadesEPeso(ItemEmGravacao& g) {
    const std::string tipo = CampoItem("TIPO_UNIDADE_MEDIDA").asString();
    g.porUnidade = tipo == "U" || tipo == "UN";
    if (!g.porUnidade) {
        if (g.item != nullptr) g.unidades = g.item->MediaQuantidade();
        g.peso = g.quantidade;
    } else {
        g.unidades = g.quantidade;
        if (g.item != nullptr) g.peso = g.item->MediaPeso();
    }
}

// Services (material kind "S") carry no weight; every other product needs its net weight.
void TF_DigitacaoPedidoDetalhe::ProdutoComPesoLiquido(ItemEmGravacao& g) {
    const RecusaItem semPeso{.texto = "Produto sem Peso Líquido Cadastrado!",
                             .foco = RecusaItem::Foco::EditDeixado};
    auto produto = ConsultaAberta(SqlPedidoDetalhe::PesoLiquidoProduto,
                                  {{"CODIGO_PRODUTO", CampoItem("CODIGO_PRODUTO").value()}});
    if (produto->isEmpty()) Recusa(semPeso, g.item);
    CampoItem("SEQUENCIAL_PRODUTO").setValue(produto->fieldByName("SEQUENCIAL_PRODUTO").value());
    if (produto->fieldByName("PESO_LIQUIDO").asFloat() <= 0 &&
        produto->fieldByName("TIPO_MATERIAL").asString() != "S")
        Recusa(semPeso, g.item);
}

// The quantity the price line is asked for: the mix's negotiated quantity, or the table's factor
// of the typed quantity (of the average the item form shows, for items by weight).
void TF_DigitacaoPedidoDetalhe::QuantidadeDaLinhaDePreco(ItemEmGravacao& g) {
    g.quantidadePreco = CampoItem("QUANTIDADE_ITEM_FATOR").value().toFloatOrZero();
    if (Lista().QtdeNegociadaMixProduto()) {
        g.quantidadePreco =
            std::max(g.quantidade, Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero());
        return;
    }
    if (!g.inserindo &&
        CampoItem("QUANTIDADE").value().toText() == CampoItem("QUANTIDADE").oldValue().toText())
        return;
    const std::string tipo = CampoItem("TIPO_UNIDADE_MEDIDA").asString();
    double base = g.quantidade;
    if (std::string("KG,P").find(tipo) != std::string::npos && !tipo.empty()) {
        // lbMedia's caption as the user saw it (the item form strips its thousands separators).
        double media = 0;
        base = g.item != nullptr && data::textToFloat(g.item->LegendaMedia(), media)
                   ? media
                   : CampoItem("QUANTIDADE_ITEM").value().toFloatOrZero();
    }
    auto fator = ConsultaAberta(
        "SELECT QUARN_VEN.pkg_item_preco.calcula_fator(:sequencial_tabela_preco, "
        ":sequencial_produto, :quantidade) "
        "quantidade_fator FROM DUAL",
        {{"sequencial_tabela_preco", data::Variant(g.tabela)},
         {"sequencial_produto", CampoItem("SEQUENCIAL_PRODUTO").value()},
         {"quantidade", data::Variant(base)}});
    g.quantidadePreco = fator->fieldByName("quantidade_fator").asFloat();
}

void TF_DigitacaoPedidoDetalhe::LinhaDePrecoLiberada(ItemEmGravacao& g) {
    AbrePrecoTabelaItem(
        g.tabela, CampoItem("SEQUENCIAL_PRODUTO").asFloat(),
        Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value().toFloatOrZero(),
        Campo("CODIGO_CLIENTE").value().toFloatOrZero(),
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero(), sequencial_linha,
        Campo("SEQUENCIAL_REGIAO_VENDA").value().toFloatOrZero(),
        Campo("CODIGO_REPRESENTANTE").value().toFloatOrZero(),
        Campo("ID_ESPECIE_COBRANCA").value().toFloatOrZero(),
        Campo("ID_SECAO_COMERCIAL").value().toFloatOrZero(), 0, g.quantidadePreco,
        CampoItem("SEQUENCIAL_ITEM_PEDIDO").value().toFloatOrZero(),
        CampoItem("ID_CAMPANHA_FIFO").value().toFloatOrZero(), Campo("DATA_EMISSAO").value());
    if (LinhaPreco("VENDA_LIBERADA") != 1)
        Recusa({.texto = "Este produto não está liberado na tabela de preço ! ",
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

double TF_DigitacaoPedidoDetalhe::LinhaPreco(const char* coluna) {
    return Q_PPL_TABELA_PRECO.fieldByName(coluna).value().toFloatOrZero();
}

// The FIFO campaign's price is a floor; a price under it is cleared with the quantity, for the
// user to type both again.
void TF_DigitacaoPedidoDetalhe::PisoDaCampanhaFifo(ItemEmGravacao& g) {
    g.campanha = CampoItem("ID_CAMPANHA_FIFO").value().toFloatOrZero() > 0;
    if (CampoItem("CODIGO_PRODUTO").asString().empty() || !g.campanha ||
        LinhaPreco("PRECO_FIFO") <= 0)
        return;
    g.fifo = LinhaPreco("PRECO_FIFO");
    if (ArredondaCasas(4, CampoItem("VALOR_UNITARIO").value().toFloatOrZero()) >=
        ArredondaCasas(4, g.fifo))
        return;
    CampoItem("QUANTIDADE").clear();
    CampoItem("VALOR_UNITARIO").clear();
    Recusa(
        {.texto = "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " +
                  quatroCasas(g.fifo) + " ) !",
         .foco = RecusaItem::Foco::EditDeixado},
        g.item);
}

// A floor of the price line; the FIFO campaign's price replaces every floor of the table.
void TF_DigitacaoPedidoDetalhe::PisoDoPreco(const ItemEmGravacao& g, double limite, double preco) {
    const double l = ArredondaCasas(4, limite);
    if (l > preco && !g.campanha)
        Recusa({.texto = "Valor unitário não pode ser menor que " + quatroCasas(l) + " !",
                .foco = RecusaItem::Foco::Controle,
                .controle = "DBEdit3"},
               g.item);
}

// The price floors: of the price agreed for the order when its condition adds a discount, else of
// the price table (when the system uses tables) with its ceiling.
void TF_DigitacaoPedidoDetalhe::PisosETetoDoPreco(ItemEmGravacao& g) {
    g.unitario = CampoItem("VALOR_UNITARIO").value().toFloatOrZero();
    const data::Variant abaixo =
        Lista().ConsultaParametros().isEmpty()
            ? data::Variant::null()
            : Lista().ConsultaParametros().fieldByName("ITEM_PEDIDO_ABAIXO_TABELA").value();
    if (abaixo.toFloatOrZero() != 0) {
        CampoItem("VALOR_UNITARIO_TABELA").setAsFloat(LinhaPreco("PRECO_MINIMO_TABELA"));
    } else if (Campo("CONDICAO_DESCONTO_ACRESCER").value().toFloatOrZero() == 1) {
        PisoDoAcordo(g);
    } else if (ValidaTabelaPreco()) {
        PisosDaTabela(g);
    }
}

void TF_DigitacaoPedidoDetalhe::PisoDoAcordo(ItemEmGravacao& g) {
    const double p = ArredondaCasas(4, TruncaCasas(4, g.unitario));
    if (LinhaPreco("PRECO_LIBERADO") > 0) {
        CampoItem("PESO_MINIMO_NEGOCIADO").setAsFloat(LinhaPreco("PESO_MINIMO_NEGOCIADO"));
        PisoDoPreco(g, LinhaPreco("PRECO_LIBERADO"), p);
    } else {
        PisoDoPreco(g, LinhaPreco("PRECO_ACORDO"), p);
    }
}

void TF_DigitacaoPedidoDetalhe::PisosDaTabela(ItemEmGravacao& g) {
    const double p = ArredondaCasas(4, TruncaCasas(4, g.unitario));
    const double unitarioArredondado = ArredondaCasas(4, g.unitario);
    if (LinhaPreco("TABELA_PRECO_BASE") != 0) {
        ProdutoNaTabelaBase(g);
        if (LinhaPreco("PRECO_BASE") > p) {
            if (LinhaPreco("PRECO_LIBERADO") <= 0) {
                if (LinhaPreco("PRECO_PROMOCAO") > 0)
                    PisoDoPreco(g, LinhaPreco("PRECO_PROMOCAO"), unitarioArredondado);
                PisoDoPreco(g, LinhaPreco("PRECO_TABELA"), p);
            } else {
                CampoItem("PESO_MINIMO_NEGOCIADO").setAsFloat(LinhaPreco("PESO_MINIMO_NEGOCIADO"));
                PisoDoPreco(g, TruncaCasas(4, LinhaPreco("PRECO_LIBERADO")), p);
            }
        }
    } else {
        PisoDoPreco(g, LinhaPreco("PRECO_MINIMO"), unitarioArredondado);
    }
    g.precoMinimoTabela = LinhaPreco("PRECO_MINIMO_TABELA");
    CampoItem("PESO_MINIMO_NEGOCIADO").setAsFloat(LinhaPreco("PESO_MINIMO_NEGOCIADO"));
    CampoItem("VALOR_UNITARIO_TABELA").setAsFloat(g.precoMinimoTabela);
    CampoItem("VALOR_UNITARIO_MINIMO").setAsFloat(LinhaPreco("PRECO_MINIMO"));
    ValidaPrecoMaximo(g.unitario, ArredondaCasas(4, LinhaPreco("PRECO_LIBERADO")),
                      ArredondaCasas(4, LinhaPreco("PRECO_MAXIMO")));
}

// A table built over a base table prices only the products the base table holds.
void TF_DigitacaoPedidoDetalhe::ProdutoNaTabelaBase(const ItemEmGravacao& g) {
    if (!Q_PPL_TABELA_PRECO.fieldByName("SEQUENCIAL_PRODUTO_BASE").isNull() &&
        LinhaPreco("SEQUENCIAL_PRODUTO_BASE") != 0)
        return;
    Recusa(
        {.texto = "O Produto " + CampoItem("CODIGO_PRODUTO").asString() +
                  " não está informado na Tabela Base " +
                  Q_PPL_TABELA_PRECO.fieldByName("NUMERO_TABELA_BASE").asString() + " .Verifique!",
         .foco = RecusaItem::Foco::Controle,
         .controle = "DBEdit1"},
        g.item);
}

// An agent paid over the table price ("O") has the item's table price written: the line's
// minimum, or the table's own price when the configuration says so.
void TF_DigitacaoPedidoDetalhe::ComissaoSobreATabela(ItemEmGravacao& g) {
    auto composicao = ConsultaAberta(
        "select t.composicao from QUARN_FIN.tipo_comissao t, QUARN_FIN.representante r\n"
        " where t.id_tipo_comissao = r.id_tipo_comissao and r.codigo_representante = "
        ":codigo_representante",
        {{"codigo_representante", Campo("CODIGO_REPRESENTANTE").value()}});
    if (composicao->isEmpty() || composicao->fieldByName("composicao").asString() != "O") return;
    if (U_QUARN::LeConfiguracao("valor_unitario_tabela_preco").toText() != "T") {
        CampoItem("VALOR_UNITARIO_TABELA").setAsFloat(g.precoMinimoTabela);
        return;
    }
    auto valor = ConsultaAberta(
        SqlPedidoDetalhe::ValorUnitarioTabela,
        // clang-format off
      {{"SEQUENCIAL_TABELA_PRECO", data::Variant(g.tabela)},
       {"SEQUENCIAL_PRODUTO", CampoItem("SEQUENCIAL_PRODUTO").value()},
       {"SEQUENCIAL_LINHA", data::Variant(sequencial_linha)},
       {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
       {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
         // clang-format on
         {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").value()}});
    CampoItem("VALOR_UNITARIO_TABELA").setValue(valor->fieldByName("valor_tabela").value());
}

// The customer's limits, for a new item or a change that raises the order's value.
void TF_DigitacaoPedidoDetalhe::CreditoDoCliente(ItemEmGravacao& g) {
    g.valorItem = ValorTotalItem();
    g.diferenca = ArredondaCasas(2, g.inserindo ? g.valorItem : g.valorItem - ValorTotalAntigo());
    if (!g.inserindo && g.diferenca <= 0) return;
    Q_Credito_Cliente.close();
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    auto recusaCredito = [](const char* texto) {
        Recusa({.texto = texto, .titulo = ".:: Advertência ::."});
    };
    if (UltrapassouLimiteCredito(g.diferenca, true))
        recusaCredito("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    const bool porDia =
        !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D";
    if (!porDia && UltrapassouLimitePedido(g.diferenca))
        recusaCredito("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    if (porDia && UltrapassouLimiteDia(g.diferenca))
        recusaCredito("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
}

void TF_DigitacaoPedidoDetalhe::ProdutoNaTabela(ItemEmGravacao& g) {
    auto naTabela = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM quarn_ven.item_preco WHERE sequencial_produto = "
        ":sequencial_produto AND "
        "sequencial_tabela_preco = :sequencial_tabela_preco",
        {{"sequencial_produto", CampoItem("SEQUENCIAL_PRODUTO").value()},
         {"sequencial_tabela_preco", data::Variant(g.tabela)}});
    if (naTabela->fieldByName("QTDE").asInteger() == 0)
        Recusa({.texto = "Este produto não pertence à esta tabela! ",
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

// What the database holds of the item's shipping wins over the row's: batches may have been read
// since the item was loaded. A re-invoicing order keeps the quantities typed for it.
void TF_DigitacaoPedidoDetalhe::ExpedicaoGravada(ItemEmGravacao&) {
    if (Origem() == "BO") return;
    auto expedicao = ConsultaAberta(SqlPedidoDetalhe::ExpedicaoGravadaItem,
                                    {{"item", CampoItem("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (!expedicao->isEmpty() && expedicao->fieldByName("lotes").asInteger() > 0) {
        CampoItem("QUANTIDADE_EXPEDIDO")
            .setValue(expedicao->fieldByName("quantidade_expedido").value());
        CampoItem("QUANTIDADE_PESO").setValue(expedicao->fieldByName("quantidade_peso").value());
        CampoItem("EXPEDIDO_ITEM").setValue(expedicao->fieldByName("expedido").value());
    } else {
        CampoItem("QUANTIDADE_EXPEDIDO").setAsFloat(0);
        CampoItem("QUANTIDADE_PESO").setAsFloat(0);
        CampoItem("EXPEDIDO_ITEM").setAsFloat(0);
    }
}

// A quantity raised above the one the item form opened with is no longer fully shipped.
void TF_DigitacaoPedidoDetalhe::ExpedicaoDeQuantidadeMaior(ItemEmGravacao& g) {
    if (g.item != nullptr && g.quantidade > g.item->Quantidade())
        CampoItem("EXPEDIDO_ITEM").setAsFloat(0);
}

// Without the simplified manual shipping, a boxed item ships as it is; a loose one with nothing
// read is not shipped.
void TF_DigitacaoPedidoDetalhe::ExpedidoPeloModoDeEmbarque(ItemEmGravacao&) {
    if (Lista().ProcessoSimplificadoExpedicao()) return;
    const std::string modo = CampoItem("MODO_EMBARQUE").asString();
    if (modo == "B") {
        CampoItem("EXPEDIDO_ITEM").setAsFloat(1);
    } else if (modo == "L" && CampoItem("QUANTIDADE_EXPEDIDO").value().toFloatOrZero() == 0 &&
               CampoItem("QUANTIDADE_PESO").value().toFloatOrZero() == 0) {
        CampoItem("EXPEDIDO_ITEM").setAsFloat(0);
    }
}

// The unit price: raised to the campaign's, else cut to 4 places by the database.
void TF_DigitacaoPedidoDetalhe::ValorUnitarioFinal(ItemEmGravacao& g) {
    if (g.unitario < g.fifo && g.campanha) {
        CampoItem("VALOR_UNITARIO").setAsFloat(g.fifo);
        return;
    }
    auto valor = ConsultaAberta("SELECT trunc(:valor, 4) valor FROM DUAL",
                                {{"valor", data::Variant(g.unitario)}});
    CampoItem("VALOR_UNITARIO").setValue(valor->fieldByName("valor").value());
}

void TF_DigitacaoPedidoDetalhe::ValorUnitarioInformado(ItemEmGravacao& g) {
    if (CampoItem("VALOR_UNITARIO").value().toFloatOrZero() != 0) return;
    Recusa({.texto = "O item está com o valor unitário zerado. Verifique!",
            .tipo = ui::MessageKind::Error,
            .foco = RecusaItem::Foco::ControleVisivel,
            .controle = "DBEdit3"},
           g.item);
}

void TF_DigitacaoPedidoDetalhe::ProdutoDeFaturamento(ItemEmGravacao&) {
    if (CampoItem("CODIGO_PRODUTO_FATURAMENTO").isNull()) {
        CampoItem("SEQUENCIAL_PRODUTO_FATURAMENTO").clear();
        return;
    }
    CampoItem("SEQUENCIAL_PRODUTO_FATURAMENTO")
        .setValue(U_QUARN::BuscaCampo("quarn_ven.produto", "sequencial_produto", "codigo_produto",
                                      "", CampoItem("CODIGO_PRODUTO_FATURAMENTO").value()));
}

// The billing unit must be a conversion unit of the billed product's material.
void TF_DigitacaoPedidoDetalhe::UnidadeDeFaturamento(ItemEmGravacao& g) {
    const std::string unidadeFaturamento =
        base::trimSpaces(CampoItem("UNIDADE_MEDIDA_FATURAMENTO").asString());
    if (unidadeFaturamento.empty()) return;
    std::string codigo = base::trimSpaces(CampoItem("CODIGO_PRODUTO_FATURAMENTO").asString());
    if (codigo.empty()) codigo = base::trimSpaces(CampoItem("CODIGO_PRODUTO").asString());
    auto conversao =
        ConsultaAberta(SqlPedidoDetalhe::ConversaoUnidadeFaturamento,
                       {{"CODIGO_UNIDADE_FATURAMENTO", data::Variant(unidadeFaturamento)},
                        {"CODIGO_PRODUTO", data::Variant(codigo)}});
    if (conversao->isEmpty())
        Recusa({.texto = "Unidade de Medida não permitida! É preciso cadastrar esta unidade de "
                         "medida nas conversões de "
                         "unidade do cadastro de produto.",
                .foco = RecusaItem::Foco::EditDeixado},
               g.item);
}

// What the item form checks of its own: the billing criterion's unit, the shipping and the
// user's right to change the commission.
void TF_DigitacaoPedidoDetalhe::VerificacoesDoFormularioItem(ItemEmGravacao& g) {
    IFormularioItem* item = g.item;
    if (item == nullptr) return;
    if (item->vVisualizaCriterioFat() == 1 &&
        CampoItem("UNIDADE_MEDIDA_FATURAMENTO").asString() == item->vUnidadeMedida())
        Recusa({.texto = "A unidade de medida do critério de faturamento tem que ser diferente da "
                         "unidade de medida "
                         "informada no folder geral opção \"Tipo de Medida\".",
                .tipo = ui::MessageKind::Error,
                .foco = RecusaItem::Foco::Controle,
                .controle = "DBEdit6"},
               item);
    item->VerificaExpedicao();
    // The item form has told the user why.
    if (!g.inserindo && Origem() != "BO" &&
        !item->ValidaPermissaoUsuario(CampoItem("COMISSAO").value().toFloatOrZero()))
        ui::abort();
}

// Grouped orders: a change that alters what was grouped is refused.
void TF_DigitacaoPedidoDetalhe::PedidoAgrupado(ItemEmGravacao& g) {
    if (!g.inserindo && U_QUARN::LeConfiguracao("utiliza_pedido_plataforma").toText() == "1" &&
        AgrupamentoMudou(g.item))
        VerificaAgrupamento();
}

// The database's situation, not the row's: the order may have been invoiced meanwhile.
void TF_DigitacaoPedidoDetalhe::PedidoFaturado(ItemEmGravacao&) {
    if ((U_QUARN::BuscaCampo("QUARN_VEN.PEDIDO", "SITUACAO", "SEQUENCIAL_PEDIDO", "",
                             Campo("SEQUENCIAL_PEDIDO").value()))
            .toText() == "F")
        Recusa({.texto = "Alteração não permitida! O Pedido já foi faturado!",
                .tipo = ui::MessageKind::Error});
}

// Re-invoicing: the shipped quantities follow the typed quantity.
void TF_DigitacaoPedidoDetalhe::QuantidadesDoRefaturamento(ItemEmGravacao&) {
    if (Origem() == "BO" &&
        CampoItem("QUANTIDADE").value().toText() != CampoItem("QUANTIDADE").oldValue().toText())
        QuantidadesRefaturamento();
}

// The company's country limits the items of one invoice.
void TF_DigitacaoPedidoDetalhe::ItensPorNota(ItemEmGravacao&) {
    if (v_codigo_pais_empresa != 5860 || v_total_itens_nota <= 0) return;
    auto outros = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND "
        "SEQUENCIAL_ITEM_PEDIDO <> :ITEM",
        {{"PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()},
         {"ITEM", CampoItem("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (1 + outros->fieldByName("QTDE").asFloat() > v_total_itens_nota)
        Recusa({.texto = "Este pedido excedeu o total de " + data::floatToText(v_total_itens_nota) +
                         " itens! Por favor, gere um novo pedido! ",
                .tipo = ui::MessageKind::Error});
}

// A customer whose invoices carry its purchase order needs the item's references to it.
void TF_DigitacaoPedidoDetalhe::ReferenciasDoCliente(ItemEmGravacao& g) {
    if (vExigeInfPedidoCompraXML != 1) return;
    if (CampoItem("CODIGO_ITEM_PEDIDO_CLIENTE").value().toFloatOrZero() <= 0)
        Recusa(
            {.texto = "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!",
             .foco = RecusaItem::Foco::Controle,
             .controle = "edtItemPedidoCliente"},
            g.item);
    if (CampoItem("CODIGO_PRODUTO_CLIENTE").asString().empty())
        Recusa(
            {.texto =
                 "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!",
             .foco = RecusaItem::Foco::Controle,
             .controle = "edtCodigoProdutoCliente"},
            g.item);
}

// A category that moves stock by an auxiliary quantity needs it on boxed items.
void TF_DigitacaoPedidoDetalhe::QuantidadeAuxiliar(ItemEmGravacao& g) {
    if (vExigeInfQtdeAuxiliar == 1 && CampoItem("MODO_EMBARQUE").asString() == "B" &&
        CampoItem("QUANTIDADE_AUXILIAR").value().toFloatOrZero() <= 0)
        Recusa(
            {.texto = "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!",
             .foco = RecusaItem::Foco::Controle,
             .controle = "DBEdit10"},
            g.item);
}

// The order's total takes the difference once nothing can refuse the item any more; the
// after-post gives it back if the save fails.
void TF_DigitacaoPedidoDetalhe::TotalDoPedido(ItemEmGravacao& g) {
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("VALOR_TOTAL").setAsFloat(Campo("VALOR_TOTAL").value().toFloatOrZero() + g.diferenca);
    diferencaItemPendente_ = g.diferenca;
}

// What the item is written with: its value, units and weight; "KG" and "UN" are stored as the
// one-letter kinds.
void TF_DigitacaoPedidoDetalhe::ValoresGravados(ItemEmGravacao& g) {
    if (!g.porUnidade && g.item != nullptr)
        CampoItem("PESO_MEDIO_ESTOQUE").setAsFloat(g.item->xPeso());
    CampoItem("VALOR_TOTAL").setAsFloat(g.valorItem);
    CampoItem("QUANTIDADE_ITEM").setAsFloat(g.unidades);
    CampoItem("PESO_ITEM").setAsFloat(g.peso);
    const std::string tipo = CampoItem("TIPO_UNIDADE_MEDIDA").asString();
    if (tipo == "KG") CampoItem("TIPO_UNIDADE_MEDIDA").setAsString("P");
    if (tipo == "UN") CampoItem("TIPO_UNIDADE_MEDIDA").setAsString("U");
}

double TF_DigitacaoPedidoDetalhe::ValorTotalItem() {
    data::Query& q = Q_Item_Pedido;
    const double quantidade = q.fieldByName("QUANTIDADE").value().toFloatOrZero();
    const double unitario = q.fieldByName("VALOR_UNITARIO").value().toFloatOrZero();
    const std::string tipo = q.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
    const bool porUnidade = tipo == "U" || tipo == "UN";
    double base = quantidade;
    if (porUnidade && q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG") {
        const double medio = !q.fieldByName("PESO_MEDIO_ESTOQUE").isNull()
                                 ? q.fieldByName("PESO_MEDIO_ESTOQUE").value().toFloatOrZero()
                                 : q.fieldByName("PESO_LIQUIDO").value().toFloatOrZero();
        base = quantidade * medio;
    }
    return ArredondaCasas(2, base * unitario);
}

double TF_DigitacaoPedidoDetalhe::ValorTotalAntigo() {
    return Q_Item_Pedido.fieldByName("VALOR_TOTAL").oldValue().toFloatOrZero();
}

bool TF_DigitacaoPedidoDetalhe::AgrupamentoMudou(IFormularioItem* item) {
    for (const char* c :
         {"SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
          "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"}) {
        data::Field& f = Q_Item_Pedido.fieldByName(c);
        if (f.value().toText() != f.oldValue().toText()) return true;
    }
    data::Field& unitario = Q_Item_Pedido.fieldByName("VALOR_UNITARIO");
    return item != nullptr && item->vVisualizaCriterioFat() == 1 &&
           unitario.value().toText() != unitario.oldValue().toText();
}

void TF_DigitacaoPedidoDetalhe::VerificaAgrupamento() {
    const data::Variant pedido = Campo("SEQUENCIAL_PEDIDO").value();
    if (Campo("PEDIDO_PLATAFORMA").value().toFloatOrZero() == 1) {
        auto a = ConsultaAberta(SqlPedidoDetalhe::PedidoEmDistribuicao, {{"P", pedido}});
        auto b = ConsultaAberta(SqlPedidoDetalhe::AgrupamentoNaoCancelado, {{"P", pedido}});
        if (a->fieldByName("QTDE").asInteger() != 0 && b->fieldByName("QTDE").asInteger() == 1)
            Recusa({.texto = "Alteração não permitida! O Pedido já foi agrupado pelo programa de "
                             "Agrupamento de Pedidos!",
                    .tipo = ui::MessageKind::Error});
        return;
    }
    auto c = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
        {{"P", pedido}});
    if (c->fieldByName("QTDE").asInteger() > 0)
        Recusa({.texto = "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de "
                         "Pedidos. É necessário "
                         "Desfazer o Agrupamento para efetuar a alteração!",
                .tipo = ui::MessageKind::Error});
}

void TF_DigitacaoPedidoDetalhe::QuantidadesRefaturamento() {
    auto campo = [this](const char* c) -> data::Field& { return Q_Item_Pedido.fieldByName(c); };
    const double quantidade = campo("QUANTIDADE").value().toFloatOrZero();
    const double pesoBruto = campo("PESO_BRUTO").value().toFloatOrZero();
    if (campo("TIPO_UNIDADE_MEDIDA").asString() == "P" ||
        campo("TIPO_UNIDADE_MEDIDA").asString() == "KG") {
        campo("QUANTIDADE_PESO").setAsFloat(quantidade);
        campo("QUANTIDADE_EXPEDIDO")
            .setAsFloat(pesoBruto == 0 ? 0 : std::round(quantidade / pesoBruto));
    } else {
        campo("QUANTIDADE_EXPEDIDO").setAsFloat(quantidade);
        const double embalagem = campo("QUANTIDADE_EMBALAGEM").value().toFloatOrZero();
        campo("QUANTIDADE_PESO")
            .setAsFloat(campo("CODIGO_UNIDADE_MEDIDA").asString() == "P" || embalagem == 0
                            ? quantidade * pesoBruto
                            : quantidade * pesoBruto / embalagem);
    }
    auto bruto = ConsultaAberta(
        "SELECT QUARN_VEN.peso_bruto_produto(:p_sequencial_produto, :p_peso_refaturar, 0, "
        ":P_quantidade_refaturar) "
        "qtde_peso_bruto FROM DUAL",
        {{"p_sequencial_produto", campo("SEQUENCIAL_PRODUTO").value()},
         {"p_peso_refaturar", campo("QUANTIDADE").value()},
         {"P_quantidade_refaturar", campo("QUANTIDADE_EXPEDIDO").value()}});
    if (bruto->fieldByName("qtde_peso_bruto").asFloat() > 0)
        campo("QUANTIDADE_PESO_BRUTO").setValue(bruto->fieldByName("qtde_peso_bruto").value());
}

// ---- After a save ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(data::Dataset&) {
    const double d = diferencaItemPendente_;
    diferencaItemPendente_ = 0;
    try {
        if (Q_Item_Pedido.updatesPending()) Q_Item_Pedido.applyUpdates();
        Q_Peso.close();
        Q_Peso.open();
        vExecutouAtualizacaoLimiteCredCliente = false;
        HabilitaCondicaoPagamento();
        CarregaCreditoCliente();
        AvisaEstoqueInsuficiente();
        GravaDistribuicaoRedeDoItem();
    } catch (...) {
        // The save rolls back: the order's total gives the item's amount back.
        Campo("VALOR_TOTAL").setAsFloat(Campo("VALOR_TOTAL").value().toFloatOrZero() - d);
        throw;
    }
}

// The stock notice, with the stock the item form shows; the changed item's own quantity counts
// as available. What is missing goes to the order cuts, so the save goes on.
void TF_DigitacaoPedidoDetalhe::AvisaEstoqueInsuficiente() {
    IFormularioItem* item = FormularioItem;
    data::Field& quantidade = Q_Item_Pedido.fieldByName("QUANTIDADE");
    if (item == nullptr ||
        Lista().ConsultaParametros()
                .fieldByName("CORTE_AUTOMATICO_PEDIDO")
                .value()
                .toFloatOrZero() != 1 ||
        Q_Item_Pedido.fieldByName("MODO_EMBARQUE").asString() != "L")
        return;
    const std::string tipo = Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
    double disponivel = item->EstoqueComercial(tipo == "U" || tipo == "UN");
    if (modifica_item) disponivel += quantidade.oldValue().toFloatOrZero();
    if (quantidade.value().toFloatOrZero() > disponivel)
        ui::messageDlg(
            "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de "
            "pedidos!",
            ui::MessageKind::Information, ui::Buttons::OK);
}

// An order distributed to a store chain gives each item the chain's customers of the order.
void TF_DigitacaoPedidoDetalhe::GravaDistribuicaoRedeDoItem() {
    if (Campo("DISTRIBUICAO_REDE").value().toFloatOrZero() != 1) return;
    framework::ExecutaSql(
        SqlPedidoDetalhe::DistribuicaoRedeItem,
        {{"SEQUENCIAL_ITEM_PEDIDO", Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
         {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}});
}

// ---- Deleting an item ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(data::Dataset&) {
    old_sequencial_produto =
        Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value().toFloatOrZero();
    const double valor = Q_Item_Pedido.fieldByName("VALOR_TOTAL").value().toFloatOrZero();
    cabecalhoEditadoAntesDaExclusao_ = MainTable->state() != data::DatasetState::Browse;
    if (!cabecalhoEditadoAntesDaExclusao_) MainTable->edit();
    Campo("VALOR_TOTAL").setAsFloat(Campo("VALOR_TOTAL").value().toFloatOrZero() - valor);
    try {
        // The header is written in the deletion's own transaction, with the item and its rows: a
        // save of its own here would commit what the deletion may still roll back.
        MainTable->post();
        MainTable->applyUpdates();
        const data::Variant item = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
        framework::ExecutaSql(
            "DELETE FROM quarn_ven.item_pedido_exportacao WHERE sequencial_item_pedido = "
            ":sequencial_item_pedido",
            {{"sequencial_item_pedido", item}});
        framework::ExecutaSql(
            "BEGIN DELETE FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = "
            ":SEQUENCIAL_ITEM_PEDIDO; "
            "END;",
            {{"SEQUENCIAL_ITEM_PEDIDO", item}});
    } catch (...) {
        DevolveCabecalhoDaExclusao();
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(data::Dataset&) {
    try {
        if (Q_Item_Pedido.updatesPending()) Q_Item_Pedido.applyUpdates();
        // Header and item are written: the header's cache holds nothing more to save.
        MainTable->commitUpdates();
        MainTable->edit();
    } catch (...) {
        DevolveCabecalhoDaExclusao();
        throw;
    }
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

// The deletion's transaction rolls back what it wrote of the header; the header's row drops the
// change the deletion made to it (its total) and is left as the deletion found it, so that
// leaving the order does not offer to save a header nobody changed.
void TF_DigitacaoPedidoDetalhe::DevolveCabecalhoDaExclusao() {
    MainTable->revertRecord();
    if (cabecalhoEditadoAntesDaExclusao_) MainTable->edit();
}

}  // namespace U_DigitacaoPedidoDetalhe
