// The order's discounts: which of the three rates the user is offered for the order's agent,
// customer and terms, the rates a discount condition or the customer's Suframa registration
// fixes, and the maxima the header's save enforces.

#include <cmath>

#include "framework/Consultas.h"
#include "orders/editing/Desenho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoDetalhe {

// What the discount query says of the order, every number null as 0.
struct TF_DigitacaoPedidoDetalhe::DescontosDoPedido {
    bool agentePromocional = false;
    bool agenteFinanceiro = false;
    bool especialPermitido = false;
    bool suframaValido = false;
    double promocionalFixo = 0;
    double especialFixo = 0;
    double financeiroFixo = 0;
    double aliquotaSuframa = 0;
};

namespace {

double numero(const data::Query& q, const char* coluna) {
    return q.fieldByName(coluna).value().toFloatOrZero();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::MontaDescontos() {
    // Each discount's caption before its edit (placed by the tab) and its "%" after it.
    using orders::desenho::Linha;
    using orders::desenho::Rotulo;
    auto rotulo = [this](const char* nome, const char* legenda, int linha, int x, int largura) {
        return Rotulo(*this, *TabSheet1, nome, legenda, x, Linha(linha) + 8, largura);
    };
    lbDescontoPromocional = rotulo("lbDescontoPromocional", "Desconto Promocional", 0, 8, 128);
    lbPctPromocional = rotulo("lbPctPromocional", "%", 0, 214, 14);
    lbDescontoEspecial = rotulo("lbDescontoEspecial", "Desconto Especial", 1, 8, 128);
    lbPctEspecial = rotulo("lbPctEspecial", "%", 1, 214, 14);
    lbDescontoFinanceiro = rotulo("lbDescontoFinanceiro", "Desconto Financeiro", 2, 8, 128);
    lbPctFinanceiro = rotulo("lbPctFinanceiro", "%", 2, 214, 14);
    lbDescontoSuframa = rotulo("lbDescontoSuframa", "* Desconto referênte ao Suframa", 3, 8, 220);
    lbDescontoSuframa->setVisible(false);
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    const DescontosDoPedido d = LeDescontosDoPedido();
    if (!d.agentePromocional && d.promocionalFixo <= 0 && !d.agenteFinanceiro &&
        d.financeiroFixo <= 0 && !d.suframaValido && !d.especialPermitido) {
        TabSheet1->setTabVisible(false);
        return;
    }
    TabSheet1->setTabVisible(true);
    DescontoPromocional(d);
    DescontoFinanceiro(d);
    DescontoEspecial(d);
}

TF_DigitacaoPedidoDetalhe::DescontosDoPedido TF_DigitacaoPedidoDetalhe::LeDescontosDoPedido() {
    auto numeroDe = [this](const char* coluna) {
        return data::Variant(Campo(coluna).value().toFloatOrZero());
    };
    auto q = framework::ConsultaAberta(SqlPedidoDetalhe::DescontosDoPedido,
                                       {{"EMPRESA", numeroDe("CODIGO_EMPRESA")},
                                        {"REPRESENTANTE", numeroDe("CODIGO_REPRESENTANTE")},
                                        {"CLIENTE", numeroDe("CODIGO_CLIENTE")},
                                        {"ESPECIE", numeroDe("ID_ESPECIE_COBRANCA")},
                                        {"CONDICAO", numeroDe("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                        {"CATEGORIA", numeroDe("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    promocional_ate = especial_ate = financeiro_ate = 0;
    DescontosDoPedido d;
    if (q->isEmpty()) return d;
    promocional_ate = numero(*q, "DESCONTO_PROMOCIONAL_ATE");
    especial_ate = numero(*q, "DESCONTO_ESPECIAL_ATE");
    financeiro_ate = numero(*q, "DESCONTO_FINANCEIRO_ATE");
    d.agentePromocional = numero(*q, "DESCONTO_PROMOCIONAL") == 1;
    d.agenteFinanceiro = numero(*q, "DESCONTO_CONCEDIDO") == 1;
    d.especialPermitido =
        numero(*q, "CLIENTE_PERMITE_ESPECIAL") == 1 && numero(*q, "DESCONTO_ESPECIAL") == 1;
    d.promocionalFixo = numero(*q, "VALOR_DESCONTO_PROMOCIONAL");
    d.especialFixo = numero(*q, "VALOR_DESCONTO_ESPECIAL");
    d.financeiroFixo = numero(*q, "DESCONTO_FINANCEIRO");
    d.aliquotaSuframa = numero(*q, "ALIQUOTA_SUFRAMA");
    // The registration is valid through its last day, whatever the hour of the order's emission.
    const data::Variant validade = q->fieldByName("DATA_VALIDADE_SUFRAMA").value();
    const data::Variant emissao = Campo("DATA_EMISSAO").value();
    d.suframaValido =
        !q->fieldByName("SUFRAMA").isNull() && !validade.isNullOrEmpty() &&
        !emissao.isNullOrEmpty() &&
        std::floor(emissao.toDateTime().days) <= std::floor(validade.toDateTime().days);
    return d;
}

void TF_DigitacaoPedidoDetalhe::DescontoPromocional(const DescontosDoPedido& d) {
    if (d.suframaValido) {
        DBEdit2->setVisible(true);
        lbDescontoPromocional->setVisible(true);
        DBEdit2->setEnabled(false);
        lbDescontoSuframa->setVisible(true);
        EscreveDesconto("DESCONTO_PROMOCIONAL", d.aliquotaSuframa);
    } else {
        for (ui::Control* c :
             {static_cast<ui::Control*>(DBEdit2), static_cast<ui::Control*>(lbDescontoPromocional),
              static_cast<ui::Control*>(lbPctPromocional)})
            c->setVisible(d.agentePromocional);
        if (d.agentePromocional)
            DBEdit2->setEnabled(true);
        else
            EscreveDesconto("DESCONTO_PROMOCIONAL", 0);
    }
    if (d.promocionalFixo > 0) FixaDesconto(DBEdit2, "DESCONTO_PROMOCIONAL", d.promocionalFixo);
}

void TF_DigitacaoPedidoDetalhe::DescontoFinanceiro(const DescontosDoPedido& d) {
    MostraDesconto(DBEdit8, d.agenteFinanceiro);
    if (!d.agenteFinanceiro) EscreveDesconto("DESCONTO_DUPLICATA", 0);
    if (d.financeiroFixo > 0) FixaDesconto(DBEdit8, "DESCONTO_DUPLICATA", d.financeiroFixo);
}

void TF_DigitacaoPedidoDetalhe::DescontoEspecial(const DescontosDoPedido& d) {
    MostraDesconto(DBEdit7, d.especialPermitido);
    if (!d.especialPermitido) EscreveDesconto("DESCONTO_ESPECIAL", 0);
    if (d.especialFixo > 0) FixaDesconto(DBEdit7, "DESCONTO_ESPECIAL", d.especialFixo);
}

// The rate's edit with its two labels.
void TF_DigitacaoPedidoDetalhe::MostraDesconto(ui::DBEdit* edit, bool visivel) {
    ui::Label* rotulo = edit == DBEdit2   ? lbDescontoPromocional
                        : edit == DBEdit7 ? lbDescontoEspecial
                                          : lbDescontoFinanceiro;
    ui::Label* pct = edit == DBEdit2   ? lbPctPromocional
                     : edit == DBEdit7 ? lbPctEspecial
                                       : lbPctFinanceiro;
    edit->setVisible(visivel);
    rotulo->setVisible(visivel);
    pct->setVisible(visivel);
}

// A rate fixed by the discount condition is shown and not typed.
void TF_DigitacaoPedidoDetalhe::FixaDesconto(ui::DBEdit* edit, const char* coluna, double taxa) {
    EscreveDesconto(coluna, taxa);
    MostraDesconto(edit, true);
    edit->setEnabled(false);
}

// An invoiced order keeps its stored rates; otherwise the header goes into edit only to write a
// rate that differs, so that showing an order changes nothing the user did not ask for.
void TF_DigitacaoPedidoDetalhe::EscreveDesconto(const char* coluna, double taxa) {
    if (Campo("SITUACAO").asString() == "F") return;
    data::Field& f = Campo(coluna);
    if (f.value().toFloatOrZero() == taxa) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    f.setAsFloat(taxa);
}

}  // namespace U_DigitacaoPedidoDetalhe
