// What the order list's header events read and set of the order form (IFormularioPedido).

#include <exception>
#include <initializer_list>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// Focuses the control when it can take the focus; a refused focus leaves it where it was.
void Foca(ui::Control* controle) {
    // A null control is passed over, so callers can hand in a component without testing it.
    if (controle == nullptr || !controle->canFocus()) return;
    try {
        controle->setFocus();
    } catch (const std::exception&) {
        // The focus stays where it was.
    }
}

}  // namespace

bool TF_DigitacaoPedidoDetalhe::NumeroReservadoVisivel() const {
    return pnlNumeroReservado->isVisible();
}

bool TF_DigitacaoPedidoDetalhe::TabelaPrecoEditavel() const {
    // The search button answers for the field too: FixaTabelaPreco and CopiaTabelaPreco set the
    // enabled state of both together.
    return B_TabelaPreco->isEnabled();
}

int TF_DigitacaoPedidoDetalhe::EspeciePagamentoCliente() const {
    return especie_pagamento_cliente;
}

double TF_DigitacaoPedidoDetalhe::DescontoPromocionalMaximo() const {
    return promocional_ate;
}

double TF_DigitacaoPedidoDetalhe::DescontoEspecialMaximo() const {
    return especial_ate;
}

double TF_DigitacaoPedidoDetalhe::DescontoFinanceiroMaximo() const {
    return financeiro_ate;
}

data::Variant TF_DigitacaoPedidoDetalhe::LocalEntregaEscolhido() const {
    // Without a chosen key, or with the place query closed or empty, the answer is null. Otherwise
    // the value is read from the query's current row and not from the box's key, so the query must
    // stand on the chosen place.
    if (DBLookupComboBox2->keyValue().isNullOrEmpty() || !Q_LocalEntrega.isActive() ||
        Q_LocalEntrega.isEmpty())
        return data::Variant::null();
    return Q_LocalEntrega.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").value();
}

void TF_DigitacaoPedidoDetalhe::InvalidaCategoria() {
    // Until CategoriaEscolhida or CategoriaPadrao sets the flag again, PrimeiroItemDoCliente
    // treats the category as still missing.
    Categoria_OK = false;
}

bool TF_DigitacaoPedidoDetalhe::ModificandoItem() const {
    return modifica_item;
}

bool TF_DigitacaoPedidoDetalhe::ExportacaoComItens() const {
    // The tab's visibility stands for a foreign customer: DadosDoCliente shows Tab_Exp when the
    // customer's state is "EX".
    return Tab_Exp->tabVisible() && Q_Item_Pedido.isActive() && !Q_Item_Pedido.isEmpty();
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoSefaz(const std::string& situacao) {
    // Codes other than F, H and B, the empty one included, fall to the last caption. "N" is one of
    // them, and it alone also enables btnHabilitaPedido.
    txtSituacaoConsultaSefaz->setCaption(situacao == "F"   ? "HABILITADO PELO USUÁRIO"
                                         : situacao == "H" ? "HABILITADO"
                                         : situacao == "B" ? "NÃO HABILITADO - VENDA BLOQUEADA!"
                                                           : "Não foi possível consultar...");
    btnHabilitaPedido->setEnabled(situacao == "N");
}

void TF_DigitacaoPedidoDetalhe::MostraRemessaBloqueadaSefaz(bool bloqueada) {
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(bloqueada);
}

bool TF_DigitacaoPedidoDetalhe::NotaDevolucaoVisivel() const {
    return pnlNotaDevolucao->isVisible();
}

bool TF_DigitacaoPedidoDetalhe::DataEntregaMarcada() const {
    return CheckBox1->isChecked();
}

void TF_DigitacaoPedidoDetalhe::FocaCategoria() {
    Foca(DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::FocaEquipeVenda() {
    Foca(dbEquipeVenda);
}

void TF_DigitacaoPedidoDetalhe::FocaRepresentante() {
    // DBEdit1 is disabled by AtualizaAgenteCliente while the order has items; the page control
    // then takes the focus instead.
    if (DBEdit1->canFocus())
        Foca(DBEdit1);
    else
        Foca(PageControl1);
}

void TF_DigitacaoPedidoDetalhe::LiberaEspecieCobranca() {
    // Enabled before the focus call, since Foca passes over a control that cannot take the focus.
    DBEdit11->setEnabled(true);
    DBEdit11->setColor(ui::colors::White);
    Foca(DBEdit11);
}

void TF_DigitacaoPedidoDetalhe::FocaPortoExportacao() {
    // The page is brought to the front first, because a control on a hidden page cannot take the
    // focus.
    PageControl1->setActivePage(Tab_Exp);
    Foca(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::FocaNotaDevolucao() {
    Foca(DBNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::PedeDataEntrega() {
    // Checked first, so DataEntregaMarcada already answers true when the focus reaches the date.
    CheckBox1->setChecked(true);
    Foca(AdrockDBDateTimeEdit1);
}

void TF_DigitacaoPedidoDetalhe::LiberaRepresentante() {
    // Opens the agent's field alone; its colour and the agent search button stay as they were.
    DBEdit1->setEnabled(true);
}

void TF_DigitacaoPedidoDetalhe::FixaTabelaPreco() {
    // Field and button are closed together, after which TabelaPrecoEditavel answers false.
    // TabelaPrecoPadrao and Q_ClienteAfterOpen can open them again.
    DBEdit5->setEnabled(false);
    DBEdit5->setColor(ui::colors::BtnFace);
    B_TabelaPreco->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::FocaInicioDoPedido() {
    try {
        // The first control in this order that can take the focus gets it, and the break keeps the
        // later ones from taking it away. With DBEdit1 disabled, the focus goes to dbEquipeVenda
        // if that one is open. The try surrounds the whole loop, so a refused focus ends the
        // search without trying the next control.
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, dbEquipeVenda,
                                                                  pnlAgenteCliente, PageControl1}) {
            if (c->canFocus()) {
                c->setFocus();
                break;
            }
        }
    } catch (const std::exception&) {
        // The focus stays where it was.
    }
}

}  // namespace U_DigitacaoPedidoDetalhe
