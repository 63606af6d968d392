// The rules of the order's items: a new item's refusals and defaults, the checks of an item save
// (in the order below; a refusal shows its message and aborts the post, and nothing of the item
// is written), what a save writes and refreshes, and what deleting an item does.

#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/U_QUARN.h"
#include "orders/editing/Arredondamento.h"
#include "framework/Consultas.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using U_DigitacaoPedido::F_DigitacaoPedido;
using framework::ConsultaAberta;

double numero(const data::Variant& v) { return v.isNullOrEmpty() ? 0 : v.toFloat(); }
std::string texto(const data::Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toText(); }

std::string quatroCasas(double v) { return data::formatFloat("0.0000", v); }

std::string aparado(const std::string& s) {
  const auto inicio = s.find_first_not_of(' ');
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

}  // namespace

// ---- New item ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(data::Dataset&) {
  if (Campo("SITUACAO_SINTEGRA").asString() == "B") {
    ui::messageDlg("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz", ui::MessageKind::Error,
                   ui::Buttons::OK);
    ui::abort();
  }
  if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && numero(Campo("QUANTIDADE_PREVISTA").value()) <= 0) {
    ui::messageDlg("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido "
                   "(Mix de Produtos) e não foi informado a Quantidade Prevista!",
                   ui::MessageKind::Error, ui::Buttons::OK);
    ui::abort();
  }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(data::Dataset&) {
  auto campo = [this](const char* c) -> data::Field& { return Q_Item_Pedido.fieldByName(c); };
  campo("SEQUENCIAL_ITEM_PEDIDO").setAsFloat(U_QUARN::ProximoSequencial("quarn_ven.SQ_ITEM_PEDIDO"));
  campo("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
  campo("TIPO_UNIDADE_MEDIDA").setAsString("U");
  campo("DESCONTO").setAsFloat(0);
  campo("MODO_EMBARQUE").setAsString(
      F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->isVisible() ? "B" : "L");
  campo("PRECO_CUSTO").setAsFloat(0);
  campo("DESATIVAR_CONTRATO").setAsFloat(0);
  campo("PERMITE_CARREGAR_PRODUCAO_DIA")
      .setAsFloat(texto(U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO")) == "METODO_J" ? 1 : 0);
  if (Q_Credito_Cliente.isActive()) {
    Q_Credito_Cliente.close();
    Q_Credito_Cliente.open();
  }
}

// ---- Saving an item ----

void TF_DigitacaoPedidoDetalhe::RecusaItem(const std::string& mensagem, ui::MessageKind tipo) {
  if (FormularioItem != nullptr && FormularioItem->Visivel()) FormularioItem->FocaEditAposMensagem();
  ui::messageDlg(mensagem, tipo, ui::Buttons::OK);
  ui::abort();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(data::Dataset&) {
  data::Query& q = Q_Item_Pedido;
  auto campo = [&q](const char* c) -> data::Field& { return q.fieldByName(c); };
  const bool inserindo = q.state() == data::DatasetState::Insert;
  IFormularioItem* item = FormularioItem;

  // 1. The item's table: the order's unless it has its own; the order's own is not kept.
  double tabela = numero(Campo("SEQUENCIAL_TABELA_PRECO").value());
  if (!campo("SEQUENCIAL_TABELA_PRECO").isNull()) {
    const double propria = campo("SEQUENCIAL_TABELA_PRECO").asFloat();
    if (propria == tabela) {
      campo("SEQUENCIAL_TABELA_PRECO").clear();
    } else {
      tabela = propria;
      if (item != nullptr) item->validaTabelaPrecoItem();
    }
  }
  // 2. lbMedia's text as a number (the item form strips its thousands separators itself).
  // 3.
  if (inserindo || campo("VALOR_TOTAL").value().toText() != campo("VALOR_TOTAL").oldValue().toText())
    vExecutouAtualizacaoLimiteCredCliente = false;
  // 4. Item limit: a limit of N allows N items.
  if (limite_itens_pedido > 0 && inserindo &&
      QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").asFloat()) >= limite_itens_pedido)
    RecusaItem("Quantidade de itens maior que a quantidade permitida.");
  // 5.
  if (old_sequencial_produto == 0) old_sequencial_produto = numero(campo("SEQUENCIAL_PRODUTO").value());
  // 6. The shipping form of an item with batches read cannot change.
  if (!inserindo && texto(campo("MODO_EMBARQUE").value()) != texto(campo("MODO_EMBARQUE").oldValue())) {
    auto lotes = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
        {{"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (lotes->fieldByName("QTDE").asInteger() > 0)
      throw std::runtime_error(
          "Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma de Expedição\"!");
  }
  // 7.
  const double quantidade = numero(campo("QUANTIDADE").value());
  if (quantidade <= 0)
    RecusaItem("Valor inválido para o campo quantidade.\rValor informado: " + campo("QUANTIDADE").asString());
  // 8. The product's line must be released to the agent.
  auto linha = ConsultaAberta(
      "select l.* from quarn_ven.produto p, quarn_ven.linha_representante l where p.sequencial_linha = "
      "l.sequencial_linha and l.codigo_representante = :codigo_representante and p.codigo_produto = :codigo_produto",
      {{"codigo_representante", Campo("CODIGO_REPRESENTANTE").value()},
       {"codigo_produto", campo("CODIGO_PRODUTO").value()}});
  if (linha->isEmpty())
    RecusaItem("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
               "cadastro do agente.");
  // 9. Units and weight of the item.
  const bool porUnidade = campo("TIPO_UNIDADE_MEDIDA").asString() == "U" || campo("TIPO_UNIDADE_MEDIDA").asString() == "UN";
  double unidades = 0;
  double peso = 0;
  if (!porUnidade) {
    if (item != nullptr) unidades = item->MediaQuantidade();
    peso = quantidade;
  } else {
    unidades = quantidade;
    if (item != nullptr) peso = item->MediaPeso();
  }
  // 10. The product.
  auto produto = ConsultaAberta(
      "SELECT P.SEQUENCIAL_PRODUTO, NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO, M.TIPO_MATERIAL FROM QUARN_VEN.Produto P\n"
      "  LEFT JOIN QUARN_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
      " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
      {{"CODIGO_PRODUTO", campo("CODIGO_PRODUTO").value()}});
  if (produto->isEmpty()) RecusaItem("Produto sem Peso Líquido Cadastrado!");
  campo("SEQUENCIAL_PRODUTO").setValue(produto->fieldByName("SEQUENCIAL_PRODUTO").value());
  if (produto->fieldByName("PESO_LIQUIDO").asFloat() <= 0 && produto->fieldByName("TIPO_MATERIAL").asString() != "S")
    RecusaItem("Produto sem Peso Líquido Cadastrado!");
  // 11. The quantity the price line is asked for.
  double qPreco = numero(campo("QUANTIDADE_ITEM_FATOR").value());
  if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
    qPreco = std::max(quantidade, numero(Campo("QUANTIDADE_PREVISTA").value()));
  } else if (inserindo || texto(campo("QUANTIDADE").value()) != texto(campo("QUANTIDADE").oldValue())) {
    const std::string tipo = campo("TIPO_UNIDADE_MEDIDA").asString();
    double base = quantidade;
    if (std::string("KG,P").find(tipo) != std::string::npos && !tipo.empty()) {
      double media = 0;
      base = item != nullptr && data::textToFloat(item->LegendaMedia(), media)
                 ? media
                 : numero(campo("QUANTIDADE_ITEM").value());
    }
    auto fator = ConsultaAberta(
        "SELECT QUARN_VEN.pkg_item_preco.calcula_fator(:sequencial_tabela_preco, :sequencial_produto, :quantidade) "
        "quantidade_fator FROM DUAL",
        {{"sequencial_tabela_preco", data::Variant(tabela)}, {"sequencial_produto", campo("SEQUENCIAL_PRODUTO").value()},
         {"quantidade", data::Variant(base)}});
    qPreco = fator->fieldByName("quantidade_fator").asFloat();
  }
  // 12. The price line.
  AbrePrecoTabelaItem(tabela, campo("SEQUENCIAL_PRODUTO").asFloat(),
                      numero(F_DigitacaoPedido->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()),
                      numero(Campo("CODIGO_CLIENTE").value()), numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()),
                      sequencial_linha, numero(Campo("SEQUENCIAL_REGIAO_VENDA").value()),
                      numero(Campo("CODIGO_REPRESENTANTE").value()), numero(Campo("ID_ESPECIE_COBRANCA").value()),
                      numero(Campo("ID_SECAO_COMERCIAL").value()), 0, qPreco,
                      numero(campo("SEQUENCIAL_ITEM_PEDIDO").value()), numero(campo("ID_CAMPANHA_FIFO").value()),
                      Campo("DATA_EMISSAO").value());
  auto linhaPreco = [this](const char* c) { return numero(Q_PPL_TABELA_PRECO.fieldByName(c).value()); };
  if (linhaPreco("VENDA_LIBERADA") != 1) RecusaItem("Este produto não está liberado na tabela de preço ! ");
  // 13. The FIFO campaign's price is a floor.
  const bool campanha = numero(campo("ID_CAMPANHA_FIFO").value()) > 0;
  double fifo = 0;
  if (!campo("CODIGO_PRODUTO").asString().empty() && campanha && linhaPreco("PRECO_FIFO") > 0) {
    fifo = linhaPreco("PRECO_FIFO");
    if (ArredondaCasas(4, numero(campo("VALOR_UNITARIO").value())) < ArredondaCasas(4, fifo)) {
      ui::messageDlg("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " +
                         quatroCasas(fifo) + " ) !",
                     ui::MessageKind::Warning, ui::Buttons::OK);
      campo("QUANTIDADE").clear();
      campo("VALOR_UNITARIO").clear();
      if (item != nullptr && item->Visivel()) item->FocaEditAposMensagem();
      ui::abort();
    }
  }
  // 14. Price floors and the ceiling.
  const double unitario = numero(campo("VALOR_UNITARIO").value());
  const double p = ArredondaCasas(4, TruncaCasas(4, unitario));
  auto piso = [&](double limite, double preco) {
    const double l = ArredondaCasas(4, limite);
    if (l > preco && !campanha) {
      if (item != nullptr) item->FocaControle("DBEdit3");
      ui::messageDlg("Valor unitário não pode ser menor que " + quatroCasas(l) + " !", ui::MessageKind::Warning,
                     ui::Buttons::OK);
      ui::abort();
    }
  };
  double precoMinimoTabela = 0;
  const data::Variant abaixo = F_DigitacaoPedido->Q_Parametros.isEmpty()
                                   ? data::Variant::null()
                                   : F_DigitacaoPedido->Q_Parametros.fieldByName("ITEM_PEDIDO_ABAIXO_TABELA").value();
  if (numero(abaixo) != 0) {
    campo("VALOR_UNITARIO_TABELA").setAsFloat(linhaPreco("PRECO_MINIMO_TABELA"));
  } else if (numero(Campo("CONDICAO_DESCONTO_ACRESCER").value()) == 1) {
    if (linhaPreco("PRECO_LIBERADO") > 0) {
      campo("PESO_MINIMO_NEGOCIADO").setAsFloat(linhaPreco("PESO_MINIMO_NEGOCIADO"));
      piso(linhaPreco("PRECO_LIBERADO"), p);
    } else {
      piso(linhaPreco("PRECO_ACORDO"), p);
    }
  } else if (ValidaTabelaPreco()) {
    const double unitarioArredondado = ArredondaCasas(4, unitario);
    if (linhaPreco("TABELA_PRECO_BASE") != 0) {
      if (Q_PPL_TABELA_PRECO.fieldByName("SEQUENCIAL_PRODUTO_BASE").isNull() ||
          linhaPreco("SEQUENCIAL_PRODUTO_BASE") == 0) {
        if (item != nullptr) item->FocaControle("DBEdit1");
        ui::messageDlg("O Produto " + campo("CODIGO_PRODUTO").asString() + " não está informado na Tabela Base " +
                           Q_PPL_TABELA_PRECO.fieldByName("NUMERO_TABELA_BASE").asString() + " .Verifique!",
                       ui::MessageKind::Warning, ui::Buttons::OK);
        ui::abort();
      }
      if (linhaPreco("PRECO_BASE") > p) {
        if (linhaPreco("PRECO_LIBERADO") <= 0) {
          if (linhaPreco("PRECO_PROMOCAO") > 0) piso(linhaPreco("PRECO_PROMOCAO"), unitarioArredondado);
          piso(linhaPreco("PRECO_TABELA"), p);
        } else {
          campo("PESO_MINIMO_NEGOCIADO").setAsFloat(linhaPreco("PESO_MINIMO_NEGOCIADO"));
          piso(TruncaCasas(4, linhaPreco("PRECO_LIBERADO")), p);
        }
      }
    } else {
      piso(linhaPreco("PRECO_MINIMO"), unitarioArredondado);
    }
    precoMinimoTabela = linhaPreco("PRECO_MINIMO_TABELA");
    campo("PESO_MINIMO_NEGOCIADO").setAsFloat(linhaPreco("PESO_MINIMO_NEGOCIADO"));
    campo("VALOR_UNITARIO_TABELA").setAsFloat(precoMinimoTabela);
    campo("VALOR_UNITARIO_MINIMO").setAsFloat(linhaPreco("PRECO_MINIMO"));
    ValidaPrecoMaximo(unitario, ArredondaCasas(4, linhaPreco("PRECO_LIBERADO")),
                      ArredondaCasas(4, linhaPreco("PRECO_MAXIMO")));
  }
  // 15. A commission composed over the table price.
  auto composicao = ConsultaAberta(
      "select t.composicao from QUARN_FIN.tipo_comissao t, QUARN_FIN.representante r\n"
      " where t.id_tipo_comissao = r.id_tipo_comissao and r.codigo_representante = :codigo_representante",
      {{"codigo_representante", Campo("CODIGO_REPRESENTANTE").value()}});
  if (!composicao->isEmpty() && composicao->fieldByName("composicao").asString() == "O") {
    if (texto(U_QUARN::LeConfiguracao("valor_unitario_tabela_preco")) != "T") {
      campo("VALOR_UNITARIO_TABELA").setAsFloat(precoMinimoTabela);
    } else {
      auto valor = ConsultaAberta(
          "SELECT QUARN_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,\n"
          "       :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) "
          "valor_tabela FROM DUAL",
          {{"SEQUENCIAL_TABELA_PRECO", data::Variant(tabela)},
           {"SEQUENCIAL_PRODUTO", campo("SEQUENCIAL_PRODUTO").value()},
           {"SEQUENCIAL_LINHA", data::Variant(sequencial_linha)},
           {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
           {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
           {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA").value()}});
      campo("VALOR_UNITARIO_TABELA").setValue(valor->fieldByName("valor_tabela").value());
    }
  }
  // 16. Credit, for a new item or a change that raises the value.
  const double valorItem = ValorTotalItem();
  double d = inserindo ? valorItem : valorItem - ValorTotalAntigo();
  d = ArredondaCasas(2, d);
  if (inserindo || d > 0) {
    Q_Credito_Cliente.close();
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    auto recusaCredito = [](const char* texto) {
      ui::messageBox(texto, ".:: Advertência ::.", ui::MessageKind::Warning, ui::Buttons::OK);
      ui::abort();
    };
    if (UltrapassouLimiteCredito(d, true)) recusaCredito("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    const bool porDia = !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D";
    if (!porDia && UltrapassouLimitePedido(d))
      recusaCredito("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    if (porDia && UltrapassouLimiteDia(d)) recusaCredito("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
  }
  // 18. The product must be on the table.
  auto naTabela = ConsultaAberta(
      "SELECT COUNT(*) QTDE FROM quarn_ven.item_preco WHERE sequencial_produto = :sequencial_produto AND "
      "sequencial_tabela_preco = :sequencial_tabela_preco",
      {{"sequencial_produto", campo("SEQUENCIAL_PRODUTO").value()}, {"sequencial_tabela_preco", data::Variant(tabela)}});
  if (naTabela->fieldByName("QTDE").asInteger() == 0) RecusaItem("Este produto não pertence à esta tabela! ");
  // 19. What the database holds of the item's shipping.
  if (Origem() != "BO") {
    auto expedicao = ConsultaAberta(
        "SELECT i.expedido, i.quantidade_expedido, i.quantidade_peso, COUNT(l.id_item_pedido_lote) lotes\n"
        "  FROM QUARN_VEN.item_pedido i LEFT JOIN QUARN_VEN.item_pedido_lote l\n"
        "    ON l.sequencial_item_pedido = i.sequencial_item_pedido\n"
        " WHERE i.sequencial_item_pedido = :item\n"
        " GROUP BY i.expedido, i.quantidade_expedido, i.quantidade_peso",
        {{"item", campo("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (!expedicao->isEmpty() && expedicao->fieldByName("lotes").asInteger() > 0) {
      campo("QUANTIDADE_EXPEDIDO").setValue(expedicao->fieldByName("quantidade_expedido").value());
      campo("QUANTIDADE_PESO").setValue(expedicao->fieldByName("quantidade_peso").value());
      campo("EXPEDIDO_ITEM").setValue(expedicao->fieldByName("expedido").value());
    } else {
      campo("QUANTIDADE_EXPEDIDO").setAsFloat(0);
      campo("QUANTIDADE_PESO").setAsFloat(0);
      campo("EXPEDIDO_ITEM").setAsFloat(0);
    }
  }
  // 20.
  if (item != nullptr && quantidade > item->Quantidade()) campo("EXPEDIDO_ITEM").setAsFloat(0);
  // 21.
  if (!F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual) {
    const std::string modo = campo("MODO_EMBARQUE").asString();
    if (modo == "B") {
      campo("EXPEDIDO_ITEM").setAsFloat(1);
    } else if (modo == "L" && numero(campo("QUANTIDADE_EXPEDIDO").value()) == 0 &&
               numero(campo("QUANTIDADE_PESO").value()) == 0) {
      campo("EXPEDIDO_ITEM").setAsFloat(0);
    }
  }
  // 22. The unit price: raised to the campaign's, else cut to 4 places by the database.
  if (unitario < fifo && campanha) {
    campo("VALOR_UNITARIO").setAsFloat(fifo);
  } else {
    auto valor = ConsultaAberta("SELECT trunc(:valor, 4) valor FROM DUAL", {{"valor", data::Variant(unitario)}});
    campo("VALOR_UNITARIO").setValue(valor->fieldByName("valor").value());
  }
  // 23.
  if (numero(campo("VALOR_UNITARIO").value()) == 0) {
    if (item != nullptr && item->Visivel()) item->FocaControle("DBEdit3");
    ui::messageDlg("O item está com o valor unitário zerado. Verifique!", ui::MessageKind::Error, ui::Buttons::OK);
    ui::abort();
  }
  // 24. The billing product.
  if (campo("CODIGO_PRODUTO_FATURAMENTO").isNull()) {
    campo("SEQUENCIAL_PRODUTO_FATURAMENTO").clear();
  } else {
    campo("SEQUENCIAL_PRODUTO_FATURAMENTO")
        .setValue(U_QUARN::BuscaCampo("quarn_ven.produto", "sequencial_produto", "codigo_produto", "",
                                      campo("CODIGO_PRODUTO_FATURAMENTO").value()));
  }
  // 25. The billing unit must be a conversion unit of the product's material.
  const std::string unidadeFaturamento = aparado(campo("UNIDADE_MEDIDA_FATURAMENTO").asString());
  if (!unidadeFaturamento.empty()) {
    std::string codigo = aparado(campo("CODIGO_PRODUTO_FATURAMENTO").asString());
    if (codigo.empty()) codigo = aparado(campo("CODIGO_PRODUTO").asString());
    auto conversao = ConsultaAberta(
        "SELECT U.CODIGO_UNIDADE_MEDIDA FROM QUARN_MAT.UNIDADE_MEDIDA U\n"
        "  JOIN QUARN_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
        "  JOIN QUARN_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
        " WHERE U.CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_FATURAMENTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
        {{"CODIGO_UNIDADE_FATURAMENTO", data::Variant(unidadeFaturamento)}, {"CODIGO_PRODUTO", data::Variant(codigo)}});
    if (conversao->isEmpty())
      RecusaItem("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                 "unidade do cadastro de produto.");
  }
  // 26-28. What the item form checks of its own.
  if (item != nullptr) {
    if (item->vVisualizaCriterioFat() == 1 && campo("UNIDADE_MEDIDA_FATURAMENTO").asString() == item->vUnidadeMedida()) {
      item->FocaControle("DBEdit6");
      ui::messageDlg("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
                     "informada no folder geral opção \"Tipo de Medida\".",
                     ui::MessageKind::Error, ui::Buttons::OK);
      ui::abort();
    }
    item->VerificaExpedicao();
    if (!inserindo && Origem() != "BO" && !item->ValidaPermissaoUsuario(numero(campo("COMISSAO").value())))
      ui::abort();
  }
  // 29. Grouped orders.
  if (!inserindo && texto(U_QUARN::LeConfiguracao("utiliza_pedido_plataforma")) == "1" && AgrupamentoMudou(item))
    VerificaAgrupamento();
  // 30. An invoiced order.
  if (texto(U_QUARN::BuscaCampo("QUARN_VEN.PEDIDO", "SITUACAO", "SEQUENCIAL_PEDIDO", "",
                                Campo("SEQUENCIAL_PEDIDO").value())) == "F") {
    ui::messageDlg("Alteração não permitida! O Pedido já foi faturado!", ui::MessageKind::Error, ui::Buttons::OK);
    ui::abort();
  }
  // 31. Re-invoicing: shipped quantities follow the typed quantity.
  if (Origem() == "BO" && texto(campo("QUANTIDADE").value()) != texto(campo("QUANTIDADE").oldValue()))
    QuantidadesRefaturamento();
  // 32. Items per invoice.
  if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
    auto outros = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND "
        "SEQUENCIAL_ITEM_PEDIDO <> :ITEM",
        {{"PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}, {"ITEM", campo("SEQUENCIAL_ITEM_PEDIDO").value()}});
    if (1 + outros->fieldByName("QTDE").asFloat() > v_total_itens_nota) {
      ui::messageDlg("Este pedido excedeu o total de " + data::floatToText(v_total_itens_nota) +
                         " itens! Por favor, gere um novo pedido! ",
                     ui::MessageKind::Error, ui::Buttons::OK);
      ui::abort();
    }
  }
  // 33. The customer's references.
  auto exige = [&](const char* mensagem, const char* controle) {
    if (item != nullptr) item->FocaControle(controle);
    ui::messageDlg(mensagem, ui::MessageKind::Warning, ui::Buttons::OK);
    ui::abort();
  };
  if (vExigeInfPedidoCompraXML == 1) {
    if (numero(campo("CODIGO_ITEM_PEDIDO_CLIENTE").value()) <= 0)
      exige("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", "edtItemPedidoCliente");
    if (campo("CODIGO_PRODUTO_CLIENTE").asString().empty())
      exige("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!", "edtCodigoProdutoCliente");
  }
  // 34. The auxiliary quantity.
  if (vExigeInfQtdeAuxiliar == 1 && campo("MODO_EMBARQUE").asString() == "B" &&
      numero(campo("QUANTIDADE_AUXILIAR").value()) <= 0)
    exige("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!", "DBEdit10");

  // 17. The order's total takes the difference once nothing can refuse the item any more.
  if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
  Campo("VALOR_TOTAL").setAsFloat(numero(Campo("VALOR_TOTAL").value()) + d);
  diferencaItemPendente_ = d;

  // 35-37.
  if (!porUnidade && item != nullptr) campo("PESO_MEDIO_ESTOQUE").setAsFloat(item->xPeso());
  campo("VALOR_TOTAL").setAsFloat(valorItem);
  campo("QUANTIDADE_ITEM").setAsFloat(unidades);
  campo("PESO_ITEM").setAsFloat(peso);
  const std::string tipo = campo("TIPO_UNIDADE_MEDIDA").asString();
  if (tipo == "KG") campo("TIPO_UNIDADE_MEDIDA").setAsString("P");
  if (tipo == "UN") campo("TIPO_UNIDADE_MEDIDA").setAsString("U");
}

double TF_DigitacaoPedidoDetalhe::ValorTotalItem() {
  data::Query& q = Q_Item_Pedido;
  const double quantidade = numero(q.fieldByName("QUANTIDADE").value());
  const double unitario = numero(q.fieldByName("VALOR_UNITARIO").value());
  const std::string tipo = q.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
  const bool porUnidade = tipo == "U" || tipo == "UN";
  double base = quantidade;
  if (porUnidade && q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG") {
    const double medio = !q.fieldByName("PESO_MEDIO_ESTOQUE").isNull() ? numero(q.fieldByName("PESO_MEDIO_ESTOQUE").value())
                                                                       : numero(q.fieldByName("PESO_LIQUIDO").value());
    base = quantidade * medio;
  }
  return ArredondaCasas(2, base * unitario);
}

double TF_DigitacaoPedidoDetalhe::ValorTotalAntigo() {
  return numero(Q_Item_Pedido.fieldByName("VALOR_TOTAL").oldValue());
}

bool TF_DigitacaoPedidoDetalhe::AgrupamentoMudou(IFormularioItem* item) {
  for (const char* c : {"SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
                        "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"}) {
    data::Field& f = Q_Item_Pedido.fieldByName(c);
    if (texto(f.value()) != texto(f.oldValue())) return true;
  }
  data::Field& unitario = Q_Item_Pedido.fieldByName("VALOR_UNITARIO");
  return item != nullptr && item->vVisualizaCriterioFat() == 1 && texto(unitario.value()) != texto(unitario.oldValue());
}

void TF_DigitacaoPedidoDetalhe::VerificaAgrupamento() {
  const data::Variant pedido = Campo("SEQUENCIAL_PEDIDO").value();
  if (numero(Campo("PEDIDO_PLATAFORMA").value()) == 1) {
    auto a = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.DISTRIBUICAO_PEDIDO D JOIN QUARN_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
        "    ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P",
        {{"P", pedido}});
    auto b = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.DISTRIBUICAO_PEDIDO D JOIN QUARN_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
        "    ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
        "  LEFT JOIN QUARN_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(N.SITUACAO, 'X') <> 'C'",
        {{"P", pedido}});
    if (a->fieldByName("QTDE").asInteger() != 0 && b->fieldByName("QTDE").asInteger() == 1) {
      ui::messageDlg("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
                     ui::MessageKind::Error, ui::Buttons::OK);
      ui::abort();
    }
    return;
  }
  auto c = ConsultaAberta("SELECT COUNT(*) QTDE FROM QUARN_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                          {{"P", pedido}});
  if (c->fieldByName("QTDE").asInteger() > 0) {
    ui::messageDlg("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer "
                   "o Agrupamento para efetuar a alteração!",
                   ui::MessageKind::Error, ui::Buttons::OK);
    ui::abort();
  }
}

void TF_DigitacaoPedidoDetalhe::QuantidadesRefaturamento() {
  auto campo = [this](const char* c) -> data::Field& { return Q_Item_Pedido.fieldByName(c); };
  const double quantidade = numero(campo("QUANTIDADE").value());
  const double pesoBruto = numero(campo("PESO_BRUTO").value());
  if (campo("TIPO_UNIDADE_MEDIDA").asString() == "P" || campo("TIPO_UNIDADE_MEDIDA").asString() == "KG") {
    campo("QUANTIDADE_PESO").setAsFloat(quantidade);
    campo("QUANTIDADE_EXPEDIDO").setAsFloat(pesoBruto == 0 ? 0 : std::round(quantidade / pesoBruto));
  } else {
    campo("QUANTIDADE_EXPEDIDO").setAsFloat(quantidade);
    const double embalagem = numero(campo("QUANTIDADE_EMBALAGEM").value());
    campo("QUANTIDADE_PESO").setAsFloat(campo("CODIGO_UNIDADE_MEDIDA").asString() == "P" || embalagem == 0
                                            ? quantidade * pesoBruto
                                            : quantidade * pesoBruto / embalagem);
  }
  auto bruto = ConsultaAberta(
      "SELECT QUARN_VEN.peso_bruto_produto(:p_sequencial_produto, :p_peso_refaturar, 0, :P_quantidade_refaturar) "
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
    // The stock notice, with the stock the item form shows; the changed item's own quantity
    // counts as available.
    IFormularioItem* item = FormularioItem;
    data::Field& quantidade = Q_Item_Pedido.fieldByName("QUANTIDADE");
    if (item != nullptr && numero(F_DigitacaoPedido->Q_Parametros.fieldByName("CORTE_AUTOMATICO_PEDIDO").value()) == 1 &&
        Q_Item_Pedido.fieldByName("MODO_EMBARQUE").asString() == "L") {
      const std::string tipo = Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
      double disponivel = item->EstoqueComercial(tipo == "U" || tipo == "UN");
      if (modifica_item) disponivel += numero(quantidade.oldValue());
      if (numero(quantidade.value()) > disponivel)
        ui::messageDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                       ui::MessageKind::Information, ui::Buttons::OK);
    }
    if (numero(Campo("DISTRIBUICAO_REDE").value()) == 1) {
      std::string copia;
      for (int i = 1; i <= 50; ++i) {
        const std::string n = std::to_string(i);
        copia += (i > 1 ? ", " : "") + std::string("(SELECT D.CODIGO_CLIENTE_") + n +
                 " FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                 " FETCH FIRST 1 ROWS ONLY)";
      }
      std::string colunas;
      for (int i = 1; i <= 50; ++i) colunas += ", CODIGO_CLIENTE_" + std::to_string(i);
      auto bloco = U_QUARN::QueryTemporaria();
      bloco->sql().setText(
          "BEGIN\n"
          "  UPDATE QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO\n"
          "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
          "  IF SQL%ROWCOUNT = 0 THEN\n"
          "    INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO,\n"
          "      SEQUENCIAL_ITEM_PEDIDO" + colunas + ")\n"
          "    SELECT QUARN_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_ITEM_PEDIDO, " +
          copia + " FROM DUAL;\n"
          "  END IF;\n"
          "END;");
      bloco->paramByName("SEQUENCIAL_ITEM_PEDIDO").setValue(Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
      bloco->paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
      bloco->execSql();
    }
  } catch (...) {
    // The save rolls back: the order's total gives the item's amount back.
    Campo("VALOR_TOTAL").setAsFloat(numero(Campo("VALOR_TOTAL").value()) - d);
    throw;
  }
}

// ---- Deleting an item ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(data::Dataset&) {
  old_sequencial_produto = numero(Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value());
  const double valor = numero(Q_Item_Pedido.fieldByName("VALOR_TOTAL").value());
  cabecalhoEditadoAntesDaExclusao_ = MainTable->state() != data::DatasetState::Browse;
  if (!cabecalhoEditadoAntesDaExclusao_) MainTable->edit();
  Campo("VALOR_TOTAL").setAsFloat(numero(Campo("VALOR_TOTAL").value()) - valor);
  try {
    // The header is written in the deletion's own transaction, with the item and its rows: a
    // save of its own here would commit what the deletion may still roll back.
    MainTable->post();
    MainTable->applyUpdates();
    const data::Variant item = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    auto exportacao = U_QUARN::QueryTemporaria();
    exportacao->sql().setText(
        "DELETE FROM quarn_ven.item_pedido_exportacao WHERE sequencial_item_pedido = :sequencial_item_pedido");
    exportacao->paramByName("sequencial_item_pedido").setValue(item);
    exportacao->execSql();
    auto distribuicao = U_QUARN::QueryTemporaria();
    distribuicao->sql().setText(
        "BEGIN DELETE FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO; "
        "END;");
    distribuicao->paramByName("SEQUENCIAL_ITEM_PEDIDO").setValue(item);
    distribuicao->execSql();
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
