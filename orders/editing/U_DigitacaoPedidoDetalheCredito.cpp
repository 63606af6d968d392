// The customer's credit on the order form: loading the figures (local, or replicated from the
// head office after a refresh of the history) and the three limit checks that the header save,
// the item save and the re-invoicing of items call.
//
// What stays true:
// - The history refresh commits only a transaction it started itself. Inside a caller's
//   transaction (a header or an item save) its row stays in that transaction and is committed
//   or rolled back with the save; a failed run leaves nothing of its own (the engine undoes the
//   failed statement alone).
// - The checks compare money at cents: both sides go through ArredondaCasas(2, ...) before the
//   strict comparison, so an amount equal to the limit passes whatever the binary sums gave.

#include <cmath>
#include <exception>

#include "framework/Sleep.h"
#include "framework/U_QUARN.h"
#include "orders/editing/Arredondamento.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/Database.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// The history procedure runs at most this many times per load, pausing after each failure.
constexpr int kExecucoesHistorico = 3;
constexpr int kPausaHistoricoMs = 1000;

}  // namespace

void TF_DigitacaoPedidoDetalhe::CarregaCreditoCliente() {
    AjustaPainelSituacaoCliente();
    Q_Credito_Cliente.close();
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    if (Q_Cliente.isEmpty()) return;  // no customer: the figures stay closed
    try {
        if (vUtilizaLimiteCreditoRpl.toIntegerOrZero() != 1) {
            Q_Credito_Cliente.sql().setText(Q_CreditoCliente.sql().text());
        } else {
            Q_Credito_Cliente.sql().setText(Q_CreditoClienteRPL.sql().text());
            if (!vExecutouAtualizacaoLimiteCredCliente &&
                !Campo("CODIGO_ENTIDADE_CLIENTE").value().isNullOrEmpty()) {
                AtualizaHistoricoCredito();
                vExecutouAtualizacaoLimiteCredCliente = true;
            }
        }
        AbreCreditoCliente();
    } catch (...) {
        // The figures are shown all the same; the first error is the one that goes on.
        try {
            if (!Q_Credito_Cliente.isActive()) AbreCreditoCliente();
        } catch (...) {
        }
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito() {
    data::StoredProc& p = prcAtualizaHistCreditoCliente;
    p.prepare();
    p.paramByName("P_CODIGO_CLIENTE").setValue(Q_Cliente.fieldByName("CODIGO_CLIENTE").value());
    p.paramByName("P_EMPRESA_LOCAL").setValue(Campo("CODIGO_EMPRESA").value());
    data::Database& db = p.database();
    bool atualizou = false;
    for (int execucao = 0; execucao < kExecucoesHistorico && !atualizou; ++execucao) {
        const bool propria = !db.inTransaction();
        if (propria) db.startTransaction();
        try {
            p.paramByName("P_ATUALIZOU").setValue(data::Variant(0));
            p.execProc();
            atualizou = p.paramByName("P_ATUALIZOU").value().toIntegerOrZero() == 1;
        } catch (const std::exception&) {
            framework::sleep(kPausaHistoricoMs);
        }
        if (propria && db.inTransaction()) db.commit();
    }
}

void TF_DigitacaoPedidoDetalhe::AbreCreditoCliente() {
    data::Query& q = Q_Credito_Cliente;
    q.close();
    q.paramByName("CODIGO_CLIENTE")
        .setValue(Q_Cliente.isActive() && !Q_Cliente.isEmpty()
                      ? Q_Cliente.fieldByName("CODIGO_CLIENTE").value()
                      : data::Variant::null());
    if (data::Param* pedido = q.findParam("sequencial_pedido")) {
        pedido->setDataType(data::FieldType::Float);
        pedido->setValue(Campo("SEQUENCIAL_PEDIDO").value().isNullOrEmpty()
                             ? data::Variant::null()
                             : data::Variant(Campo("SEQUENCIAL_PEDIDO").asFloat()));
    }
    q.paramByName("data_entrega").setDataType(data::FieldType::DateTime);
    q.paramByName("data_entrega").setValue(Campo("DATA_ENTREGA").value());
    q.paramByName("sequencial_condicao_pagamento")
        .setValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    q.paramByName("codigo_empresa").setValue(Campo("CODIGO_EMPRESA").value());
    q.paramByName("sequencial_categoria_pedido")
        .setValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    q.open();
}

// ---- The checks ----

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
    if (Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT") return false;
    // Replicated figures already open are used as they are; local ones are read afresh.
    if (!Q_Credito_Cliente.isActive() || vUtilizaLimiteCreditoRpl.toIntegerOrZero() == 0)
        CarregaCreditoCliente();
    if (!Q_Credito_Cliente.isActive() || Q_Credito_Cliente.isEmpty())
        return false;  // no customer, no limit
    const double disponivel =
        Q_Credito_Cliente.fieldByName("VALOR_DISPONIVEL").value().toFloatOrZero();
    if (atualizaItem) {
        if (Q_Item_Pedido.state() != data::DatasetState::Edit &&
            Q_Item_Pedido.state() != data::DatasetState::Insert)
            Q_Item_Pedido.edit();
        Q_Item_Pedido.fieldByName("LIMITE_CREDITO_CLIENTE").setAsFloat(disponivel);
    }
    Q_Categoria.close();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .setValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    Q_Categoria.open();
    return !Q_Categoria.isEmpty() &&
           Q_Categoria.fieldByName("BLOQUEIO_POR_LIMITE").value().toIntegerOrZero() == 1 &&
           Q_Credito_Cliente.fieldByName("BLOQUEIO_LIMITE_CLIENTE").value().toIntegerOrZero() ==
               1 &&
           ArredondaCasas(2, valorPendente) > ArredondaCasas(2, disponivel);
}

double TF_DigitacaoPedidoDetalhe::LimitePedido() {
    try {
        if (!Q_Credito_Cliente.isActive() || Q_Credito_Cliente.isEmpty()) return 0;
        const double proprio =
            Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO").value().toFloatOrZero();
        if (proprio > 0) return proprio;
        if (proprio < 0) return 0;  // a negative limit of its own switches the check off
        const double rede =
            Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO_REDE").value().toFloatOrZero();
        return rede > 0 ? rede : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT") return false;
    if (!Q_Credito_Cliente.isActive()) CarregaCreditoCliente();
    const double limite = LimitePedido();
    if (limite <= 0) return false;
    return ArredondaCasas(2, Campo("VALOR_TOTAL").value().toFloatOrZero() + valorPendente) >
           ArredondaCasas(2, limite);
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    // The day's query reads the chain's limit from the figures: they are loaded first.
    if (!Q_Credito_Cliente.isActive()) CarregaCreditoCliente();
    const bool comFiguras = Q_Credito_Cliente.isActive() && !Q_Credito_Cliente.isEmpty();
    data::Query& dia = Q_Pedidos_Dia;
    dia.close();
    dia.paramByName("P_CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    dia.paramByName("P_SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    dia.paramByName("P_DATA_EMISSAO").setDataType(data::FieldType::DateTime);
    const data::Variant emissao = Campo("DATA_EMISSAO").value();
    if (emissao.isNullOrEmpty())
        dia.paramByName("P_DATA_EMISSAO").clear();
    else
        dia.paramByName("P_DATA_EMISSAO")
            .setAsDateTime(data::DateTime{std::floor(emissao.toDateTime().days)});
    dia.paramByName("LIMITE_REDE")
        .setValue(comFiguras ? Q_Credito_Cliente.fieldByName("VALOR_LIMITE_PEDIDO_REDE").value()
                             : data::Variant::null());
    dia.open();
    const double sobra = ArredondaCasas(
        2, LimitePedido() - dia.fieldByName("VALOR_PEDIDOS").value().toFloatOrZero());
    // A day whose other orders already use the whole limit does not refuse (as the rule stands).
    if (sobra <= 0) return false;
    return ArredondaCasas(2, Campo("VALOR_TOTAL").value().toFloatOrZero() + valorPendente) > sobra;
}

}  // namespace U_DigitacaoPedidoDetalhe
