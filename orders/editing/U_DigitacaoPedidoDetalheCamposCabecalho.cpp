// The header fields' components that the form's layout does not create (the place search, the
// discount labels) and the binding of every header field's search, exit and change.

#include "orders/editing/Desenho.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoDetalhe {

void TF_DigitacaoPedidoDetalhe::MontaCamposCabecalho() {
    B_Local_Entrega = &ui::add<ui::SpeedButton>(*this, "B_Local_Entrega")
                           .parent(*TbS_Local)
                           .caption("...")
                           .bounds(432, orders::desenho::Linha(1) + 4 + orders::desenho::kTopoEdit,
                                   orders::desenho::kBotaoPesquisa, orders::desenho::kAlturaEdit)
                           .hint("Pesquisa Local de Entrega")
                           .get();
    MontaDescontos();
}

void TF_DigitacaoPedidoDetalhe::LigaCamposCabecalho() {
    using T = TF_DigitacaoPedidoDetalhe;
    struct Pesquisa {
        ui::Control* botao;
        void (T::*handler)(ui::Component*);
    };
    const Pesquisa pesquisas[] = {
        {B_Cliente, &T::B_ClienteClick},
        {b_representante, &T::b_representanteClick},
        {b_EquipeVenda, &T::b_EquipeVendaClick},
        {b_secao, &T::b_secaoClick},
        {B_Categoria, &T::B_CategoriaClick},
        {B_TabelaPreco, &T::B_TabelaPrecoClick},
        {B_CondicaoPagamento, &T::B_CondicaoPagamentoClick},
        {B_EspeciePagamento, &T::B_EspeciePagamentoClick},
        {b_porto, &T::b_portoClick},
        {b_nota_dev, &T::b_nota_devClick},
        {SpeedButton4, &T::SpeedButton4Click},
        {B_Local_Entrega, &T::B_Local_EntregaClick},
        {CheckBox1, &T::CheckBox1Click},
        {check_enderecoprincipal, &T::check_enderecoprincipalClick},
        {check_outro, &T::check_outroClick},
    };
    for (const Pesquisa& p : pesquisas) p.botao->onClick.bind(this, p.handler);

    const Pesquisa saidas[] = {
        {DBEdit4, &T::DBEdit4Exit},
        {DBEdit1, &T::DBEdit1Exit},
        {dbEquipeVenda, &T::dbEquipeVendaExit},
        {DBEdit9, &T::DBEdit9Exit},
        {DBEdit3, &T::DBEdit3Exit},
        {DBEdit5, &T::DBEdit5Exit},
        {DBEdit6, &T::DBEdit6Exit},
        {DBEdit11, &T::DBEdit11Exit},
        {DBEdit14, &T::DBEdit14Exit},
        {DBNotaDevolucao, &T::DBNotaDevolucaoExit},
        {DBEdit15, &T::DBEdit15Exit},
        {DBEdit12, &T::DBEdit12Exit},
        {AdrockDBDateTimeEdit1, &T::AdrockDBDateTimeEdit1Exit},
        {DBLookupComboBox2, &T::DBLookupComboBox2CloseUp},
    };
    for (const Pesquisa& s : saidas) s.botao->onExit.bind(this, s.handler);
    DBEdit4->onEnter.bind(this, &T::DBEdit4Enter);
    AdrockDBDateTimeEdit1->onEnter.bind(this, &T::AdrockDBDateTimeEdit1Enter);
    // The lookup boxes' choice is their close-up.
    DBLookupComboBox2->onChange.bind(this, &T::DBLookupComboBox2CloseUp);
    // The freight controls also show a closing order's row: their rules run on an open one only.
    dblkModalidadeFrete->onChange.set([this](ui::Component*) {
        if (MainTable != nullptr && MainTable->isActive()) AplicaModalidadeFrete();
    });
    // The charge box stores its state as it changes (1 checked, 0 unchecked): its rule reads it.
    chkCobrarFrete->onClick.set([this](ui::Component*) {
        if (MainTable == nullptr || !MainTable->isActive()) return;
        data::Field& cobrar = Campo("COBRAR_FRETE_VENDA");
        const bool marcado = chkCobrarFrete->isChecked();
        if (MainTable->state() != data::DatasetState::Browse &&
            marcado != (cobrar.value().toIntegerOrZero() == 1))
            cobrar.setAsFloat(marcado ? 1 : 0);
        AplicaCobrarFrete();
    });
    Q_Cliente.afterOpen = [this](data::Dataset& d) { Q_ClienteAfterOpen(d); };
    Q_Categoria.afterOpen = [this](data::Dataset& d) { Q_CategoriaAfterOpen(d); };
}

}  // namespace U_DigitacaoPedidoDetalhe
