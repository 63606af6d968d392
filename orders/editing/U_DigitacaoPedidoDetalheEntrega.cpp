// The order's delivery as the user changes it: the delivery date, the main address or another
// place of the customer, the place search, and the freight mode and charge.

#include <string>

#include "framework/U_QUARN.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

using cabecalho::Foca;

// ---- Delivery date ----

// The due dates shown with the credit depend on the delivery date.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click(ui::Component*) {
    HabilitaDataEntrega();
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter(ui::Component*) {
    if (CheckBox1->isChecked()) return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (!Campo("DATA_ENTREGA").isNull()) Campo("DATA_ENTREGA").clear();
}

// The date edit writes its value when it is left, so its change is seen here first.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit(ui::Component* Sender) {
    AdrockDBDateTimeEdit1PropertiesChange(Sender);
    CarregaCreditoCliente();
    DataEntrega_OK = !Campo("DATA_ENTREGA").isNull();
    RegraPrimeiroItem();
}

// An order generated from another one whose close button is off cannot wait for a save: its new
// delivery date is saved at once and the header stays in edit.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange(ui::Component*) {
    if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() || B_FecharPedido->isEnabled() ||
        !U_QUARN::RegistroAlterado(MainTable))
        return;
    Grava();
    Altera();
}

// ---- Delivery place ----

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(ui::Component*) {
    const bool principal = check_enderecoprincipal->isChecked();
    check_outro->setChecked(!principal);
    check_outro->setEnabled(!principal);
    B_Local_Entrega->setEnabled(!principal);
    LocalEntregaPrincipal(principal);
}

void TF_DigitacaoPedidoDetalhe::check_outroClick(ui::Component*) {
    const bool outro = check_outro->isChecked();
    DBLookupComboBox2->setEnabled(outro);
    check_enderecoprincipal->setChecked(!outro);
    check_enderecoprincipal->setEnabled(!outro);
    LocalEntregaPrincipal(!outro);
}

// Reopens the customer's places, main address (LOCAL_ENTREGA 0) or all others (1); the main
// address forgets the chosen place.
void TF_DigitacaoPedidoDetalhe::LocalEntregaPrincipal(bool principal) {
    if (principal && MainTable->state() != data::DatasetState::Browse &&
        !Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull())
        Campo("SEQUENCIAL_LOCAL_ENTREGA").clear();
    Q_LocalEntrega.close();
    Q_LocalEntrega.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    Q_LocalEntrega.paramByName("LOCAL_ENTREGA").setAsFloat(principal ? 0 : 1);
    Q_LocalEntrega.paramByName("SEQUENCIAL_LOCAL_ENTREGA").setAsFloat(0);
    Q_LocalEntrega.open();
    DBLookupComboBox2CloseUp(nullptr);
}

// The chosen place's district, city, CEP and state; blank without a place.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(ui::Component*) {
    const bool semLocal = DBLookupComboBox2->keyValue().isNullOrEmpty() ||
                          !Q_LocalEntrega.isActive() || Q_LocalEntrega.isEmpty();
    auto rotulo = [&](ui::Label* l, const char* coluna) {
        l->setCaption(semLocal ? "" : Q_LocalEntrega.fieldByName(coluna).asString());
    };
    rotulo(lbBairro, "BAIRRO_LOCAL_ENTREGA");
    rotulo(lbCidade, "CIDADE_LOCAL_ENTREGA");
    rotulo(lbCep, "CEP_LOCAL_ENTREGA");
    rotulo(lbUf, "UF_LOCAL_ENTREGA");
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(ui::Component*) {
    if (Campo("CODIGO_CLIENTE").isNull())
        cabecalho::Recusa(
            "É necessário informar o Cliente!", ui::MessageKind::Warning,
            DBEdit4->canFocus() ? static_cast<ui::Control*>(DBEdit4) : pnlAgenteCliente);
    Foca(DBLookupComboBox2);
    const data::Variant escolhido = Pesquisa(
        "SELECT SEQUENCIAL_LOCAL_ENTREGA \"Local\", ENDERECO \"Endereço\", NUMERO \"Número\", "
        "BAIRRO \"Bairro\", CIDADE \"Cidade\" FROM QUARN_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE "
        "= " +
            cabecalho::Inteiro(Campo("CODIGO_CLIENTE").value()),
        1, 3, 1);
    if (escolhido.isNullOrEmpty()) return;
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("SEQUENCIAL_LOCAL_ENTREGA").setValue(escolhido);
    Q_LocalEntrega.close();
    Q_LocalEntrega.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    Q_LocalEntrega.paramByName("LOCAL_ENTREGA").setAsFloat(1);
    Q_LocalEntrega.paramByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(escolhido);
    Q_LocalEntrega.open();
    DBLookupComboBox2CloseUp(nullptr);
}

// After a customer change the delivery place starts over from the new customer's main address.
void TF_DigitacaoPedidoDetalhe::AtualizaLocalEntrega() {
    CarregaLocalEntrega();
}

}  // namespace U_DigitacaoPedidoDetalhe
